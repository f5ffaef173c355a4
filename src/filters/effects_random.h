#pragma once
// Effects of the "Effecten" menu that lay colour over the working picture on a
// checkerboard or by random choice.  All work in place on a Format_RGB32 working picture.
#include "platform/progress.h"

#include <QImage>

namespace lumivex {

// "Random Kleuren": every position of the checkerboard scan (rows 0 .. H, x + y odd, up to
// column W) draws r1, r2, r3 from lumivex::random::next() and gets
// RGB(floor(255 r1), floor(255 r2), floor(255 r3)); positions outside draw but do not write.
// Progress (y, H) after each row.
void RandomColoursEffect(QImage& picture, ProgressSink& progress);

// "Nederlandse Vlag": three bands (rows (H/3)(i-1) .. (H/3)i, single-precision counters,
// row = round(counter)) in red (250, 0, 0), white (250, 250, 250) and blue (0, 0, 250) on
// the pixels with x + row odd.  Progress (counter, H) after each row of a band.
void DutchFlagEffect(QImage& picture, ProgressSink& progress);

// "Zandtekening": before every pixel (row-wise) the generator is re-seeded from the clock
// (lumivex::clock(), the time of day in milliseconds) and one draw r picks k = floor(5r);
// the offset k of (255,128,64), (135,45,0), (220,220,220), (128,64,0), (200,180,190) is added
// to the pixel's channels, capped at 255.  The clock is read once at the start of each row.
// Progress (y, H) after each row.
void SandDrawingEffect(QImage& picture, ProgressSink& progress);

} // namespace lumivex
