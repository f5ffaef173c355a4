// The welcome picture and the start-screen strip.
#include "asset.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

bool makeWelcome(const QString& path)
{
    QImage img(710, 380, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, QColor(250, 246, 222));
    g.setColorAt(1, QColor(200, 196, 150));
    p.fillRect(img.rect(), g);
    // A stylised lens: three rings.
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(130, 130, 0, 200 - 50 * i), 10 - 3 * i));
        p.drawEllipse(QPointF(150, 190), 95 - 22 * i, 95 - 22 * i);
    }
    p.setPen(QColor(90, 90, 0));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(78);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(270, 100, 430, 110), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lumivex"));
    f.setPixelSize(24);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(274, 210, 430, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Uw fotogereedschapskist"));
    f.setPixelSize(16);
    p.setFont(f);
    p.drawText(QRect(274, 250, 430, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Kies Bestand > Open Afbeelding om te beginnen"));
    p.end();
    return img.save(path, "PNG");
}

bool makeStrip(const QString& path)
{
    // Wider than its 175-pixel view, so that the strip pans.
    QImage img(1400, 529, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, img.height());
    sky.setColorAt(0, QColor(120, 160, 210));
    sky.setColorAt(0.6, QColor(235, 225, 190));
    sky.setColorAt(1, QColor(150, 140, 60));
    p.fillRect(img.rect(), sky);
    // Rolling hills and a row of photo frames along the strip.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hill;
        hill.moveTo(0, img.height());
        for (int x = 0; x <= img.width(); x += 10)
            hill.lineTo(x, 330 + 55 * layer + 30 * std::sin(x / (90.0 + 40 * layer) + layer));
        hill.lineTo(img.width(), img.height());
        p.fillPath(hill, QColor(90 + 30 * layer, 110 + 25 * layer, 30 + 10 * layer));
    }
    for (int i = 0; i < 9; ++i) {
        QRect r(40 + i * 150, 70 + (i % 2) * 60, 110, 85);
        p.fillRect(r.adjusted(-6, -6, 6, 6), QColor(250, 250, 245));
        p.fillRect(r, QColor::fromHsv((i * 40) % 360, 120, 200));
    }
    p.end();
    return img.save(path, "PNG");
}

assetgen::Register welcome(QStringLiteral("Plugins/welkom.img"), makeWelcome);
assetgen::Register strip(QStringLiteral("Plugins/startplaatje.img"), makeStrip);

} // namespace
