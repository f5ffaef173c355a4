#pragma once
// The magazine cover: the page drawn at full size (780 x 1060) and at half size for the
// preview, with its outlined headlines, one of three mastheads, today's date and a random
// pseudo barcode.  Plain functions over pictures and values; GlossoForm calls them.
#include "picture/picturetext.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <array>

namespace lumivex::templates {

constexpr int kCoverWidth = 780;
constexpr int kCoverHeight = 1060;
constexpr int kCoverPreviewWidth = 390;
constexpr int kCoverPreviewHeight = 530;

// What the cover window hands to the drawing.
struct CoverInput {
    const QImage* back = nullptr;    // the cover photo (a copy of the working picture)
    const QImage* foto1 = nullptr;   // the first inset photo (upper right); may be null
    const QImage* foto2 = nullptr;   // the second inset photo (lower left); may be null
    std::array<QString, 9> text;     // text[1] .. text[8]; text[0] is not used
    bool italicTitle = false;        // Check1
    bool italicBottom = false;       // Check2
    int logo = 0;                    // LogoOption: 0 Glosso, 1 Weekend, 2 Story
    QDate today;
};

// A text with a black outline: eight prints at the eight offsets around (x, y) in twips,
// then one in the colour.  Sets font name, size, italic and colour on the target; bold stays.
void PrintOutlinedText(PictureText& target, double x, int y, const QString& text, int red, int green,
                       int blue, const QString& fontName, int fontSize, bool italic);
// The same in Georgia italic with a white outline (the masthead letters).
void PrintOutlinedTextGeorgia(PictureText& target, double x, int y, const QString& text, int red,
                              int green, int blue, int fontSize);

// The whole page at full size on the target's picture, which is made 780 x 1060 and red
// first.  The barcode's generator is reseeded from the clock.
void DrawCoverFull(PictureText& target, const CoverInput& in);
// Every element but the cover photo, at half size, over what the target's picture holds.
void DrawCoverPreview(PictureText& target, const CoverInput& in);

// The preview's cover photo: the whole of back stretched into (0, 450)-(5850, 7500) twips.
void paintCoverPreviewPhoto(QImage& preview, const QImage& back);

} // namespace lumivex::templates
