#include "templates/quartet.h"

#include "picture/picturedraw.h"
#include "platform/vb.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace lumivex::templates {

void PlaceCardPhoto(QImage& sheet, QImage& preview, int k, const QImage& photo)
{
    if (k < 1 || k > 4 || photo.isNull())
        return;
    const QImage source = photo.format() == QImage::Format_RGB32 ? photo : photo.convertToFormat(QImage::Format_RGB32);
    stretchDrawNearest(preview, QRect(0, 0, kPreviewPhotoWidth - 1, kPreviewPhotoHeight), source);
    const CardPlace& c = kCardPlaces[k - 1];
    stretchDrawNearest(sheet, QRect(c.photo, QSize(kCardPhotoWidth, kCardPhotoHeight)), source);
}

void DrawCardCaptions(PictureText& sheet, const std::array<QString, 4>& descriptions)
{
    sheet.fontSize = 24;
    for (int j = 1; j <= 4; ++j) {
        const QString text = descriptions[j - 1].trimmed();
        for (int k = 1; k <= 4; ++k) {
            const CardPlace& c = kCardPlaces[k - 1];
            sheet.setPosition(c.description.x(), c.description.y() + kCardLineStep * (j - 1));
            sheet.foreColor = k == j ? kOwnDescriptionColour : kOtherDescriptionColour;
            sheet.print(text);
        }
    }
}

int halfOfAdvance(int advance)
{
    return roundHalfEven(advance / 2.0);
}

int subjectAdvance(const QString& subject)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(28);
    f.setBold(true);
    // Measured at 96 pixels per inch, as text drawn into the pictures is sized.
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(3780);
    probe.setDotsPerMeterY(3780);
    return QFontMetrics(f, &probe).horizontalAdvance(subject.trimmed());
}

void DrawCardSheet(PictureText& sheet, const QString& subject)
{
    sheet.fontSize = 28;
    sheet.bold = true;
    sheet.foreColor = 0;
    const int h = halfOfAdvance(subjectAdvance(subject));
    const QString text = subject.trimmed();
    for (const CardPlace& c : kCardPlaces) {
        sheet.setPosition(c.subject.x() - h, c.subject.y());
        sheet.print(text);
    }
}

namespace {

QImage gradientWithWords(int w, int h, QColor from, QColor to, const QStringList& lines, bool bold)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(img.rect(), g);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(Qt::black);
    const QFontMetrics m(f, &img);
    const int top = (h - m.height() * int(lines.size())) / 2;
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRect(0, top + i * m.height(), w, m.height()), Qt::AlignHCenter, lines[i]);
    return img;
}

} // namespace

QImage cardPhotoPlaceholder()
{
    return gradientWithWords(kPreviewPhotoWidth, kPreviewPhotoHeight, QColor(150, 240, 220), QColor(0, 90, 90),
                             {QStringLiteral("Klik hier voor"), QStringLiteral("een foto")}, false);
}

QImage chooserPlaceholder()
{
    return gradientWithWords(175, 118, QColor(190, 220, 255), QColor(10, 40, 150),
                             {QStringLiteral("Voorbeeld"), QStringLiteral("foto")}, true);
}

QImage quartetIllustration()
{
    QImage img(216, 147, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(220, 60, 60), QColor(240, 190, 40), QColor(60, 160, 80), QColor(50, 110, 210)};
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(108, 140);
        p.rotate(-30 + 20 * i);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(colours[i]);
        p.drawRoundedRect(QRectF(-28, -120, 56, 84), 6, 6);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(-20, -110, 40, 30));
        p.restore();
    }
    // The hand.
    p.setPen(QPen(QColor(150, 100, 70), 1));
    p.setBrush(QColor(235, 190, 150));
    p.drawEllipse(QRectF(84, 100, 48, 44));
    p.drawRoundedRect(QRectF(70, 110, 30, 14), 7, 7);
    return img;
}

} // namespace lumivex::templates
