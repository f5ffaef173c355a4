#include "filters/effects_blend.h"

#include "filters/effectkit.h"
#include "filters/pixelmap.h"
#include "filters/vectorrow.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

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

namespace {

// The mix of one channel value in whole numbers: n = v * percent + colour * (100 - percent) is
// exact, and (n / 100, clamped to 0 .. 255) made whole, a tie to the even neighbour, is the
// same as the double-precision rule: a tie is an exact n = 100 k + 50, and any other quotient
// lies at least 0.01 from a half, far beyond the double's rounding error.
[[gnu::always_inline]] inline std::int32_t mixedChannel(std::int32_t v, std::int32_t percent, std::int32_t rest)
{
    std::int32_t n = v * percent + rest;
    n = n < 0 ? 0 : n;
    n = n > 25500 ? 25500 : n;
    const std::int32_t q = (n * 5243) >> 19;   // n \ 100 (see hundredthIsExact)
    const std::int32_t r = n - 100 * q;
    const std::int32_t up = r > 50 ? 1 : (r == 50 ? (q & 1) : 0);
    return q + up;
}

constexpr bool hundredthIsExact()
{
    for (std::int32_t n = 0; n <= 25500; ++n)
        if (((n * 5243) >> 19) != n / 100)
            return false;
    return true;
}
static_assert(hundredthIsExact());

// The transparent mix of one row; rest is colour * (100 - percent) per channel.  The pixel
// comes out opaque.
LUMIVEX_VECTOR_ROW void transparentRow(QRgb* row, int w, std::int32_t percent, std::int32_t restR,
                                       std::int32_t restG, std::int32_t restB)
{
    for (int x = 0; x < w; ++x) {
        // (The channels taken apart in 32-bit signed lanes: so the compiler vectorises the loop.)
        const auto p = static_cast<std::int32_t>(row[x]);
        const std::int32_t nr = mixedChannel((p >> 16) & 0xFF, percent, restR);
        const std::int32_t ng = mixedChannel((p >> 8) & 0xFF, percent, restG);
        const std::int32_t nb = mixedChannel(p & 0xFF, percent, restB);
        row[x] = 0xFF000000u | static_cast<QRgb>(nr) << 16 | static_cast<QRgb>(ng) << 8 | static_cast<QRgb>(nb);
    }
}

} // namespace

void TransparentEffect(QImage& picture, int red, int green, int blue, int percent,
                       ProgressSink& progress)
{
    // The whole-number rule holds while v * percent + colour * (100 - percent) stays well
    // within 32 bits; beyond that (colours and percentages nobody types), the tables.
    auto fits = [](int v) { return v >= -1000000 && v <= 1000000; };
    if (fits(percent) && fits(red) && fits(green) && fits(blue) &&
        std::abs(std::int64_t(percent)) * 255 + std::int64_t(1000000) * std::abs(100 - std::int64_t(percent)) <
            (std::int64_t(1) << 30)) {
        const std::int32_t rest = 100 - percent;
        const int w = picture.width();
        const int h = picture.height();
        ProgressRun run(progress, 0, w, picture.width() - 1);
        for (int y = 0; y < h; ++y) {
            transparentRow(rowOf(picture, y), w, percent, red * rest, green * rest, blue * rest);
            run.advance(y + 1, h);
        }
        run.finish();
        return;
    }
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
