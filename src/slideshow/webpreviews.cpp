#include "slideshow/webpreviews.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace lumivex {
namespace {

// A small landscape photo: sky, sun and hills, in a hue of its own.
void drawPhoto(QPainter& p, const QRectF& r, int hue)
{
    p.save();
    p.setClipRect(r);
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor::fromHsv(hue % 360, 90, 240));
    sky.setColorAt(1, QColor::fromHsv(hue % 360, 40, 255));
    p.fillRect(r, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 80));
    const double s = std::min(r.width(), r.height());
    p.drawEllipse(QPointF(r.left() + r.width() * 0.75, r.top() + r.height() * 0.3), s * 0.12, s * 0.12);
    p.setBrush(QColor::fromHsv((hue + 120) % 360, 160, 150));
    QPainterPath hills;
    hills.moveTo(r.bottomLeft());
    hills.quadTo(QPointF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.45), QPointF(r.center().x(), r.bottom() - r.height() * 0.25));
    hills.quadTo(QPointF(r.left() + r.width() * 0.8, r.top() + r.height() * 0.5), r.bottomRight());
    hills.closeSubpath();
    p.drawPath(hills);
    p.restore();
}

void framed(QPainter& p, const QRectF& r, const QColor& frame, int hue, double border = 1)
{
    p.fillRect(r, frame);
    drawPhoto(p, r.adjusted(border, border, -border, -border), hue);
}

void arrow(QPainter& p, double x, double y, bool right)
{
    const double d = right ? 1 : -1;
    QPolygonF a;
    a << QPointF(x, y - 6) << QPointF(x + 6 * d, y) << QPointF(x, y + 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 230));
    p.drawPolygon(a);
}

} // namespace

QImage webTemplatePreview(int n)
{
    QImage img(kWebPreviewWidth, kWebPreviewHeight, QImage::Format_RGB32);
    const double W = kWebPreviewWidth;
    const double H = kWebPreviewHeight;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (n) {
    case 1:   // one picture at a time, framed on black
        img.fill(Qt::black);
        framed(p, QRectF(24, 14, 100, 74), QColor(200, 200, 200), 200, 2);
        p.fillRect(QRectF(60, 94, 28, 4), QColor(90, 90, 90));
        break;
    case 2: { // five by four framed photos with arrows at the sides
        img.fill(QColor(0, 129, 129));
        const double cw = 21, ch = 19;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c)
                framed(p, QRectF(17 + c * (cw + 3), 8 + r * (ch + 6), cw, ch), QColor(187, 187, 0), 30 * (r * 5 + c));
        arrow(p, 9, H / 2, false);
        arrow(p, W - 9, H / 2, true);
        break;
    }
    case 3: { // a picture fading into the next
        img.fill(QColor(20, 20, 20));
        framed(p, QRectF(14, 10, 120, 84), QColor(240, 240, 240), 20, 2);
        p.setOpacity(0.5);
        drawPhoto(p, QRectF(70, 12, 62, 80), 260);
        p.setOpacity(1);
        for (int i = 0; i < 5; ++i)
            p.fillRect(QRectF(54 + i * 9, 99, 5, 5), i == 2 ? QColor(240, 240, 240) : QColor(100, 100, 100));
        break;
    }
    case 4: { // a slider whose picture arrives in tiles
        img.fill(QColor(51, 51, 51));
        const QRectF stage(14, 14, 120, 80);
        drawPhoto(p, stage, 150);
        const double tw = stage.width() / 4, th = stage.height() / 4;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (c + r < 3) {
                    const QRectF tile(stage.left() + c * tw, stage.top() + r * th, tw, th);
                    p.fillRect(tile.adjusted(1, 1, -1, -1), QColor(34, 34, 34));
                }
        p.setPen(QColor(153, 255, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(stage);
        break;
    }
    case 5: { // a grid of thumbnails, six by four
        img.fill(QColor(40, 40, 40));
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c)
                framed(p, QRectF(8 + c * 22.5, 8 + r * 24.5, 19, 19), QColor(170, 170, 170), 15 * (r * 6 + c), 1.5);
        break;
    }
    case 6: { // a ring of thumbnails in space
        img.fill(QColor(5, 5, 25));
        p.setPen(QColor(200, 200, 255));
        for (int i = 0; i < 40; ++i)
            p.drawPoint(QPoint(i * 53 % kWebPreviewWidth, i * 41 % kWebPreviewHeight));
        for (int i = 0; i < 10; ++i) {
            const double a = i * 2 * M_PI / 10;
            const double depth = (std::sin(a) + 1.6) / 2.6;
            const double s = 14 * depth + 6;
            const QPointF c(W / 2 + std::cos(a) * 52, H / 2 + std::sin(a) * 22);
            p.setOpacity(0.5 + depth / 2);
            framed(p, QRectF(c.x() - s / 2, c.y() - s / 2, s, s), Qt::white, 36 * i);
        }
        p.setOpacity(1);
        break;
    }
    default: { // a large picture above a strip of thumbnails
        img.fill(Qt::black);
        drawPhoto(p, QRectF(8, 6, W - 16, 70), 90);
        for (int i = 0; i < 6; ++i)
            framed(p, QRectF(9 + i * 22, 84, 18, 18), i == 1 ? QColor(51, 51, 51) : Qt::white, 50 * i, 1.5);
        break;
    }
    }
    p.end();
    return img;
}

QImage webGlobeWithPencil(const QColor& background)
{
    QImage img(71, 68, QImage::Format_RGB32);
    img.fill(background);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(32, 34);
    const double r = 26;
    QRadialGradient sea(c - QPointF(8, 8), r * 1.4);
    sea.setColorAt(0, QColor(140, 200, 255));
    sea.setColorAt(1, QColor(20, 80, 170));
    p.setPen(QPen(QColor(10, 50, 120), 1.2));
    p.setBrush(sea);
    p.drawEllipse(c, r, r);
    // Meridians and parallels.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(220, 240, 255, 170), 0.8));
    for (double k : {0.35, 0.7})
        p.drawEllipse(c, r * k, r);
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    for (double y : {-0.5, 0.0, 0.5}) {
        const double half = r * std::sqrt(1 - y * y);
        p.drawLine(QPointF(c.x() - half, c.y() + y * r), QPointF(c.x() + half, c.y() + y * r));
    }
    // Two continents.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 160, 70));
    p.drawEllipse(QPointF(c.x() - 9, c.y() - 7), 8, 10);
    p.drawEllipse(QPointF(c.x() + 10, c.y() + 9), 9, 6);
    // The pencil across the lower right.
    p.translate(54, 44);
    p.rotate(-50);
    p.setBrush(QColor(250, 200, 40));
    p.setPen(QPen(QColor(120, 80, 0), 0.8));
    p.drawRect(QRectF(-4, -20, 8, 28));
    p.setBrush(QColor(240, 150, 150));
    p.drawRect(QRectF(-4, -24, 8, 4));
    p.setBrush(QColor(240, 210, 160));
    QPolygonF tip;
    tip << QPointF(-4, 8) << QPointF(4, 8) << QPointF(0, 16);
    p.drawPolygon(tip);
    p.setBrush(QColor(40, 40, 40));
    QPolygonF lead;
    lead << QPointF(-1.3, 13.4) << QPointF(1.3, 13.4) << QPointF(0, 16);
    p.drawPolygon(lead);
    p.end();
    return img;
}

} // namespace lumivex
