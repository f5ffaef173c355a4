#pragma once
// The face of the hover button: two vertical gradient bands, gradient strips down the sides,
// a one-pixel border, highlight lines, shaded corner pixels, a few accents per look, then the
// optional picture and the caption.  Plain functions over a Format_RGB32 picture of the
// button's client size; VistaButton draws into its back buffer with them.
#include <QFont>
#include <QImage>
#include <QString>

namespace lumivex::controls {

// The five looks of the button.
enum VisualState : int {
    kStateNormal = 0,
    kStateHover = 1,
    kStatePressed = 2,
    kStateFocused = 3,
    kStateDisabled = 4,
};

struct Rgb8 {
    int r, g, b;
};

// The colours of one look: gradient colours V0..V7 and line and pixel colours L0..L20.
struct FaceScheme {
    Rgb8 v[8];
    Rgb8 l[21];
};
const FaceScheme& faceScheme(int state);   // state 0..4; others are clamped

// The prepared picture of a button ("picture surface"): the picture in Format_RGB32, or a
// null image when there is no usable picture.
QImage measurePicture(const QImage& picture);

// Everything the face depends on.
struct FaceInput {
    int state = kStateNormal;
    int backColor = 0;            // a colour value (system colours already resolved)
    bool noBackground = false;
    bool enabled = true;
    bool pressed = false;         // a mouse button or Space is held on the button
    int foreColor = 0;
    QString caption;
    QFont font;
    QImage picture;               // the prepared picture (measurePicture), null for none
    int pictures = 2;             // frames side by side in the picture
    bool useMaskColor = true;
    int maskColor = 0x00FF00;
    int pictureOffset = 0;
};

// The split row: where the upper band ends and the lower band begins, round(H / 2.2).
int splitRow(int height);

// Draws the whole face into `img` (the client area, W x H = the picture's size).
void drawButtonFace(QImage& img, const FaceInput& in);

// Draws the picture of `in` for a caption block of width `textWidth` and returns the number
// of pixels cut from the picture's left side.  Does nothing and returns 0 without a picture.
int drawButtonPicture(QImage& img, const FaceInput& in, int textWidth);

// Draws the picture and the caption.
void drawButtonCaption(QImage& img, const FaceInput& in);

// The resolution of the back buffer: 96 dots per inch, so fonts measure the same everywhere.
QImage makeFaceBuffer(int width, int height);

} // namespace lumivex::controls
