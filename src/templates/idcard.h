#pragma once
// The Dutch identity card: the texts of its fields, made from the window's fields and today's
// date, and the card drawn at full size or as the window's preview.
#include <QDate>
#include <QImage>
#include <QString>
#include <array>

namespace lumivex::templates {

// Months 1 to 12 in columns 1 (Dutch name) and 2 (code); month 0 and column 0 are empty.
QString monthTable(int month, int column);

struct IdCardFields {
    QString nationality;   // Text1
    QString surname;       // Text2
    QString givenNames;    // Text3
    QString day;           // Combo1's text
    QString month;         // Combo2's text
    int monthIndex = 0;    // Combo2's selected index, -1 once typed
    QString year;          // Combo3's text
    QString place;         // Text4
    QString height;        // Combo4's text
    bool man = true;       // Option1(0)
    QString authority;     // Text5
};

// The texts of fields 1 to 15 by number (index 0 and 14, the photo, are empty).  Fields 2
// and 10 take new codes from the program-wide generator at every call.
using IdCardTextList = std::array<QString, 16>;
IdCardTextList IdCardTexts(const IdCardFields& fields, const QDate& today);

QString idCardHeight(const QString& typed);                                    // 180 -> "1,80 m"
QString idCardBirthDate(const QString& day, const QString& month, int index);  // "1 JAN/JAN"
QString idCardDate(const QDate& date);                                         // "13 DEC/DEC 2026"

// The template's size; a missing template is a white card of this size for the preview.
inline constexpr int kIdCardWidth = 720;
inline constexpr int kIdCardHeight = 456;
// The preview: 6000 x 3900 twips.
inline constexpr int kIdPreviewWidth = 400;
inline constexpr int kIdPreviewHeight = 260;

enum class IdCardScale { Full, Preview };

// Draws the fields and the photo (the whole working picture, stretched into its box) and
// "NLD" onto the canvas, at the scale's positions and type.
void DrawIdCardOn(QImage& canvas, const IdCardTextList& texts, const QImage& photo, IdCardScale scale);

} // namespace lumivex::templates
