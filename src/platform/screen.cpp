#include "platform/screen.h"

#include "platform/pixels.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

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
};

RealScreen realScreen;
ScreenSource* current = nullptr;

} // namespace

ScreenSource& screenSource() { return current ? *current : realScreen; }
void setScreenSource(ScreenSource* s) { current = s; }

} // namespace lumivex
