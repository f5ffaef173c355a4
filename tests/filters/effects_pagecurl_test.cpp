// The page-curl overlay and the shuffle streaks: worked cases and single-pixel versions.
#include "filters/effects_pagecurl.h"

#include "filters/support/effects_common.h"

#include "platform/paths.h"
#include "platform/pixels.h"
#include "platform/vb.h"
#include "support/testutil.h"
#include "support/picturefixtures.h"
#include "picture/pictureio.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

using namespace lumivex;
using namespace lumivex::test;

namespace {

void pageCurlLiteral(QImage& img, int corner, const QImage& overlay, ProgressSink& progress)
{
    const int W = img.width(), H = img.height();
    for (int y = 0; y <= 329; ++y) {
        for (int x = 0; x <= 234; ++x) {
            const int c = pointVb(overlay, x, y);
            if (c == -1 || c % 256 == 255)
                continue;  // beyond a smaller overlay, or transparent
            switch (corner) {
            case 1: psetVb(img, x, y, c); break;
            case 2: psetVb(img, W - x, y, c); break;
            case 3: psetVb(img, x, H - y, c); break;
            case 4: psetVb(img, W - x, H - y, c); break;
            default: break;
            }
        }
        progress.show(y, 329);
    }
}

void shuffleLiteral(QImage& img, ProgressSink& progress)
{
    const int W = img.width(), H = img.height();
    for (int y = 0; y <= H - 1; ++y) {
        for (int x = 0; x <= W - 1; ++x) {
            const int c = pointVb(img, x, y);
            const int r = c % 256, g = (c / 256) % 256, b = c / 65536;
            const int s = roundHalfEven((r + g + b) / 3.0);
            const int length = roundHalfEven(s / 8.0);
            for (int t = 0; t <= length; ++t)
                psetVb(img, x - t, y - t, vbRgb(r, g, b));
        }
        progress.show(y, H - 1);
    }
}

// An overlay with a fair share of transparent pixels (red 255) among random colours.
QImage seededOverlay(int w, int h, unsigned seed)
{
    QImage o = seededImage(w, h, seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = o.pixel(x, y);
            if ((x * 7 + y * 3) % 4 == 0)
                o.setPixel(x, y, qRgb(255, qGreen(p), qBlue(p)));
        }
    return o;
}

} // namespace

TEST(PageCurl, WithoutAnOverlayNothingChangesAndItSaysSo)
{
    const QImage original = seededImage(300, 400, 1);
    QImage img = original;
    RecordingProgress progress;
    EXPECT_FALSE(PageCurlEffect(img, 1, QImage(), progress));
    EXPECT_EQ(img, original);
    EXPECT_TRUE(progress.calls.empty());
}

TEST(PageCurl, TopLeftCornerCopiesOnlyOpaqueOverlayPixels)
{
    QImage overlay = filled(235, 330, qRgb(10, 20, 30));
    overlay.setPixel(5, 5, qRgb(255, 255, 255));
    overlay.setPixel(6, 5, qRgb(255, 0, 0));
    overlay.setPixel(7, 5, qRgb(254, 255, 255));
    QImage img = filled(1000, 800, qRgb(1, 2, 3));
    RecordingProgress progress;
    ASSERT_TRUE(PageCurlEffect(img, 1, overlay, progress));
    EXPECT_EQ(img.pixel(5, 5), qRgb(1, 2, 3));
    EXPECT_EQ(img.pixel(6, 5), qRgb(1, 2, 3));
    EXPECT_EQ(img.pixel(7, 5), qRgb(254, 255, 255));
    EXPECT_EQ(img.pixel(234, 329), qRgb(10, 20, 30));
    EXPECT_EQ(img.pixel(235, 329), qRgb(1, 2, 3));
    EXPECT_EQ(img.pixel(234, 330), qRgb(1, 2, 3));
    ASSERT_EQ(progress.calls.size(), 330u);
    EXPECT_EQ(progress.calls.back().value, 329);
    EXPECT_EQ(progress.calls.back().max, 329);
}

TEST(PageCurl, BottomRightCornerMirrorsBothWays)
{
    QImage overlay = filled(235, 330, qRgb(255, 255, 255));
    overlay.setPixel(10, 20, qRgb(9, 8, 7));
    overlay.setPixel(0, 0, qRgb(6, 5, 4));
    QImage img = filled(1000, 800, qRgb(1, 2, 3));
    const QImage before = img.copy();
    NoProgress none;
    ASSERT_TRUE(PageCurlEffect(img, 4, overlay, none));
    EXPECT_EQ(img.pixel(990, 780), qRgb(9, 8, 7));
    img.setPixel(990, 780, qRgb(1, 2, 3));
    EXPECT_EQ(img, before) << "overlay (0, 0) falls outside at (1000, 800)";
}

TEST(PageCurl, MatchesSinglePixelVersionForEveryCorner)
{
    const std::vector<Size> sizes = {{1, 1}, {2, 2}, {7, 5}, {16, 9}, {300, 400}, {240, 100}};
    const std::vector<QImage> overlays = {seededOverlay(235, 330, 5), seededOverlay(100, 50, 6),
                                          seededOverlay(300, 400, 7), seededOverlay(1, 1, 8)};
    unsigned seed = 50;
    for (const QImage& overlay : overlays)
        for (const Size s : sizes)
            for (int corner = 0; corner <= 5; ++corner) {
                expectFastAsLiteral(
                    seededImage(s.w, s.h, seed++),
                    [&](QImage& img, ProgressSink& progress) {
                        EXPECT_TRUE(PageCurlEffect(img, corner, overlay, progress));
                    },
                    [&](QImage& img, ProgressSink& progress) { pageCurlLiteral(img, corner, overlay, progress); },
                    std::to_string(s.w) + "x" + std::to_string(s.h) + " corner " + std::to_string(corner) +
                        " overlay " + std::to_string(overlay.width()) + "x" + std::to_string(overlay.height()));
            }
}

TEST(PageCurl, AcceptsAnOverlayOfAnotherFormat)
{
    const QImage overlay = seededOverlay(235, 330, 9);
    const QImage original = seededImage(250, 340, 10);
    QImage expected = original.copy();
    NoProgress none;
    ASSERT_TRUE(PageCurlEffect(expected, 2, overlay, none));
    for (QImage::Format f : {QImage::Format_ARGB32, QImage::Format_RGB888}) {
        QImage img = original;
        ASSERT_TRUE(PageCurlEffect(img, 2, overlay.convertToFormat(f), none));
        EXPECT_EQ(img, expected) << f;
    }
}

TEST(PageCurl, OverlayFileLivesInThePluginsFolder)
{
    lumivex::test::TempProgramFolder folder;
    EXPECT_EQ(PageCurlOverlayPath(), folder.file(QStringLiteral("Plugins/Turnpage.img")));
}

TEST(PageCurl, DeliveredOverlayHasTheTurnedCornerAtTheTopLeft)
{
    const QByteArray build = qgetenv("LUMIVEX_BUILD_DIR");
    const QString path = QString::fromLocal8Bit(build) + QStringLiteral("/Lumivex/Plugins/Turnpage.img");
    if (build.isEmpty() || !QFile::exists(path))
        GTEST_SKIP() << "no program folder built";
    const QImage overlay(path);
    ASSERT_FALSE(overlay.isNull());
    EXPECT_EQ(overlay.size(), QSize(kPageCurlWidth, kPageCurlHeight));
    auto transparent = [&](int x, int y) { return qRed(overlay.pixel(x, y)) == 255; };
    EXPECT_FALSE(transparent(0, 0)) << "the page's own corner is turned away";
    EXPECT_FALSE(transparent(20, 20));
    EXPECT_TRUE(transparent(234, 329)) << "the picture shows beyond the curl";
    int opaque = 0, clear = 0;
    for (int y = 0; y < overlay.height(); ++y)
        for (int x = 0; x < overlay.width(); ++x)
            (transparent(x, y) ? clear : opaque)++;
    EXPECT_GT(opaque, 10000);
    EXPECT_GT(clear, 10000);
    // Placed bottom right on a picture, its top-left corner is mirrored into that corner.
    QImage img = filled(500, 400, qRgb(255, 255, 255));
    NoProgress none;
    ASSERT_TRUE(PageCurlEffect(img, 4, overlay, none));
    EXPECT_EQ(img.pixel(499, 399), overlay.pixel(1, 1) | 0xFF000000u);
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(Shuffle, UniformPicturesStayAsTheyAre)
{
    for (QRgb c : {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(128, 40, 200)}) {
        const QImage original = filled(40, 30, c);
        QImage img = original;
        RecordingProgress progress;
        ShuffleEffect(img, progress);
        EXPECT_EQ(img, original);
        ASSERT_EQ(progress.calls.size(), 30u);
        EXPECT_EQ(progress.calls.back().value, 29);
        EXPECT_EQ(progress.calls.back().max, 29);
    }
}

TEST(Shuffle, AWhitePixelCastsADiagonalUpToTheLeft)
{
    QImage img = filled(200, 200, qRgb(0, 0, 0));
    img.setPixel(100, 100, qRgb(255, 255, 255));
    NoProgress none;
    ShuffleEffect(img, none);
    int white = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (img.pixel(x, y) == qRgb(255, 255, 255)) {
                ++white;
                EXPECT_EQ(x, y);
                EXPECT_GE(x, 68);
                EXPECT_LE(x, 100);
            }
    EXPECT_EQ(white, 33);
}

TEST(Shuffle, MatchesSinglePixelVersion)
{
    std::vector<std::pair<Size, unsigned>> cases;
    for (Size s : {Size{1, 1}, Size{2, 2}, Size{7, 5}, Size{16, 9}, Size{5, 40}, Size{70, 50}, Size{33, 34}})
        cases.push_back({s, 0});
    unsigned seed = 900;
    for (const auto& [s, unused] : cases)
        for (int bright = 0; bright < 2; ++bright) {
            QImage original = seededImage(s.w, s.h, seed++);
            if (bright)  // long streaks: sprinkle white and near-white pixels
                for (int y = 0; y < s.h; ++y)
                    for (int x = 0; x < s.w; ++x)
                        if ((x * 5 + y * 11) % 7 == 0)
                            original.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(250, 251, 252));
            expectFastAsLiteral(
                original, [](QImage& img, ProgressSink& progress) { ShuffleEffect(img, progress); },
                [](QImage& img, ProgressSink& progress) { shuffleLiteral(img, progress); },
                std::to_string(s.w) + "x" + std::to_string(s.h) + " bright " + std::to_string(bright));
        }
}

TEST(PageCurlOverlay, GoesThroughTheLoader)
{
    TempProgramFolder folder;
    QString why;
    EXPECT_TRUE(LoadPageCurlOverlay(&why).isNull());
    EXPECT_TRUE(why.startsWith("Het bestand bestaat niet")) << why.toStdString();

    QDir().mkpath(folder.file(QStringLiteral("Plugins")));
    const QString path = folder.file(QStringLiteral("Plugins/Turnpage.img"));
    // A FIFO of that name is no picture: it is never opened, so nothing waits on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_TRUE(LoadPageCurlOverlay(&why).isNull());
    EXPECT_TRUE(why.startsWith("Dit is geen afbeeldingsbestand.")) << why.toStdString();
    QFile::remove(path);

    // A damaged overlay is refused, not pasted.
    const QImage overlay = patternImage(235, 330);
    const QByteArray png = encode(overlay, "PNG");
    ASSERT_TRUE(writeBytes(path, png.left(png.size() / 2)));
    EXPECT_TRUE(LoadPageCurlOverlay(&why).isNull());
    EXPECT_TRUE(why.contains("beschadigd")) << why.toStdString();

    ASSERT_TRUE(writeBytes(path, png));
    EXPECT_EQ(LoadPageCurlOverlay().convertToFormat(QImage::Format_RGB32), overlay);
}
