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

// A fractional value made whole: nearest, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }
inline std::int64_t roundHalfEven64(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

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
