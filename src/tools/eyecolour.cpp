#include "tools/eyecolour.h"

#include "platform/vb.h"
#include "tools/pendraw.h"

#include <QPainter>
#include <algorithm>

namespace lumivex {

void paintEyeDisc(QImage& img, double cx, double cy, int d, int colour)
{
    drawCircle(img, cx, cy, d / 2.0, 1, colour, colour);
}

void paintEyeRings(QImage& img, double cx, double cy, int d, int fill, RingShade& shade)
{
    for (int i = roundHalfEven(d / 2.0); i >= 1; --i) {
        shade.red = std::max(shade.red - 2 * i, 0);
        shade.green = std::max(shade.green - 2 * i, 0);
        shade.blue = std::max(shade.blue - 2 * i, 0);
        drawCircle(img, cx, cy, i, 1, vbRgb(shade.red, shade.green, shade.blue), fill);
    }
}

QImage redEyesPicture()
{
    QImage img(74, 62, QImage::Format_RGB32);
    img.fill(QColor(228, 196, 170));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Brows, then the two eyes: white, an iris, a red pupil and its glint.
    p.setPen(QPen(QColor(90, 60, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(6, 6, 26, 14), 30 * 16, 120 * 16);
    p.drawArc(QRectF(42, 6, 26, 14), 30 * 16, 120 * 16);
    for (const double cx : {19.0, 55.0}) {
        p.setPen(QPen(QColor(60, 40, 30), 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(cx, 34), 15, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 110, 60));
        p.drawEllipse(QPointF(cx, 34), 8, 8);
        p.setBrush(QColor(220, 20, 20));
        p.drawEllipse(QPointF(cx, 34), 5, 5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(cx - 2, 32), 1.5, 1.5);
    }
    p.end();
    return img;
}

} // namespace lumivex
