#pragma once
// One tick of the magnifier without a window: the screen round the pointer, enlarged z times
// into the magnifier's picture, and the read-out of the pixel under the crosshair's centre.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace lumivex {

class ScreenSource;

struct MagnifierFrame {
    QImage picture;        // the magnifier's inner area, Format_RGB32
    QRect source;          // the screen rectangle that was copied
    bool screenRead = false;
    QString text;          // "RGB : r, g, b / #RRGGBB", or "Scherm niet leesbaar"
};

inline constexpr int kMagnifierSide = 157;          // the inner size of the magnifier in pixels
inline constexpr int kMagnifierCentre = 81;         // the crosshair's centre
inline const QColor kMagnifierBackground(224, 224, 224);

// The source of a tick: size (1 / z) × side rounded half to even, the pointer at its centre
// (for an even size the right or lower one of the two middle pixels).
QRect magnifierSource(QPoint pointer, int z, QSize box = QSize(kMagnifierSide, kMagnifierSide));

// The tick: the source copied stretched onto the whole box; what lies off the screen shows
// the background.  z is taken as 1 to 19.
MagnifierFrame magnifierTick(ScreenSource& screen, int z, QSize box = QSize(kMagnifierSide, kMagnifierSide),
                             const QColor& background = kMagnifierBackground);

QString magnifierText(QRgb pixel);

} // namespace lumivex
