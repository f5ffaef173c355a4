#include "controls/dialogbase.h"

#include "controls/form.h"
#include "platform/busy.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace lumivex {

void setupWindow(QWidget* window, const QString& title, int widthTwips, int heightTwips, const QColor& background)
{
    if (!title.isNull())
        window->setWindowTitle(title);
    window->setFixedSize(widthTwips / 15, heightTwips / 15);
    if (background.isValid())
        setControlBackground(window, background);
}

void useArial8(QWidget* window)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    window->setFont(arial);
}

QRect placedFrame(const QRect& frame, const QRect& available, bool ownPlace)
{
    QRect r = frame;
    if (!ownPlace)
        r.moveCenter(available.center());
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}

namespace {

// True once a window manager has framed the window (while it frames it, the frame is not yet
// of its size: no margins below 0).
bool framedMargins(const QMargins& m)
{
    return !m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0;
}

bool framed(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && framedMargins(handle->frameMargins());
}

// The frame the window manager puts around the window: its own once framed, else that of
// another framed window of the program (none without a window manager).
QMargins frameMarginsOf(const QWidget* window)
{
    if (framed(window))
        return window->windowHandle()->frameMargins();
    for (const QWindow* other : QGuiApplication::topLevelWindows())
        if (other->isVisible() && framedMargins(other->frameMargins()))
            return other->frameMargins();
    return {};
}

// The screen the window opens on: the one of its own place, else its owner's, else its own.
QScreen* screenOf(QWidget* window)
{
    if (window->testAttribute(Qt::WA_Moved))
        if (QScreen* s = QGuiApplication::screenAt(window->pos()))
            return s;
    if (QWidget* owner = window->parentWidget())
        return owner->window()->screen();
    return window->screen();
}

void placeFrame(QWidget* window)
{
    const QScreen* screen = screenOf(window);
    if (!screen || window->isFullScreen())
        return;
    const QRect frame(window->pos(), window->size().grownBy(frameMarginsOf(window)));
    if (frame == screen->geometry())
        return;   // a window that covers its screen
    const QRect placed = placedFrame(frame, screen->availableGeometry(), window->testAttribute(Qt::WA_Moved));
    if (placed.topLeft() != frame.topLeft() || !window->testAttribute(Qt::WA_Moved))
        window->move(placed.topLeft());
}

// Places the window once more when it is first exposed, framed by then by a window manager
// (which frames a window before it maps it), then leaves.
class FramedPlacement : public QObject {
public:
    static constexpr const char* kName = "FramedPlacement";
    FramedPlacement(QWidget* window, QWindow* handle) : QObject(window), window_(window), handle_(handle)
    {
        setObjectName(QLatin1String(kName));
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == handle_ && (e->type() == QEvent::Expose || e->type() == QEvent::Hide)) {
            handle_->removeEventFilter(this);
            if (e->type() == QEvent::Expose && framed(window_))
                placeFrame(window_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    QWindow* handle_;
};

} // namespace

void placeOnScreen(QWidget* window)
{
    placeFrame(window);
    if (QWindow* handle = window->windowHandle(); handle && !framed(window) && !handle->isExposed()
        && !window->findChild<QObject*>(QLatin1String(FramedPlacement::kName), Qt::FindDirectChildrenOnly))
        new FramedPlacement(window, handle);
    window->raise();
    window->activateWindow();
}

DialogBase::DialogBase(QWidget* parent, const QString& objectName) : QDialog(parent)
{
    setObjectName(objectName);
    setModal(true);
}

DialogBase::~DialogBase() = default;

void DialogBase::setupWindow(const QString& title, int widthTwips, int heightTwips, const QColor& background)
{
    lumivex::setupWindow(this, title, widthTwips, heightTwips, background);
}

void DialogBase::sizeTwips(int widthTwips, int heightTwips) { setFixedSize(widthTwips / 15, heightTwips / 15); }

void DialogBase::reject()
{
    if (running_) {
        closeAsked_ = true;   // the run ends first
        closeRequested();
        return;
    }
    QDialog::reject();
}

void DialogBase::closeEvent(QCloseEvent* e)
{
    if (running_) {
        closeAsked_ = true;
        closeRequested();
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void DialogBase::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    placeOnScreen(this);
}

DialogBase::Run::Run(DialogBase& window) : window_(&window), guard_(std::make_unique<BusyGuard>())
{
    if (!*guard_ || window.running_) {
        guard_.reset();
        return;
    }
    held_ = true;
    window.running_ = true;
    window.closeAsked_ = false;
}

DialogBase::Run::~Run() { end(); }

void DialogBase::Run::end()
{
    if (!held_)
        return;
    held_ = false;
    guard_.reset();
    if (!window_)
        return;
    window_->running_ = false;
    if (window_->closeAsked_) {
        window_->closeAsked_ = false;
        window_->QDialog::reject();
    }
}

} // namespace lumivex
