#include "tools/histogramcount.h"

#include "platform/pixels.h"
#include "platform/vb.h"

#include <algorithm>

namespace lumivex {
namespace {

inline int px(double twips) { return roundHalfEven(twips / 15.0); }

// The ramp: for level i a box (30i, 0)-(30i + 30, 3000) in RGB(i, i, i).
void drawGreyRamp(QImage& graph)
{
    for (int i = 0; i <= 255; ++i)
        fillBoxVb(graph, px(30 * i), 0, px(30 * i + 30), px(3000), vbRgb(i, i, i));
}

// A green dot every 75 twips: the line (x, y)-(x + 15, y + 15) without its last point.
void drawDotGrid(QImage& graph)
{
    const int green = vbRgb(0, 255, 0);
    for (int y = 0; y <= 2925; y += 75)
        for (int x = 0; x <= 7575; x += 75)
            psetVb(graph, px(x), px(y), green);
}

} // namespace

bool ShowHistogram(const QImage& picture, HistogramCounts& counts, const std::function<bool(int)>& row)
{
    counts = HistogramCounts{};
    counts.PixelTotal = std::int64_t(picture.width()) * picture.height();
    if (picture.isNull())
        return true;
    const QImage src = toWorkingFormat(picture);
    std::array<std::uint8_t, 766> level{};
    for (int s = 0; s < 766; ++s)
        level[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(s / 3);
    std::array<std::int64_t, 256> sums{};
    auto keep = [&] {
        for (std::size_t i = 0; i < 256; ++i)
            counts.LevelCount[i] = static_cast<std::int32_t>(std::min<std::int64_t>(sums[i], INT32_MAX));
    };
    const int w = src.width();
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = in[x];
            ++sums[level[((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)]];
        }
        if (!row(y)) {
            keep();
            return false;
        }
    }
    keep();
    return true;
}

double ComputeBarScale(const HistogramCounts& counts, int heightTwips)
{
    const std::int32_t most = *std::max_element(counts.LevelCount.begin(), counts.LevelCount.end());
    return double(std::max(most, 0)) / double(heightTwips - 1);
}

int histogramRed(int level) { return roundHalfEven(255.0 - level / 2.0); }

void drawEmptyHistogram(QImage& graph)
{
    graph.fill(Qt::white);
    drawGreyRamp(graph);
    drawDotGrid(graph);
}

void DrawHistogram(QImage& graph, const HistogramCounts& counts, double barScale)
{
    graph.fill(Qt::white);
    drawGreyRamp(graph);
    for (int i = 0; i <= 255; ++i) {
        // With nothing counted there is no bar to scale: the column is red over its height.
        const double bar = barScale > 0 ? counts.LevelCount[static_cast<std::size_t>(i)] / barScale : 0.0;
        fillBoxVb(graph, px(30 * i), 0, px(30 * i + 30), px(kGraphHeightTwips - bar), vbRgb(histogramRed(i), 0, 0));
    }
    drawDotGrid(graph);
}

} // namespace lumivex
