// The page-curl overlay Plugins/Turnpage.img: a turned-over corner as it looks at the
// top-left corner of a page, 235 x 330 pixels.  Pure red (255, 0, 0) is the transparent
// background; any pixel with red 255 counts as transparent, so the drawing keeps its red
// channel at 254 or below.
#include "asset.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kWidth = 235;
constexpr int kHeight = 330;

QImage drawCurl()
{
    QImage canvas(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);

    // The fold runs from the left edge to the top edge.
    const QPointF a(0, 318);
    const QPointF b(226, 0);
    const double len = std::hypot(a.y(), b.x());
    const QPointF n(a.y() / len, b.x() / len);  // away from the corner
    const QPointF mid = (a + b) / 2.0;
    const QPointF u = (b - a) / len;            // along the fold
    const QPointF tip = mid + n * 84.0 + u * 8.0;

    // The corner behind the turned page: the page below shows through.
    QPainterPath gone;
    gone.moveTo(0, 0);
    gone.lineTo(b);
    gone.lineTo(a);
    gone.closeSubpath();
    QLinearGradient under(QPointF(0, 0), mid);
    under.setColorAt(0, QColor(232, 230, 224));
    under.setColorAt(1, QColor(208, 206, 198));
    p.fillPath(gone, under);

    // The flap: from the fold out to a rounded tip, curling a little on the way.
    QPainterPath flap;
    flap.moveTo(a);
    flap.cubicTo(a + n * 44.0 + u * 50.0, tip - u * 62.0, tip);
    flap.cubicTo(tip + u * 52.0, b + n * 36.0 - u * 44.0, b);
    flap.closeSubpath();

    // Its shadow on the picture, then the flap with a cylinder's shading.
    p.save();
    p.translate(3, 4);
    p.fillPath(flap, QColor(70, 70, 70));
    p.restore();
    QLinearGradient shade(mid, tip);
    shade.setColorAt(0.00, QColor(150, 150, 146));
    shade.setColorAt(0.18, QColor(214, 214, 208));
    shade.setColorAt(0.55, QColor(250, 250, 246));
    shade.setColorAt(0.85, QColor(226, 226, 220));
    shade.setColorAt(1.00, QColor(190, 190, 184));
    p.fillPath(flap, shade);
    p.setPen(QPen(QColor(118, 118, 112), 1.5));
    p.drawPath(flap);
    // The fold itself.
    p.setPen(QPen(QColor(96, 96, 92), 2.0));
    p.drawLine(a, b);
    p.end();

    // Hard edges against the transparent background, so that no pixel is half red.
    QImage out(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const QRgb c = src[x];
            const int alpha = qAlpha(c);
            if (alpha < 128) {
                dst[x] = qRgb(255, 0, 0);
                continue;
            }
            auto unmul = [alpha](int v) { return std::min(255, (v * 255 + alpha / 2) / alpha); };
            dst[x] = qRgb(std::min(254, unmul(qRed(c))), unmul(qGreen(c)), unmul(qBlue(c)));
        }
    }
    return out;
}

bool makeTurnpage(const QString& path)
{
    return drawCurl().save(path, "PNG");
}

assetgen::Register turnpage(QStringLiteral("Plugins/Turnpage.img"), makeTurnpage);

} // namespace
