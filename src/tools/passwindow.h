#pragma once
// A tool window with a long pixel pass that lets events run.  While a pass runs the window
// refuses what would start another pass or an Export; Cancel, Escape and the close command
// ask the pass to stop at its next pump and close the window once it has stopped, without
// writing anything back.  A pass that must finish (an Export that draws on the working
// picture) is not stoppable: a close asked for meanwhile is dropped, as the Export closes the
// window itself.
#include "platform/busy.h"
#include "platform/progress.h"
#include "tools/toolwindow.h"

#include <QElapsedTimer>

namespace lumivex {

class PassWindow : public ToolWindow {
    Q_OBJECT
public:
    PassWindow(Main& main, const QString& objectName);

    bool passRunning() const { return running_; }
    // Where the passes report progress: the main window's progress display unless a test
    // gives its own.
    ProgressSink& progressSink() const;
    void setProgressSink(ProgressSink* sink) { sink_ = sink; }

    // Cancel, Escape and the close command.
    void reject() override;

protected:
    // Held for the length of one pass.  Not acquired (and nothing may run) while another pass
    // of this window or another editing command runs.
    class Pass {
    public:
        explicit Pass(PassWindow& window, bool stoppable = true);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        explicit operator bool() const { return acquired_; }

    private:
        PassWindow& window_;
        BusyGuard busy_;
        bool acquired_;
    };

    // True once a close was asked for during the running pass: the pass stops at its next pump.
    bool stopRequested() const { return stop_; }
    // True about 60 times a second: when a pass should repaint its preview.
    bool previewDue();

private:
    ProgressSink* sink_ = nullptr;
    bool running_ = false;
    bool stoppable_ = true;
    bool stop_ = false;
    QElapsedTimer sincePreview_;
};

} // namespace lumivex
