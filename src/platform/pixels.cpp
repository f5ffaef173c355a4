#include "platform/pixels.h"

#include <QPainter>

#include <algorithm>

namespace lumivex {

QImage toWorkingFormat(const QImage& image)
{
    if (image.format() == QImage::Format_RGB32)
        return image;
    if (image.hasAlphaChannel()) {
        // Transparent parts show white, as a picture box would show them.
        QImage out(image.size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        p.drawImage(0, 0, image);
        return out;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

void fillBoxVb(QImage& img, int x1, int y1, int x2, int y2, int color)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, img.width() - 1);
    y2 = std::min(y2, img.height() - 1);
    if (x1 > x2 || y1 > y2)
        return;
    const QRgb c = qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    for (int y = y1; y <= y2; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(row + x1, row + x2 + 1, c);
    }
}

} // namespace lumivex
