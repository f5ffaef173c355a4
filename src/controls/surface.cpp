#include "controls/surface.h"

#include "platform/pixels.h"
#include "platform/vb.h"

#include <algorithm>
#include <array>

namespace lumivex::controls {

namespace {

struct Channels16 {
    int r, g, b;
};

Channels16 vertex(int color)
{
    return {toColor16(color & 0xFF), toColor16((color >> 8) & 0xFF), toColor16((color >> 16) & 0xFF)};
}

} // namespace

void fillVerticalGradient(QImage& img, int x1, int y1, int x2, int y2, int top, int bottom)
{
    const int rows = y2 - y1;
    if (rows <= 0 || x2 <= x1 || img.isNull())
        return;
    const int left = std::max(x1, 0);
    const int right = std::min(x2, img.width());   // exclusive
    const int firstRow = std::max(y1, 0);
    const int endRow = std::min(y2, img.height());  // exclusive
    if (left >= right)
        return;
    const Channels16 a = vertex(top);
    const Channels16 b = vertex(bottom);
    for (int y = firstRow; y < endRow; ++y) {
        const int i = y - y1;
        const int r = (a.r + (b.r - a.r) * i / rows) >> 8;
        const int g = (a.g + (b.g - a.g) * i / rows) >> 8;
        const int bl = (a.b + (b.b - a.b) * i / rows) >> 8;
        const QRgb p = qRgb(r, g, bl);
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(line + left, line + right, p);
    }
}

void copyPicture(QImage& dst, int dx, int dy, const QImage& src, int sx, int sy, int w, int h,
                 std::optional<int> transparent)
{
    if (w <= 0 || h <= 0 || dst.isNull() || src.isNull())
        return;
    // Clip against the source, then against the destination, moving both corners together.
    auto clip = [&](int& s, int& d, int& len, int sLimit, int dLimit) {
        if (s < 0) { d -= s; len += s; s = 0; }
        if (d < 0) { s -= d; len += d; d = 0; }
        len = std::min({len, sLimit - s, dLimit - d});
    };
    clip(sx, dx, w, src.width(), dst.width());
    clip(sy, dy, h, src.height(), dst.height());
    if (w <= 0 || h <= 0)
        return;
    const QImage source = toWorkingFormat(src);
    const QRgb key = transparent ? vbColorToRgb(*transparent) : 0;
    for (int row = 0; row < h; ++row) {
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(sy + row)) + sx;
        QRgb* to = reinterpret_cast<QRgb*>(dst.scanLine(dy + row)) + dx;
        if (!transparent) {
            std::copy(from, from + w, to);
            continue;
        }
        for (int i = 0; i < w; ++i) {
            if ((from[i] & 0xFFFFFF) != (key & 0xFFFFFF))
                to[i] = from[i] | 0xFF000000u;
        }
    }
}

QRegion roundedButtonOutline(int w, int h)
{
    QRegion region(0, 0, w, h);
    region -= QRegion(0, 0, 1, 1);
    region -= QRegion(0, h - 1, 1, 1);
    region -= QRegion(w - 1, 0, 1, 1);
    region -= QRegion(w - 1, h - 1, 1, 1);
    return region;
}

int resolveColor(int color)
{
    if ((static_cast<unsigned>(color) & 0x80000000u) == 0)
        return color;
    // The standard desktop colours of the system colour indices.
    static const std::array<int, 25> kSystem = {
        vbRgb(200, 200, 200), vbRgb(0, 0, 0),       vbRgb(153, 180, 209), vbRgb(191, 205, 219),
        vbRgb(240, 240, 240), vbRgb(255, 255, 255), vbRgb(100, 100, 100), vbRgb(0, 0, 0),
        vbRgb(0, 0, 0),       vbRgb(0, 0, 0),       vbRgb(180, 180, 180), vbRgb(244, 247, 252),
        vbRgb(171, 171, 171), vbRgb(51, 153, 255),  vbRgb(255, 255, 255), vbRgb(240, 240, 240),
        vbRgb(160, 160, 160), vbRgb(109, 109, 109), vbRgb(0, 0, 0),       vbRgb(67, 78, 84),
        vbRgb(255, 255, 255), vbRgb(105, 105, 105), vbRgb(227, 227, 227), vbRgb(0, 0, 0),
        vbRgb(255, 255, 225)};
    const unsigned index = static_cast<unsigned>(color) & 0x7FFFFFFFu;
    return index < kSystem.size() ? kSystem[index] : kSystem[15];
}

} // namespace lumivex::controls
