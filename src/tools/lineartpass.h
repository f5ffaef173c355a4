#pragma once
// The two pen-drawing passes of the line-art window: black pixels on a white picture.
#include "tools/columnpass.h"

#include <QImage>

namespace lumivex {

struct LineArtSettings {
    int tolerance = 150;   // 0 to 255
    bool invert = false;
    bool red = true;
    bool green = false;
    bool blue = false;
};

// The brightness of the ticked channels of a colour value r + 256g + 65536b: their mean,
// rounded half to even.  With no channel ticked, 0.
int ChannelAverage(int colour, const LineArtSettings& s);

// The result picture of a pass: the source's size, white (the system window colour).
QImage blankLineArt(QSize size);

// "Lineart": every pixel whose brightness is at most the tolerance is black (with invert:
// above it).  settings() is read before each block of columns; the hook after it.  Returns
// false when the hook stopped the pass.  result must be as large as src and white.
bool lineArtPass(const QImage& src, QImage& result, const std::function<LineArtSettings()>& settings,
                 const ColumnHook& hook);

// "Edge": a pixel (x, y) with x, y >= 1 is black where the packed colour value differs from
// that of the pixel above or to the left by more than tolerance cubed (with invert: where it
// does not).  Column 0 and row 0 stay white.
bool edgePass(const QImage& src, QImage& result, const std::function<LineArtSettings()>& settings,
              const ColumnHook& hook);

} // namespace lumivex
