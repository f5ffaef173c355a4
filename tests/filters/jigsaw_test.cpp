// Jigsaw cut lines: the tab shapes, the grid of cuts and the border.
#include "filters/jigsaw.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

namespace lumivex {
namespace {

using Points = std::array<QPoint, 7>;

TEST(JigsawTab, BasePointsOfTheTab)
{
    TabShape t;
    ScaleTabShape(t, 50, 50);
    EXPECT_EQ(t.count, 7);
    EXPECT_EQ(t.points, (Points{QPoint(0, 0), QPoint(38, 9), QPoint(4, -8), QPoint(25, -9), QPoint(46, -8),
                                QPoint(12, 9), QPoint(50, 0)}));
    // s = 45: the apex at 22.5 rounds to the even 22.
    ScaleTabShape(t, 45, 45);
    EXPECT_EQ(t.points, (Points{QPoint(0, 0), QPoint(34, 8), QPoint(4, -7), QPoint(22, -8), QPoint(41, -7),
                                QPoint(11, 8), QPoint(45, 0)}));
}

TEST(JigsawTab, RotationsAndPlacing)
{
    TabShape base;
    ScaleTabShape(base, 50, 50);
    const TabShapes t = BuildTabShapes(50);
    EXPECT_EQ(t.deg0.points, base.points);
    for (int i = 0; i < 7; ++i) {
        const QPoint p = base.points[i];
        EXPECT_EQ(t.deg180.points[i], QPoint(-p.x(), -p.y())) << i;
        EXPECT_EQ(t.degPlus90.points[i], QPoint(-p.y(), p.x())) << i;
        EXPECT_EQ(t.degMinus90.points[i], QPoint(p.y(), -p.x())) << i;
    }
    TabShape moved = base;
    PositionTabShape(moved, 100, -3);
    EXPECT_EQ(moved.points[6], QPoint(150, -3));
    PositionTabShape(moved, 100, -3);   // moves again: the shape's own points change
    EXPECT_EQ(moved.points[0], QPoint(200, -6));
}

PuzzleSettings settings(int s, int width = 1, bool border = true)
{
    PuzzleSettings p;
    p.PuzzlePieceSize = s;
    p.PuzzleLineWidth = width;
    p.PuzzleBorder = border;
    return p;
}

TEST(JigsawGrid, PieceCountsAndBorder)
{
    struct Case {
        QSize picture;
        int s, width;
        int across, down, cuts;
        QPoint from, to;
    } cases[] = {
        {{401, 301}, 50, 1, 8, 6, 5 * 8 + 6 * 7, {0, 0}, {401, 301}},
        {{400, 300}, 50, 1, 7, 5, 4 * 7 + 5 * 6, {0, 0}, {351, 251}},
        {{400, 300}, 50, 2, 7, 5, 58, {1, 1}, {351, 251}},
        {{400, 300}, 50, 3, 7, 5, 58, {1, 1}, {351, 251}},
        {{50, 300}, 50, 1, 0, 5, 0, {0, 0}, {1, 251}},
        {{300, 40}, 50, 2, 5, 0, 0, {1, 1}, {251, 1}},
        {{1, 1}, 20, 1, 0, 0, 0, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        const JigsawGeometry g = jigsawGeometry(c.picture, settings(c.s, c.width));
        EXPECT_EQ(g.piecesAcross, c.across) << c.picture.width();
        EXPECT_EQ(g.piecesDown, c.down) << c.picture.height();
        EXPECT_EQ(static_cast<int>(g.cuts.size()), c.cuts);
        EXPECT_TRUE(g.border);
        EXPECT_EQ(g.borderFrom, c.from);
        EXPECT_EQ(g.borderTo, c.to);
    }
    EXPECT_FALSE(jigsawGeometry({400, 300}, settings(50, 1, false)).border);
    const JigsawGeometry none = jigsawGeometry({400, 300}, settings(0));
    EXPECT_EQ(none.piecesAcross, 0);
    EXPECT_TRUE(none.cuts.empty());
    EXPECT_FALSE(none.border);
}

TEST(JigsawGrid, EveryCutLiesOnItsLineAndAlternates)
{
    const JigsawGeometry g = jigsawGeometry({401, 301}, settings(50));
    int horizontal = 0, vertical = 0;
    for (const JigsawCut& c : g.cuts) {
        const auto& p = c.shape.points;
        if (c.horizontal) {
            ++horizontal;
            const int y = 50 * c.row;
            // From one end of the piece edge to the other, on the line y = 50 r.
            EXPECT_EQ(std::min(p[0].x(), p[6].x()), 50 * c.column);
            EXPECT_EQ(std::max(p[0].x(), p[6].x()), 50 * (c.column + 1));
            EXPECT_EQ(p[0].y(), y);
            EXPECT_EQ(p[6].y(), y);
            const bool down = p[3].y() > y;
            EXPECT_EQ(down, (c.row + c.column) % 2 == 0) << c.row << "," << c.column;
        } else {
            ++vertical;
            const int x = 50 * c.column;
            EXPECT_EQ(p[0].x(), x);
            EXPECT_EQ(p[6].x(), x);
            EXPECT_EQ(std::min(p[0].y(), p[6].y()), 50 * c.row);
            EXPECT_EQ(std::max(p[0].y(), p[6].y()), 50 * (c.row + 1));
            const bool left = p[3].x() < x;
            EXPECT_EQ(left, (c.row + c.column) % 2 == 1) << c.row << "," << c.column;
        }
    }
    EXPECT_EQ(horizontal, 40);
    EXPECT_EQ(vertical, 42);

    // The first horizontal cut (r = 1): up in column 0, down in column 1.
    const JigsawCut& first = g.cuts[0];
    EXPECT_EQ(first.orientation, TabOrientation::Deg0);
    EXPECT_EQ(first.shape.points, (Points{QPoint(0, 50), QPoint(38, 59), QPoint(4, 42), QPoint(25, 41),
                                          QPoint(46, 42), QPoint(12, 59), QPoint(50, 50)}));
    EXPECT_EQ(g.cuts[1].orientation, TabOrientation::Deg180);
    EXPECT_EQ(g.cuts[1].shape.points, (Points{QPoint(100, 50), QPoint(62, 41), QPoint(96, 58), QPoint(75, 59),
                                              QPoint(54, 58), QPoint(88, 41), QPoint(50, 50)}));
    // The first vertical segment (r = 0, k = 1) runs up from (50, 50) and bulges left.
    const JigsawCut& v = g.cuts[40];
    EXPECT_FALSE(v.horizontal);
    EXPECT_EQ(v.orientation, TabOrientation::DegMinus90);
    EXPECT_EQ(v.shape.points, (Points{QPoint(50, 50), QPoint(59, 12), QPoint(42, 46), QPoint(41, 25),
                                      QPoint(42, 4), QPoint(59, 38), QPoint(50, 0)}));
}

QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }

TEST(JigsawDraw, CutsAndBorderOnThePicture)
{
    QImage pic(401, 301, QImage::Format_RGB32);
    pic.fill(Qt::white);
    PuzzleSettings s = settings(50);
    s.PuzzleLineColour = {160, 160, 160};
    const JigsawGeometry g = MakeJigsawPuzzle(pic, s);
    EXPECT_EQ(g.cuts.size(), 82u);
    const QRgb grey = qRgb(160, 160, 160);
    // The curve passes through its end points and the apex.
    EXPECT_EQ(px(pic, 25, 41), grey);
    EXPECT_EQ(px(pic, 50, 50), grey);
    EXPECT_EQ(px(pic, 75, 59), grey);
    EXPECT_EQ(px(pic, 41, 25), grey);
    // The border from (0, 0): its top and left lines are on the picture.
    EXPECT_EQ(px(pic, 0, 0), grey);
    EXPECT_EQ(px(pic, 200, 0), grey);
    EXPECT_EQ(px(pic, 0, 150), grey);
    // The middle of a piece stays untouched.
    EXPECT_EQ(px(pic, 75, 75), qRgb(255, 255, 255));
    EXPECT_EQ(px(pic, 175, 125), qRgb(255, 255, 255));

    QImage plain(401, 301, QImage::Format_RGB32);
    plain.fill(Qt::white);
    MakeJigsawPuzzle(plain, settings(50, 3, false));
    EXPECT_EQ(px(plain, 0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(px(plain, 25, 41), qRgb(0, 0, 0));
    EXPECT_EQ(px(plain, 25, 42), qRgb(0, 0, 0));   // three pixels wide
}

} // namespace
} // namespace lumivex

namespace lumivex {
namespace {

TEST(JigsawDraw, DrawingABatchAtATimeMatchesTheWholeGeometry)
{
    // Size 5 on 1000 x 800 has about 63,000 cuts: many batches.
    for (int width : {1, 2}) {
        QImage whole = test::seededImage(1000, 800, 7);
        QImage streamed = whole;
        PuzzleSettings s = settings(5, width);
        const JigsawGeometry g = MakeJigsawPuzzle(whole, s);
        EXPECT_EQ(drawJigsawPuzzle(streamed, s), static_cast<std::int64_t>(g.cuts.size()));
        EXPECT_EQ(streamed, whole) << width;
    }
    QImage none(10, 10, QImage::Format_RGB32);
    none.fill(Qt::white);
    EXPECT_EQ(drawJigsawPuzzle(none, settings(0)), 0);
    QImage empty;
    EXPECT_EQ(drawJigsawPuzzle(empty, settings(5)), 0);
}

} // namespace
} // namespace lumivex
