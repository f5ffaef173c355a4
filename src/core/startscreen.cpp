#include "core/startscreen.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>

namespace lumivex {

void advanceStripPan(int& offset, bool& forward, int stripWidthTwips)
{
    if (forward) {
        offset += 15;
        if (stripWidthTwips - kStripViewWidthTwips < offset)
            forward = false;
    } else {
        offset -= 15;
        if (offset < 1)
            forward = true;
    }
}

void paintStrip(QImage& target, const QImage& strip, int offsetTwips)
{
    if (strip.isNull() || target.isNull())
        return;
    const int sx = offsetTwips / 15;
    const int viewW = kStripViewWidthTwips / 15;
    const int viewH = kStripViewHeightTwips / 15;
    const int srcW = std::min(viewW, strip.width() - sx);
    if (srcW <= 0 || sx < 0)
        return;
    QPainter p(&target);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(0, 0, srcW, viewH), strip, QRect(sx, 0, srcW, strip.height()));
}

QString clockText(const QDateTime& now)
{
    QLocale loc;
    return loc.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" / ") +
           now.time().toString(QStringLiteral("H:mm:ss"));
}

} // namespace lumivex
