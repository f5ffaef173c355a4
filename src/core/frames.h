#pragma once
// Picture frames from the frames folder, the passe-partout and the stamp border.
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace lumivex {

inline constexpr int kFramePreviewSize = 80;            // LijstPic: 80 x 80 pixels
inline constexpr int kFrameFirstColumn = 6;             // row 1, x = 6 .. 79 give the rings
inline constexpr int kFrameRingCount = kFramePreviewSize - kFrameFirstColumn;   // 74, the first one just outside
inline constexpr int kFrameWindowColour = 0xFFFFFF;     // the system window colour
inline constexpr int kStampGrey = 220 + 256 * 220 + 65536 * 220;
inline constexpr int kStampPitch = 28;
inline constexpr int kStampDiscRadius = 10;

// The frame names of a folder: every "*.fra" file, sorted by name without regard to case,
// without its last four characters.  A missing folder gives an empty list.
QStringList frameNames(const QString& framesFolder);

// The file of a frame name: the program folder's "Lijsten" / name ".fra".
QString frameFilePath(const QString& name);

struct FramePreview {
    QImage image;      // 80 x 80: the frame file at its natural size, cut to 80 x 80, on white
    QString error;     // why the file could not be read (Dutch, for a message box); "" when read
    bool ok() const { return error.isEmpty(); }
};

// List3_Click: what LijstPic shows for a frame file.  An unreadable file gives an empty
// (white) preview and an error text.
FramePreview loadFramePreview(const QString& framePath);

// The ring colours of a preview: element d is the colour value of pixel (d + 6, 1); element 0
// is the ring just outside the picture, element d + 1 the picture's ring d (0 = outermost).
std::array<int, kFrameRingCount> frameRingColours(const QImage& preview);

// A ring is left unchanged when any of its channels is 250 or above.
bool frameRingTransparent(int color);

// The greatest passe-partout width a picture takes (twice the width stays below both sides),
// or -1 when the picture is too small for any.
int maxPassePartoutWidth(QSize picture);

// Refusal text when width w does not fit the picture (negative, or half a side or more);
// nothing when it fits.
std::optional<QString> passePartoutError(int w, QSize picture);

// The picture shrunk to (W - 2w) x (H - 2w) at (w, w) on a picture of its own size filled
// with `background` (nearest neighbour).  w must fit (see passePartoutError).
QImage applyPassePartout(const QImage& picture, int w, int background = kFrameWindowColour);

// The three outermost pixel rings black.
void drawBlackRim(QImage& picture);

// The rings of a frame preview: ring d in the colour of preview pixel (d + 7, 1) unless that is
// transparent; the colour of pixel (6, 1) goes to the ring just outside the picture.
void drawFrameRings(QImage& picture, const QImage& framePreview);

// What the frame panel's controls say when OkKnop is pressed.
struct FrameSettings {
    bool passePartout = false;      // PPcheck ticked
    QString passePartoutText;       // PPCombo's text, e.g. "100" (its leading number is used)
    QString framePath;              // a frame file to read; "" to take framePreview instead
    QImage framePreview;            // what LijstPic shows (null or window colour: no frame)
    int background = kFrameWindowColour;   // what the passe-partout margin shows
};

struct FrameResult {
    QImage picture;                         // the framed picture; the input unchanged on error
    QString error;                          // Dutch message for the caller to show; "" on success
    std::optional<int> passePartoutWidth;   // PassePartoutWidth when a passe-partout was applied
    bool ok() const { return error.isEmpty(); }
};

// OkKnop_Click from step 2 to 4: passe-partout (when ticked), black rim and frame rings, the
// rings taken from the frame file when one is given, else from framePreview.
// A refused width or an unreadable frame file changes nothing and gives the error.
FrameResult applyPictureFrame(const QImage& picture, const FrameSettings& settings);

// The stamp border of size s (20, 30 or 40): a grey band of s + 1 rings, then white discs of
// radius 10 along the edges, nx + 1 along the top and bottom (centres k * W / nx, rounded),
// ny + 1 down the sides.  A side shorter than 28 pixels gets no discs along it.
void DrawStampBorder(QImage& target, int size);

} // namespace lumivex
