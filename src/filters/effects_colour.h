#pragma once
// Colour-mapping effects of the "Effecten" menu: each pixel gets a new colour from its
// own channels.  All work in place on a Format_RGB32 working picture.
#include "platform/progress.h"

#include <QImage>

namespace lumivex {

// "Oud Hollands": the pixels with x + y odd get their colour value divided by 512 (rounded,
// ties to even).  Rows 0 .. H, progress (y, H) after each.
void OldDutchEffect(QImage& picture, ProgressSink& progress);

// "Gloeien": each channel v becomes 765 / v * 5 (255 above 255); a channel 0 keeps the
// value of the pixel processed just before it (0 before the first).  Column-wise, progress
// (x, W) after each column.
void GlowEffect(QImage& picture, ProgressSink& progress);

// "Amphibious": each channel v becomes |2 * (255 - 3v)| / 5 * 3 (255 above 255).
// Column-wise, progress (x, W) after each column.
void AmphibiousEffect(QImage& picture, ProgressSink& progress);

// "Delftsblauw" on a grey picture: grey g (the blue channel) below 50 -> (0, 0, g);
// 51..99 -> (0, g + 100, g + 100); 101..199 -> (0, 0, g); above 200 -> white; the grey levels
// 50, 100 and 200 keep their colour.  Row-wise, progress (y, H) after each row.
void DelftBlueEffect(QImage& picture, ProgressSink& progress);

} // namespace lumivex
