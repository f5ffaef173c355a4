#pragma once
// Effects of the "Effecten" menu that move picture content around: mirrored quarters,
// four half-size copies, blocks and a sine wave.  All work in place on a Format_RGB32
// working picture.
#include "platform/progress.h"

#include <QImage>

namespace lumivex {

// "Kaleidoscoop": for y = 0 .. round(H / 2), x = 0 .. W / 2 the pixel (x, y) is copied to
// (W - x, y), (W - x, H - y) and (x, H - y), copies outside the picture dropped.  Progress
// (y, round(H / 2)) after each row.
void KaleidoscopeEffect(QImage& picture, ProgressSink& progress);

// "Quatro": backTumb takes a copy of the picture; the picture becomes four half-size copies
// of it (nearest neighbour) in a 2 x 2 grid, divided by a white cross four pixels wide.
// The left and top copies are round(W / 2) and round(H / 2) pixels, the others the rest.
// No progress.
void QuatroEffect(QImage& picture, QImage& backTumb);

// "Blocks": square blocks of blockSize pixels, each filled with the colour of its top-left
// pixel, top and left edge white, right and bottom edge black (edges include both end
// points).  A blockSize below 1 counts as 1.  Progress (y, H) after each row of blocks.
void BlocksEffect(QImage& picture, ProgressSink& progress, int blockSize);

// "Wave": each pixel (x, y) moves to (x, round(y - 3 + 6 sin x)); pixels moved outside are
// dropped, rows a column uncovers keep their pixels.  Progress (x, round(2W)) for the first
// pass and (x + W, round(2W)) for the second, one call a column each.
void WaveEffect(QImage& picture, ProgressSink& progress);

} // namespace lumivex
