#pragma once
// The picture as a web page of coloured characters: every pixel of a sample grid becomes one
// character of a text, in that pixel's colour, on a page background of one colour.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

namespace lumivex {

// The grid a page is made from: the whole picture stretched (nearest neighbour) to 200 x 110.
inline constexpr int kTextPictureColumns = 200;
inline constexpr int kTextPictureRows = 110;
QImage textPictureGrid(const QImage& picture);

// The text of Text4 as the page uses it: "LUMIVEX" when empty, then upper case, then every
// blank removed.  A text of blanks only ends up empty.
QString cleanTextPictureText(const QString& typed);

// One character of the text as it stands in the page: "<", ">" and "&" as entities, every
// character above 127 as a decimal reference, so the page stays plain ASCII.
QByteArray htmlCharacter(char32_t c);

// Lines 1 to 12 of the page, each with CR LF: the title, the window script and the body with
// the background's digits.
QByteArray textPicturePageHead(const QColor& background);
// One grid row: for every column an element <font color=#RRGGBB>X</font>, the characters taken
// in turn from text starting at *position, which runs on to the next row.  No line end.
QByteArray textPicturePageRow(const QImage& grid, int y, const std::u32string& text, std::size_t* position);
// Lines 123 to 125: "</pre>", "</body>", "</html>" (the last without a line end).
QByteArray textPicturePageTail();

// The whole page: the head, one line per grid row, the tail.
QByteArray TextPicturePage(const QImage& grid, const QString& text, const QColor& background);

} // namespace lumivex
