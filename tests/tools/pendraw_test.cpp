#include "tools/palette.h"
#include "tools/pendraw.h"

#include "picture/picturedraw.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

constexpr int kWhite = 0xFFFFFF;

QImage white(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

TEST(Palette, RampsAndTheBoxColour)
{
    const QImage p = drawPalette();
    ASSERT_EQ(p.size(), QSize(72, 132));
    struct Case {
        int x, y, colour;
    } const cases[] = {
        {0, 0, vbRgb(1, 0, 0)},      {9, 127, vbRgb(255, 0, 0)},   {10, 0, vbRgb(0, 1, 0)},
        {25, 10, vbRgb(0, 0, 21)},   {30, 64, vbRgb(129, 129, 0)}, {49, 1, vbRgb(0, 3, 3)},
        {55, 127, vbRgb(255, 0, 255)}, {69, 100, vbRgb(201, 201, 201)},
        // Outside the seven strips: the box's own colour.
        {70, 0, paletteBackground()}, {71, 131, paletteBackground()}, {5, 128, paletteBackground()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pointVb(p, c.x, c.y), c.colour) << c.x << "," << c.y;
    EXPECT_EQ(pickPaletteColour(p, 54.5, 126.5), vbRgb(253, 0, 253));   // halves to even: (54, 126)
    EXPECT_EQ(pickPaletteColour(p, -1, 0), -1);
    EXPECT_EQ(colourText(vbRgb(255, 0, 255)), "255, 0, 255");
    EXPECT_EQ(colourText(vbRgb(7, 80, 0)), "7, 80, 0");
}

TEST(PenDraw, AThinStrokeLeavesOutItsLastPoint)
{
    QImage img = white(20, 20);
    strokeLine(img, 2, 5, 11, 5, 1, 0);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(pointVb(img, x, 5), x >= 2 && x <= 10 ? 0 : kWhite) << x;
    // A diagonal, and a half made whole to the even neighbour: (2.5, 8.5) is (2, 8).
    strokeLine(img, 2.5, 8.5, 6, 12, 1, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pointVb(img, 2 + i, 8 + i), 0) << i;
    EXPECT_EQ(pointVb(img, 6, 12), kWhite);
}

TEST(PenDraw, AWideStrokeHasRoundEndsAndItsLastPoint)
{
    QImage img = white(40, 20);
    strokeLine(img, 5, 10, 30, 10, 4, 0);
    EXPECT_EQ(pointVb(img, 30, 10), 0);
    EXPECT_EQ(pointVb(img, 5, 10), 0);
    EXPECT_EQ(pointVb(img, 17, 8), 0);
    EXPECT_EQ(pointVb(img, 17, 14), kWhite);
    EXPECT_EQ(pointVb(img, 36, 10), kWhite);
}

TEST(PenDraw, CirclesAreTheDiscOfFillDiscAndRingsLeaveNoGaps)
{
    for (int r : {0, 1, 5, 20}) {
        QImage a = white(60, 60);
        QImage b = white(60, 60);
        drawCircle(a, 30, 30, r, 1, 0x112233, 0x112233);
        fillDiscVb(b, 30, 30, r, 0x112233);
        EXPECT_EQ(a, b) << r;
    }
    // The outline of width w is the w outermost pixels of the disc.
    QImage img = white(40, 40);
    drawCircle(img, 20, 20, 10, 3, 0, std::nullopt);
    EXPECT_EQ(pointVb(img, 30, 20), 0);
    EXPECT_EQ(pointVb(img, 28, 20), 0);
    EXPECT_EQ(pointVb(img, 27, 20), kWhite);
    EXPECT_EQ(pointVb(img, 20, 20), kWhite);
    EXPECT_EQ(pointVb(img, 31, 20), kWhite);
    // Rings of radius 10, 9, ..., 1 cover the whole disc.
    QImage rings = white(40, 40);
    for (int i = 10; i >= 1; --i)
        drawCircle(rings, 20, 20, i, 1, vbRgb(i, 0, 0), 0x00FF00);
    QImage disc = white(40, 40);
    fillDiscVb(disc, 20, 20, 10, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inDisc = pointVb(disc, x, y) == 0;
            const int c = pointVb(rings, x, y);
            if (!inDisc)
                EXPECT_EQ(c, kWhite) << x << "," << y;
            else if (x == 20 && y == 20)
                EXPECT_EQ(c, 0x00FF00);   // the fill of the innermost ring
            else
                EXPECT_LT(c, 256) << x << "," << y;   // a ring's own outline
        }
    EXPECT_EQ(pointVb(rings, 27, 20), vbRgb(7, 0, 0));
    // A radius with a half: every pixel within 2.5 of the centre.
    QImage half = white(20, 20);
    drawCircle(half, 10, 10, 2.5, 1, 0, 0);
    EXPECT_EQ(pointVb(half, 12, 11), 0);   // 4 + 1 <= 6.25
    EXPECT_EQ(pointVb(half, 12, 12), kWhite);
    EXPECT_EQ(pointVb(half, 7, 10), kWhite);
}

TEST(PenDraw, ARoundedRectangleLeavesOutItsRightAndBottomEdge)
{
    QImage img = white(100, 80);
    const int yellow = vbRgb(230, 230, 0);
    drawRoundRect(img, 10, 10, 60, 40, 30, 30, 1, 0, yellow);
    EXPECT_EQ(pointVb(img, 59, 25), 0);
    EXPECT_EQ(pointVb(img, 60, 25), kWhite);
    EXPECT_EQ(pointVb(img, 10, 25), 0);
    EXPECT_EQ(pointVb(img, 11, 25), yellow);
    EXPECT_EQ(pointVb(img, 35, 10), 0);
    EXPECT_EQ(pointVb(img, 35, 39), 0);
    EXPECT_EQ(pointVb(img, 35, 40), kWhite);
    EXPECT_EQ(pointVb(img, 35, 20), yellow);
    // The corners outside the corner ellipse stay as they were.
    for (QPoint p : {QPoint(10, 10), QPoint(59, 10), QPoint(10, 39), QPoint(59, 39), QPoint(13, 13)})
        EXPECT_EQ(pointVb(img, p.x(), p.y()), kWhite) << p.x() << "," << p.y();
    // Symmetric left to right and top to bottom.
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 60; ++x)
            ASSERT_EQ(pointVb(img, x, y), pointVb(img, 69 - x, 49 - y)) << x << "," << y;
    // A wider outline is the w outermost pixels.
    QImage wide = white(100, 80);
    drawRoundRect(wide, 10, 10, 60, 40, 30, 30, 3, 0, yellow);
    EXPECT_EQ(pointVb(wide, 12, 25), 0);
    EXPECT_EQ(pointVb(wide, 13, 25), yellow);
    EXPECT_EQ(pointVb(wide, 57, 25), 0);
    EXPECT_EQ(pointVb(wide, 56, 25), yellow);
}

} // namespace
} // namespace lumivex::test
