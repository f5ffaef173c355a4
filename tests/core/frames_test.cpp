// Picture frames, passe-partout and the stamp border.
#include "core/frames.h"
#include "support/testutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumivex {
namespace {

QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGrey = qRgb(220, 220, 220);

TEST(Frames, NamesOfTheFramesFolder)
{
    QTemporaryDir dir;
    for (const char* n : {"Zilver.fra", "goud.FRA", "notes.txt", "Hout.fra"}) {
        QFile f(dir.filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(frameNames(dir.path()), (QStringList{"goud", "Hout", "Zilver"}));
    EXPECT_TRUE(frameNames(dir.filePath(QStringLiteral("missing"))).isEmpty());

    test::TempProgramFolder program;
    EXPECT_EQ(frameFilePath(QStringLiteral("Goud")), program.path() + QStringLiteral("/Lijsten/Goud.fra"));
}

TEST(Frames, DeliveredFramesHaveRingsAndAreListed)
{
    // The build folder: from the environment, else two folders above this test program.
    QString build = qEnvironmentVariable("LUMIVEX_BUILD_DIR");
    if (build.isEmpty())
        build = QCoreApplication::applicationDirPath() + QStringLiteral("/../..");
    const QString folder = build + QStringLiteral("/Lumivex/Lijsten");
    const QStringList names = frameNames(folder);
    if (names.isEmpty())
        GTEST_SKIP() << "the data files have not been made";
    for (const QString& n : names) {
        const FramePreview fp = loadFramePreview(folder + u'/' + n + QStringLiteral(".fra"));
        ASSERT_TRUE(fp.ok()) << n.toStdString();
        const auto rings = frameRingColours(fp.image);
        EXPECT_TRUE(frameRingTransparent(rings[0])) << n.toStdString();    // just outside the picture
        EXPECT_FALSE(frameRingTransparent(rings[1])) << n.toStdString();   // the outermost ring is drawn
        EXPECT_TRUE(frameRingTransparent(rings.back())) << n.toStdString(); // the inside is left alone
    }
}

// A 1000 x 800 picture with a distinct colour for every pixel position.
QImage positions(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8)));
    return img;
}

TEST(PassePartout, PictureShrinksInsideTheMargin)
{
    const QImage pic = positions(1000, 800);
    FrameSettings s;
    s.passePartout = true;
    s.passePartoutText = QStringLiteral("100");
    const FrameResult r = applyPictureFrame(pic, s);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.passePartoutWidth, 100);
    ASSERT_EQ(r.picture.size(), QSize(1000, 800));
    // 800 x 600 at (100, 100): destination i samples source ((2i + 1) * 1000) \ 1600.
    EXPECT_EQ(px(r.picture, 100, 100), px(pic, 0, 0));
    EXPECT_EQ(px(r.picture, 899, 699), px(pic, 999, 799));
    EXPECT_EQ(px(r.picture, 500, 400), px(pic, (801 * 1000) / 1600, (601 * 800) / 1200));
    // The margin shows the window colour, the rim is black.
    EXPECT_EQ(px(r.picture, 99, 400), kWhite);
    EXPECT_EQ(px(r.picture, 900, 700), kWhite);
    EXPECT_EQ(px(r.picture, 0, 0), kBlack);
    EXPECT_EQ(px(r.picture, 2, 400), kBlack);
    EXPECT_EQ(px(r.picture, 997, 797), kBlack);
    EXPECT_EQ(px(r.picture, 3, 400), kWhite);
}

TEST(PassePartout, WidthLimits)
{
    const QImage pic = positions(100, 60);
    struct Case {
        const char* text;
        bool accepted;
        int width;
    } cases[] = {{"0", true, 0},      {"29", true, 29},  {"30", false, 0},   {"31", false, 0},
                 {"-1", false, 0},    {"abc", true, 0},  {"20.5", true, 20}, {"21.5", true, 22},
                 {"  12px", true, 12}, {"29.6", false, 0}};
    for (const Case& c : cases) {
        FrameSettings s;
        s.passePartout = true;
        s.passePartoutText = QString::fromLatin1(c.text);
        const FrameResult r = applyPictureFrame(pic, s);
        EXPECT_EQ(r.ok(), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(r.passePartoutWidth, c.width) << c.text;
        } else {
            EXPECT_FALSE(r.passePartoutWidth) << c.text;
            EXPECT_EQ(r.picture, pic) << c.text;   // unchanged
            EXPECT_TRUE(r.error.contains(QStringLiteral("29"))) << r.error.toStdString();
        }
    }
    // Width 0 redraws the picture at full size: only the rim changes it.
    FrameSettings zero;
    zero.passePartout = true;
    zero.passePartoutText = QStringLiteral("0");
    const QImage out = applyPictureFrame(pic, zero).picture;
    EXPECT_EQ(px(out, 3, 3), px(pic, 3, 3));
    EXPECT_EQ(px(out, 50, 30), px(pic, 50, 30));
    EXPECT_EQ(maxPassePartoutWidth({1, 1}), 0);
    EXPECT_EQ(maxPassePartoutWidth({0, 10}), -1);
}

class FrameFile : public ::testing::Test {
protected:
    // A frame picture, white but for the given row-1 pixels.
    QString make(const std::vector<std::pair<int, QRgb>>& row1, QSize size = {80, 80})
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (auto [x, c] : row1)
            img.setPixel(x, 1, c);
        const QString path = dir.filePath(QStringLiteral("Test.fra"));
        EXPECT_TRUE(img.save(path, "BMP"));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(FrameFile, RingsComeFromRowOne)
{
    // Rings 0..2 from x = 7..9; x = 8 pure red is left out; x = 6 lies outside the picture.
    const QString path = make({{6, qRgb(1, 200, 1)}, {7, qRgb(10, 20, 30)}, {8, qRgb(255, 0, 0)}, {9, qRgb(40, 50, 60)}});
    QImage pic(40, 30, QImage::Format_RGB32);
    pic.fill(qRgb(100, 100, 100));
    FrameSettings s;
    s.framePath = path;
    const FrameResult r = applyPictureFrame(pic, s);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.passePartoutWidth);
    EXPECT_EQ(px(r.picture, 0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(px(r.picture, 39, 15), qRgb(10, 20, 30));
    EXPECT_EQ(px(r.picture, 20, 29), qRgb(10, 20, 30));
    EXPECT_EQ(px(r.picture, 1, 10), kBlack);           // red ring left out: the black rim shows
    EXPECT_EQ(px(r.picture, 38, 28), kBlack);
    EXPECT_EQ(px(r.picture, 2, 2), qRgb(40, 50, 60));
    EXPECT_EQ(px(r.picture, 37, 27), qRgb(40, 50, 60));
    EXPECT_EQ(px(r.picture, 3, 3), qRgb(100, 100, 100)); // the rest untouched
    EXPECT_EQ(px(r.picture, 20, 15), qRgb(100, 100, 100));
}

TEST_F(FrameFile, NarrowFrameFileShowsWindowColourBeyondIt)
{
    const QString path = make({{7, qRgb(5, 5, 5)}, {9, qRgb(7, 7, 7)}}, {10, 3});
    const FramePreview fp = loadFramePreview(path);
    ASSERT_TRUE(fp.ok());
    EXPECT_EQ(fp.image.size(), QSize(80, 80));
    const auto rings = frameRingColours(fp.image);
    EXPECT_EQ(rings[1], 0x050505);
    EXPECT_EQ(rings[3], 0x070707);
    EXPECT_TRUE(frameRingTransparent(rings[10]));   // beyond the 10-pixel file
}

TEST_F(FrameFile, UnreadableFrameIsAnErrorAndChangesNothing)
{
    const QString path = dir.filePath(QStringLiteral("Kapot.fra"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("GIF89a but not really");
    f.close();
    const FramePreview fp = loadFramePreview(path);
    EXPECT_FALSE(fp.ok());
    EXPECT_TRUE(fp.error.contains(QStringLiteral("Kapot")));
    EXPECT_EQ(px(fp.image, 10, 1), kWhite);

    const QImage pic = positions(50, 50);
    FrameSettings s;
    s.passePartout = true;
    s.passePartoutText = QStringLiteral("5");
    s.framePath = path;
    const FrameResult r = applyPictureFrame(pic, s);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.picture, pic);
    EXPECT_FALSE(r.passePartoutWidth);
}

TEST(Frames, NoFrameChosenGivesOnlyTheRim)
{
    QImage pic(20, 20, QImage::Format_RGB32);
    pic.fill(qRgb(9, 9, 9));
    const FrameResult r = applyPictureFrame(pic, {});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(px(r.picture, 2, 10), kBlack);
    EXPECT_EQ(px(r.picture, 3, 10), qRgb(9, 9, 9));
}

TEST(StampBorder, NormaalOnTheCollageSheet)
{
    QImage pic(2250, 1260, QImage::Format_RGB32);
    pic.fill(qRgb(10, 60, 110));
    DrawStampBorder(pic, 30);

    // The band is 31 pixels wide where no disc reaches.
    EXPECT_EQ(px(pic, 1000, 14), kGrey);
    EXPECT_EQ(px(pic, 1000, 30), kGrey);
    EXPECT_EQ(px(pic, 1000, 31), qRgb(10, 60, 110));
    EXPECT_EQ(px(pic, 2249 - 30, 600 + 14), kGrey);
    EXPECT_EQ(px(pic, 2249 - 31, 600 + 14), qRgb(10, 60, 110));

    // 81 discs along the top and the bottom at k * 28.125, rounded half to even.
    for (int k = 0; k <= 80; ++k) {
        const int x = static_cast<int>(std::nearbyint(k * 28.125));
        if (x < 2250) {
            ASSERT_EQ(px(pic, x, 0), kWhite) << k;
            ASSERT_EQ(px(pic, x, 1259), kWhite) << k;
            ASSERT_EQ(px(pic, x, 10), kWhite) << k;
            ASSERT_EQ(px(pic, x, 11), kGrey) << k;
        }
    }
    EXPECT_EQ(px(pic, 2249, 0), kWhite);   // the last disc's centre lies on x = 2250
    // Between two discs the band shows: x = 14 is 14 from both neighbours.
    EXPECT_EQ(px(pic, 14, 0), kGrey);
    // 46 discs down each side at y = 0, 28, ... 1260.
    for (int k = 0; k <= 45; ++k) {
        const int y = 28 * k;
        if (y < 1260) {
            ASSERT_EQ(px(pic, 0, y), kWhite) << k;
            ASSERT_EQ(px(pic, 2249, y), kWhite) << k;
            ASSERT_EQ(px(pic, 10, y), kWhite) << k;
        }
    }
    EXPECT_EQ(px(pic, 0, 14), kGrey);
    // The disc of radius 10 around (28, 0): (8, 6) is in, (8, 7) is out.
    EXPECT_EQ(px(pic, 28 + 8, 6), kWhite);
    EXPECT_EQ(px(pic, 28 + 8, 7), kGrey);
    EXPECT_EQ(px(pic, 28 - 7, 7), kWhite);
}

TEST(StampBorder, ShortSideGetsNoPerforation)
{
    // 27 wide: no discs along the top and bottom, the sides still get theirs.
    QImage pic(27, 100, QImage::Format_RGB32);
    pic.fill(Qt::black);
    DrawStampBorder(pic, 2);
    EXPECT_EQ(px(pic, 13, 0), kGrey);
    EXPECT_EQ(px(pic, 13, 99), kGrey);
    EXPECT_EQ(px(pic, 0, 33), kWhite);    // ny = 3: y = 0, 33, 67, 100
    EXPECT_EQ(px(pic, 26, 67), kWhite);
    EXPECT_EQ(px(pic, 13, 50), kBlack);

    QImage tiny(10, 5, QImage::Format_RGB32);
    tiny.fill(Qt::black);
    DrawStampBorder(tiny, 20);   // no discs at all; the band covers it
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(px(tiny, x, y), kGrey);
}

} // namespace
} // namespace lumivex
