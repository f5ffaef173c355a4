#include "controls/controlplatform.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace lumivex::controls {

namespace {

class QtChildTimer : public ChildTimer {
public:
    QtChildTimer(QObject* owner, const QString& name, int intervalMs, std::function<void()> tick)
        : timer_(new QTimer(owner))
    {
        timer_->setObjectName(name);
        timer_->setInterval(intervalMs);
        QObject::connect(timer_, &QTimer::timeout, timer_, std::move(tick));
        timer_->start();
    }
    // Removed while its own tick may still be running: stopped now, deleted by the event loop.
    ~QtChildTimer() override
    {
        if (!timer_)
            return;
        timer_->stop();
        timer_->setParent(nullptr);
        timer_->deleteLater();
    }

private:
    QPointer<QTimer> timer_;
};

class QtControlPlatform : public ControlPlatform {
public:
    QPoint pointerPosition() const override { return QCursor::pos(); }
    QWidget* widgetAt(const QPoint& screenPos) const override { return QApplication::widgetAt(screenPos); }
    std::unique_ptr<ChildTimer> addTimer(QObject* owner, const QString& name, int intervalMs,
                                         std::function<void()> tick) override
    {
        return std::make_unique<QtChildTimer>(owner, name, intervalMs, std::move(tick));
    }
};

QtControlPlatform& windowSystem()
{
    static QtControlPlatform platform;
    return platform;
}

ControlPlatform* current = nullptr;

} // namespace

ControlPlatform& controlPlatform() { return current ? *current : windowSystem(); }

void setControlPlatform(ControlPlatform* platform) { current = platform; }

} // namespace lumivex::controls
