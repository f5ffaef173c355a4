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

namespace {

// The pieces and the border of a picture, without the cuts.
JigsawGeometry jigsawOutline(QSize picture, const PuzzleSettings& settings)
{
    JigsawGeometry g;
    const int s = settings.PuzzlePieceSize;
    g.pieceSize = s;
    if (s < 1)
        return g;
    g.piecesAcross = (picture.width() - 1) / s;
    g.piecesDown = (picture.height() - 1) / s;
    g.border = settings.PuzzleBorder;
    const int inset = (settings.PuzzleLineWidth == 2 || settings.PuzzleLineWidth == 3) ? 1 : 0;
    g.borderFrom = QPoint(inset, inset);
    g.borderTo = QPoint(s * g.piecesAcross + 1, s * g.piecesDown + 1);
    return g;
}

// Hands every cut of the outline to f in drawing order (the horizontal cuts row by row, then
// the vertical cuts), one at a time: nothing is kept.
template <class F>
void forEachJigsawCut(const JigsawGeometry& g, F&& f)
{
    const int s = g.pieceSize;
    if (s < 1)
        return;
    const int across = g.piecesAcross;
    const int down = g.piecesDown;
    const TabShapes base = BuildTabShapes(s);   // the same for every cut
    JigsawCut cut;

    // Horizontal cuts at y = s * r.
    for (int r = 1; r <= down - 1; ++r) {
        bool flag = r % 2 == 0;
        for (int k = 0; k <= across - 1; ++k) {
            cut.horizontal = true;
            cut.row = r;
            cut.column = k;
            if (flag) {
                cut.shape = base.deg180;
                PositionTabShape(cut.shape, s * (k + 1), s * r);
                cut.orientation = TabOrientation::Deg180;
            } else {
                cut.shape = base.deg0;
                PositionTabShape(cut.shape, s * k, s * r);
                cut.orientation = TabOrientation::Deg0;
            }
            f(cut);
            flag = !flag;
        }
    }
    // Vertical cuts at x = s * k.
    for (int r = 0; r <= down - 1; ++r) {
        bool flag = r % 2 == 0;
        for (int k = 1; k <= across - 1; ++k) {
            cut.horizontal = false;
            cut.row = r;
            cut.column = k;
            if (flag) {
                cut.shape = base.degMinus90;
                PositionTabShape(cut.shape, s * k, s * (r + 1));
                cut.orientation = TabOrientation::DegMinus90;
            } else {
                cut.shape = base.degPlus90;
                PositionTabShape(cut.shape, s * k, s * r);
                cut.orientation = TabOrientation::DegPlus90;
            }
            f(cut);
            flag = !flag;
        }
    }
}

// The pen of the cuts on one picture: cuts are collected into a path and stroked a batch at a
// time, so memory stays small however many cuts there are.  A stroke of several batches
// covers the same pixels as one stroke of them all (no antialiasing, one opaque colour).
class JigsawPen {
public:
    JigsawPen(QImage& picture, const PuzzleSettings& settings) : painter_(&picture)
    {
        const auto& lc = settings.PuzzleLineColour;
        const QColor colour(vbColorToRgb(vbRgb(lc.red, lc.green, lc.blue)));
        const int width = std::max(1, settings.PuzzleLineWidth);
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setPen(QPen(colour, width, Qt::SolidLine, width > 1 ? Qt::RoundCap : Qt::SquareCap,
                             width > 1 ? Qt::RoundJoin : Qt::MiterJoin));
        painter_.setBrush(Qt::NoBrush);
    }
    void add(const JigsawCut& cut)
    {
        const auto& q = cut.shape.points;
        path_.moveTo(q[0]);
        path_.cubicTo(q[1], q[2], q[3]);
        path_.cubicTo(q[4], q[5], q[6]);
        if (++inPath_ == kBatch)
            flush();
    }
    void flush()
    {
        if (inPath_ > 0)
            painter_.drawPath(path_);
        path_.clear();
        inPath_ = 0;
    }
    void border(const JigsawGeometry& g)
    {
        flush();
        if (!g.border)
            return;
        const QPoint a = g.borderFrom;
        const QPoint b = g.borderTo;
        painter_.drawPolygon(QPolygon({a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y())}));
    }

private:
    static constexpr int kBatch = 4096;
    QPainter painter_;
    QPainterPath path_;
    int inPath_ = 0;
};

bool prepare(QImage& picture)
{
    if (picture.isNull())
        return false;
    if (picture.format() != QImage::Format_RGB32)
        picture = toWorkingFormat(picture);
    return !picture.isNull();
}

} // namespace

JigsawGeometry jigsawGeometry(QSize picture, const PuzzleSettings& settings)
{
    JigsawGeometry g = jigsawOutline(picture, settings);
    if (g.pieceSize < 1)
        return g;
    forEachJigsawCut(g, [&g](const JigsawCut& cut) { g.cuts.push_back(cut); });
    return g;
}

void drawJigsaw(QImage& picture, const JigsawGeometry& geometry, const PuzzleSettings& settings)
{
    if (!prepare(picture))
        return;
    JigsawPen pen(picture, settings);
    for (const JigsawCut& cut : geometry.cuts)
        pen.add(cut);
    pen.border(geometry);
}

std::int64_t drawJigsawPuzzle(QImage& picture, const PuzzleSettings& settings)
{
    if (!prepare(picture))
        return 0;
    const JigsawGeometry g = jigsawOutline(picture.size(), settings);
    std::int64_t count = 0;
    JigsawPen pen(picture, settings);
    forEachJigsawCut(g, [&](const JigsawCut& cut) {
        pen.add(cut);
        ++count;
    });
    pen.border(g);
    return count;
}

JigsawGeometry MakeJigsawPuzzle(QImage& picture, const PuzzleSettings& settings)
{
    JigsawGeometry g = jigsawGeometry(picture.size(), settings);
    drawJigsaw(picture, g, settings);
    return g;
}

PuzzleSettings& puzzleSettings()
{
    static PuzzleSettings settings;
    return settings;
}

} // namespace lumivex
