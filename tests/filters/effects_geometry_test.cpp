#include "filters/effects_geometry.h"

#include "filters/support/effects_compare.h"
#include "filters/support/effects_literal.h"

#include <gtest/gtest.h>

namespace lumivex {
namespace {

using test::filled;
using test::pixelAt;
using test::runEffect;

std::vector<QSize> geometrySizes()
{
    std::vector<QSize> sizes = test::compareSizes();
    sizes.insert(sizes.end(), {{20, 30}, {64, 17}, {13, 13}, {14, 12}, {9, 40}});
    return sizes;
}

// ---- Kaleidoscoop -------------------------------------------------------------------------

TEST(KaleidoscopeEffect, MirrorsTheTopLeftQuarterOffByOne)
{
    const QImage start = test::seededImage(100, 100, 3);
    auto run = runEffect(start, KaleidoscopeEffect);
    const QImage& img = run.image;
    EXPECT_EQ(pixelAt(img, 99, 10), pixelAt(start, 1, 10));
    EXPECT_EQ(pixelAt(img, 10, 99), pixelAt(start, 10, 1));
    EXPECT_EQ(pixelAt(img, 99, 99), pixelAt(start, 1, 1));
    // Column 0 and row 0 are never copied across (their copies land outside); their own
    // top and left halves stay, and they are mirrored into themselves like every column.
    for (int i = 0; i <= 50; ++i) {
        EXPECT_EQ(pixelAt(img, 0, i), pixelAt(start, 0, i));
        EXPECT_EQ(pixelAt(img, i, 0), pixelAt(start, i, 0));
    }
    for (int i = 51; i < 100; ++i) {
        EXPECT_EQ(pixelAt(img, 0, i), pixelAt(start, 0, 100 - i));
        EXPECT_EQ(pixelAt(img, i, 0), pixelAt(start, 100 - i, 0));
    }
    for (int y = 1; y < 100; ++y)
        for (int x = 1; x < 100; ++x) {
            ASSERT_EQ(pixelAt(img, x, y), pixelAt(img, 100 - x, y)) << x << "," << y;
            ASSERT_EQ(pixelAt(img, x, y), pixelAt(img, x, 100 - y)) << x << "," << y;
        }
    ASSERT_EQ(run.calls.size(), 51u);
    EXPECT_EQ(run.calls.back().value, 50);
    EXPECT_EQ(run.calls.back().max, 50);
}

// ---- Quatro -------------------------------------------------------------------------------

TEST(QuatroEffect, FourCopiesAndAWhiteCross)
{
    const QImage start = test::seededImage(200, 100, 8);
    QImage img = start.copy();
    QImage back;
    QuatroEffect(img, back);
    EXPECT_TRUE(test::samePictures(back, start));  // the scratch picture keeps the original
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool cross = (x >= 99 && x <= 102) || (y >= 49 && y <= 52);
            if (cross) {
                ASSERT_EQ(pixelAt(img, x, y), 0xFFFFFF) << x << "," << y;
            } else {
                // every quarter is the same 100 x 50 copy, sampled at the pixel centres
                const int qx = x % 100, qy = y % 50;
                ASSERT_EQ(pixelAt(img, x, y), pixelAt(start, 2 * qx + 1, 2 * qy + 1)) << x << "," << y;
            }
        }
}

TEST(QuatroEffect, OddSizesAreCoveredWithoutGaps)
{
    for (const QSize& s : geometrySizes()) {
        const QImage start = test::seededImage(s.width(), s.height(), 2);
        QImage fromStart = start.copy();
        QImage back;
        QuatroEffect(fromStart, back);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                bool found = pixelAt(fromStart, x, y) == 0xFFFFFF;
                for (int sy = 0; sy < s.height() && !found; ++sy)
                    for (int sx = 0; sx < s.width() && !found; ++sx)
                        found = pixelAt(fromStart, x, y) == pixelAt(start, sx, sy);
                ASSERT_TRUE(found) << s.width() << "x" << s.height() << " at " << x << "," << y;
            }
    }
}

// ---- Blocks -------------------------------------------------------------------------------

TEST(BlocksEffect, BlockOfTenWithBevelAndClippedEdgeBlocks)
{
    const QImage start = test::seededImage(25, 25, 4);
    QImage img = start.copy();
    test::RecordingProgress progress;
    BlocksEffect(img, progress, 10);
    const int c = pixelAt(start, 10, 10);
    EXPECT_EQ(pixelAt(img, 10, 10), c);
    for (int i = 11; i <= 18; ++i)
        for (int j = 11; j <= 18; ++j)
            ASSERT_EQ(pixelAt(img, i, j), c);
    for (int i = 11; i <= 19; ++i) {
        EXPECT_EQ(pixelAt(img, i, 10), 0xFFFFFF);  // top
        EXPECT_EQ(pixelAt(img, 10, i), 0xFFFFFF);  // left
        EXPECT_EQ(pixelAt(img, 19, i), 0);         // right
        EXPECT_EQ(pixelAt(img, i, 19), 0);         // bottom
    }
    // the clipped corner block: fill colour, white top and left, no right or bottom edge
    const int corner = pixelAt(start, 20, 20);
    EXPECT_EQ(pixelAt(img, 20, 20), corner);
    EXPECT_EQ(pixelAt(img, 24, 20), 0xFFFFFF);
    EXPECT_EQ(pixelAt(img, 20, 24), 0xFFFFFF);
    EXPECT_EQ(pixelAt(img, 24, 24), corner);
    ASSERT_EQ(progress.calls.size(), 3u);
    EXPECT_EQ(progress.calls[2].value, 20);
    EXPECT_EQ(progress.calls[2].max, 25);
}

TEST(BlocksEffect, BlockSizeBelowOneCountsAsOne)
{
    const QImage start = test::seededImage(7, 5, 6);
    for (int b : {1, 0, -3}) {
        auto run = runEffect(start, [b](QImage& i, ProgressSink& p) { BlocksEffect(i, p, b); });
        EXPECT_TRUE(test::samePictures(run.image, start)) << "block size " << b;
        EXPECT_EQ(run.calls.size(), 5u);
    }
}

TEST(BlocksEffect, FastMatchesPixelByPixel)
{
    for (int b : {1, 2, 3, 4, 10}) {
        for (const QSize& s : geometrySizes()) {
            const QImage start = test::seededImage(s.width(), s.height(), 20 + b);
            auto fast = runEffect(start, [b](QImage& i, ProgressSink& p) { BlocksEffect(i, p, b); });
            auto slow = runEffect(start, [b](QImage& i, ProgressSink& p) { literal::blocks(i, p, b); });
            EXPECT_TRUE(test::sameRuns(fast, slow)) << "B " << b << " " << s.width() << "x" << s.height();
        }
    }
}

// ---- Wave ---------------------------------------------------------------------------------

TEST(WaveEffect, LineMovesBySineOfColumn)
{
    QImage img = filled(14, 40, qRgb(255, 255, 255));
    for (int x = 0; x < 14; ++x)
        img.setPixel(x, 20, qRgb(0, 0, 0));
    NoProgress none;
    WaveEffect(img, none);
    const int expectedRow[] = {17, 22, 22, 18, 12, 11, -1, -1, -1, -1, -1, -1, -1, 20};
    for (int x = 0; x < 14; ++x) {
        if (expectedRow[x] < 0)
            continue;
        for (int y = 0; y < 40; ++y)
            EXPECT_EQ(pixelAt(img, x, y), y == expectedRow[x] ? 0 : 0xFFFFFF) << x << "," << y;
    }
}

TEST(WaveEffect, UncoveredRowsKeepTheirPixelsAndOneRowStays)
{
    const QImage start = test::seededImage(14, 40, 9);
    auto run = runEffect(start, WaveEffect);
    for (int y = 37; y < 40; ++y)  // column 0 moves up 3 rows
        EXPECT_EQ(pixelAt(run.image, 0, y), pixelAt(start, 0, y));
    for (int y = 0; y < 37; ++y)
        EXPECT_EQ(pixelAt(run.image, 0, y), pixelAt(start, 0, y + 3));
    ASSERT_EQ(run.calls.size(), 28u);
    EXPECT_EQ(run.calls.back().value, 27);
    EXPECT_EQ(run.calls.back().max, 28);

    const QImage line = test::seededImage(50, 1, 10);
    EXPECT_TRUE(test::samePictures(runEffect(line, WaveEffect).image, line));
}

TEST(WaveEffect, ColumnWhoseShiftLiesNextToAHalfMatchesPixelByPixel)
{
    // 6 sin(747139) = -4.4999998: that column is worked by the per-pixel rule.
    const QImage start = test::seededImage(747140, 14, 12);
    auto fast = runEffect(start, WaveEffect);
    auto slow = runEffect(start, literal::wave);
    EXPECT_TRUE(test::sameRuns(fast, slow));
}

// ---- all of them against the literal versions ---------------------------------------------

class GeometryEffects : public ::testing::TestWithParam<test::EffectPair> {};

TEST_P(GeometryEffects, FastMatchesPixelByPixel)
{
    const test::EffectPair pair = GetParam();
    unsigned seed = 40;
    for (const QSize& s : geometrySizes()) {
        const QImage start = test::seededImage(s.width(), s.height(), seed++);
        EXPECT_TRUE(test::sameRuns(runEffect(start, pair.fast), runEffect(start, pair.slow)))
            << pair.name << " " << s.width() << "x" << s.height();
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, GeometryEffects,
    ::testing::Values(test::EffectPair{"Kaleidoscope", KaleidoscopeEffect, literal::kaleidoscope},
                      test::EffectPair{"Wave", WaveEffect, literal::wave}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lumivex
