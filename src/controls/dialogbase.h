#pragma once
// The frame every modal window of the program shares: its name, title, fixed size in twips,
// background and font, the modal open, and closing while a run of the window is busy.
#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>

class QCloseEvent;
class QShowEvent;

namespace lumivex {

class BusyGuard;

// The window's look in one call: title, fixed size in twips (a pixel is 15 twips) and, when
// valid, the background colour that the window and its text boxes take.  Also for the
// programs' main windows, which are no dialogs.
void setupWindow(QWidget* window, const QString& title, int widthTwips, int heightTwips,
                 const QColor& background = QColor());
// The window's font: Arial of 8 points, as the tool windows and dialogs use.
void useArial8(QWidget* window);

// Where a window's frame goes on the screen's available area: at its own place when it has
// one (ownPlace), else centred, and moved inside wherever it would be cut; a frame larger than
// the area keeps its top left corner (and so its title bar) on it.
QRect placedFrame(const QRect& frame, const QRect& available, bool ownPlace);
// Places a top-level window as it is shown (call it from its showEvent) wholly on its screen's
// available area (placedFrame; a window that covers its whole screen keeps its place), then
// raises and activates it.  Before the window manager has framed the window its frame is
// taken as wide as the program's other framed windows; once the real frame is known the
// window is placed once more.
void placeOnScreen(QWidget* window);

class DialogBase : public QDialog {
    Q_OBJECT
public:
    // objectName: the window's name (Zipform, SizeForm, ...).  The window is modal.
    DialogBase(QWidget* parent, const QString& objectName);
    ~DialogBase() override;

    // Opens the window modally and returns when it has closed (QDialog::exec).
    int openModal() { return exec(); }

    // True while a run of the window holds it (see Run).
    bool running() const { return running_; }
    // True when Escape, the close box or reject() came while a run held the window.
    bool closeAsked() const { return closeAsked_; }

    // A run of the window (a zip, an export, a build) that pumps messages: it takes the
    // program-wide busy guard, and while it is held Escape, reject() and the close box only
    // note the wish to close (closeRequested()).  When the run ends and a close was asked,
    // the window closes (rejected).  A run that finds the guard taken holds nothing: test it.
    class Run {
    public:
        explicit Run(DialogBase& window);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        explicit operator bool() const { return held_; }
        // Ends the run now (the same as the destructor, once).
        void end();

    private:
        QPointer<DialogBase> window_;   // a window closed under a run is not touched again
        std::unique_ptr<BusyGuard> guard_;
        bool held_ = false;
    };

protected:
    // setupWindow on this window.
    void setupWindow(const QString& title, int widthTwips, int heightTwips, const QColor& background = QColor());
    void sizeTwips(int widthTwips, int heightTwips);

    // Called when a close is asked while a run holds the window (a window that stops its run
    // after the current step sets its stop flag here).
    virtual void closeRequested() {}

    void closeEvent(QCloseEvent* e) override;
    // Every modal window opens wholly on the screen, raised and active (placeOnScreen).
    void showEvent(QShowEvent* e) override;

public:
    void reject() override;

private:
    bool running_ = false;
    bool closeAsked_ = false;
};

} // namespace lumivex
