#pragma once
// What the owner-drawn controls ask of the window system: the pointer position, the widget
// under a screen point, and child timers added and removed by name at run time.
// Replaceable as a whole so tests can move a fake pointer and tick timers by hand.
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace lumivex::controls {

// A running child timer; destroying it removes the timer.
class ChildTimer {
public:
    virtual ~ChildTimer() = default;
};

class ControlPlatform {
public:
    virtual ~ControlPlatform() = default;
    // The pointer position in screen coordinates.
    virtual QPoint pointerPosition() const = 0;
    // The widget under a screen point (the window outline counts), or nullptr.
    virtual QWidget* widgetAt(const QPoint& screenPos) const = 0;
    // Adds a timer child named `name` to `owner` that runs at once and calls `tick` every
    // `intervalMs` milliseconds until the returned object is destroyed.
    virtual std::unique_ptr<ChildTimer> addTimer(QObject* owner, const QString& name, int intervalMs,
                                                 std::function<void()> tick) = 0;
};

// The one in use: the window system's unless a test installed its own.
ControlPlatform& controlPlatform();
void setControlPlatform(ControlPlatform* platform);   // nullptr restores the window system's

} // namespace lumivex::controls
