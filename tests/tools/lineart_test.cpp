#include "tools/lineart.h"

#include "controls/vistabutton.h"
#include "core/mainmenus.h"
#include "platform/pixels.h"
#include "platform/vb.h"
#include "passfixture.h"
#include "support/testutil.h"
#include "toolfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>
#include <cmath>

namespace lumivex::test {
namespace {

// The passes as the window's description has them, pixel by pixel.
QImage literalLineArt(const QImage& src, const LineArtSettings& s)
{
    QImage out = blankLineArt(src.size());
    for (int x = 0; x < src.width(); ++x)
        for (int y = 0; y < src.height(); ++y) {
            const int g = ChannelAverage(pointVb(src, x, y), s);
            if (s.invert ? g > s.tolerance : g <= s.tolerance)
                psetVb(out, x, y, 0);
        }
    return out;
}

QImage literalEdge(const QImage& src, const LineArtSettings& s)
{
    QImage out = blankLineArt(src.size());
    const double limit = std::pow(double(s.tolerance), 3);
    for (int x = 1; x < src.width(); ++x)
        for (int y = 1; y < src.height(); ++y) {
            const int c = pointVb(src, x, y);
            for (int other : {pointVb(src, x, y - 1), pointVb(src, x - 1, y)}) {
                const bool edge = std::abs(c - other) > limit;
                if (edge != s.invert)
                    psetVb(out, x, y, 0);
            }
        }
    return out;
}

auto fixed(LineArtSettings s)
{
    return [s] { return s; };
}
bool always(int, int) { return true; }

TEST(LineArtPass, ChannelAverageRoundsHalfToEven)
{
    LineArtSettings s;
    EXPECT_EQ(ChannelAverage(vbRgb(200, 10, 10), s), 200);   // red alone
    s.green = true;
    EXPECT_EQ(ChannelAverage(vbRgb(100, 101, 0), s), 100);   // 100.5
    EXPECT_EQ(ChannelAverage(vbRgb(101, 102, 0), s), 102);   // 101.5
    s.blue = true;
    EXPECT_EQ(ChannelAverage(vbRgb(1, 1, 2), s), 1);         // 1.33
    EXPECT_EQ(ChannelAverage(vbRgb(255, 255, 255), s), 255);
}

TEST(LineArtPass, FastEqualsLiteralOnOddAndEvenSizes)
{
    const QSize sizes[] = {{1, 1}, {1, 7}, {7, 1}, {33, 20}, {64, 31}, {65, 66}, {129, 3}, {300, 5}};
    const LineArtSettings settings[] = {
        {150, false, true, false, false}, {100, true, true, true, true}, {0, false, false, true, false},
        {255, false, true, false, true},  {255, true, true, false, false}, {3, false, true, true, true},
        {20, true, false, false, true},
    };
    for (QSize size : sizes)
        for (const auto& s : settings) {
            const QImage src = seededImage(size.width(), size.height(), 7u + unsigned(size.width()));
            QImage fast = blankLineArt(size);
            EXPECT_TRUE(lineArtPass(src, fast, fixed(s), always));
            EXPECT_EQ(fast, literalLineArt(src, s)) << size.width() << "x" << size.height() << " t" << s.tolerance;
            QImage edge = blankLineArt(size);
            EXPECT_TRUE(edgePass(src, edge, fixed(s), always));
            EXPECT_EQ(edge, literalEdge(src, s)) << size.width() << "x" << size.height() << " t" << s.tolerance;
        }
}

TEST(LineArtPass, TolerancesAtTheEnds)
{
    const QImage src = seededImage(9, 5, 3);
    QImage all = blankLineArt(src.size());
    lineArtPass(src, all, fixed({255, false, true, true, true}), always);
    QImage black(src.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_EQ(all, black);
    QImage none = blankLineArt(src.size());
    lineArtPass(src, none, fixed({255, true, true, true, true}), always);
    EXPECT_EQ(none, blankLineArt(src.size()));

    // Edge at tolerance 0 on one flat colour: nothing; inverted: all but column 0 and row 0.
    QImage flat(6, 4, QImage::Format_RGB32);
    flat.fill(qRgb(10, 20, 30));
    QImage e = blankLineArt(flat.size());
    edgePass(flat, e, fixed({0, false, true, false, false}), always);
    EXPECT_EQ(e, blankLineArt(flat.size()));
    edgePass(flat, e, fixed({0, true, true, false, false}), always);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(pointVb(e, x, y), (x == 0 || y == 0) ? 0xFFFFFF : 0) << x << "," << y;
    // Tolerance 0 marks any difference, also of one in red; a difference is taken between the
    // packed values: one in blue is 65536 apart, beyond 40³ = 64000.
    QImage two(2, 2, QImage::Format_RGB32);
    two.fill(qRgb(0, 0, 0));
    two.setPixel(1, 1, qRgb(0, 0, 1));
    QImage r = blankLineArt(two.size());
    edgePass(two, r, fixed({40, false, true, false, false}), always);
    EXPECT_EQ(pointVb(r, 1, 1), 0);
    r = blankLineArt(two.size());
    edgePass(two, r, fixed({41, false, true, false, false}), always);
    EXPECT_EQ(pointVb(r, 1, 1), 0xFFFFFF);
}

TEST(LineArtPass, SettingsAreReadBetweenBlocksAndAHookStops)
{
    const QImage src = seededImage(3 * kColumnBlock, 3, 5);
    int blocks = 0;
    QImage out = blankLineArt(src.size());
    // After the first block the tolerance goes to 255: the rest is black.
    const bool done = lineArtPass(
        src, out, [&] { return LineArtSettings{blocks ? 255 : -1, false, true, false, false}; },
        [&](int, int) { ++blocks; return true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(pointVb(out, 0, 0), 0xFFFFFF);
    EXPECT_EQ(pointVb(out, kColumnBlock, 0), 0);
    QImage stopped = blankLineArt(src.size());
    EXPECT_FALSE(lineArtPass(src, stopped, fixed({255, false, true, false, false}), [](int, int) { return false; }));
    EXPECT_EQ(pointVb(stopped, kColumnBlock, 0), 0xFFFFFF);
}

struct LineArtTest : ToolTest {
    QImage src = seededImage(70, 45, 11);
    void SetUp() override
    {
        ToolTest::SetUp();
        setPicture(src);
        ui(m).UndoPic->setImage(QImage(2, 2, QImage::Format_RGB32));
    }
};

TEST_F(LineArtTest, OpensWithItsStartStates)
{
    LineArt f(*m);
    EXPECT_EQ(f.windowTitle(), " Pentekening");
    EXPECT_EQ(f.Label6->text(), "Tolerance : 150");
    EXPECT_EQ(f.Tolerance->value(), 150);
    EXPECT_TRUE(f.uRed->isChecked());
    EXPECT_FALSE(f.uGreen->isChecked() || f.uBlue->isChecked() || f.Invert->isChecked());
    EXPECT_EQ(f.Label3->text(), "Orgineel");
    EXPECT_EQ(f.Label4->text(), "Voorbeeld");
    EXPECT_EQ(f.picture1(), blankLineArt(src.size()));
    EXPECT_EQ(f.Pic1->image().size(), QSize(260, 180));
    f.Tolerance->setValue(17);
    EXPECT_EQ(f.Label6->text(), "Tolerance : 17");
}

TEST_F(LineArtTest, TheLastChannelCannotBeUnticked)
{
    LineArt f(*m);
    f.uRed->click();
    EXPECT_TRUE(f.uRed->isChecked());
    f.uGreen->click();
    f.uRed->click();
    EXPECT_FALSE(f.uRed->isChecked());
    f.uGreen->click();
    EXPECT_TRUE(f.uGreen->isChecked());
}

TEST_F(LineArtTest, PassesReportEveryColumnAndExportKeepsTheUndoCopy)
{
    LineArt f(*m);
    RecordingSink sink;
    f.setProgressSink(&sink);
    f.StartLineArt_Click();
    ASSERT_EQ(sink.calls.size(), 70u);
    EXPECT_EQ(sink.calls.front(), std::make_pair(0.0, 70));
    EXPECT_EQ(sink.calls.back(), std::make_pair(69.0, 70));
    EXPECT_EQ(ui(m).BarLabel->text(), "100%");
    EXPECT_EQ(f.picture1(), literalLineArt(src, f.settings()));

    sink.calls.clear();
    f.Tolerance->setValue(12);
    f.StartEdgeDetect_Click();
    ASSERT_EQ(sink.calls.size(), 70u);   // columns 1 to 69, then (W, W)
    EXPECT_EQ(sink.calls.front(), std::make_pair(1.0, 70));
    EXPECT_EQ(sink.calls.back(), std::make_pair(70.0, 70));
    const QImage drawn = f.picture1();
    EXPECT_EQ(drawn, literalEdge(src, f.settings()));

    f.ExportKnop_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(ui(m).SlideBackPic->image(), drawn);
    EXPECT_EQ(ui(m).UndoPic->image(), src);
    m->menus().action("EditUndo")->trigger();
    EXPECT_EQ(ui(m).SlideBackPic->image(), src);
}

TEST_F(LineArtTest, ExportBeforeAnyPassWritesABlankPicture)
{
    LineArt f(*m);
    f.ExportKnop_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), blankLineArt(src.size()));
    EXPECT_EQ(ui(m).UndoPic->image(), src);
}

TEST_F(LineArtTest, AOnePixelWidePictureGivesABlankEdgeDrawing)
{
    setPicture(seededImage(1, 9, 2));
    LineArt f(*m);
    RecordingSink sink;
    f.setProgressSink(&sink);
    f.Tolerance->setValue(0);
    f.StartEdgeDetect_Click();
    EXPECT_EQ(f.picture1(), blankLineArt(QSize(1, 9)));
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls.front(), std::make_pair(1.0, 1));
}

TEST_F(LineArtTest, WhileAPassRunsStartAndExportAreRefused)
{
    LineArt f(*m);
    RecordingSink sink;
    f.setProgressSink(&sink);
    sink.actAt = 5;
    sink.action = [&] {
        f.StartEdgeDetect_Click();
        f.ExportKnop_Click();
        f.uGreen->click();   // a control may change: the rest of the pass reads it
    };
    f.StartLineArt_Click();
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(ui(m).SlideBackPic->image(), src);
    EXPECT_EQ(ui(m).UndoPic->image().size(), QSize(2, 2));
    EXPECT_EQ(sink.calls.size(), 70u);   // one pass, not two
}

TEST_F(LineArtTest, CancelEscapeAndCloseStopThePassAndWriteNothing)
{
    src = seededImage(4 * kColumnBlock, 10, 6);
    setPicture(src);
    for (int way = 0; way < 3; ++way) {
        LineArt f(*m);
        f.show();
        RecordingSink sink;
        f.setProgressSink(&sink);
        sink.actAt = 3;
        sink.action = [&] {
            if (way == 0)
                f.CancelKnop->click();
            else if (way == 1)
                f.reject();   // what Escape does
            else
                f.close();
        };
        f.StartLineArt_Click();
        EXPECT_EQ(sink.calls.size(), std::size_t(kColumnBlock)) << way;   // stopped after the first block
        EXPECT_EQ(f.result(), QDialog::Rejected) << way;
        EXPECT_FALSE(f.isVisible()) << way;
        EXPECT_EQ(ui(m).SlideBackPic->image(), src) << way;
        EXPECT_EQ(ui(m).UndoPic->image().size(), QSize(2, 2)) << way;
    }
}

TEST_F(LineArtTest, OpensFromItsMenuItem)
{
    whenOpen<LineArt>([](LineArt& f) { f.CancelKnop_Click(); });
    m->menus().action("Scherm2", 14)->trigger();
    EXPECT_EQ(ui(m).SlideBackPic->image(), src);
}

} // namespace
} // namespace lumivex::test
