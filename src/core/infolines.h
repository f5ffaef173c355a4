#pragma once
// The texts of the folder browser and the info lines under the viewport.  Numbers follow the
// user's locale (QLocale()): under nl_NL the digit groups are separated by ".".
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace lumivex {

// n in decimal with the locale's digit grouping and at least three digits: 12 -> "012",
// 786432 -> "786.432".
QString groupedDigits3(std::int64_t n);

// The megapixel text of a pixel count: the leading characters of the grouped count, cut, not
// rounded: 786432 -> "0.78 Megapixel", 3145728 -> "3.1 Megapixel", 12000000 -> "12.0 Megapixel";
// below 100,000 or from 100,000,000 on the empty text.
QString megapixelText(std::int64_t pixels);

// A floating value in its shortest form (a whole number without a fraction).
QString shortestNumber(double v);

// "Grootte afbeelding...: 1024 x 768 Pixels  /  0.78 Megapixel"
QString pictureSizeLine(double width, int height);
// "Datum afbeelding.....: <date and time>  /  <bytes> Bytes"
QString pictureDateLine(const QDateTime& modified, std::int64_t bytes);
// "Bestand...................: <path>"
QString pictureFileLine(const QString& path);

// The date and time as the user's general date format shows them (short date, time with seconds).
QString generalDate(const QDateTime& dt);

// The count label of the picture list: "12 Afbeelding(en)".
QString pictureCountText(int count);

// A file name as the picture list shows it: whole, or without its last four characters.
QString pictureListText(const QString& fileName, bool showExtensions);

// The tool tip of a list row: " name " (one space either side).
QString listTipText(const QString& item);

// The text of Help > "Beeldscherm": seven lines joined by CR LF.
QString screenInfoText(int dpi, double width, double height);

} // namespace lumivex
