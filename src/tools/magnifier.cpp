#include "tools/magnifier.h"

#include "picture/picturedraw.h"
#include "platform/screen.h"
#include "platform/vb.h"

#include <algorithm>

namespace lumivex {

QRect magnifierSource(QPoint pointer, int z, QSize box)
{
    z = std::clamp(z, 1, 19);
    const int sw = roundHalfEven((1.0 / z) * box.width());
    const int sh = roundHalfEven((1.0 / z) * box.height());
    return QRect(pointer.x() - sw / 2, pointer.y() - sh / 2, sw, sh);
}

QString magnifierText(QRgb pixel)
{
    const int r = qRed(pixel);
    const int g = qGreen(pixel);
    const int b = qBlue(pixel);
    return QStringLiteral("RGB : %1, %2, %3 / #").arg(r).arg(g).arg(b) + colorToHex(r, g, b);
}

MagnifierFrame magnifierTick(ScreenSource& screen, int z, QSize box, const QColor& background)
{
    MagnifierFrame f;
    f.source = magnifierSource(screen.pointerPosition(), z, box);
    f.picture = QImage(box, QImage::Format_RGB32);
    if (f.picture.isNull())
        return f;
    f.picture.fill(background);
    QImage grab = screen.grabArea(f.source);
    if (grab.isNull()) {
        f.text = QStringLiteral("Scherm niet leesbaar");
        return f;
    }
    f.screenRead = true;
    // The part off the screen takes the background; the copy is then one stretch.
    grab = grab.convertToFormat(QImage::Format_ARGB32);
    const QRgb back = background.rgb() | 0xFF000000u;
    for (int y = 0; y < grab.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(grab.scanLine(y));
        for (int x = 0; x < grab.width(); ++x)
            row[x] = qAlpha(row[x]) == 0 ? back : (row[x] | 0xFF000000u);
    }
    grab.reinterpretAsFormat(QImage::Format_RGB32);
    stretchDrawNearest(f.picture, QRect(QPoint(0, 0), box), grab);
    const int c = std::min(kMagnifierCentre, std::min(box.width(), box.height()) - 1);
    f.text = magnifierText(f.picture.pixel(c, c));
    return f;
}

} // namespace lumivex
