#pragma once
// Jigsaw-puzzle cut lines over a picture: a grid of square pieces whose inner edges carry a
// rounded tab drawn as two cubic Bezier curves, with an optional rectangle around the grid.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <array>
#include <cstdint>
#include <vector>

namespace lumivex {

// The four settings that the puzzle window fills before each run.
struct PuzzleSettings {
    int PuzzlePieceSize = 50;     // edge length s of a piece in pixels (the window offers 20 .. 200)
    int PuzzleLineWidth = 1;      // 1, 2 or 3
    struct Colour {
        int red = 0;
        int green = 0;
        int blue = 0;
    } PuzzleLineColour;           // black, grey (160) or white
    bool PuzzleBorder = true;     // a rectangle around the grid
};

// The curve of one piece edge: 7 points, two cubic curves 1-4 and 4-7.
struct TabShape {
    std::array<QPoint, 7> points{};
    int count = 0;
};

// The base tab along a horizontal edge (0, 0) - (a, 0), bulging toward negative y; every
// value rounded half to even.
void ScaleTabShape(TabShape& shape, int a, int b);
// Turns every point about the origin (angle 6.283185308 / (360 / degrees)), rounding half to even.
void RotateTabShape(TabShape& shape, int degrees);
// Moves every point by (dx, dy).
void PositionTabShape(TabShape& shape, int dx, int dy);

struct TabShapes {
    TabShape deg0;        // runs right, bulges up
    TabShape deg180;      // runs left, bulges down
    TabShape degMinus90;  // runs up, bulges left
    TabShape degPlus90;   // runs down, bulges right
};
// The four orientations for piece size s, freshly built.
TabShapes BuildTabShapes(int s);

enum class TabOrientation { Deg0, Deg180, DegMinus90, DegPlus90 };

// One cut segment as drawn: the placed shape of one edge.
struct JigsawCut {
    bool horizontal = true;   // a horizontal cut line (y = s * row) or a vertical one (x = s * column)
    int row = 0;
    int column = 0;
    TabOrientation orientation = TabOrientation::Deg0;
    TabShape shape;
};

// Everything one run draws.
struct JigsawGeometry {
    int pieceSize = 0;
    int piecesAcross = 0;     // PuzzlePiecesAcross
    int piecesDown = 0;       // PuzzlePiecesDown
    std::vector<JigsawCut> cuts;   // the horizontal cuts row by row, then the vertical cuts
    bool border = false;
    QPoint borderFrom;        // (i, i): i = 1 for line widths 2 and 3, else 0
    QPoint borderTo;          // (s * across + 1, s * down + 1)
};

// The cuts of a picture of the given size.  A piece size below 1 gives no pieces, no cuts
// and no border.
JigsawGeometry jigsawGeometry(QSize picture, const PuzzleSettings& settings);

// Draws the geometry onto the picture with a pen of the line width and colour (no
// antialiasing, round ends for widths above 1, as the picture box's pen).
void drawJigsaw(QImage& picture, const JigsawGeometry& geometry, const PuzzleSettings& settings);

// MakeJigsawPuzzle: the geometry of the picture's size, drawn onto it.  Returns the geometry,
// which holds every cut: for small pictures and tests.
JigsawGeometry MakeJigsawPuzzle(QImage& picture, const PuzzleSettings& settings);

// The same drawing, with the cuts made and drawn a batch at a time and never kept, so that
// the smallest pieces on the largest pictures fit in memory.  Returns the number of cuts.
std::int64_t drawJigsawPuzzle(QImage& picture, const PuzzleSettings& settings);

// The program-wide settings PuzzlePieceSize, PuzzleLineWidth, PuzzleLineColour and
// PuzzleBorder that the puzzle window sets and the drawing reads.
PuzzleSettings& puzzleSettings();

} // namespace lumivex
