#pragma once
// The palette of the drawing tools (balloons and eye colour): seven vertical colour ramps of
// 10 pixels each in a 72 x 132 picture, from which a click picks a colour.
#include <QImage>
#include <QString>

class QWidget;

namespace lumivex {

constexpr int kPaletteWidth = 72;
constexpr int kPaletteHeight = 132;

// The palette box's own colour, which shows right of and below the ramps.
int paletteBackground();

// The palette: rows 0 to 127 at level v = 2y + 1, each with seven strokes of 10 pixels from
// x0 = 0, 10, ..., 60 in RGB(v,0,0), RGB(0,v,0), RGB(0,0,v), RGB(v,v,0), RGB(0,v,v), RGB(v,0,v),
// RGB(v,v,v); the rest in the box's own colour.
QImage drawPalette();

// The colour value under a pick at (x, y) (rounded half to even), or -1 outside the palette.
int pickPaletteColour(const QImage& palette, double x, double y);

// A colour swatch: a label whose background colour is a colour value.
int swatchColour(const QWidget* swatch);
void setSwatchColour(QWidget* swatch, int colour);

// "r, g, b" of a colour value, plain decimal numbers.
QString colourText(int color);

} // namespace lumivex
