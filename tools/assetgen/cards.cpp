// The quartet card templates: one card for the window's preview and the A4 sheet of four.
#include "asset.h"
#include "templates/quartet.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

using namespace lumivex::templates;

// One card: a rounded white card with a coloured subject band, a framed photo window with
// artwork of its own, and ruled description lines.
void drawCard(QPainter& p, const QRect& card, const QRect& photo, int bandTop, int bandHeight, const QPoint& firstLine,
              int lineStep, int lineWidth, QColor accent)
{
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, card.width() / 14, card.width() / 14);
    p.setPen(Qt::NoPen);
    p.setBrush(accent.lighter(170));
    p.drawRect(QRect(card.left() + 6, bandTop, card.width() - 12, bandHeight));
    QLinearGradient g(photo.topLeft(), photo.bottomRight());
    g.setColorAt(0, accent.lighter(150));
    g.setColorAt(1, accent.darker(140));
    p.setBrush(g);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawRect(photo.adjusted(-2, -2, 1, 1));
    p.setPen(QPen(QColor(200, 200, 200), 1));
    for (int j = 0; j < 4; ++j) {
        const int y = firstLine.y() + lineStep * j + lineStep - lineStep / 5;
        p.drawLine(firstLine.x(), y, firstLine.x() + lineWidth, y);
    }
}

bool writePreviewCard(const QString& path)
{
    QImage img(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawCard(p, QRect(2, 2, kPreviewWidth - 5, kPreviewHeight - 5),
             QRect(kPreviewPhoto, QSize(kPreviewPhotoWidth, kPreviewPhotoHeight)), 10, 36, kPreviewDescription,
             kPreviewLineStep, 170, QColor(60, 130, 170));
    p.end();
    return img.save(path, "PNG");
}

bool writeSheet(const QString& path)
{
    QImage img(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(5906);   // 150 pixels per inch
    img.setDotsPerMeterY(5906);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accents[] = {QColor(170, 60, 60), QColor(60, 130, 170), QColor(70, 150, 80), QColor(180, 140, 40)};
    for (int k = 0; k < 4; ++k) {
        const CardPlace& c = kCardPlaces[k];
        const int left = c.photo.x() - 56;
        const int top = c.subject.y() - 30;
        drawCard(p, QRect(left, top, 508, 800), QRect(c.photo, QSize(kCardPhotoWidth, kCardPhotoHeight)),
                 c.subject.y() - 4, 56, c.description, kCardLineStep, 380, accents[k]);
    }
    p.end();
    return img.save(path, "PNG");
}

assetgen::Register card1(QStringLiteral("Plugins/template-1.img"), writePreviewCard);
assetgen::Register card2(QStringLiteral("Plugins/template-2.img"), writeSheet);

} // namespace
