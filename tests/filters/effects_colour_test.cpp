#include "filters/effects_colour.h"

#include "filters/support/effects_compare.h"
#include "filters/support/effects_literal.h"

#include <gtest/gtest.h>

namespace lumivex {
namespace {

using test::filled;
using test::pixelAt;
using test::runEffect;

// ---- worked values ------------------------------------------------------------------------

TEST(OldDutchEffect, VisitedPixelsShiftNineBitsOthersKeep)
{
    struct Case { QRgb in; int out; };
    const Case cases[] = {
        {qRgb(128, 128, 128), vbRgb(64, 64, 0)},
        {qRgb(255, 255, 255), vbRgb(0, 128, 0)},
        {qRgb(255, 0, 0), 0},
        {qRgb(0, 1, 0), 0},        // 256 / 512 = 0.5 -> 0 (tie to even)
        {qRgb(0, 3, 0), 2},        // 768 / 512 = 1.5 -> 2
        {qRgb(0, 5, 0), 2},        // 1280 / 512 = 2.5 -> 2
    };
    for (const Case& c : cases) {
        QImage img = filled(4, 3, c.in);
        NoProgress none;
        OldDutchEffect(img, none);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(pixelAt(img, x, y), (x + y) % 2 ? c.out : rgbToVbColor(c.in))
                    << std::hex << c.in << " at " << x << "," << y;
    }
}

TEST(OldDutchEffect, OnePixelPictureUnchangedAndProgressRunsToH)
{
    auto run = runEffect(filled(1, 1, qRgb(9, 99, 199)), [](QImage& i, ProgressSink& p) {
        OldDutchEffect(i, p);
    });
    EXPECT_EQ(pixelAt(run.image, 0, 0), vbRgb(9, 99, 199));
    ASSERT_EQ(run.calls.size(), 2u);  // rows 0 and 1 (the row past the picture)
    EXPECT_EQ(run.calls[1].value, 1);
    EXPECT_EQ(run.calls[1].max, 1);
}

TEST(GlowEffect, ChannelValues)
{
    struct Case { QRgb in; int out; };
    const Case cases[] = {
        {qRgb(255, 255, 255), vbRgb(15, 15, 15)},
        {qRgb(100, 100, 100), vbRgb(38, 38, 38)},
        {qRgb(10, 15, 16), vbRgb(255, 255, 239)},   // 765/16*5 = 239.06
        {qRgb(0, 0, 0), 0},                          // black first pixel stays black
    };
    for (const Case& c : cases) {
        QImage img = filled(1, 1, c.in);
        NoProgress none;
        GlowEffect(img, none);
        EXPECT_EQ(pixelAt(img, 0, 0), c.out) << std::hex << c.in;
    }
}

TEST(GlowEffect, ZeroChannelTakesValueOfPixelBeforeInColumnOrder)
{
    // Column 0: (51, 100, 255), (0, 200, 0); column 1 starts with (0, 0, 0).
    QImage img(2, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(51, 100, 255));
    img.setPixel(0, 1, qRgb(0, 200, 0));
    img.setPixel(1, 0, qRgb(0, 0, 0));
    img.setPixel(1, 1, qRgb(0, 0, 85));
    NoProgress none;
    GlowEffect(img, none);
    EXPECT_EQ(pixelAt(img, 0, 0), vbRgb(75, 38, 15));
    EXPECT_EQ(pixelAt(img, 0, 1), vbRgb(75, 19, 15));   // red and blue from the pixel above
    EXPECT_EQ(pixelAt(img, 1, 0), vbRgb(75, 19, 15));   // from the end of column 0
    EXPECT_EQ(pixelAt(img, 1, 1), vbRgb(75, 19, 45));
}

TEST(AmphibiousEffect, ChannelValues)
{
    const int pairs[][2] = {{85, 0}, {0, 255}, {255, 255}, {100, 54}, {64, 76}, {150, 234},
                            {14, 255}, {156, 255}, {15, 252}};
    for (const auto& pr : pairs) {
        QImage img = filled(2, 1, qRgb(pr[0], pr[0], pr[0]));
        NoProgress none;
        AmphibiousEffect(img, none);
        EXPECT_EQ(pixelAt(img, 1, 0), vbRgb(pr[1], pr[1], pr[1])) << "channel " << pr[0];
    }
}

TEST(DelftBlueEffect, GreyBands)
{
    const struct { int grey; int out; } cases[] = {
        {30, vbRgb(0, 0, 30)},     {70, vbRgb(0, 170, 170)},     {150, vbRgb(0, 0, 150)},
        {230, 0xFFFFFF},           {0, 0},                       {49, vbRgb(0, 0, 49)},
        {51, vbRgb(0, 151, 151)},  {99, vbRgb(0, 199, 199)},     {101, vbRgb(0, 0, 101)},
        {199, vbRgb(0, 0, 199)},   {201, 0xFFFFFF},
        // the grey levels between the bands keep their colour
        {50, vbRgb(50, 50, 50)},   {100, vbRgb(100, 100, 100)},  {200, vbRgb(200, 200, 200)},
    };
    for (const auto& c : cases) {
        QImage img = filled(1, 1, qRgb(c.grey, c.grey, c.grey));
        NoProgress none;
        DelftBlueEffect(img, none);
        EXPECT_EQ(pixelAt(img, 0, 0), c.out) << "grey " << c.grey;
    }
}

// ---- the fast effects against the literal ones --------------------------------------------

class ColourEffects : public ::testing::TestWithParam<test::EffectPair> {};

TEST_P(ColourEffects, FastMatchesPixelByPixel)
{
    const test::EffectPair pair = GetParam();
    unsigned seed = 11;
    for (const QSize& s : test::compareSizes()) {
        for (const QImage& start : {test::seededImage(s.width(), s.height(), seed),
                                    test::zeroRichImage(s.width(), s.height(), seed + 1)}) {
            auto fast = runEffect(start, pair.fast);
            auto slow = runEffect(start, pair.slow);
            EXPECT_TRUE(test::sameRuns(fast, slow)) << pair.name << " " << s.width() << "x" << s.height();
        }
        seed += 3;
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, ColourEffects,
    ::testing::Values(test::EffectPair{"OldDutch", OldDutchEffect, literal::oldDutch},
                      test::EffectPair{"Glow", GlowEffect, literal::glow},
                      test::EffectPair{"Amphibious", AmphibiousEffect, literal::amphibious},
                      test::EffectPair{"DelftBlue", DelftBlueEffect, literal::delftBlue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GlowEffect, CarryAcrossStripsMatchesPixelByPixel)
{
    // Whole zero columns at and around the strip boundary, zero prefixes in the next strip.
    QImage start = test::seededImage(600, 6, 5);
    for (int x = 250; x < 262; ++x)
        for (int y = 0; y < 6; ++y) {
            const QRgb p = start.pixel(x, y);
            start.setPixel(x, y, qRgb(x % 2 ? 0 : qRed(p), (y < 4) ? 0 : qGreen(p), 0));
        }
    for (int y = 0; y < 6; ++y)
        start.setPixel(512, y, qRgb(0, 0, 0));
    auto fast = runEffect(start, GlowEffect);
    auto slow = runEffect(start, literal::glow);
    EXPECT_TRUE(test::sameRuns(fast, slow));
}

TEST(DelftBlueEffect, GreyPictureMatchesPixelByPixel)
{
    QImage grey(256, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 256; ++x)
            grey.setPixel(x, y, qRgb(x, x, x));
    EXPECT_TRUE(test::sameRuns(runEffect(grey, DelftBlueEffect), runEffect(grey, literal::delftBlue)));
}

} // namespace
} // namespace lumivex
