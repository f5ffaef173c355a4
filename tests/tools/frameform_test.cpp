#include "tools/frameform.h"

#include "controls/vistabutton.h"
#include "core/mainmenus.h"
#include "core/progressdisplay.h"
#include "platform/paths.h"
#include "platform/pixels.h"
#include "platform/vb.h"
#include "passfixture.h"
#include "support/testutil.h"
#include "toolfixture.h"
#include "tools/maskpass.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

// The mask stretched to the picture's size and tested pixel by pixel, column by column.
QImage literalMask(QImage picture, const QImage& mask, int colour)
{
    QImage org(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < org.height(); ++y)
        for (int x = 0; x < org.width(); ++x)
            psetVb(org, x, y, pointVb(mask, (2 * x + 1) * mask.width() / (2 * org.width()),
                                      (2 * y + 1) * mask.height() / (2 * org.height())));
    for (int x = 0; x < org.width(); ++x)
        for (int y = 0; y < org.height(); ++y)
            if (pointVb(org, x, y) == 0)
                psetVb(picture, x, y, colour);
    return picture;
}

// Black where (x + y) is a multiple of 3, else a colour near black.
QImage stripes(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, (x + y) % 3 == 0 ? qRgb(0, 0, 0) : qRgb((x + y) % 3 == 1 ? 1 : 0, 0, 1));
    return img;
}

TEST(MaskPass, FastEqualsLiteralOnOddAndEvenSizes)
{
    const QSize pictures[] = {{1, 1}, {5, 3}, {64, 33}, {33, 70}, {260, 4}};
    const QSize masks[] = {{1, 1}, {7, 4}, {40, 41}, {200, 9}};
    for (QSize ps : pictures)
        for (QSize ms : masks) {
            const QImage pic = seededImage(ps.width(), ps.height(), 9);
            const QImage mask = stripes(ms.width(), ms.height());
            QImage fast = pic;
            EXPECT_TRUE(applyMask(fast, mask, vbRgb(10, 200, 30), [](int, int) { return true; }));
            EXPECT_EQ(fast, literalMask(pic, mask, vbRgb(10, 200, 30))) << ps.width() << "x" << ps.height();
        }
}

TEST(MaskPass, OnlyPureBlackCounts)
{
    QImage mask(3, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, qRgb(0, 0, 0));
    mask.setPixel(1, 0, qRgb(1, 0, 0));
    mask.setPixel(2, 0, qRgb(0, 0, 1));
    QImage pic(3, 1, QImage::Format_RGB32);
    pic.fill(qRgb(50, 60, 70));
    applyMask(pic, mask, vbRgb(255, 255, 255), [](int, int) { return true; });
    EXPECT_EQ(pointVb(pic, 0, 0), vbRgb(255, 255, 255));
    EXPECT_EQ(pointVb(pic, 1, 0), vbRgb(50, 60, 70));
    EXPECT_EQ(pointVb(pic, 2, 0), vbRgb(50, 60, 70));
    // No mask: nothing changes.
    QImage same = pic;
    applyMask(same, QImage(), 0, [](int, int) { return true; });
    EXPECT_EQ(same, pic);
}

struct FrameFormTest : ToolTest {
    QImage src = seededImage(150, 100, 21);
    QString maskDir;
    void SetUp() override
    {
        ToolTest::SetUp();
        setPicture(src);
        ui(m).UndoPic->setImage(QImage(2, 2, QImage::Format_RGB32));
        maskDir = programSubfolder(QStringLiteral("Maskers"));
    }
    void writeMask(const QString& name, const QImage& img)
    {
        QDir().mkpath(maskDir);
        ASSERT_TRUE(img.save(maskDir + u'/' + name, "BMP"));
    }
    // Left half black, right half white.
    static QImage halfMask(int w = 8, int h = 6)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x)
                img.setPixel(x, y, qRgb(0, 0, 0));
        return img;
    }
};

TEST_F(FrameFormTest, AMissingFolderIsEmptyAndExportStillStoresTheUndoCopy)
{
    FrameForm f(*m);
    EXPECT_EQ(f.windowTitle(), " Maskers");
    EXPECT_EQ(f.Label5->text(), "1 / 0");
    EXPECT_EQ(f.Label8->text(), "");
    EXPECT_EQ(f.Label9->text(), "Achtergrondkleur");
    EXPECT_EQ(f.Combo1->count(), 9);
    EXPECT_EQ(f.Combo1->currentText(), "Wit");
    EXPECT_EQ(f.swatch(), QColor(255, 255, 255));
    EXPECT_TRUE(f.mask().isNull());
    f.TryKnop_Click();
    RecordingSink sink;
    f.setProgressSink(&sink);
    f.OkKnop_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(ui(m).SlideBackPic->image(), src);
    EXPECT_EQ(ui(m).UndoPic->image(), src);
    EXPECT_EQ(ui(m).BarLabel->text(), "100%");
}

TEST_F(FrameFormTest, BrowsingCountsAndNamesTheMasks)
{
    for (int i = 1; i <= 12; ++i)
        writeMask(QStringLiteral("m%1.fra").arg(i, 2, 10, QLatin1Char('0')), halfMask());
    writeMask(QStringLiteral("other.bmp"), halfMask());
    FrameForm f(*m);
    EXPECT_EQ(f.maskFiles().size(), 12);
    EXPECT_EQ(f.Label5->text(), "1 / 12");
    EXPECT_EQ(f.Label8->text(), "m01.fra");
    f.VScroll->setValue(11);
    EXPECT_EQ(f.Label5->text(), "12 / 12");
    EXPECT_EQ(f.Label8->text(), "m12.fra");
}

TEST_F(FrameFormTest, AnUnreadableFileKeepsThePreviousMask)
{
    writeMask(QStringLiteral("a.fra"), halfMask());
    QDir().mkpath(maskDir);
    QFile bad(maskDir + QStringLiteral("/b.fra"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("BM not a picture");
    bad.close();
    FrameForm f(*m);
    const QImage first = f.mask();
    ASSERT_FALSE(first.isNull());
    f.VScroll->setValue(1);
    EXPECT_EQ(f.Label8->text(), "b.fra");
    EXPECT_EQ(f.mask(), first);
}

TEST_F(FrameFormTest, AnUnreadableFirstMaskColoursNothing)
{
    QDir().mkpath(maskDir);
    QFile bad(maskDir + QStringLiteral("/a.fra"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("GIF89a");
    bad.close();
    FrameForm f(*m);
    EXPECT_TRUE(f.mask().isNull());
    f.OkKnop_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), src);
}

TEST_F(FrameFormTest, ExampleAndExportColourUnderTheBlack)
{
    writeMask(QStringLiteral("half.fra"), halfMask(7, 5));
    FrameForm f(*m);
    // Typing leaves the swatch; a pick from the list changes it.
    f.Combo1->lineEdit()->setText(QStringLiteral("Rood"));
    emit f.Combo1->lineEdit()->textEdited(QStringLiteral("Rood"));
    EXPECT_EQ(f.listIndex(), -1);
    EXPECT_EQ(f.swatch(), QColor(255, 255, 255));
    emit f.Combo1->activated(3);
    EXPECT_EQ(f.swatch(), QColor(0, 0, 255));

    f.TryKnop_Click();
    const QImage blue = f.LPic->image();
    EXPECT_EQ(pointVb(blue, 0, 0), vbRgb(0, 0, 255));
    EXPECT_NE(pointVb(blue, 147, 107), vbRgb(0, 0, 255));
    // A second Example starts from a fresh copy; a colour change alone leaves the preview.
    emit f.Combo1->activated(1);
    EXPECT_EQ(f.LPic->image(), blue);
    f.TryKnop_Click();
    EXPECT_EQ(pointVb(f.LPic->image(), 0, 0), vbRgb(255, 0, 0));
    for (int x = 0; x < 148; ++x)
        EXPECT_NE(pointVb(f.LPic->image(), x, 50), vbRgb(0, 0, 255));

    RecordingSink sink;
    f.setProgressSink(&sink);
    f.OkKnop_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), literalMask(src, halfMask(7, 5), vbRgb(255, 0, 0)));
    EXPECT_EQ(ui(m).UndoPic->image(), src);
    ASSERT_EQ(sink.calls.size(), 150u);
    EXPECT_EQ(sink.calls.back(), std::make_pair(149.0, 150));
    m->menus().action("EditUndo")->trigger();
    EXPECT_EQ(ui(m).SlideBackPic->image(), src);
}

TEST_F(FrameFormTest, TheBarEndsOneColumnShortAndTheLabelReadsHundred)
{
    writeMask(QStringLiteral("half.fra"), halfMask());
    FrameForm f(*m);
    f.OkKnop_Click();
    EXPECT_EQ(m->progress().percent(), 149 * 100 / 150);
    EXPECT_EQ(ui(m).BarLabel->text(), "100%");
}

TEST_F(FrameFormTest, WhileExportRunsASecondExportAndCloseWait)
{
    writeMask(QStringLiteral("half.fra"), halfMask());
    FrameForm f(*m);
    f.show();
    RecordingSink sink;
    f.setProgressSink(&sink);
    sink.actAt = 40;
    sink.action = [&] {
        f.OkKnop_Click();
        f.TryKnop_Click();
        f.CancelKnop_Click();
        f.close();
    };
    f.OkKnop_Click();
    EXPECT_EQ(sink.calls.size(), 150u);   // one pass, to its end
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(ui(m).UndoPic->image(), src);   // the undo copy is the picture before the mask
    EXPECT_EQ(ui(m).SlideBackPic->image(), literalMask(src, halfMask(), vbRgb(255, 255, 255)));
}

TEST_F(FrameFormTest, OpensFromItsMenuItem)
{
    whenOpen<FrameForm>([](FrameForm& f) { f.CancelKnop_Click(); });
    m->menus().action("Scherm2", 5)->trigger();
    EXPECT_EQ(ui(m).SlideBackPic->image(), src);
    EXPECT_EQ(ui(m).UndoPic->image().size(), QSize(2, 2));
}

TEST(MaskAssets, TheBuiltMasksArePureBlackAndWhite)
{
    const QDir dir(QStringLiteral(LUMIVEX_BUILD_DIR "/Lumivex/Maskers"));
    const QStringList files = dir.entryList({QStringLiteral("*.fra")}, QDir::Files);
    if (files.isEmpty())
        GTEST_SKIP() << "the program folder's masks are not built";
    EXPECT_GE(files.size(), 5);
    for (const QString& name : files) {
        const QImage img = QImage(dir.filePath(name), "BMP").convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(img.isNull()) << name.toStdString();
        int black = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int c = pointVb(img, x, y);
                ASSERT_TRUE(c == 0 || c == 0xFFFFFF) << name.toStdString();
                black += c == 0;
            }
        EXPECT_GT(black, 0) << name.toStdString();
    }
}

} // namespace
} // namespace lumivex::test
