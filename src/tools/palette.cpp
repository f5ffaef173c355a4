#include "tools/palette.h"

#include "platform/pixels.h"
#include "platform/vb.h"
#include "controls/form.h"

#include <QWidget>

#include <algorithm>

namespace lumivex {

int paletteBackground() { return vbRgb(240, 240, 240); }

QImage drawPalette()
{
    QImage img(kPaletteWidth, kPaletteHeight, QImage::Format_RGB32);
    img.fill(vbColorToRgb(paletteBackground()));
    for (int y = 0; y < 128; ++y) {
        const int v = 2 * y + 1;
        const int colours[7] = {vbRgb(v, 0, 0), vbRgb(0, v, 0), vbRgb(0, 0, v), vbRgb(v, v, 0),
                                vbRgb(0, v, v), vbRgb(v, 0, v), vbRgb(v, v, v)};
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int k = 0; k < 7; ++k)
            std::fill(row + 10 * k, row + 10 * k + 10, vbColorToRgb(colours[k]));
    }
    return img;
}

int pickPaletteColour(const QImage& palette, double x, double y)
{
    return pointVb(palette, roundHalfEven(x), roundHalfEven(y));
}

int swatchColour(const QWidget* swatch)
{
    return rgbToVbColor(swatch->palette().color(QPalette::Window).rgb());
}

void setSwatchColour(QWidget* swatch, int colour) { setControlBackground(swatch, QColor(vbColorToRgb(colour))); }

QString colourText(int color)
{
    const VbChannels c = splitVbColor(color);
    return QStringLiteral("%1, %2, %3").arg(c.red).arg(c.green).arg(c.blue);
}

} // namespace lumivex
