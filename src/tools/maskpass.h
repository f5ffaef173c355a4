#pragma once
// The masks: every pixel of a picture that lies under a pure black pixel (0, 0, 0) of a mask,
// the mask stretched to the picture's size without smoothing, takes one colour.
#include "tools/columnpass.h"

#include <QImage>

namespace lumivex {

// Colours picture under the black of mask, stretched to picture's size as stretchDrawNearest
// stretches (destination pixel i samples source pixel ((2i + 1) * source size) \ (2 * size)).
// The columns are done in blocks; hook runs after each block and may stop the pass (then
// false).  A null mask colours nothing.  colour is a colour value r + 256g + 65536b.
bool applyMask(QImage& picture, const QImage& mask, int colour, const ColumnHook& hook);

} // namespace lumivex
