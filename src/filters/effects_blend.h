#pragma once
// Effects that blend the working picture with a fixed colour.  Both work in place on a
// Format_RGB32 picture.
#include "platform/progress.h"

#include <QImage>

namespace lumivex {

// "Transparant Border": a raised, bevelled frame w + 1 pixels wide.  With a = s / 255 each
// channel v of the band becomes round(v - v*a + t*a) (ties to even), t = 255 on the left
// and top, 0 on the right and bottom:
//   for k = 0..w, y = k..H-1-k: (k, y) towards white, then (W-1-k, y) towards black;
//   then with a + 0.09, for k = 0..w, x = k+1..W-2-k: (x, k) towards white, then
//   (x, H-1-k) towards black.
// The menu passes w = 15, style 1, s = 70.0; style 1 is the only style, any other style
// changes nothing.  No progress.
void TransparentBorderEffect(QImage& picture, int bandWidth, int style, double strength);

// "Transparant (Input)": washes the picture with the colour (red, green, blue); percent is
// the picture's share (100 leaves it, 0 fills it with the colour).  Each channel becomes
// round((v*percent + colour*(100 - percent)) / 100), counted as 255 above 255 and 0 below 0.
// Column-wise; after each column progress (x, W - 1).
void TransparentEffect(QImage& picture, int red, int green, int blue, int percent,
                       ProgressSink& progress);

} // namespace lumivex
