#pragma once
// The speech balloons: a filled rounded rectangle with its outline and a pointer that leaves
// its bottom or top edge (a filled arrow or a trail of four shrinking circles), drawn with the
// drawing tools' pen (tools/pendraw.h).
#include <QImage>
#include <vector>

namespace lumivex {

struct BalloonStyle {
    int fill = 0;          // colour value of the inside and of the arrow's fan
    int border = 0;        // colour value of the outlines and the arrow's two edges
    int lineWidth = 1;     // pixels, at least 1
    int cornerSize = 30;   // width and height of the corner ellipse
    int pointerStyle = 0;  // 0 arrow down-right, 1 arrow up-left, 2 circles below, 3 circles above
};

// The pointer as straight strokes and circles, in the order they are drawn, coordinates as
// computed (the drawing makes halves whole).
struct PointerShape {
    struct Stroke {
        double x1, y1, x2, y2;
        bool border;   // in the border colour, else in the fill colour
    };
    struct Circle {
        double cx, cy, r;
    };
    std::vector<Stroke> strokes;
    std::vector<Circle> circles;   // border outline, filled with the fill colour
};

// DrawPointer's geometry for centre x, top y and bottom y.
PointerShape pointerShape(int style, double x, int top, int bottom);

// DrawPointer: the pointer of style.pointerStyle.
void drawPointer(QImage& img, double x, int top, int bottom, const BalloonStyle& style);

// A balloon in the rectangle (x1, y1)-(x2, y2) (right and bottom edge left out), then its
// pointer about x1 + (x2 - x1) / 2.
void drawBalloon(QImage& img, int x1, int y1, int x2, int y2, const BalloonStyle& style);

// The preview of a pointer style: 101 x 68 for the arrows, 101 x 80 for the circles.
QImage balloonPreview(int pointerStyle);

} // namespace lumivex
