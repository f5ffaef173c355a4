#include "tools/passwindow.h"

#include "core/progressdisplay.h"

#include <QCloseEvent>

namespace lumivex {

namespace {
constexpr qint64 kPreviewMs = 16;
}

PassWindow::PassWindow(MainServices& main, const QString& objectName) : ToolWindow(main, objectName) {}

ProgressSink& PassWindow::progressSink() const
{
    return sink_ ? *sink_ : static_cast<ProgressSink&>(mainWindow().progress());
}

void PassWindow::reject()
{
    if (closeDropped())
        return;
    ToolWindow::reject();   // during a pass: it stops at its next pump, and its end closes the window
}

void PassWindow::closeEvent(QCloseEvent* e)
{
    if (closeDropped()) {
        e->ignore();
        return;
    }
    ToolWindow::closeEvent(e);
}

bool PassWindow::previewDue()
{
    if (sincePreview_.isValid() && sincePreview_.elapsed() < kPreviewMs)
        return false;
    sincePreview_.start();
    return true;
}

PassWindow::Pass::Pass(PassWindow& window, bool stoppable) : main_(window.mainWindow()), run_(window)
{
    if (!run_)
        return;
    window.stoppable_ = stoppable;
    window.sincePreview_.invalidate();
}

PassWindow::Pass::~Pass()
{
    if (run_)
        main_.progress().flush();
}

} // namespace lumivex
