#include "picture/picturetext.h"

#include "picture/picturedraw.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace lumivex {
namespace {

constexpr int kDotsPerMetre96 = 3780;   // 96 dots per inch

QFont fontOf(const PictureText& t)
{
    QFont f(t.fontName);
    f.setPointSizeF(t.fontSize > 0 ? t.fontSize : 1.0);
    f.setBold(t.bold);
    f.setItalic(t.italic);
    f.setUnderline(t.underline);
    return f;
}

void setDpi96(QImage& img)
{
    if (img.dotsPerMeterX() != kDotsPerMetre96)
        img.setDotsPerMeterX(kDotsPerMetre96);
    if (img.dotsPerMeterY() != kDotsPerMetre96)
        img.setDotsPerMeterY(kDotsPerMetre96);
}

} // namespace

int twipsToPixels(double twips) { return roundHalfEven(twips / 15.0); }

void PictureText::setPositionTwips(double x, double y)
{
    setPosition(twipsToPixels(x), twipsToPixels(y));
}

QFont PictureText::font() const { return fontOf(*this); }

QFontMetricsF PictureText::metrics() const
{
    QImage probe(1, 1, QImage::Format_RGB32);
    setDpi96(probe);
    return QFontMetricsF(fontOf(*this), &probe);
}

double PictureText::lineHeight() const { return metrics().height(); }

void PictureText::print(const QString& text)
{
    if (recorder_)
        recorder_->push_back({text, currentX, currentY, fontName, fontSize, bold, italic, foreColor, underline});
    const QFont font = fontOf(*this);
    double height = 0;
    if (target_ && !target_->isNull()) {
        setDpi96(*target_);
        const QFontMetricsF metrics(font, target_);
        height = metrics.height();
        if (!text.isEmpty()) {
            QPainter p(target_);
            p.setFont(font);
            p.setPen(QColor(vbColorToRgb(foreColor)));
            p.drawText(QPointF(currentX, currentY + metrics.ascent()), text);
        }
    } else {
        height = lineHeight();
    }
    currentX = 0;
    currentY += height;
}

void PictureText::fillBoxTwips(int x1, int y1, int x2, int y2, int color)
{
    if (target_)
        fillBoxVb(*target_, twipsToPixels(x1), twipsToPixels(y1), twipsToPixels(x2), twipsToPixels(y2), color);
}

void PictureText::boxOutlineTwips(int x1, int y1, int x2, int y2, int color)
{
    if (target_)
        boxOutlineVb(*target_, twipsToPixels(x1), twipsToPixels(y1), twipsToPixels(x2), twipsToPixels(y2), color);
}

} // namespace lumivex
