#pragma once
// Drawing facilities of the owner-drawn controls, on 32-bit pictures (QImage::Format_RGB32):
// a vertical two-colour gradient, picture copies with and without a transparent colour,
// the rounded window outline, and the system colours a colour property may name.
// Colours are colour values 0x00BBGGRR (platform/vb.h).
#include <QImage>
#include <QRegion>
#include <optional>

namespace lumivex::controls {

// A 8-bit channel as the 16-bit vertex channel of a gradient: b in the high byte, 0 in the low byte.
inline int toColor16(int b) { return (b & 0xFF) << 8; }

// Fills the rectangle (x1, y1) inclusive to (x2, y2) exclusive with a vertical gradient from
// `top` at row y1 towards `bottom`, which would be reached at row y2.  Each channel of row
// y1 + i (n = y2 - y1 rows) is interpolated on the 16-bit vertex values,
//     c16 = top16 + (bottom16 - top16) * i / n      (whole-number division toward zero),
// and the row takes the high byte of c16.  Clipped to the picture; a rectangle without rows
// or columns draws nothing.
void fillVerticalGradient(QImage& img, int x1, int y1, int x2, int y2, int top, int bottom);

// Copies the w x h rectangle of `src` at (sx, sy) to (dx, dy) of `dst`.  With a transparent
// colour, source pixels of exactly that colour leave the destination as it was.  Only pixels
// inside both pictures are copied; a copy without width or height does nothing.
void copyPicture(QImage& dst, int dx, int dy, const QImage& src, int sx, int sy, int w, int h,
                 std::optional<int> transparent = std::nullopt);

// The window outline of a W x H button: the whole rectangle without its four corner pixels.
QRegion roundedButtonOutline(int w, int h);

// A colour property may hold a system colour index with the high bit set (0x8000000F is the
// button face).  Gives the colour value to draw with; ordinary colour values pass unchanged.
int resolveColor(int color);

// The system colour of the button face, index 0x8000000F.
constexpr int kButtonFaceColor = static_cast<int>(0x8000000Fu);

} // namespace lumivex::controls
