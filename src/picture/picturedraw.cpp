#include "picture/picturedraw.h"

#include "platform/pixels.h"
#include "platform/vb.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lumivex {

std::vector<int> nearestSampleMap(double start, double length, int count, int size)
{
    std::vector<int> map(static_cast<std::size_t>(std::max(count, 0)));
    if (count <= 0 || size <= 0)
        return map;
    for (int i = 0; i < count; ++i) {
        // Multiplied before divided: a centre that falls on a whole source pixel stays whole.
        const double s = std::floor(start + (i + 0.5) * length / count);
        map[static_cast<std::size_t>(i)] = !(s > 0) ? 0 : s >= size ? size - 1 : static_cast<int>(s);
    }
    return map;
}

void stretchDrawNearest(QImage& dst, const QRect& target, const QImage& srcIn, const QRectF& source)
{
    if (dst.isNull() || srcIn.isNull() || target.width() <= 0 || target.height() <= 0)
        return;
    const QImage src = toWorkingFormat(srcIn);
    const QRect visible = target.intersected(dst.rect());
    if (visible.isEmpty())
        return;
    const std::vector<int> columns =
        nearestSampleMap(source.x(), source.width(), target.width(), src.width());
    const std::vector<int> rows = nearestSampleMap(source.y(), source.height(), target.height(), src.height());
    const int firstColumn = visible.left() - target.left();
    const int n = visible.width();
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const int sy = rows[static_cast<std::size_t>(y - target.top())];
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        QRgb* out = reinterpret_cast<QRgb*>(dst.scanLine(y)) + visible.left();
        for (int k = 0; k < n; ++k)
            out[k] = in[columns[static_cast<std::size_t>(firstColumn + k)]] | 0xFF000000u;
    }
}

void stretchDrawNearest(QImage& dst, const QRect& target, const QImage& src)
{
    stretchDrawNearest(dst, target, src, QRectF(0, 0, src.width(), src.height()));
}

void boxOutlineVb(QImage& img, int x1, int y1, int x2, int y2, int color)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    fillBoxVb(img, x1, y1, x2, y1, color);   // top
    fillBoxVb(img, x1, y2, x2, y2, color);   // bottom
    fillBoxVb(img, x1, y1, x1, y2, color);   // left
    fillBoxVb(img, x2, y1, x2, y2, color);   // right
}

void fillDiscVb(QImage& img, int cx, int cy, int r, int color)
{
    if (r < 0)
        return;
    const QRgb c = vbColorToRgb(color);
    const int top = std::max(cy - r, 0);
    const int bottom = std::min(cy + r, img.height() - 1);
    for (int y = top; y <= bottom; ++y) {
        const int dy = y - cy;
        // The widest dx with dx*dx + dy*dy <= r*r.
        int dx = 0;
        while ((dx + 1) * (dx + 1) + dy * dy <= r * r)
            ++dx;
        const int left = std::max(cx - dx, 0);
        const int right = std::min(cx + dx, img.width() - 1);
        if (left > right)
            continue;
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(row + left, row + right + 1, c);
    }
}

} // namespace lumivex
