#pragma once
// Effects that draw onto the working picture: the turned-page corner and the shuffle
// streaks.  Both work in place on a Format_RGB32 picture.
#include "platform/progress.h"

#include <QImage>
#include <QString>

namespace lumivex {

// The overlay area that is pasted: the turned corner as it looks at the top-left corner.
inline constexpr int kPageCurlWidth = 235;
inline constexpr int kPageCurlHeight = 330;

// Where the overlay lives: <program folder>/Plugins/Turnpage.img (read through the picture
// loader: LoadPageCurlOverlay below).
QString PageCurlOverlayPath();
// The page-curl overlay Plugins/Turnpage.img through the loader; a null picture when it is
// missing, no regular file or damaged (the reason then goes to *error).
QImage LoadPageCurlOverlay(QString* error = nullptr);

// "Hoekomslag": pastes the overlay's 235 x 330 area over one corner of the picture.  An
// overlay pixel whose red channel is 255 is transparent, as is every position beyond the
// edge of a smaller overlay; every other pixel is copied.  Overlay pixel (x, y) lands on
//   corner 1 "Linksboven" (x, y), 2 "Rechtsboven" (W - x, y),
//   3 "Linksonder" (x, H - y), 4 "Rechtsonder" (W - x, H - y);
// positions outside the picture are not written (for corners 2 to 4 the overlay's first
// column or row falls just outside).  Progress (y, 329) after each overlay row.  Any other
// corner writes nothing but reports the same progress.
// Returns false, without touching the picture or reporting progress, when the overlay is
// null (the file could not be read): the caller tells the user.
bool PageCurlEffect(QImage& picture, int corner, const QImage& overlay, ProgressSink& progress);

// "Shuffle": row by row, every pixel (x, y) with grey level s = round((r + g + b) / 3) casts
// a diagonal streak of its colour over (x - t, y - t) for t = 0 .. round(s / 8) (ties to
// even; 32 for white, none beyond the pixel itself for black); later streaks lie over
// earlier ones.  Progress (y, H - 1) after each row.
void ShuffleEffect(QImage& picture, ProgressSink& progress);

} // namespace lumivex
