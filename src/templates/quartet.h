#pragma once
// The quartet card sheet: four cards of one subject on an A4 template, each with a photo, the
// subject at the top and the four descriptions underneath, its own in dark red.
#include "picture/picturetext.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <array>

namespace lumivex::templates {

// Card k (1 to 4): 1 top left, 2 top right, 3 bottom left, 4 bottom right.
struct CardPlace {
    QPoint photo;        // top-left corner of the photo window on the sheet
    QPoint subject;      // centre x and top y of the subject
    QPoint description;  // left x and top y of the first description line
};
inline constexpr std::array<CardPlace, 4> kCardPlaces{{
    {{96, 144}, {285, 70}, {150, 466}},
    {{696, 144}, {888, 70}, {750, 466}},
    {{95, 1041}, {285, 965}, {150, 1363}},
    {{695, 1041}, {888, 965}, {750, 1363}},
}};
inline constexpr int kCardPhotoWidth = 396;
inline constexpr int kCardPhotoHeight = 277;
inline constexpr int kCardLineStep = 66;

// The one-card preview: the photo box and the descriptions in pixels of the preview card.
inline constexpr int kPreviewWidth = 253;
inline constexpr int kPreviewHeight = 353;
inline constexpr QPoint kPreviewPhoto{28, 53};
inline constexpr int kPreviewPhotoWidth = 196;
inline constexpr int kPreviewPhotoHeight = 136;
inline constexpr QPoint kPreviewDescription{55, 213};
inline constexpr int kPreviewLineStep = 33;

// The template sheet's size (A4 at 150 pixels per inch).
inline constexpr int kSheetWidth = 1240;
inline constexpr int kSheetHeight = 1754;

inline constexpr int kOwnDescriptionColour = 120;                     // RGB(120, 0, 0)
inline constexpr int kOtherDescriptionColour = 120 + 256 * 120 + 65536 * 120;

// Puts a chosen photo into card k: the preview box (196 x 136) gets it stretched to 195 x 136
// at (0, 0), so its last column keeps what it had; the sheet gets it stretched to 396 x 277 at
// the card's photo corner.  Both nearest neighbour, never cropped.
void PlaceCardPhoto(QImage& sheet, QImage& preview, int k, const QImage& photo);

// The four descriptions on all four cards, 24 pt regular: for description j, then card k, at the
// card's first line + 66 (j - 1), dark red on card j and grey elsewhere, each trimmed.
void DrawCardCaptions(PictureText& sheet, const std::array<QString, 4>& descriptions);

// Half a printed width in pixels, rounded half to even (7 -> 4, 5 -> 2).
int halfOfAdvance(int advance);
// The printed width in pixels of the trimmed subject in Arial bold 28 pt.
int subjectAdvance(const QString& subject);

// The subject at the top of all four cards: 28 pt bold black at (centre - h, top).
void DrawCardSheet(PictureText& sheet, const QString& subject);

// The pictures the windows show before a photo is chosen.
QImage cardPhotoPlaceholder();     // 196 x 136, "Klik hier voor een foto"
QImage quartetIllustration();      // 216 x 147, a hand holding a fan of cards
QImage chooserPlaceholder();       // 175 x 118, "Voorbeeld foto"

} // namespace lumivex::templates
