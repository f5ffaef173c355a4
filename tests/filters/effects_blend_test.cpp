// The transparent border and the colour wash: worked values and single-pixel versions.
#include "filters/effects_blend.h"

#include "filters/support/effects_common.h"

#include "platform/pixels.h"
#include "platform/vb.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace lumivex;
using namespace lumivex::test;

namespace {

// The colour split that reads the channels with "and 255".
void splitRef(int c, int& r, int& g, int& b)
{
    r = c & 255;
    g = (c / 256) & 255;
    b = (c / 65536) & 255;
}

int blend(int v, double a, int t) { return roundHalfEven(v - v * a + t * a); }

void blendPixel(QImage& img, int x, int y, double a, int t)
{
    int r, g, b;
    splitRef(pointVb(img, x, y), r, g, b);
    psetVb(img, x, y, vbRgb(blend(r, a, t), blend(g, a, t), blend(b, a, t)));
}

void borderLiteral(QImage& img, int w, double s)
{
    const int W = img.width(), H = img.height();
    double a = s / 255.0;
    for (int k = 0; k <= w; ++k)
        for (int y = k; y <= H - 1 - k; ++y) {
            blendPixel(img, k, y, a, 255);
            blendPixel(img, W - 1 - k, y, a, 0);
        }
    a = a + 0.09;
    for (int k = 0; k <= w; ++k)
        for (int x = k + 1; x <= W - 2 - k; ++x) {
            blendPixel(img, x, k, a, 255);
            blendPixel(img, x, H - 1 - k, a, 0);
        }
}

void washLiteral(QImage& img, int red, int green, int blue, int p, ProgressSink& progress)
{
    const int W = img.width(), H = img.height();
    for (int x = 0; x <= W - 1; ++x) {
        for (int y = 0; y <= H - 1; ++y) {
            const int c = pointVb(img, x, y);
            const int r = c % 256;
            const int b = static_cast<int>(std::floor(c / 65536.0));
            const int g = (c - 65536 * b - r) / 256;
            const int nr = roundHalfEven((r * p + red * (100 - p)) / 100.0);
            const int ng = roundHalfEven((g * p + green * (100 - p)) / 100.0);
            const int nb = roundHalfEven((b * p + blue * (100 - p)) / 100.0);
            psetVb(img, x, y, vbRgb(nr, ng, nb));
        }
        progress.show(x, roundHalfEven(W - 1.0));
    }
}

} // namespace

TEST(TransparentBorder, WorkedValuesOnAHundredByEighty)
{
    struct Case {
        int grey;
        int left, right, top, bottom;
    };
    const std::vector<Case> cases = {
        {100, 143, 73, 156, 64},
        {0, 70, 0, 93, 0},
        {255, 255, 185, 255, 162},
    };
    for (const Case& c : cases) {
        QImage img = filled(100, 80, qRgb(c.grey, c.grey, c.grey));
        TransparentBorderEffect(img, 15, 1, 70.0);
        auto grey = [&](int x, int y) { return qRed(img.pixel(x, y)); };
        EXPECT_EQ(grey(0, 40), c.left);
        EXPECT_EQ(grey(15, 40), c.left);
        EXPECT_EQ(grey(15, 15), c.left) << "the diagonal belongs to the side band";
        EXPECT_EQ(grey(16, 40), c.grey);
        EXPECT_EQ(grey(99, 40), c.right);
        EXPECT_EQ(grey(84, 40), c.right);
        EXPECT_EQ(grey(83, 40), c.grey);
        EXPECT_EQ(grey(50, 0), c.top);
        EXPECT_EQ(grey(50, 15), c.top);
        EXPECT_EQ(grey(16, 15), c.top);
        EXPECT_EQ(grey(50, 16), c.grey);
        EXPECT_EQ(grey(50, 79), c.bottom);
        EXPECT_EQ(grey(50, 64), c.bottom);
        EXPECT_EQ(grey(50, 63), c.grey);
        EXPECT_EQ(grey(20, 20), c.grey);
        EXPECT_EQ(grey(1, 0), c.top) << "row 0 of the top band starts at column 1";
        EXPECT_EQ(grey(0, 0), c.left);
    }
}

TEST(TransparentBorder, MatchesSinglePixelVersionIncludingOverlappingBands)
{
    // Narrower or lower than two bands: pixels are blended more than once, in loop order.
    const std::vector<Size> sizes = {{1, 1}, {2, 2}, {7, 5}, {16, 9}, {31, 40}, {40, 31},
                                     {32, 32}, {33, 2}, {100, 80}};
    unsigned seed = 20;
    for (const Size s : sizes)
        for (int w : {0, 1, 15, 40}) {
            const QImage original = seededImage(s.w, s.h, seed++);
            QImage fast = original;
            QImage slow = original.copy();
            TransparentBorderEffect(fast, w, 1, 70.0);
            borderLiteral(slow, w, 70.0);
            EXPECT_EQ(fast, slow) << s.w << "x" << s.h << " band " << w;
        }
}

TEST(TransparentBorder, OtherStyleChangesNothing)
{
    const QImage original = seededImage(20, 20, 3);
    QImage img = original;
    TransparentBorderEffect(img, 15, 2, 70.0);
    EXPECT_EQ(img, original);
}

TEST(TransparentEffect, WorkedValues)
{
    struct Case {
        int red, green, blue, p;
        QRgb in, out;
    };
    const std::vector<Case> cases = {
        {255, 0, 0, 50, qRgb(100, 100, 100), qRgb(178, 50, 50)},
        {255, 0, 0, 100, qRgb(100, 101, 102), qRgb(100, 101, 102)},
        {255, 0, 0, 0, qRgb(100, 101, 102), qRgb(255, 0, 0)},
        {400, 0, 0, 0, qRgb(1, 2, 3), qRgb(255, 0, 0)},       // typed above 255
        {-50, 0, 0, 0, qRgb(1, 2, 3), qRgb(0, 0, 0)},         // typed below 0
        {-100000, 0, 0, 10, qRgb(1, 2, 3), qRgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        QImage img = filled(1, 1, c.in);
        RecordingProgress progress;
        TransparentEffect(img, c.red, c.green, c.blue, c.p, progress);
        EXPECT_EQ(img.pixel(0, 0), c.out) << c.red << " p " << c.p;
        ASSERT_EQ(progress.calls.size(), 1u);
        EXPECT_EQ(progress.calls[0].max, 0);
    }
}

TEST(TransparentEffect, MatchesSinglePixelVersionWithProgress)
{
    const std::vector<Size> sizes = {{1, 1}, {2, 2}, {7, 5}, {16, 9}, {300, 3}};
    unsigned seed = 40;
    for (const Size s : sizes)
        for (int p : {0, 33, 50, 77, 100}) {
            expectFastAsLiteral(
                seededImage(s.w, s.h, seed++),
                [p](QImage& img, ProgressSink& progress) { TransparentEffect(img, 12, 200, 255, p, progress); },
                [p](QImage& img, ProgressSink& progress) { washLiteral(img, 12, 200, 255, p, progress); },
                std::to_string(s.w) + "x" + std::to_string(s.h) + " p " + std::to_string(p));
        }
    // Typed colours beyond 0 .. 255, percentages beyond 0 .. 100, and values only the tables
    // can take.
    struct Odd {
        int red, green, blue, p;
    };
    for (const Odd o : {Odd{400, -50, 255, 50}, Odd{0, 255, 128, 150}, Odd{255, 0, 3, -20}, Odd{7, 8, 9, 51},
                        Odd{3000000, 0, 0, 10}, Odd{1, 2, 3, 2000000}})
        for (const Size s : sizes)
            expectFastAsLiteral(
                seededImage(s.w, s.h, seed++),
                [o](QImage& img, ProgressSink& progress) { TransparentEffect(img, o.red, o.green, o.blue, o.p, progress); },
                [o](QImage& img, ProgressSink& progress) { washLiteral(img, o.red, o.green, o.blue, o.p, progress); },
                std::to_string(s.w) + "x" + std::to_string(s.h) + " colour " + std::to_string(o.red) + " p " +
                    std::to_string(o.p));
}
