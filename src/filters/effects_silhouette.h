#pragma once
// "Silhuette": a dark relief of the working picture (Format_RGB32, in place).
#include "platform/progress.h"

#include <QImage>

namespace lumivex {

// Column-wise, with running values R, G (double) and B (whole) carried from pixel to pixel
// across the whole run: R = (r + |(R - 100) / 2| - pr) / 2 (the same for G; B is rounded
// before it is kept), pr the channel of the pixel above (of the pixel itself at y = 0);
// running values below 0 become 0; the pixel becomes RGB(round(R), round(G), B).
// Progress (x, W) after each column.
void SilhouetteEffect(QImage& picture, ProgressSink& progress);

} // namespace lumivex
