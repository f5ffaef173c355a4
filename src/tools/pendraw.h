#pragma once
// The pen of the drawing tools (balloons, eye colour): straight strokes, circles and rounded
// rectangles drawn straight into a Format_RGB32 picture, without antialiasing and clipped to
// the picture.  Colours are colour values r + 256g + 65536b.
//
// - A stroke one pixel wide leaves out its last point; a wider one has round ends and covers
//   its last point as well.
// - A circle of radius r covers every pixel within r of its centre (a disc 2r + 1 across for a
//   whole r); its outline of width w is the w outermost pixels of that disc, so circles of
//   radius r, r - 1, ... drawn one over the other leave no gaps.
// - A rounded rectangle between the corners (x1, y1) and (x2, y2) leaves out its right and
//   bottom edge: it covers x1 .. x2 - 1 and y1 .. y2 - 1, its corners cut by the quarters of an
//   ellipse of the given width and height.  Its outline of width w is the w outermost pixels.
// A coordinate with a half is made whole (half to the even neighbour) before drawing.
#include <QImage>
#include <optional>

namespace lumivex {

void strokeLine(QImage& img, double x1, double y1, double x2, double y2, int width, int color);

// fill: the colour inside the outline, or none (only the outline is drawn).
void drawCircle(QImage& img, double cx, double cy, double radius, int width, int outline,
                std::optional<int> fill);

void drawRoundRect(QImage& img, int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight,
                   int width, int outline, std::optional<int> fill);

} // namespace lumivex
