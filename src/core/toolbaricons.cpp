#include "core/toolbaricons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lumivex {
namespace {

const QColor kInk(60, 60, 20);
const QColor kPaper(250, 250, 240);
const QColor kAccent(200, 160, 30);
const QColor kBlue(60, 110, 190);

void page(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(r);
}

void drawSlot(QPainter& p, int slot)
{
    p.setRenderHint(QPainter::Antialiasing);
    switch (slot) {
    case 0: {   // search: a magnifying glass over a picture
        page(p, QRectF(2.5, 2.5, 14, 12));
        p.setPen(QPen(kBlue, 2.5));
        p.setBrush(QColor(200, 225, 255, 160));
        p.drawEllipse(QPointF(13, 12), 5.5, 5.5);
        p.setPen(QPen(kInk, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17, 16.5), QPointF(21.5, 21));
        break;
    }
    case 1: {   // open: a folder
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kAccent.darker(115));
        p.drawRect(QRectF(2.5, 6.5, 19, 13));
        p.drawRect(QRectF(2.5, 4.5, 8, 3));
        p.setBrush(kAccent.lighter(130));
        QPainterPath front;
        front.moveTo(2.5, 19.5);
        front.lineTo(6, 10.5);
        front.lineTo(22.5, 10.5);
        front.lineTo(19.5, 19.5);
        front.closeSubpath();
        p.drawPath(front);
        break;
    }
    case 2: {   // save: a diskette
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kBlue);
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        p.setBrush(kPaper);
        p.drawRect(QRectF(6.5, 3.5, 11, 6));
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(QRectF(6.5, 13.5, 11, 7));
        break;
    }
    case 3: {   // print: a printer with a sheet
        page(p, QRectF(7.5, 2.5, 9, 7));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(150, 150, 150));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);
        page(p, QRectF(7.5, 14.5, 9, 7));
        p.setBrush(Qt::green);
        p.drawEllipse(QPointF(18.5, 12), 1, 1);
        break;
    }
    case 4: {   // slideshow: a screen with a play triangle
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(2.5, 3.5, 19, 14));
        p.drawLine(QPointF(12, 17.5), QPointF(12, 21));
        p.drawLine(QPointF(8, 21), QPointF(16, 21));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 220, 90));
        p.drawPolygon(QPolygonF({QPointF(9.5, 6.5), QPointF(16.5, 10.5), QPointF(9.5, 14.5)}));
        break;
    }
    case 5: {   // zip: a box with a zipper
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kAccent);
        p.drawRect(QRectF(3.5, 5.5, 17, 15));
        p.setBrush(kAccent.lighter(125));
        p.drawRect(QRectF(2.5, 3.5, 19, 4));
        p.setPen(QPen(kInk, 1));
        for (int y = 8; y < 20; y += 2)
            p.drawLine(QPointF(10.5, y), QPointF(13.5, y));
        break;
    }
    case 8: {   // balloons: a speech balloon
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(Qt::white);
        QPainterPath balloon;
        balloon.addEllipse(QRectF(2.5, 2.5, 19, 13));
        QPainterPath tail;
        tail.moveTo(7, 13);
        tail.lineTo(5, 21.5);
        tail.lineTo(12, 14.5);
        tail.closeSubpath();
        p.drawPath(balloon.united(tail));
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(7, 7.5), QPointF(17, 7.5));
        p.drawLine(QPointF(7, 10.5), QPointF(14, 10.5));
        break;
    }
    case 9: {   // histogram: bars
        p.setPen(QPen(kInk, 1.2));
        p.drawLine(QPointF(2.5, 21.5), QPointF(21.5, 21.5));
        const int heights[6] = {5, 11, 16, 12, 8, 4};
        const QColor colours[3] = {QColor(210, 60, 60), QColor(60, 170, 60), kBlue};
        for (int i = 0; i < 6; ++i) {
            p.setBrush(colours[i % 3]);
            p.drawRect(QRectF(3.5 + 3 * i, 21.5 - heights[i], 2.5, heights[i]));
        }
        break;
    }
    case 10: {  // resize: a big and a small picture with an arrow
        page(p, QRectF(2.5, 2.5, 15, 12));
        page(p, QRectF(12.5, 13.5, 9, 8));
        p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 11), QPointF(11, 7));
        p.drawLine(QPointF(11, 11), QPointF(7, 11));
        break;
    }
    case 11: {  // crop: two crop corners
        p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPolyline(QPolygonF({QPointF(6.5, 2), QPointF(6.5, 17.5), QPointF(22, 17.5)}));
        p.drawPolyline(QPolygonF({QPointF(2, 6.5), QPointF(17.5, 6.5), QPointF(17.5, 22)}));
        p.fillRect(QRectF(8, 8, 8, 8), QColor(200, 225, 255));
        break;
    }
    case 12: {  // rename: a label with a pen stroke
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(2.5, 7.5, 19, 9), 2, 2);
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(5, 12), QPointF(13, 12));
        p.setPen(QPen(kBlue, 1.5));
        p.drawLine(QPointF(16, 5), QPointF(16, 19));
        p.drawLine(QPointF(14, 5), QPointF(18, 5));
        p.drawLine(QPointF(14, 19), QPointF(18, 19));
        break;
    }
    case 13: {  // text on picture: a letter T over a picture
        page(p, QRectF(2.5, 2.5, 19, 19));
        p.fillRect(QRectF(3, 14, 18, 7), QColor(120, 180, 90));
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRect(QRectF(6, 5, 12, 3));
        p.drawRect(QRectF(10.5, 5, 3, 13));
        break;
    }
    case 14: {  // poster: one picture over four sheets
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(170, 200, 240));
        p.drawRect(QRectF(2.5, 2.5, 19, 19));
        p.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
        p.drawLine(QPointF(12, 3), QPointF(12, 21));
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        break;
    }
    case 17: {  // settings: a cog wheel
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 110, 110));
        p.translate(12, 12);
        for (int i = 0; i < 8; ++i) {
            p.drawRect(QRectF(-1.8, -10.5, 3.6, 5));
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 7.5, 7.5);
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(0, 0), 3, 3);
        break;
    }
    case 19: {  // help: a question mark in a circle
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    default:
        break;
    }
}

bool hasPicture(int slot)
{
    return slot >= 0 && slot < 20 && slot != 6 && slot != 7 && slot != 15 && slot != 16 && slot != 18;
}

} // namespace

const char* toolbarThemeName(int slot)
{
    static const char* const names[20] = {
        "edit-find",      "document-open",   "document-save", "document-print",  "media-playback-start",
        "package-x-generic", "",             "",              "mail-message-new", "view-statistics",
        "transform-scale", "transform-crop", "edit-rename",   "insert-text",     "document-print-preview",
        "",               "",                "preferences-system", "",            "help-browser"};
    return slot >= 0 && slot < 20 ? names[slot] : "";
}

QImage drawToolbarPicture(int slot)
{
    if (!hasPicture(slot))
        return {};
    QImage img(24, 24, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    drawSlot(p, slot);
    p.end();
    return img;
}

QIcon toolbarIcon(int slot)
{
    if (!hasPicture(slot))
        return {};
    const QIcon own(QPixmap::fromImage(drawToolbarPicture(slot)));
    return QIcon::fromTheme(QString::fromLatin1(toolbarThemeName(slot)), own);
}

} // namespace lumivex
