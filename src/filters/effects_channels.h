#pragma once
// Effects that give every pixel a new colour from its own red, green and blue channels.
// All work in place on a Format_RGB32 picture.
#include "platform/progress.h"

#include <QImage>

namespace lumivex {

// "Old Foto": (r, g, b) becomes (g, g, b).  The menu passes mode 1 and tinted true, the only
// combination there is; any other leaves the picture as it is.  Row-wise; progress (y, H).
void OldPhotoEffect(QImage& picture, int mode, bool tinted, ProgressSink& progress);

// "Lightness": every channel v becomes |v - 128|.  Row-wise; progress (y, H - 1).
void LightnessEffect(QImage& picture, ProgressSink& progress);

// "Thermique": kept values KR, KG, KB start at 0 for the run; a pixel whose red is larger
// than both others renews KR (else green renews KG, else blue KB; a pixel without a single
// strongest channel renews nothing), and (KR, KG, KB) is written.  Row-wise; progress
// (y, H - 1).
void ThermalEffect(QImage& picture, ProgressSink& progress);

// "Icecold": r1 = |1.5((r - g) - b)|, g1 = |1.5((g - b) - r1)|, b1 = |1.5((b - r1) - g1)|,
// written rounded (ties to even) and capped at 255.  Column-wise; progress (x, W - 1).
void IceColdEffect(QImage& picture, ProgressSink& progress);

// "Delete Color": which 1 "Red", 2 "Green", 3 "Blue", 4 "Red and Green", 5 "Green and
// Blue", 6 "Red and Blue": the named channels become 0.  Column-wise; progress (x, W - 1).
// Any other value leaves the picture as it is and reports nothing.
void DeleteColoursEffect(QImage& picture, int which, ProgressSink& progress);

} // namespace lumivex
