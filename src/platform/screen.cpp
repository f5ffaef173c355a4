#include "platform/screen.h"

#include "platform/pixels.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QtMath>

#include <cstring>

namespace lumivex {
namespace {

class RealScreen final : public ScreenSource {
public:
    QImage grabPrimaryScreen() override
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return {};
        const QPixmap shot = screen->grabWindow(0);
        if (shot.isNull())
            return {};
        return toWorkingFormat(shot.toImage());
    }
    QPoint pointerPosition() override
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return {};
        // QCursor gives logical coordinates on the virtual desktop; the grab is in device
        // pixels from the primary screen's corner.
        const QPointF local = QCursor::pos(screen) - screen->geometry().topLeft();
        const qreal ratio = screen->devicePixelRatio();
        return QPoint(qRound(local.x() * ratio), qRound(local.y() * ratio));
    }
    QImage grabArea(const QRect& area) override
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen || area.isEmpty())
            return {};
        const qreal ratio = screen->devicePixelRatio();
        const QRect device(QPoint(0, 0), screen->geometry().size() * ratio);
        const QRect onScreen = area.intersected(device);
        if (onScreen.isEmpty())
            return screenAreaPicture(area, {}, {});
        // grabWindow takes logical coordinates; the picture comes in device pixels.
        const QPixmap shot = screen->grabWindow(0, qFloor(onScreen.x() / ratio), qFloor(onScreen.y() / ratio),
                                                qCeil(onScreen.width() / ratio), qCeil(onScreen.height() / ratio));
        if (shot.isNull())
            return {};
        return screenAreaPicture(area, toWorkingFormat(shot.toImage()), onScreen);
    }
};

RealScreen realScreen;
ScreenSource* current = nullptr;

} // namespace

QImage screenAreaPicture(const QRect& area, const QImage& part, const QRect& onScreen)
{
    QImage out(area.size(), QImage::Format_ARGB32);
    if (out.isNull())
        return out;
    out.fill(Qt::transparent);
    const QRect inside = onScreen.intersected(area).intersected(QRect(onScreen.topLeft(), part.size()));
    if (inside.isEmpty() || part.isNull())
        return out;
    const int bytes = inside.width() * 4;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(part.constScanLine(y - onScreen.y())) + (inside.x() - onScreen.x());
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y - area.y())) + (inside.x() - area.x());
        std::memcpy(dst, src, static_cast<std::size_t>(bytes));
        for (int i = 0; i < inside.width(); ++i)
            dst[i] |= 0xFF000000u;
    }
    return out;
}

QImage ScreenSource::grabArea(const QRect& area)
{
    if (area.isEmpty())
        return {};
    const QImage whole = grabPrimaryScreen();
    if (whole.isNull())
        return {};
    const QImage working = toWorkingFormat(whole);
    return screenAreaPicture(area, working, QRect(QPoint(0, 0), working.size()));
}

ScreenSource& screenSource() { return current ? *current : realScreen; }
void setScreenSource(ScreenSource* s) { current = s; }

} // namespace lumivex
