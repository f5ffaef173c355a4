#pragma once
// A tool window with a long pixel pass that lets events run.  While a pass runs the window
// refuses what would start another pass or an Export; Cancel, Escape and the close command
// ask the pass to stop at its next pump and close the window once it has stopped, without
// writing anything back.  A pass that must finish (an Export that draws on the working
// picture) is not stoppable: a close asked for meanwhile is dropped, as the Export closes the
// window itself.
#include "platform/progress.h"
#include "tools/toolwindow.h"

#include <QElapsedTimer>

namespace lumivex {

class PassWindow : public ToolWindow {
    Q_OBJECT
public:
    PassWindow(MainServices& main, const QString& objectName);

    // Where the passes report progress: the main window's progress display unless a test
    // gives its own.
    ProgressSink& progressSink() const;
    void setProgressSink(ProgressSink* sink) { sink_ = sink; }

    // Cancel, Escape and the close command.
    void reject() override;

protected:
    // Held for the length of one pass: a run of the window (DialogBase::Run).  Not acquired
    // (and nothing may run) while another pass of this window or another editing command runs.
    // When the pass ends the main window's bar shows the last value it reported.
    class Pass {
    public:
        explicit Pass(PassWindow& window, bool stoppable = true);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        explicit operator bool() const { return static_cast<bool>(run_); }

    private:
        MainServices& main_;   // the window may be gone when the pass ends
        Run run_;
    };

    // True once a close was asked for during the running pass: the pass stops at its next pump.
    bool stopRequested() const { return closeAsked(); }
    // True about 60 times a second: when a pass should repaint its preview.
    bool previewDue();

    void closeEvent(QCloseEvent* e) override;

private:
    // A close asked for now is dropped: a pass that must finish runs.
    bool closeDropped() const { return running() && !stoppable_; }

    ProgressSink* sink_ = nullptr;
    bool stoppable_ = true;
    QElapsedTimer sincePreview_;
};

} // namespace lumivex
