#include "tools/passwindow.h"

#include "core/progressdisplay.h"

namespace lumivex {

namespace {
constexpr qint64 kPreviewMs = 16;
}

PassWindow::PassWindow(Main& main, const QString& objectName) : ToolWindow(main, objectName) {}

ProgressSink& PassWindow::progressSink() const
{
    return sink_ ? *sink_ : static_cast<ProgressSink&>(mainWindow().progress());
}

void PassWindow::reject()
{
    if (running_) {
        if (stoppable_)
            stop_ = true;   // the pass stops at its next pump; its end closes the window
        return;
    }
    QDialog::reject();
}

bool PassWindow::previewDue()
{
    if (sincePreview_.isValid() && sincePreview_.elapsed() < kPreviewMs)
        return false;
    sincePreview_.start();
    return true;
}

PassWindow::Pass::Pass(PassWindow& window, bool stoppable)
    : window_(window), acquired_(!window.running_ && busy_.acquired())
{
    if (!acquired_)
        return;
    window_.running_ = true;
    window_.stoppable_ = stoppable;
    window_.stop_ = false;
    window_.sincePreview_.invalidate();
}

PassWindow::Pass::~Pass()
{
    if (!acquired_)
        return;
    window_.running_ = false;
    if (window_.stop_) {
        window_.stop_ = false;
        window_.QDialog::reject();
    }
}

} // namespace lumivex
