#include "filters/effects_blend.h"

#include "filters/effectkit.h"
#include "filters/pixelmap.h"

#include <array>
#include <cstdint>

namespace lumivex {

using namespace effects;

namespace {

using Table = std::array<std::uint8_t, 256>;

// round(v - v*a + t*a) for every channel value v (always within 0..255 for 0 <= a <= 1).
Table blendTable(double weight, int towards)
{
    Table t{};
    for (int v = 0; v < 256; ++v) {
        const int n = roundHalfEven(v - v * weight + towards * weight);
        t[v] = static_cast<std::uint8_t>(n < 0 ? 0 : (n > 255 ? 255 : n));
    }
    return t;
}

inline void blendAt(QImage& img, int x, int y, const Table& t)
{
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return;  // read -1 outside, and the write there is dropped
    QRgb& p = rowOf(img, y)[x];
    p = qRgb(t[qRed(p)], t[qGreen(p)], t[qBlue(p)]);
}

} // namespace

void TransparentBorderEffect(QImage& picture, int bandWidth, int style, double strength)
{
    if (style != 1 || picture.isNull())
        return;
    const int w = picture.width();
    const int h = picture.height();
    const double sideWeight = strength / 255.0;
    const double edgeWeight = sideWeight + 0.09;
    const Table sideLight = blendTable(sideWeight, 255);
    const Table sideDark = blendTable(sideWeight, 0);
    const Table edgeLight = blendTable(edgeWeight, 255);
    const Table edgeDark = blendTable(edgeWeight, 0);

    // The band touches at most (w + 1) * (W + H) * 2 pixels, so it is walked as the loops
    // stand: where the picture is narrower than two bands the same pixel is blended more
    // than once, in this order.
    for (int k = 0; k <= bandWidth; ++k) {
        for (int y = k; y <= h - 1 - k; ++y) {
            blendAt(picture, k, y, sideLight);
            blendAt(picture, w - 1 - k, y, sideDark);
        }
    }
    for (int k = 0; k <= bandWidth; ++k) {
        if (k >= h)
            continue;  // both rows lie outside
        for (int x = k + 1; x <= w - 2 - k; ++x) {
            blendAt(picture, x, k, edgeLight);
            blendAt(picture, x, h - 1 - k, edgeDark);
        }
    }
}

void TransparentEffect(QImage& picture, int red, int green, int blue, int percent,
                       ProgressSink& progress)
{
    // Every channel is mapped on its own: one table per channel.
    auto table = [percent](int colour) {
        Table t{};
        for (int v = 0; v < 256; ++v) {
            const double mixed =
                (double(v) * percent + double(colour) * (100.0 - percent)) / 100.0;
            // Typed colours can push the result beyond 0..255; clamp before making it whole.
            const double bounded = mixed < 0.0 ? 0.0 : (mixed > 255.0 ? 255.0 : mixed);
            t[v] = static_cast<std::uint8_t>(roundHalfEven(bounded));
        }
        return t;
    };
    ChannelTables tables;
    tables.red = table(red);
    tables.green = table(green);
    tables.blue = table(blue);
    mapEachColumn(picture, progress, picture.width() - 1, tables);
}

} // namespace lumivex
