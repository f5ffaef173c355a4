// The quartet card templates: one card for the window's preview and the A4 sheet of four.
#include "asset.h"
#include "templates/idcard.h"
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

namespace {

// The identity card: the header, a small caption above each field and the photo area.
bool writeIdCard(const QString& path)
{
    QImage img(lumivex::templates::kIdCardWidth, lumivex::templates::kIdCardHeight, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, img.width(), img.height());
    g.setColorAt(0, QColor(225, 235, 245));
    g.setColorAt(1, QColor(200, 220, 230));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(120, 140, 170), 1));
    for (int y = 12; y < img.height(); y += 24)
        p.drawLine(0, y, img.width(), y + 40);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 130));
    p.drawRect(0, 0, img.width(), 52);
    QFont head(QStringLiteral("Arial"));
    head.setPointSize(16);
    head.setBold(true);
    p.setFont(head);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 4, img.width(), 44), Qt::AlignCenter, QStringLiteral("NEDERLAND / IDENTITEITSKAART"));
    // Field captions, just above the full-size positions of the fields (twips / 15).
    struct Caption {
        int x, y;
        const char* text;
    } const captions[] = {
        {29, 74, "Nationaliteit / Nationality"}, {300, 74, "Documentnummer / Document no."},
        {29, 114, "Achternaam / Surname"},         {188, 154, "Voornamen / Given names"},
        {188, 196, "Geboortedatum / Date of birth"}, {188, 235, "Geboorteplaats / Place of birth"},
        {29, 276, "Lengte / Height"},              {188, 276, "Geslacht / Sex"},
        {300, 276, "Persoonsnummer"},              {29, 316, "Instantie / Authority"},
        {29, 356, "Datum afgifte / Date of issue"}, {300, 356, "Geldig tot / Date of expiry"},
    };
    QFont small(QStringLiteral("Arial"));
    small.setPointSize(6);
    p.setFont(small);
    p.setPen(QColor(40, 60, 100));
    for (const Caption& c : captions)
        p.drawText(c.x, c.y - 2, QString::fromLatin1(c.text));
    p.setPen(QPen(QColor(40, 60, 100), 1));
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(QRect(487, 96, 173, 222).adjusted(-1, -1, 0, 0));
    p.end();
    return img.save(path, "PNG");
}

assetgen::Register idCard(QStringLiteral("Plugins/legitimatie.img"), writeIdCard);

} // namespace
