#include "tools/cropscale.h"

#include "picture/picturedraw.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace lumivex {

QString notEnoughMemoryMessage(QSize s)
{
    return QStringLiteral("Er is niet genoeg geheugen voor een afbeelding van %1 x %2 pixels.\r\n"
                          "De afbeelding blijft zoals ze was.")
        .arg(s.width())
        .arg(s.height());
}

CropScale::CropScale(const QImage& received, QSize fullView)
    : original_(toWorkingFormat(received)), result_(original_), fullView_(fullView), viewSize_(fullView)
{
    ScaledWidth = original_.width();
    ScaledHeight = original_.height();
}

QSize CropScale::scaledSize(QSize original, int v)
{
    // The division first, then the product, in double; the product rounded down.
    const double w = std::floor((original.width() / 20.0) * v);
    const double h = std::floor((original.height() / 20.0) * v);
    return QSize(std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h)));
}

QString CropScale::scale(int v)
{
    if (original_.isNull())
        return {};   // no picture: nothing to scale
    v = std::clamp(v, 1, 30);
    const QSize s = scaledSize(original_.size(), v);
    QImage scaled(s, QImage::Format_RGB32);
    if (scaled.isNull())
        return notEnoughMemoryMessage(s);
    if (v == 20)
        scaled = original_;   // 100 %: the received picture as it is
    else
        stretchDrawNearest(scaled, QRect(QPoint(0, 0), s), original_);
    ScaledWidth = s.width();
    ScaledHeight = s.height();
    result_ = scaled;
    return {};
}

QString CropScale::crop(QPoint source, QSize size)
{
    if (size.width() < 1 || size.height() < 1)
        return {};
    QImage out(size, QImage::Format_RGB32);
    if (out.isNull())
        return notEnoughMemoryMessage(size);
    out.fill(kViewGrey);
    const QRect from = QRect(source, size).intersected(result_.rect());
    if (!from.isEmpty()) {
        QPainter p(&out);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(from.topLeft() - source, result_, from);
    }
    result_ = out;
    viewSize_ = size;
    return {};
}

void CropScale::reset()
{
    result_ = original_;
    viewSize_ = fullView_;
}

QString CropScale::sizeText(QSize s)
{
    return QStringLiteral("Grootte van de afbeelding : %1 x %2 Pixels").arg(s.width()).arg(s.height());
}

std::optional<int> CropScale::fixedSide(const QString& text)
{
    const double v = val(text);
    if (!(v >= 1 && v <= kMaxFixedSide) || v != std::floor(v))
        return std::nullopt;
    return static_cast<int>(v);
}

QString CropScale::fixedSizeMessage()
{
    return QStringLiteral("Vaste afmeting: geef een breedte en hoogte van 1 tot 30000 pixels.");
}

} // namespace lumivex
