#include "filters/effects_random.h"

#include "filters/support/effects_compare.h"
#include "filters/support/effects_literal.h"
#include "platform/clock.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>

namespace lumivex {
namespace {

using test::filled;
using test::pixelAt;
using test::runEffect;

// ---- Random Kleuren -----------------------------------------------------------------------

TEST(RandomColoursEffect, CheckerboardOfRandomColoursFromTheStartSequence)
{
    const QImage start = test::seededImage(16, 9, 1);
    random::reset();
    auto first = runEffect(start, RandomColoursEffect);
    random::reset();
    auto second = runEffect(start, RandomColoursEffect);
    EXPECT_TRUE(test::samePictures(first.image, second.image));  // same sequence every run
    bool anyChanged = false;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 16; ++x) {
            const int c = pixelAt(first.image, x, y);
            if ((x + y) % 2 == 0) {
                EXPECT_EQ(c, pixelAt(start, x, y));
            } else {
                const VbChannels ch = splitVbColor(c);
                EXPECT_LE(ch.red, 254);
                EXPECT_LE(ch.green, 254);
                EXPECT_LE(ch.blue, 254);
                anyChanged |= c != pixelAt(start, x, y);
            }
        }
    EXPECT_TRUE(anyChanged);
}

TEST(RandomColoursEffect, FastMatchesPixelByPixelAndLeavesTheGeneratorAlike)
{
    for (const QSize& s : test::compareSizes()) {
        const QImage start = test::seededImage(s.width(), s.height(), 3);
        random::reset();
        random::next();  // continue the sequence from somewhere other than its start
        auto fast = runEffect(start, RandomColoursEffect);
        const float afterFast = random::next();
        random::reset();
        random::next();
        auto slow = runEffect(start, literal::randomColours);
        const float afterSlow = random::next();
        EXPECT_TRUE(test::sameRuns(fast, slow)) << s.width() << "x" << s.height();
        EXPECT_EQ(afterFast, afterSlow) << s.width() << "x" << s.height();
    }
}

// ---- Nederlandse Vlag ---------------------------------------------------------------------

TEST(DutchFlagEffect, BandsOfThreeHundredRows)
{
    const QImage start = test::seededImage(4, 300, 2);
    auto run = runEffect(start, DutchFlagEffect);
    const int red = vbRgb(250, 0, 0), white = vbRgb(250, 250, 250), blue = vbRgb(0, 0, 250);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 4; ++x) {
            const int c = pixelAt(run.image, x, y);
            if ((x + y) % 2 == 0)
                ASSERT_EQ(c, pixelAt(start, x, y)) << x << "," << y;
            else
                ASSERT_EQ(c, y < 100 ? red : (y <= 100 ? white : (y < 200 ? white : blue)))
                    << x << "," << y;
        }
    // 101 + 101 + 101 rows (the last one, row 300, outside)
    ASSERT_EQ(run.calls.size(), 303u);
    EXPECT_EQ(run.calls.back().value, 300);
    EXPECT_EQ(run.calls.back().max, 300);
}

TEST(DutchFlagEffect, HundredRowsShareRowThirtyThree)
{
    const QImage start = filled(2, 100, qRgb(1, 1, 1));
    auto run = runEffect(start, DutchFlagEffect);
    auto oddPixel = [&](int y) { return pixelAt(run.image, (y + 1) % 2, y); };
    EXPECT_EQ(oddPixel(0), vbRgb(250, 0, 0));
    EXPECT_EQ(oddPixel(32), vbRgb(250, 0, 0));
    EXPECT_EQ(oddPixel(33), vbRgb(250, 250, 250));
    EXPECT_EQ(oddPixel(66), vbRgb(250, 250, 250));
    EXPECT_EQ(oddPixel(67), vbRgb(0, 0, 250));
    EXPECT_EQ(oddPixel(99), vbRgb(0, 0, 250));
    // progress follows the fractional counter of the middle band: 33.33..., 34.33...
    EXPECT_FLOAT_EQ(float(run.calls[34].value), float(100 / 3.0));
}

TEST(DutchFlagEffect, FastMatchesPixelByPixel)
{
    std::vector<QSize> sizes = test::compareSizes();
    sizes.insert(sizes.end(), {{3, 100}, {5, 301}, {6, 302}, {2, 4}});
    for (const QSize& s : sizes) {
        const QImage start = test::seededImage(s.width(), s.height(), 7);
        EXPECT_TRUE(test::sameRuns(runEffect(start, DutchFlagEffect),
                                   runEffect(start, literal::dutchFlag)))
            << s.width() << "x" << s.height();
    }
}

// ---- Zandtekening -------------------------------------------------------------------------

// A clock that moves on by a fixed step at every reading.
class SteppingClock : public Clock {
public:
    explicit SteppingClock(qint64 stepMs) : step_(stepMs) { setClock(this); }
    ~SteppingClock() override { setClock(nullptr); }
    QDateTime now() const override
    {
        ++readings;
        const QDateTime t = time_;
        time_ = time_.addMSecs(step_);
        return t;
    }
    mutable int readings = 0;

private:
    qint64 step_;
    mutable QDateTime time_{QDate(2024, 5, 1), QTime(13, 37, 0)};
};

std::uint32_t seedFromClock()
{
    return static_cast<std::uint32_t>(clock().now().time().msecsSinceStartOfDay());
}

TEST(SandDrawingEffect, BlackTakesOneOfTheOffsetsWhiteStaysWhite)
{
    SteppingClock clk(1);
    const std::set<int> offsets{vbRgb(255, 128, 64), vbRgb(135, 45, 0), vbRgb(220, 220, 220),
                                vbRgb(128, 64, 0), vbRgb(200, 180, 190)};
    auto black = runEffect(filled(3, 60, qRgb(0, 0, 0)), SandDrawingEffect);
    std::set<int> seen;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 3; ++x) {
            const int c = pixelAt(black.image, x, y);
            EXPECT_TRUE(offsets.count(c)) << std::hex << c;
            seen.insert(c);
        }
    EXPECT_GT(seen.size(), 1u);  // the choice changes with the clock
    EXPECT_EQ(clk.readings, 60);  // once a row

    auto white = runEffect(filled(9, 3, qRgb(255, 255, 255)), SandDrawingEffect);
    EXPECT_TRUE(test::samePictures(white.image, filled(9, 3, qRgb(255, 255, 255))));

    const QImage start = test::seededImage(16, 9, 4);
    auto run = runEffect(start, SandDrawingEffect);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 16; ++x) {
            const int before = qRed(start.pixel(x, y));
            const int after = qRed(run.image.pixel(x, y));
            EXPECT_TRUE(after == 255 || after >= before + 128) << before << " -> " << after;
        }
}

TEST(SandDrawingEffect, EachRowTakesTheChoiceOfItsClockReading)
{
    SteppingClock clk(5);
    const QImage start = test::seededImage(7, 40, 8);
    auto fast = runEffect(start, SandDrawingEffect);
    const float afterFast = random::next();
    // pixel by pixel, every pixel of a row re-seeded from that row's reading
    SteppingClock again(5);
    std::uint32_t rowSeed = 0;
    int pixelsLeft = 0;
    auto slow = runEffect(start, [&](QImage& i, ProgressSink& p) {
        literal::sandDrawing(i, p, [&] {
            if (pixelsLeft == 0) {
                rowSeed = seedFromClock();
                pixelsLeft = i.width();
            }
            --pixelsLeft;
            return rowSeed;
        });
    });
    EXPECT_EQ(random::next(), afterFast);
    EXPECT_TRUE(test::sameRuns(fast, slow));
}

TEST(SandDrawingEffect, FastMatchesPixelByPixelUnderAStillClock)
{
    for (const QSize& s : test::compareSizes()) {
        const QImage start = test::seededImage(s.width(), s.height(), 5);
        test::EffectRun fast, slow;
        {
            SteppingClock clk(0);
            fast = runEffect(start, SandDrawingEffect);
        }
        const float afterFast = random::next();
        {
            SteppingClock clk(0);
            slow = runEffect(start, [](QImage& i, ProgressSink& p) {
                literal::sandDrawing(i, p, seedFromClock);
            });
        }
        const float afterSlow = random::next();
        EXPECT_TRUE(test::sameRuns(fast, slow)) << s.width() << "x" << s.height();
        EXPECT_EQ(afterFast, afterSlow);  // the generator is left as the last re-seed left it
    }
}

} // namespace
} // namespace lumivex
