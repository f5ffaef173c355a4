#pragma once
// Pixel access on a 32-bit picture the way the picture-box drawing calls behave:
// a read outside the picture yields -1, a write outside is ignored, boxes include
// both corner pixels.  Hot loops work on scanLine() rows directly; these are for the
// edges and for literal reference code in tests.
#include <QImage>

namespace lumivex {

// Every working picture is Format_RGB32 (bytes B, G, R, X per pixel, rows of 4*W bytes).
QImage toWorkingFormat(const QImage& image);

inline int pointVb(const QImage& img, int x, int y)
{
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return -1;
    const QRgb p = reinterpret_cast<const QRgb*>(img.constScanLine(y))[x];
    return static_cast<int>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

inline void psetVb(QImage& img, int x, int y, int color)
{
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return;
    reinterpret_cast<QRgb*>(img.scanLine(y))[x] =
        qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Line (x1,y1)-(x2,y2), c, BF: a filled box that includes both corners, clipped to the picture.
void fillBoxVb(QImage& img, int x1, int y1, int x2, int y2, int color);

} // namespace lumivex
