#include "tools/maskpass.h"

#include "platform/pixels.h"
#include "platform/vb.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lumivex {

bool applyMask(QImage& picture, const QImage& maskIn, int colour, const ColumnHook& hook)
{
    const int w = picture.width();
    const int h = picture.height();
    if (maskIn.isNull() || w < 1 || h < 1) {
        for (int x0 = 0; x0 < w; x0 += kColumnBlock)
            if (!hook(x0, std::min(w, x0 + kColumnBlock)))
                return false;
        return true;
    }
    const QImage mask = toWorkingFormat(maskIn);
    const std::int64_t mw = mask.width();
    const std::int64_t mh = mask.height();
    std::vector<int> columns(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x)
        columns[static_cast<std::size_t>(x)] = static_cast<int>(((2 * std::int64_t(x) + 1) * mw) / (2 * std::int64_t(w)));
    std::vector<int> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        rows[static_cast<std::size_t>(y)] = static_cast<int>(((2 * std::int64_t(y) + 1) * mh) / (2 * std::int64_t(h)));
    const QRgb paint = vbColorToRgb(colour);
    for (int x0 = 0; x0 < w; x0 += kColumnBlock) {
        const int x1 = std::min(w, x0 + kColumnBlock);
        for (int y = 0; y < h; ++y) {
            const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(rows[static_cast<std::size_t>(y)]));
            QRgb* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = x0; x < x1; ++x)
                if ((m[columns[static_cast<std::size_t>(x)]] & 0xFFFFFFu) == 0)
                    out[x] = paint;
        }
        if (!hook(x0, x1))
            return false;
    }
    return true;
}

} // namespace lumivex
