#include "tools/balloon.h"

#include "platform/vb.h"
#include "tools/pendraw.h"

#include <algorithm>

namespace lumivex {

PointerShape pointerShape(int style, double x, int top, int bottom)
{
    PointerShape s;
    const int i0 = roundHalfEven(x - 9);
    const int i1 = roundHalfEven(x + 18);
    const double y1 = top;
    const double y2 = bottom;
    switch (style) {
    case 0:
        for (int i = i0, k = 1; i <= i1; ++i, ++k)
            s.strokes.push_back({double(i), y2 - 2, double(i + 40 - k), y2 + 50, false});
        s.strokes.push_back({x - 10, y2 - 1, x + 30, y2 + 50, true});
        s.strokes.push_back({x + 20, y2 - 1, x + 30, y2 + 50, true});
        break;
    case 1:
        for (int i = i0, k = 1; i <= i1; ++i, ++k)
            s.strokes.push_back({double(i), y1 + 2, double(i - 20 - k), y1 - 50, false});
        s.strokes.push_back({x - 10, y1, x - 31, y1 - 50, true});
        s.strokes.push_back({x + 20, y1, x - 31, y1 - 50, true});
        break;
    case 2:
        s.circles = {{x, y2, 20}, {x - 10, y2 + 20, 15}, {x - 10, y2 + 36, 10}, {x - 5, y2 + 50, 7}};
        break;
    case 3:
        s.circles = {{x, y1, 20}, {x + 10, y1 - 20, 15}, {x + 10, y1 - 36, 10}, {x + 5, y1 - 50, 7}};
        break;
    default:
        break;
    }
    return s;
}

void drawPointer(QImage& img, double x, int top, int bottom, const BalloonStyle& style)
{
    const PointerShape s = pointerShape(style.pointerStyle, x, top, bottom);
    const int w = std::max(style.lineWidth, 1);
    for (const auto& k : s.strokes)
        strokeLine(img, k.x1, k.y1, k.x2, k.y2, w, k.border ? style.border : style.fill);
    for (const auto& c : s.circles)
        drawCircle(img, c.cx, c.cy, c.r, w, style.border, style.fill);
}

void drawBalloon(QImage& img, int x1, int y1, int x2, int y2, const BalloonStyle& style)
{
    drawRoundRect(img, x1, y1, x2, y2, style.cornerSize, style.cornerSize, std::max(style.lineWidth, 1),
                  style.border, style.fill);
    drawPointer(img, x1 + (x2 - x1) / 2.0, y1, y2, style);
}

QImage balloonPreview(int pointerStyle)
{
    // Drawn at twice the size and shrunk smoothly.
    const bool arrow = pointerStyle == 0 || pointerStyle == 1;
    const int h = arrow ? 68 : 80;
    QImage big(202, 2 * h, QImage::Format_RGB32);
    big.fill(Qt::white);
    BalloonStyle style;
    style.fill = vbRgb(190, 230, 60);
    style.border = 0;
    style.lineWidth = 3;
    style.cornerSize = 40;
    style.pointerStyle = pointerStyle;
    const bool above = pointerStyle == 1 || pointerStyle == 3;
    const int top = above ? 2 * h - 72 : 10;
    drawBalloon(big, 10, top, 192, top + 60, style);
    return big.scaled(101, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace lumivex
