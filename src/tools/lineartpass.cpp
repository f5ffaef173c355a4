#include "tools/lineartpass.h"

#include "platform/vb.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace lumivex {
namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

// The colour value r + 256g + 65536b of an RGB32 pixel.
inline int packed(QRgb p) { return static_cast<int>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16)); }

} // namespace

int ChannelAverage(int c, const LineArtSettings& s)
{
    const int blue = c / 65536;
    const int green = (c - 65536 * blue) / 256;
    const int red = c - 65536 * blue - 256 * green;
    int sum = 0;
    int count = 0;
    if (s.red) {
        sum += red;
        ++count;
    }
    if (s.green) {
        sum += green;
        ++count;
    }
    if (s.blue) {
        sum += blue;
        ++count;
    }
    return count ? roundHalfEven(static_cast<double>(sum) / count) : 0;
}

QImage blankLineArt(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    if (!img.isNull())
        img.fill(kWhite);
    return img;
}

bool lineArtPass(const QImage& src, QImage& result, const std::function<LineArtSettings()>& settings,
                 const ColumnHook& hook)
{
    const int w = std::min(src.width(), result.width());
    const int h = std::min(src.height(), result.height());
    for (int x0 = 0; x0 < w; x0 += kColumnBlock) {
        const int x1 = std::min(w, x0 + kColumnBlock);
        const LineArtSettings s = settings();
        const int count = int(s.red) + int(s.green) + int(s.blue);
        // black[sum of the ticked channels]
        std::array<bool, 766> black{};
        for (int sum = 0; sum <= 255 * count; ++sum) {
            const int g = count ? roundHalfEven(static_cast<double>(sum) / count) : 0;
            black[static_cast<std::size_t>(sum)] = s.invert ? g > s.tolerance : g <= s.tolerance;
        }
        if (!count)
            black[0] = s.invert ? 0 > s.tolerance : 0 <= s.tolerance;
        const unsigned mr = s.red ? 0xFFu : 0u;
        const unsigned mg = s.green ? 0xFFu : 0u;
        const unsigned mb = s.blue ? 0xFFu : 0u;
        for (int y = 0; y < h; ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
            for (int x = x0; x < x1; ++x) {
                const QRgb p = in[x];
                const unsigned sum = ((p >> 16) & mr) + ((p >> 8) & mg) + (p & mb);
                out[x] = black[sum] ? kBlack : out[x];
            }
        }
        if (!hook(x0, x1))
            return false;
    }
    return true;
}

bool edgePass(const QImage& src, QImage& result, const std::function<LineArtSettings()>& settings,
              const ColumnHook& hook)
{
    const int w = std::min(src.width(), result.width());
    const int h = std::min(src.height(), result.height());
    for (int x0 = 1; x0 < w; x0 += kColumnBlock) {
        const int x1 = std::min(w, x0 + kColumnBlock);
        const LineArtSettings s = settings();
        const int t = std::clamp(s.tolerance, -255, 255);
        const int limit = t * t * t;   // d > T³, with d a whole number
        const bool inv = s.invert;
        for (int y = 1; y < h; ++y) {
            const QRgb* up = reinterpret_cast<const QRgb*>(src.constScanLine(y - 1));
            const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
            int left = packed(in[x0 - 1]);
            for (int x = x0; x < x1; ++x) {
                const int c = packed(in[x]);
                const bool vertical = (std::abs(c - packed(up[x])) > limit) != inv;
                const bool horizontal = (std::abs(c - left) > limit) != inv;
                left = c;
                out[x] = (vertical | horizontal) ? kBlack : out[x];
            }
        }
        if (!hook(x0, x1))
            return false;
    }
    return true;
}

} // namespace lumivex
