// Flips, mirrored halves, the quarter turn and the sepia tint: the row-wise versions against
// single-pixel versions written straight from the pixel rules, plus worked values.
#include "filters/flips.h"

#include "filters/support/effects_common.h"

#include "platform/pixels.h"
#include "support/testutil.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace lumivex;
using namespace lumivex::test;

namespace {

const std::vector<Size> kSizes = {{1, 1}, {2, 2}, {7, 5}, {16, 9}, {5, 7}, {1, 6}, {6, 1}, {3, 2}};

// ---- literal versions, one pixel at a time ----

QImage flipVerticalLiteral(const QImage& in)
{
    QImage out = in.copy();
    const int w = in.width(), h = in.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            psetVb(out, x, y, pointVb(in, x, h - 1 - y));
    return out;
}

QImage flipHorizontalLiteral(const QImage& in)
{
    QImage out = in.copy();
    const int w = in.width(), h = in.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            psetVb(out, x, y, pointVb(in, w - 1 - x, y));
    return out;
}

void mirrorHalfLiteral(QImage& img, int mode, ProgressSink& progress)
{
    const int w = img.width(), h = img.height();
    switch (mode) {
    case 1:
    case 2:
        for (int y = 0; y <= h - 1; ++y) {
            for (int x = 0; x <= w / 2.0 - 1; ++x) {
                if (mode == 1)
                    psetVb(img, w - 1 - x, y, pointVb(img, x, y));
                else
                    psetVb(img, x, y, pointVb(img, w - 1 - x, y));
            }
            progress.show(y, h);
        }
        break;
    case 3:
    case 4:
        for (int y = 0; y <= h / 2.0 - 1; ++y) {
            for (int x = 0; x <= w - 1; ++x) {
                if (mode == 3)
                    psetVb(img, x, h - 1 - y, pointVb(img, x, y));
                else
                    psetVb(img, x, y, pointVb(img, x, h - 1 - y));
            }
            progress.show(2 * y, h);
        }
        break;
    default:
        break;
    }
}

QImage rotateLiteral(const QImage& undo, ProgressSink& progress)
{
    const int wu = undo.width(), hu = undo.height();
    QImage target(hu, wu, QImage::Format_RGB32);
    target.fill(Qt::white);
    for (int x = 0; x <= wu - 1; ++x) {
        for (int y = 0; y <= hu - 1; ++y)
            psetVb(target, y, wu - 1 - x, pointVb(undo, x, y));
        progress.show(x, wu);
    }
    return target;
}

void sepiaLiteral(QImage& img, ProgressSink& progress)
{
    const int w = img.width(), h = img.height();
    for (int x = 0; x <= w - 1; ++x) {
        for (int y = 0; y <= h - 1; ++y) {
            const int c = pointVb(img, x, y);
            const int r = c % 256, g = (c / 256) % 256, b = (c / 256) / 256;
            const int nr = r;
            int ng = std::abs(g - 40);
            if (ng > nr)
                ng = 0;
            int nb = std::abs(b - 80);
            if (nb > ng)
                nb = 0;
            psetVb(img, x, y, nr + 256 * ng + 65536 * nb);
        }
        progress.show(x, w);
    }
}

// A picture whose columns (or rows) are the given grey levels.
QImage columns(std::vector<int> greys, int h = 2)
{
    QImage img(int(greys.size()), h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < int(greys.size()); ++x)
            img.setPixel(x, y, qRgb(greys[x], greys[x], greys[x]));
    return img;
}

std::vector<int> columnGreys(const QImage& img)
{
    std::vector<int> v;
    for (int x = 0; x < img.width(); ++x)
        v.push_back(qRed(img.pixel(x, 0)));
    return v;
}

} // namespace

TEST(Flips, MatchSinglePixelVersionOnOddAndEvenSizes)
{
    unsigned seed = 1;
    for (const Size s : kSizes) {
        const QImage original = seededImage(s.w, s.h, seed++);
        QImage v = original;
        FlipVertical(v);
        EXPECT_EQ(v, flipVerticalLiteral(original)) << s.w << "x" << s.h;
        QImage hz = original;
        FlipHorizontal(hz);
        EXPECT_EQ(hz, flipHorizontalLiteral(original)) << s.w << "x" << s.h;
        FlipVertical(v);
        FlipHorizontal(hz);
        EXPECT_EQ(v, original) << "twice gives the picture back";
        EXPECT_EQ(hz, original) << "twice gives the picture back";
    }
}

TEST(Flips, WorkOnPicturesOfOtherFormats)
{
    // The clone window flips its own picture box, whatever it holds.
    const QImage base = seededImage(7, 5, 42);
    for (QImage::Format f : {QImage::Format_RGB888, QImage::Format_ARGB32, QImage::Format_Indexed8,
                             QImage::Format_Mono, QImage::Format_RGB16}) {
        const QImage original = base.convertToFormat(f);
        QImage v = original;
        FlipVertical(v);
        QImage hz = original;
        FlipHorizontal(hz);
        EXPECT_EQ(v.format(), f);
        EXPECT_EQ(hz.format(), f);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                EXPECT_EQ(v.pixel(x, y), original.pixel(x, 4 - y)) << f;
                EXPECT_EQ(hz.pixel(x, y), original.pixel(6 - x, y)) << f;
            }
    }
    QImage null;
    FlipVertical(null);
    FlipHorizontal(null);
    EXPECT_TRUE(null.isNull());
}

TEST(Flips, FlipOfASharedCopyLeavesTheOtherCopyAlone)
{
    const QImage original = seededImage(4, 3, 5);
    const QImage kept = original.copy();
    QImage shared = original;
    FlipVertical(shared);
    FlipHorizontal(shared);
    EXPECT_EQ(original, kept);
}

TEST(MirrorHalf, WorkedColumns)
{
    struct Case {
        std::vector<int> in;
        int mode;
        std::vector<int> out;
    };
    const std::vector<Case> cases = {
        {{10, 20, 30, 40, 50}, 1, {10, 20, 30, 20, 10}},
        {{10, 20, 30, 40, 50}, 2, {50, 40, 30, 40, 50}},
        {{10, 20, 30, 40}, 1, {10, 20, 20, 10}},
        {{10, 20, 30, 40}, 2, {40, 30, 30, 40}},
        {{10}, 1, {10}},
        {{10}, 2, {10}},
        {{10, 20, 30}, 0, {10, 20, 30}},
        {{10, 20, 30}, 5, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        QImage img = columns(c.in);
        RecordingProgress progress;
        MirrorHalf(img, c.mode, progress);
        EXPECT_EQ(columnGreys(img), c.out) << "mode " << c.mode;
    }
}

TEST(MirrorHalf, TopIntoBottomOnFiveRows)
{
    QImage img = seededImage(3, 5, 9);
    const QImage original = img.copy();
    RecordingProgress progress;
    MirrorHalf(img, 3, progress);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(img.pixel(x, 4), original.pixel(x, 0));
        EXPECT_EQ(img.pixel(x, 3), original.pixel(x, 1));
        EXPECT_EQ(img.pixel(x, 2), original.pixel(x, 2));
        EXPECT_EQ(img.pixel(x, 0), original.pixel(x, 0));
    }
    ASSERT_EQ(progress.calls.size(), 2u);
    EXPECT_EQ(progress.calls[0].value, 0);
    EXPECT_EQ(progress.calls[1].value, 2);
    EXPECT_EQ(progress.calls[0].max, 5);
}

TEST(MirrorHalf, MatchesSinglePixelVersionWithProgress)
{
    unsigned seed = 100;
    for (const Size s : kSizes)
        for (int mode = 0; mode <= 5; ++mode) {
            expectFastAsLiteral(
                seededImage(s.w, s.h, seed++),
                [mode](QImage& img, ProgressSink& progress) { MirrorHalf(img, mode, progress); },
                [mode](QImage& img, ProgressSink& progress) { mirrorHalfLiteral(img, mode, progress); },
                std::to_string(s.w) + "x" + std::to_string(s.h) + " mode " + std::to_string(mode));
        }
}

TEST(MirrorHalf, RestoresThePointer)
{
    QImage img = seededImage(1, 1, 3);
    NoProgress none;
    MirrorHalf(img, 9, none);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(RotateQuarter, ThreeByTwoExample)
{
    QImage undo = seededImage(3, 2, 7);
    QImage target;
    RecordingProgress progress;
    RotateQuarter(undo, target, progress);
    ASSERT_EQ(target.size(), QSize(2, 3));
    EXPECT_EQ(target.pixel(0, 2), undo.pixel(0, 0));
    EXPECT_EQ(target.pixel(0, 0), undo.pixel(2, 0));
    EXPECT_EQ(target.pixel(1, 2), undo.pixel(0, 1));
    EXPECT_EQ(target.pixel(1, 0), undo.pixel(2, 1));
    ASSERT_EQ(progress.calls.size(), 3u);
    EXPECT_EQ(progress.calls[2].value, 2);
    EXPECT_EQ(progress.calls[2].max, 3);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(RotateQuarter, MatchesSinglePixelVersion)
{
    unsigned seed = 300;
    std::vector<Size> sizes = kSizes;
    sizes.push_back({130, 70});  // more than one tile each way, with partial tiles
    sizes.push_back({64, 128});
    for (const Size s : sizes) {
        const QImage undo = seededImage(s.w, s.h, seed++);
        QImage target(5, 5, QImage::Format_RGB32);  // a stale buffer of the wrong size
        target.fill(Qt::black);
        RecordingProgress pf, ps;
        RotateQuarter(undo, target, pf);
        EXPECT_EQ(target, rotateLiteral(undo, ps)) << s.w << "x" << s.h;
        expectSameCalls(pf.calls, ps.calls);
        // Four quarter turns give the picture back.
        QImage back = target;
        for (int i = 0; i < 3; ++i) {
            QImage next;
            NoProgress none;
            RotateQuarter(back, next, none);
            back = next;
        }
        EXPECT_EQ(back, undo);
    }
}

TEST(RotateQuarter, SizeOfALandscapePicture)
{
    QImage undo(640, 480, QImage::Format_RGB32);
    undo.fill(Qt::red);
    QImage target;
    NoProgress none;
    RotateQuarter(undo, target, none);
    EXPECT_EQ(target.size(), QSize(480, 640));
    EXPECT_EQ(target.format(), QImage::Format_RGB32);
    EXPECT_EQ(target.pixel(479, 639), qRgb(255, 0, 0));
}

TEST(RotateQuarter, ReusesATargetOfTheRightSizeWithoutTouchingItsOtherCopies)
{
    const QImage undo = seededImage(4, 3, 11);
    QImage target(3, 4, QImage::Format_RGB32);
    target.fill(Qt::black);
    const QImage other = target;  // shares the buffer
    NoProgress none;
    RotateQuarter(undo, target, none);
    EXPECT_EQ(other.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(0, 3), undo.pixel(0, 0));
}

TEST(SepiaTint, WorkedGreyLevels)
{
    struct Case {
        int grey;
        QRgb out;
    };
    const std::vector<Case> cases = {
        {255, qRgb(255, 215, 175)}, {128, qRgb(128, 88, 48)}, {70, qRgb(70, 30, 10)},
        {60, qRgb(60, 20, 20)},     {50, qRgb(50, 10, 0)},    {30, qRgb(30, 10, 0)},
        {10, qRgb(10, 0, 0)},       {0, qRgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setPixel(0, 0, qRgb(c.grey, c.grey, c.grey));
        NoProgress none;
        SepiaTint(img, none);
        EXPECT_EQ(img.pixel(0, 0), c.out) << "grey " << c.grey;
    }
}

TEST(SepiaTint, MatchesSinglePixelVersionWithProgress)
{
    unsigned seed = 500;
    std::vector<Size> sizes = kSizes;
    sizes.push_back({300, 3});  // more than one strip
    for (const Size s : sizes) {
        expectFastAsLiteral(
            seededImage(s.w, s.h, seed++), [](QImage& img, ProgressSink& progress) { SepiaTint(img, progress); },
            [](QImage& img, ProgressSink& progress) { sepiaLiteral(img, progress); },
            std::to_string(s.w) + "x" + std::to_string(s.h));
    }
}
