#include "filters/jigsaw.h"

#include "platform/pixels.h"
#include "platform/vb.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>

namespace lumivex {

void ScaleTabShape(TabShape& shape, int a, int b)
{
    const double A = a;
    const double B = b;
    shape.points = {QPoint(0, 0),
                    QPoint(roundHalfEven(A * 0.760869565217391), roundHalfEven(B * 0.183946488294314)),
                    QPoint(roundHalfEven(A * 0.0802675585284281), roundHalfEven(-(B * 0.150501672240803))),
                    QPoint(roundHalfEven(A * 0.5), roundHalfEven(-(B * 0.183946488294314))),
                    QPoint(roundHalfEven(A - A * 0.0802675585284281), roundHalfEven(-(B * 0.150501672240803))),
                    QPoint(roundHalfEven(A - A * 0.760869565217391), roundHalfEven(B * 0.183946488294314)),
                    QPoint(a, 0)};
    shape.count = 7;
}

void RotateTabShape(TabShape& shape, int degrees)
{
    if (degrees == 0)
        return;   // 360 / 0: nothing to turn
    const double angle = 6.283185308 / (360.0 / degrees);
    const double c = std::cos(angle);
    const double n = std::sin(angle);
    for (int i = 0; i < shape.count; ++i) {
        const double x = shape.points[static_cast<std::size_t>(i)].x();
        const double y = shape.points[static_cast<std::size_t>(i)].y();
        shape.points[static_cast<std::size_t>(i)] = QPoint(roundHalfEven(x * c - y * n), roundHalfEven(x * n + y * c));
    }
}

void PositionTabShape(TabShape& shape, int dx, int dy)
{
    for (int i = 0; i < shape.count; ++i)
        shape.points[static_cast<std::size_t>(i)] += QPoint(dx, dy);
}

TabShapes BuildTabShapes(int s)
{
    TabShapes t;
    ScaleTabShape(t.deg180, s, s);
    RotateTabShape(t.deg180, 180);
    ScaleTabShape(t.degMinus90, s, s);
    RotateTabShape(t.degMinus90, -90);
    ScaleTabShape(t.degPlus90, s, s);
    RotateTabShape(t.degPlus90, 90);
    ScaleTabShape(t.deg0, s, s);
    return t;
}

JigsawGeometry jigsawGeometry(QSize picture, const PuzzleSettings& settings)
{
    JigsawGeometry g;
    const int s = settings.PuzzlePieceSize;
    g.pieceSize = s;
    if (s < 1)
        return g;
    g.piecesAcross = (picture.width() - 1) / s;
    g.piecesDown = (picture.height() - 1) / s;
    const int across = g.piecesAcross;
    const int down = g.piecesDown;

    // Horizontal cuts at y = s * r.
    for (int r = 1; r <= down - 1; ++r) {
        bool flag = r % 2 == 0;
        for (int k = 0; k <= across - 1; ++k) {
            TabShapes t = BuildTabShapes(s);
            JigsawCut cut;
            cut.horizontal = true;
            cut.row = r;
            cut.column = k;
            if (flag) {
                PositionTabShape(t.deg180, s * (k + 1), s * r);
                cut.orientation = TabOrientation::Deg180;
                cut.shape = t.deg180;
            } else {
                PositionTabShape(t.deg0, s * k, s * r);
                cut.orientation = TabOrientation::Deg0;
                cut.shape = t.deg0;
            }
            g.cuts.push_back(cut);
            flag = !flag;
        }
    }
    // Vertical cuts at x = s * k.
    for (int r = 0; r <= down - 1; ++r) {
        bool flag = r % 2 == 0;
        for (int k = 1; k <= across - 1; ++k) {
            TabShapes t = BuildTabShapes(s);
            JigsawCut cut;
            cut.horizontal = false;
            cut.row = r;
            cut.column = k;
            if (flag) {
                PositionTabShape(t.degMinus90, s * k, s * (r + 1));
                cut.orientation = TabOrientation::DegMinus90;
                cut.shape = t.degMinus90;
            } else {
                PositionTabShape(t.degPlus90, s * k, s * r);
                cut.orientation = TabOrientation::DegPlus90;
                cut.shape = t.degPlus90;
            }
            g.cuts.push_back(cut);
            flag = !flag;
        }
    }
    g.border = settings.PuzzleBorder;
    const int inset = (settings.PuzzleLineWidth == 2 || settings.PuzzleLineWidth == 3) ? 1 : 0;
    g.borderFrom = QPoint(inset, inset);
    g.borderTo = QPoint(s * across + 1, s * down + 1);
    return g;
}

void drawJigsaw(QImage& picture, const JigsawGeometry& geometry, const PuzzleSettings& settings)
{
    if (picture.isNull())
        return;
    if (picture.format() != QImage::Format_RGB32)
        picture = toWorkingFormat(picture);
    const auto& lc = settings.PuzzleLineColour;
    const QColor colour(vbColorToRgb(vbRgb(lc.red, lc.green, lc.blue)));
    const int width = std::max(1, settings.PuzzleLineWidth);

    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour, width, Qt::SolidLine, width > 1 ? Qt::RoundCap : Qt::SquareCap,
             width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);

    QPainterPath path;
    for (const JigsawCut& cut : geometry.cuts) {
        const auto& q = cut.shape.points;
        path.moveTo(q[0]);
        path.cubicTo(q[1], q[2], q[3]);
        path.cubicTo(q[4], q[5], q[6]);
    }
    p.drawPath(path);

    if (geometry.border) {
        const QPoint a = geometry.borderFrom;
        const QPoint b = geometry.borderTo;
        const QPolygon box({a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y())});
        p.drawPolygon(box);
    }
}

JigsawGeometry MakeJigsawPuzzle(QImage& picture, const PuzzleSettings& settings)
{
    JigsawGeometry g = jigsawGeometry(picture.size(), settings);
    drawJigsaw(picture, g, settings);
    return g;
}

} // namespace lumivex
