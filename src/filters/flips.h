#pragma once
// Whole-picture flips, mirrored halves, the quarter turn and the sepia tint.
// The menu handlers keep the undo copy and repaint; these only change pixels.
#include "platform/progress.h"

#include <QImage>

namespace lumivex {

// Turns the picture upside down in place: row y takes the row H - 1 - y.  Works on a
// picture of any format (the clone window flips its own picture box's image too).
// No progress.
void FlipVertical(QImage& picture);

// Mirrors the picture left to right in place: column x takes the column W - 1 - x.
// Works on a picture of any format.  No progress.
void FlipHorizontal(QImage& picture);

// Copies one half of a Format_RGB32 picture, mirrored, over the other half; the middle
// column or row of an odd size keeps its pixels.  Busy pointer while it runs.
//   1 "Links in Rechts": (x, y) -> (W - 1 - x, y); progress (y, H) after each row
//   2 "Rechts in Links": (W - 1 - x, y) -> (x, y); progress (y, H) after each row
//   3 "Top in Bodem":    (x, y) -> (x, H - 1 - y); progress (2y, H) for the rows y < H/2
//   4 "Bodem in Top":    (x, H - 1 - y) -> (x, y); progress (2y, H) for the rows y < H/2
// Any other mode changes nothing.
void MirrorHalf(QImage& picture, int mode, ProgressSink& progress);

// The quarter turn anticlockwise: target becomes a Format_RGB32 picture of
// source.height() x source.width() (its buffer is reused when it already has that size and
// format) with source pixel (x, y) at (y, source.width() - 1 - x).  The undo copy is the
// source, the working picture the target.  Progress (x, source.width()) after each source
// column; busy pointer while it runs.
void RotateQuarter(const QImage& source, QImage& target, ProgressSink& progress);

// Sepia tint of a (grey) Format_RGB32 picture: red stays; green = |g - 40|, 0 when that
// exceeds the red; blue = |b - 80|, 0 when that exceeds the new green.  Column-wise,
// progress (x, W) after each column.
void SepiaTint(QImage& picture, ProgressSink& progress);

} // namespace lumivex
