#pragma once
// The brightness histogram: counting the levels of a picture and drawing the graph.  The graph
// is laid out in twips, 15 to the pixel; a position becomes a pixel as twips / 15 rounded half
// to even, and boxes include both corner pixels.
#include <QImage>

#include <array>
#include <cstdint>
#include <functional>

namespace lumivex {

struct HistogramCounts {
    std::array<std::int32_t, 256> LevelCount{};
    std::int64_t PixelTotal = 0;
};

// The inner size of the graph in twips (7665 x 3000 less the one-pixel border each way).
inline constexpr int kGraphWidthTwips = 7635;
inline constexpr int kGraphHeightTwips = 2970;

// Counts every pixel of the picture at the whole part of the mean of its channels.  After each
// row y calls row(y); a false answer stops the count (the counters then hold what was counted).
// PixelTotal is width x height.  Returns false when stopped.
bool ShowHistogram(const QImage& picture, HistogramCounts& counts, const std::function<bool(int y)>& row);

// The largest counter divided by (height - 1): pixels a twip of column height.
double ComputeBarScale(const HistogramCounts& counts, int heightTwips = kGraphHeightTwips);

// The empty graph: the grey ramp of 2-pixel columns, then the dot grid.  graph is the inner
// area in pixels, filled with white first.
void drawEmptyHistogram(QImage& graph);
// The graph of the counts: the ramp, a red box over every column above its bar (a column with
// nothing counted, or every column when BarScale is 0, red over its whole height), the grid.
void DrawHistogram(QImage& graph, const HistogramCounts& counts, double barScale);

// The red of level i: 255 - i / 2 rounded half to even.
int histogramRed(int level);

} // namespace lumivex
