#include "platform/pixels.h"
#include "platform/random.h"
#include "platform/vb.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>

using namespace lumivex;

TEST(Vb, RoundsHalfToEvenOverTheWholeRange)
{
    // Ties, values just beside a half, -0.5 to 0, large values (where only whole numbers or
    // halves remain) and the ends of the int range.
    struct { double in; double whole; int out; } cases[] = {
        {2.5, 2, 2},           {3.5, 4, 4},           {22.5, 22, 22},
        {27.5, 28, 28},        {-2.5, -2, -2},        {-3.5, -4, -4},
        {0.49, 0, 0},          {1.51, 2, 2},
        {0.5, 0, 0},           {1.5, 2, 2},           {-1.5, -2, -2},
        {0.49999999999999994, 0, 0},                  {-0.49999999999999994, -0.0, 0},
        {-0.5, -0.0, 0},       {-0.0, -0.0, 0},       {4.5, 4, 4},
        {5.5000000001, 6, 6},  {-6.4999999999, -6, -6},
        {1048576.5, 1048576, 1048576},                {1048577.5, 1048578, 1048578},
        {2147483646.5, 2147483646, 2147483646},       {2147483645.5, 2147483646, 2147483646},
        {2147483647.4, 2147483647, 2147483647},       {-2147483647.5, -2147483648.0, INT_MIN},
        {-2147483648.4, -2147483648.0, INT_MIN},      {2147483648.0, 2147483648.0, INT_MAX},
        {-3e9, -3e9, INT_MIN},                        {4503599627370495.5, 4503599627370496.0, INT_MAX},
        {4503599627370497.0, 4503599627370497.0, INT_MAX}, {-9007199254740993.0, -9007199254740992.0, INT_MIN},
        {1e300, 1e300, INT_MAX}};
    for (auto c : cases) {
        EXPECT_EQ(roundHalfEvenD(c.in), std::nearbyint(c.in)) << c.in;
        EXPECT_EQ(roundHalfEvenD(c.in), c.whole) << c.in;
        EXPECT_EQ(std::signbit(roundHalfEvenD(c.in)), std::signbit(c.whole)) << c.in;
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
    }
    EXPECT_EQ(roundHalfEven64(4503599627370495.5), 4503599627370496LL);
    EXPECT_EQ(roundHalfEven64(-2147483648.5), -2147483648LL);
    EXPECT_EQ(roundHalfEven64(1e300), INT64_MAX);
    EXPECT_EQ(roundHalfEven(std::nan("")), 0);

    // Every quarter step from -2^20 to 2^20 agrees with nearbyint.
    for (int q = -(1 << 22); q <= (1 << 22); q += 1)
        ASSERT_EQ(roundHalfEvenD(q / 4.0), std::nearbyint(q / 4.0)) << q / 4.0;
}

TEST(Vb, ValTakesTheLeadingNumber)
{
    struct { const char* in; double out; } cases[] = {
        {"12abc", 12}, {"abc", 0}, {"  42", 42}, {"3.25x", 3.25}, {"-7", -7}, {"", 0}, {"1,5", 1}, {".5", 0.5}};
    for (auto c : cases)
        EXPECT_DOUBLE_EQ(val(QString::fromUtf8(c.in)), c.out) << c.in;
}

TEST(Vb, RgbClampsAndSplitsWithSignedArithmetic)
{
    EXPECT_EQ(vbRgb(255, 128, 0), 255 + 128 * 256);
    EXPECT_EQ(vbRgb(300, 0, 0), 255);
    EXPECT_EQ(vbRgb(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
    auto s = splitVbColor(vbRgb(10, 20, 30));
    EXPECT_EQ(s.red, 10);
    EXPECT_EQ(s.green, 20);
    EXPECT_EQ(s.blue, 30);
    auto bad = splitVbColor(-1);
    EXPECT_EQ(bad.red, -1);
    EXPECT_EQ(bad.green, 0);
    EXPECT_EQ(bad.blue, 0);
}

TEST(Vb, ColourValueAndQRgbConvertBothWays)
{
    const int c = vbRgb(12, 34, 56);
    EXPECT_EQ(vbColorToRgb(c), qRgb(12, 34, 56));
    EXPECT_EQ(rgbToVbColor(qRgb(12, 34, 56)), c);
}

TEST(Vb, ColorToHex)
{
    EXPECT_EQ(colorToHex(0, 0, 0), "000000");
    EXPECT_EQ(colorToHex(10, 11, 255), "0A0BFF");
    EXPECT_EQ(colorToHex(255, 0, 16), "FF0010");
    EXPECT_EQ(colorToHex(-1, 0, 0), "FFFFFFFF0000");
    EXPECT_EQ(colorToHex(256, 0, 0), "1000000");
}

TEST(Vb, DigitGroupingFollowsTheLocale)
{
    EXPECT_EQ(groupDigits(1234567), "1.234.567");
    EXPECT_EQ(groupDigits(999), "999");
}

TEST(Pixels, ReadOutsideIsMinusOneAndWriteOutsideIsIgnored)
{
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(qRgb(1, 2, 3));
    EXPECT_EQ(pointVb(img, 0, 0), vbRgb(1, 2, 3));
    EXPECT_EQ(pointVb(img, -1, 0), -1);
    EXPECT_EQ(pointVb(img, 3, 0), -1);
    EXPECT_EQ(pointVb(img, 0, 2), -1);
    psetVb(img, 5, 5, 0);
    psetVb(img, 2, 1, vbRgb(9, 8, 7));
    EXPECT_EQ(img.pixel(2, 1), qRgb(9, 8, 7));
}

TEST(Pixels, BoxIncludesBothCornersAndClips)
{
    QImage img(5, 4, QImage::Format_RGB32);
    img.fill(Qt::black);
    fillBoxVb(img, 1, 1, 2, 1, vbRgb(255, 0, 0));
    EXPECT_EQ(pointVb(img, 1, 1), 255);
    EXPECT_EQ(pointVb(img, 2, 1), 255);
    EXPECT_EQ(pointVb(img, 3, 1), 0);
    EXPECT_EQ(pointVb(img, 1, 2), 0);
    fillBoxVb(img, 3, 2, 100, 100, vbRgb(0, 255, 0));
    EXPECT_EQ(pointVb(img, 4, 3), 255 * 256);
}

TEST(Random, RepeatsItsSequenceAndStaysInRange)
{
    random::reset();
    float first[5];
    for (float& f : first) {
        f = random::next();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
    random::reset();
    for (float f : first)
        EXPECT_EQ(random::next(), f);
    random::reseed(12345);
    EXPECT_NE(random::next(), first[0]);
    random::reset();
}
