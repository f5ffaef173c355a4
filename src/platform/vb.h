#pragma once
// Arithmetic and colour conventions shared by every part of Lumivex.
//
// Colour values are held as in the original picture API: 0x00BBGGRR, that is
// red + 256*green + 65536*blue.  QImage::Format_RGB32 pixels are 0xFFRRGGBB.
// vbColorToRgb / rgbToVbColor are the only two places that convert between them.
#include <QRgb>
#include <QString>
#include <cmath>
#include <cstdint>

namespace lumivex {

// A fractional value made whole, as a double: nearest, a half to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -0.5 -> -0).  The same as std::nearbyint in the default rounding mode,
// for every double, but without a library call (which nearbyint is on x86-64 processors
// without SSE4.1): below 2^52 in size, adding and taking away 2^52 leaves the nearest whole
// number, a tie to the even one; from 2^52 on every double is whole already.  IEEE arithmetic
// (no -ffast-math) keeps both steps.  Branch-free, so it vectorises in pixel loops.
inline double roundHalfEvenD(double v)
{
    constexpr double kTwo52 = 4503599627370496.0;  // 2^52
    const double a = std::fabs(v);
    const double r = (a + kTwo52) - kTwo52;
    return a < kTwo52 ? std::copysign(r, v) : v;  // NaN and infinities pass unchanged
}

// The same as a whole number (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).  A value beyond the range of
// the result gives its nearest end; NaN gives 0.
inline int roundHalfEven(double v)
{
    double r = roundHalfEvenD(v);
    r = r > 2147483647.0 ? 2147483647.0 : r;
    r = r < -2147483648.0 ? -2147483648.0 : r;
    return r == r ? static_cast<int>(r) : 0;
}
inline std::int64_t roundHalfEven64(double v)
{
    double r = roundHalfEvenD(v);
    if (!(r < 9223372036854775808.0))  // 2^63 and above, or NaN
        return r == r ? INT64_MAX : 0;
    if (r < -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<std::int64_t>(r);
}

// The leading number of a text: leading blanks skipped, '.' is the decimal point,
// stops at the first other character.  "12abc" -> 12, "abc" -> 0, " -3.5x" -> -3.5.
double val(const QString& text);

// RGB(r, g, b): a channel above 255 counts as 255, below 0 as 0.
inline int vbRgb(int r, int g, int b)
{
    auto c = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    return c(r) + 256 * c(g) + 65536 * c(b);
}

struct VbChannels {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Split a colour value with signed arithmetic: red = c mod 256, green = (c \ 256) mod 256,
// blue = c \ 65536 (remainder keeps the sign of c, division truncates toward zero).
inline VbChannels splitVbColor(int c)
{
    return {c % 256, (c / 256) % 256, c / 65536};
}

inline QRgb vbColorToRgb(int c)
{
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline int rgbToVbColor(QRgb p)
{
    return static_cast<int>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

// "FF0010" for 255, 0, 16: two capital hex digits a channel (more when a channel exceeds 255).
QString colorToHex(int red, int green, int blue);

// A whole number with the user's digit grouping ("1.234.567" under nl_NL).
QString groupDigits(std::int64_t n);

} // namespace lumivex
