#pragma once
// The prints of the text window: one line of text in a font, size, style and colour, printed
// into a picture with the top-left of its cell at the drop position, plain or with a black
// outline about two pixels wide; and the size of the floating copy that shows where it lands.
#include <QImage>
#include <QSize>
#include <QString>

namespace lumivex {

class PictureText;

struct TextStyle {
    QString fontName = QStringLiteral("Arial");
    double size = 16;   // points at 96 per inch; below 1 counts as 1
    bool italic = false;
    bool underline = false;
    bool bold = false;
    int colour = 0;     // colour value r + 256g + 65536b
};

// A font size as typed: its leading number, 1 when that is below 1 or there is none.
double fontSizeFromText(const QString& text);

// The text at (x, y): only the glyphs change the picture.
void printText(QImage& target, const TextStyle& style, double x, int y, const QString& text);

// PrintOutlined: the text in black at (x, y - 2), (x + 1, y - 1), (x + 2, y), (x + 1, y + 1),
// (x, y + 2), (x - 1, y + 1), (x - 2, y), (x - 1, y - 1), then in its colour at (x, y).
void printOutlined(QImage& target, const TextStyle& style, double x, int y, const QString& text);

// The size of the floating copy: the text's cell, the advance of the text (or its ink where
// that reaches further right) by one line.
QSize floatingTextSize(const TextStyle& style, const QString& text);

} // namespace lumivex
