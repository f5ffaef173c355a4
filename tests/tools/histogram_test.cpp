#include "tools/histogram.h"

#include "controls/vistabutton.h"
#include "core/workingpicture.h"
#include "core/mainmenus.h"
#include "platform/pixels.h"
#include "platform/vb.h"
#include "passfixture.h"
#include "support/testutil.h"
#include "toolfixture.h"
#include "tools/toolpicture.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>
#include <cmath>

namespace lumivex::test {
namespace {

QImage flat(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// The count as described, pixel by pixel.
HistogramCounts literalCount(const QImage& p)
{
    HistogramCounts c;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const int v = pointVb(p, x, y);
            const int level = (v % 256 + (v / 256) % 256 + v / 65536) / 3;
            if (level >= 0 && level <= 255)
                ++c.LevelCount[static_cast<std::size_t>(level)];
        }
    c.PixelTotal = std::int64_t(p.width()) * p.height();
    return c;
}

TEST(HistogramCount, FastEqualsLiteralAndLevelsRoundDown)
{
    for (QSize s : {QSize(1, 1), QSize(7, 3), QSize(64, 65)}) {
        const QImage p = seededImage(s.width(), s.height(), 4);
        HistogramCounts fast;
        EXPECT_TRUE(ShowHistogram(p, fast, [](int) { return true; }));
        const HistogramCounts lit = literalCount(p);
        EXPECT_EQ(fast.LevelCount, lit.LevelCount);
        EXPECT_EQ(fast.PixelTotal, lit.PixelTotal);
    }
    QImage two(2, 1, QImage::Format_RGB32);
    two.setPixel(0, 0, qRgb(1, 1, 0));
    two.setPixel(1, 0, qRgb(255, 255, 254));
    HistogramCounts c;
    ShowHistogram(two, c, [](int) { return true; });
    EXPECT_EQ(c.LevelCount[0], 1);
    EXPECT_EQ(c.LevelCount[254], 1);
    EXPECT_EQ(c.LevelCount[255], 0);
}

TEST(HistogramCount, RedShades)
{
    EXPECT_EQ(histogramRed(0), 255);
    EXPECT_EQ(histogramRed(1), 254);
    EXPECT_EQ(histogramRed(3), 254);
    EXPECT_EQ(histogramRed(255), 128);
}

// The graph drawn literally in twips: Line BF boxes with both corners, positions / 15 rounded.
QImage literalGraph(const HistogramCounts& c, double scale)
{
    QImage g(509, 198, QImage::Format_RGB32);
    g.fill(Qt::white);
    auto p = [](double t) { return int(std::nearbyint(t / 15.0)); };
    for (int i = 0; i <= 255; ++i)
        fillBoxVb(g, p(30 * i), 0, p(30 * i + 30), p(3000), vbRgb(i, i, i));
    for (int i = 0; i <= 255; ++i) {
        const double top = scale > 0 ? 2970 - c.LevelCount[size_t(i)] / scale : 2970;
        fillBoxVb(g, p(30 * i), 0, p(30 * i + 30), p(top), vbRgb(int(std::nearbyint(255 - i / 2.0)), 0, 0));
    }
    for (int y = 0; y <= 2925; y += 75)
        for (int x = 0; x <= 7575; x += 75)
            psetVb(g, p(x), p(y), vbRgb(0, 255, 0));
    return g;
}

TEST(HistogramCount, GraphOfOneColour)
{
    HistogramCounts c;
    ShowHistogram(flat(10, 10, qRgb(90, 120, 150)), c, [](int) { return true; });
    const double scale = ComputeBarScale(c);
    EXPECT_DOUBLE_EQ(scale, 100.0 / 2969);
    QImage g(509, 198, QImage::Format_RGB32);
    DrawHistogram(g, c, scale);
    EXPECT_EQ(g, literalGraph(c, scale));
    // The bar of level 120 in columns 240 and 241 reaches row 1; row 0 is red.
    EXPECT_EQ(pointVb(g, 241, 1), vbRgb(120, 120, 120));
    EXPECT_EQ(pointVb(g, 241, 197), vbRgb(120, 120, 120));
    EXPECT_EQ(pointVb(g, 241, 0), vbRgb(195, 0, 0));
    EXPECT_EQ(pointVb(g, 239, 197), vbRgb(196, 0, 0));    // level 119: red all the way down
    EXPECT_EQ(pointVb(g, 242, 197), vbRgb(194, 0, 0));    // level 121 covers the box's third pixel
    EXPECT_EQ(pointVb(g, 508, 197), vbRgb(128, 0, 0));    // only the first pixel of level 254 shows
    EXPECT_EQ(pointVb(g, 5, 5), vbRgb(0, 255, 0));         // the grid
    EXPECT_EQ(pointVb(g, 505, 195), vbRgb(0, 255, 0));

    // Nothing counted: every column red over its full height.
    HistogramCounts none;
    EXPECT_EQ(ComputeBarScale(none), 0.0);
    DrawHistogram(g, none, 0);
    EXPECT_EQ(g, literalGraph(none, 0));
    EXPECT_EQ(pointVb(g, 241, 197), vbRgb(195, 0, 0));
}

struct HistogramTest : ToolTest {};

TEST_F(HistogramTest, ShowCountsTheWorkingPictureAndReadsOut)
{
    m->picture().setName(QStringLiteral("zee.jpg"));
    setPicture(flat(2, 3, qRgb(90, 120, 150)));
    const QImage before = ui(m).SlideBackPic->image();
    Histogram f(*m);
    EXPECT_EQ(f.windowTitle(), " Histogram (zee.jpg)");
    EXPECT_EQ(f.Label2->text(), "Level 0 / Waarde 0");
    EXPECT_EQ(f.Pic->image().size(), QSize(509, 198));
    // Before a count the read-out gives zeros.
    f.Pic_MouseMove(0, 0, 3600, 100);
    EXPECT_EQ(f.Label2->text(), "Kleurwaarde 120 heeft 0 Pixels / Totaal aantal pixels : 0");

    RecordingSink sink;
    f.setProgressSink(&sink);
    f.ShowKnop_Click();
    ASSERT_EQ(sink.calls.size(), 3u);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(sink.calls[size_t(y)], std::make_pair(double(y), 2));
    EXPECT_EQ(f.counts().PixelTotal, 6);
    EXPECT_EQ(f.Label2->text(), "Beweeg de muis over het Histogram voor de waardes.");
    f.Pic_MouseMove(0, 0, 3600, 100);
    EXPECT_EQ(f.Label2->text(), "Kleurwaarde 120 heeft 6 Pixels / Totaal aantal pixels : 6");
    f.Pic_MouseMove(0, 0, 508 * 15, 100);   // the rightmost inner pixel
    EXPECT_EQ(f.Label2->text(), "Kleurwaarde 254 heeft 0 Pixels / Totaal aantal pixels : 6");
    f.Pic_MouseMove(0, 0, -15, 100);         // beyond the graph: unchanged
    EXPECT_EQ(f.Label2->text(), "Kleurwaarde 254 heeft 0 Pixels / Totaal aantal pixels : 6");
    // A second Show gives the same graph.
    const QImage graph = f.Pic->image();
    f.ShowKnop_Click();
    EXPECT_EQ(f.Pic->image(), graph);
    EXPECT_EQ(f.counts().LevelCount[120], 6);
    EXPECT_EQ(ui(m).SlideBackPic->image(), before);
    f.ExitKnop_Click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST_F(HistogramTest, RealMouseMovesReadTheLevelUnderThePointer)
{
    setPicture(flat(4, 4, qRgb(30, 30, 30)));
    Histogram f(*m);
    f.ShowKnop_Click();
    emit f.Pic->MouseMove(0, 0, 60, 10);   // pixel 60 = 900 twips = level 30
    EXPECT_EQ(f.Label2->text(), "Kleurwaarde 30 heeft 16 Pixels / Totaal aantal pixels : 16");
}

TEST_F(HistogramTest, ASecondShowDuringACountIsRefusedAndExitStopsIt)
{
    setPicture(seededImage(5, 40, 1));
    Histogram f(*m);
    f.show();
    RecordingSink sink;
    f.setProgressSink(&sink);
    sink.actAt = 2;
    sink.action = [&] { f.ShowKnop_Click(); };
    f.ShowKnop_Click();
    EXPECT_EQ(sink.calls.size(), 40u);
    EXPECT_EQ(f.counts().PixelTotal, 200);

    RecordingSink stop;
    f.setProgressSink(&stop);
    stop.actAt = 4;
    stop.action = [&] { f.ExitKnop_Click(); };
    f.ShowKnop_Click();
    EXPECT_EQ(stop.calls.size(), 5u);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST_F(HistogramTest, OpensFromMenuAndToolbar)
{
    setPicture(flat(4, 4, qRgb(30, 30, 30)));
    int opened = 0;
    std::int64_t counted = 0;
    // A count in a window opened the real way runs (no other command holds the program).
    whenOpen<Histogram>([&](Histogram& f) {
        ++opened;
        f.ShowKnop_Click();
        counted = f.counts().PixelTotal;
        f.ExitKnop_Click();
    });
    m->menus().action("AfbeeldingHistogram")->trigger();
    EXPECT_EQ(counted, 16);
    whenOpen<Histogram>([&](Histogram& f) { ++opened; f.ExitKnop_Click(); });
    ASSERT_TRUE(ui(m).Knop[9]->isEnabled());
    ui(m).Knop[9]->click();
    EXPECT_EQ(opened, 2);
}

} // namespace
} // namespace lumivex::test
