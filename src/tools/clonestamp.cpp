#include "tools/clonestamp.h"

#include "picture/picturedraw.h"
#include "filters/flips.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <cstring>

namespace lumivex {
namespace {

// The system window colour of the blank and of a cleared copy.
constexpr QRgb kWindowColour = 0xFFFFFFFFu;

QImage blankPicture(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(kWindowColour);
    return img;
}

} // namespace

CloneStamp::CloneStamp() : Pic1(blankPicture(QSize(55, 55))) {}

void CloneStamp::paint(QImage& picture, const QImage& p, double x, int y, QSize band)
{
    if (band.width() <= 0 || band.height() <= 0)
        return;
    stretchDrawNearest(picture, QRect(QPoint(roundHalfEven(x), y), band), p);
}

void CloneStamp::take(const QImage& picture, double left, int top, QSize band)
{
    if (band.width() <= 0 || band.height() <= 0)
        return;
    QImage copy = blankPicture(band);
    if (copy.isNull())
        return;
    const QRect source(QPoint(roundHalfEven(left), top), band);
    const QRect inside = source.intersected(picture.rect());
    if (!inside.isEmpty()) {
        const QImage src = toWorkingFormat(picture);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            std::memcpy(reinterpret_cast<QRgb*>(copy.scanLine(y - source.top())) + (inside.left() - source.left()),
                        reinterpret_cast<const QRgb*>(src.constScanLine(y)) + inside.left(),
                        static_cast<std::size_t>(inside.width()) * 4);
    }
    Pic1 = copy;
    StampLeft = left;
    StampTop = top;
}

void CloneStamp::click(int index, int s, QImage& picture, QSize band)
{
    // The moves of the eight directions, by index.
    static constexpr int kDx[9] = {-1, 0, 1, -1, 0, 1, -1, 0, 1};
    static constexpr int kDy[9] = {-1, -1, -1, 0, 0, 0, 1, 1, 1};
    switch (index) {
    case 4:
        if (band.width() > 0 && band.height() > 0)
            paint(picture, blankPicture(band), StampLeft, StampTop, band);
        return;
    case 9:
        FlipHorizontal(Pic1);
        paint(picture, Pic1, StampLeft, StampTop, band);
        return;
    case 10:
        FlipVertical(Pic1);
        paint(picture, Pic1, StampLeft, StampTop, band);
        return;
    default:
        break;
    }
    if (index < 0 || index > 8)
        return;
    StampLeft += kDx[index] * s;
    StampTop += kDy[index] * s;
    paint(picture, Pic1, StampLeft, StampTop, band);
}

void CloneStamp::resetPosition()
{
    StampLeft = OriginLeft;
    StampTop = OriginTop;
}

} // namespace lumivex
