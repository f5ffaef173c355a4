#include "core/picturedraw.h"

#include "platform/pixels.h"
#include "platform/vb.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lumivex {

void stretchDrawNearest(QImage& dst, const QRect& target, const QImage& srcIn)
{
    if (dst.isNull() || srcIn.isNull() || target.width() <= 0 || target.height() <= 0)
        return;
    const QImage src = toWorkingFormat(srcIn);
    const QRect visible = target.intersected(dst.rect());
    if (visible.isEmpty())
        return;
    const std::int64_t tw = target.width();
    const std::int64_t th = target.height();
    const std::int64_t sw = src.width();
    const std::int64_t sh = src.height();

    std::vector<int> columns(static_cast<std::size_t>(visible.width()));
    for (int x = visible.left(); x <= visible.right(); ++x) {
        const std::int64_t i = x - target.left();
        columns[static_cast<std::size_t>(x - visible.left())] = static_cast<int>(((2 * i + 1) * sw) / (2 * tw));
    }
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const std::int64_t j = y - target.top();
        const int sy = static_cast<int>(((2 * j + 1) * sh) / (2 * th));
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        QRgb* out = reinterpret_cast<QRgb*>(dst.scanLine(y)) + visible.left();
        for (std::size_t k = 0; k < columns.size(); ++k)
            out[k] = in[columns[k]] | 0xFF000000u;
    }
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
