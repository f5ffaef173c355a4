#include "plugins/neon/neoneffect.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::neon;

namespace {

// The picture's buffers as the window has them: a copy to read, the picture itself to write.
struct Buffers {
    QImage source;
    QImage work;
    PixelBuffers d;
    explicit Buffers(const QImage& picture) : source(picture.copy()), work(picture.size(), QImage::Format_RGB32)
    {
        work.fill(0);
        d[0] = describe(source);
        d[1] = describe(work);
    }
};

// The effect exactly as described for a buffer whose first row in memory is the bottom row:
// the picture turned into such a copy, walked in memory order with y := H - j and z := W - x.
QImage literalNeon(const QImage& picture, int level, int mode, bool grey)
{
    const int w = picture.width();
    const int h = picture.height();
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(4 * w * h));
    for (int j = 0; j < h; ++j)
        std::memcpy(&bottomUp[static_cast<std::size_t>(4 * w * j)], picture.constScanLine(h - 1 - j),
                    static_cast<std::size_t>(4 * w));
    std::uint8_t table[256];
    for (int i = 0; i < 256; ++i) {
        const int t = (level + i) % 256;
        const double c = 127.0 * std::cos(t * 0.0246399423810964);
        const double v = mode == 0 ? std::abs(c - 127) : std::abs(c);
        const int n = static_cast<int>(std::nearbyint(v));
        table[i] = static_cast<std::uint8_t>(mode == 1 ? (n | 128) : n);
    }
    std::vector<std::uint8_t> out(bottomUp.size());
    for (int j = 0; j < h; ++j) {
        const int y = h - j;
        for (int x = 0; x < w; ++x) {
            const int z = w - x;
            const std::size_t at = static_cast<std::size_t>(4 * (j * w + x));
            const int b = bottomUp[at], g = bottomUp[at + 1], r = bottomUp[at + 2], a = bottomUp[at + 3];
            int nb = table[(b + y) % 256];
            int ng = table[(((g - z) % 256) + 256) % 256];
            int nr = table[(r + y) % 256];
            int na = a;
            if (grey) {
                const int s = 71 * nb + 707 * ng + 222 * nr;
                nb = ng = nr = s / 1000;
                na = 0;
            }
            out[at] = static_cast<std::uint8_t>(nb);
            out[at + 1] = static_cast<std::uint8_t>(ng);
            out[at + 2] = static_cast<std::uint8_t>(nr);
            out[at + 3] = static_cast<std::uint8_t>(na);
        }
    }
    // Back to top-down rows.
    QImage result(w, h, QImage::Format_RGB32);
    for (int j = 0; j < h; ++j)
        std::memcpy(result.scanLine(h - 1 - j), &out[static_cast<std::size_t>(4 * w * j)],
                    static_cast<std::size_t>(4 * w));
    return result;
}

// Every pixel's fourth byte is 0xFF.
bool opaque(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.constScanLine(y)[4 * x + 3] != 0xFF)
                return false;
    return true;
}

QImage rgbOnly(const QImage& img)
{
    QImage copy = img.copy();
    for (int y = 0; y < copy.height(); ++y)
        for (int x = 0; x < copy.width(); ++x)
            copy.scanLine(y)[4 * x + 3] = 0xFF;
    return copy;
}

} // namespace

TEST(NeonTable, TheTabledEntriesInTheThreeModes)
{
    const int at[12] = {0, 16, 32, 64, 85, 96, 127, 128, 170, 192, 224, 255};
    const int expected[3][12] = {
        {0, 10, 37, 128, 190, 218, 254, 254, 191, 125, 35, 0},
        {255, 245, 218, 129, 191, 219, 255, 255, 192, 130, 220, 255},
        {127, 117, 90, 1, 63, 91, 127, 127, 64, 2, 92, 127},
    };
    for (int mode = 0; mode < 3; ++mode) {
        const NeonTable t = neonTable(0, mode);
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(t[at[k]], expected[mode][k]) << "mode " << mode << " entry " << at[k];
    }
    // Another level shifts the table: entry i is the level-0 entry at (level + i) mod 256.
    const NeonTable zero = neonTable(0, kNormaal);
    const NeonTable shifted = neonTable(255, kNormaal);
    EXPECT_EQ(shifted[1], zero[0]);   // wraps to t = 0
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(shifted[i], zero[(255 + i) % 256]);
    // Only the low 8 bits of the level count.
    EXPECT_EQ(neonTable(256 + 37, kLichter), neonTable(37, kLichter));
}

TEST(NeonEffect, ATwoByTwoPictureAtLevel37WorkedOutByHand)
{
    QImage img(2, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(30, 20, 10));     // bytes b 10, g 20, r 30
    img.setPixel(1, 0, qRgb(0, 100, 200));
    img.setPixel(0, 1, qRgb(255, 255, 255));
    img.setPixel(1, 1, qRgb(64, 128, 0));
    Buffers b(img);
    ASSERT_TRUE(ApplyNeonFast(b.d, 37, kNormaal, false));
    // Entry i at level 37 is the level-0 "Normaal" entry at 37 + i.  Top row y = 1, bottom row
    // y = 2; left column z = 2, right column z = 1.
    // (0,0): blue (10+1) -> t 48, green (20-2) -> t 55, red (30+1) -> t 68.
    EXPECT_EQ(b.work.pixel(0, 0), qRgb(140, 100, 79));
    // (1,0): blue 201 -> t 238, green 99 -> t 136, red 1 -> t 38.
    EXPECT_EQ(b.work.pixel(1, 0), qRgb(52, 251, 11));
    // (0,1): blue (255+2) mod 256 = 1 -> t 38, green 253 -> t 34, red 1 -> t 38.
    EXPECT_EQ(b.work.pixel(0, 1), qRgb(52, 42, 52));
    // (1,1): blue 2 -> t 39, green 127 -> t 164, red 66 -> t 103.
    EXPECT_EQ(b.work.pixel(1, 1), qRgb(232, 206, 54));
    EXPECT_TRUE(opaque(b.work));

    ASSERT_TRUE(ApplyNeonFast(b.d, 37, kNormaal, true));
    // (71 b + 707 g + 222 r) \ 1000 of the colours above.
    EXPECT_EQ(b.work.pixel(0, 0), qRgb(107, 107, 107));
    EXPECT_EQ(b.work.pixel(1, 0), qRgb(189, 189, 189));
    EXPECT_EQ(b.work.pixel(0, 1), qRgb(44, 44, 44));
    EXPECT_EQ(b.work.pixel(1, 1), qRgb(200, 200, 200));
    EXPECT_TRUE(opaque(b.work));
    // The source is only read.
    EXPECT_EQ(b.source, img);
}

TEST(NeonEffect, ARow256WideGivesGreenEachOffsetOnceAndRowsDifferInBlueAndRed)
{
    QImage black(256, 40, QImage::Format_RGB32);
    black.fill(qRgb(0, 0, 0));
    Buffers b(black);
    ASSERT_TRUE(ApplyNeonFast(b.d, 0, kNormaal, false));
    const NeonTable t = neonTable(0, kNormaal);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 256; ++x) {
            const QRgb p = b.work.pixel(x, y);
            // z = 256 - x, so (0 - z) mod 256 = x: every offset once along the row.
            EXPECT_EQ(qGreen(p), t[x]);
            EXPECT_EQ(qBlue(p), t[y + 1]);
            EXPECT_EQ(qRed(p), t[y + 1]);
        }
    }
    // A black pixel in the top row gets blue and red from entry 1, which is 0.
    EXPECT_EQ(t[1], 0);
    EXPECT_EQ(qBlue(b.work.pixel(0, 0)), 0);
    EXPECT_NE(qBlue(b.work.pixel(0, 39)), qBlue(b.work.pixel(0, 0)));
}

TEST(NeonEffect, MatchesTheLiteralBottomUpWalkInEveryModeWithAndWithoutGrey)
{
    const QImage img = test::seededImage(301, 37, 7);   // rows and columns past 256 wrap
    Buffers b(img);
    for (int level : {0, 1, 85, 170, 255}) {
        for (int mode = 0; mode < 3; ++mode) {
            for (bool grey : {false, true}) {
                ASSERT_TRUE(ApplyNeonFast(b.d, level, mode, grey));
                const QImage literal = literalNeon(img, level, mode, grey);
                EXPECT_EQ(b.work, rgbOnly(literal)) << "level " << level << " mode " << mode << " grey " << grey;
                EXPECT_TRUE(opaque(b.work));
                if (grey) {
                    const QRgb p = b.work.pixel(5, 5);
                    EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
                }
            }
        }
    }
    // The same level again gives the same picture.
    ApplyNeonFast(b.d, 85, kLichter, false);
    const QImage first = b.work.copy();
    ApplyNeonFast(b.d, 3, kDonkerder, true);
    ApplyNeonFast(b.d, 85, kLichter, false);
    EXPECT_EQ(b.work, first);
}

TEST(NeonEffect, GreyOfTheBrightestTableStaysAt255)
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    Buffers b(img);
    // "Lichter" at a level that gives 255 to every channel at some pixel.
    ASSERT_TRUE(ApplyNeonFast(b.d, 0, kLichter, true));
    int brightest = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            brightest = std::max(brightest, qRed(b.work.pixel(x, y)));
    EXPECT_LE(brightest, 255);
    EXPECT_GE(brightest, 250);
}
