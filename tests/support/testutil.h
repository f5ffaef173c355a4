#pragma once
// Shared test helpers: answered dialogs, recorded shell calls, temporary program folders.
#include "platform/dialogs.h"
#include "platform/progress.h"
#include "platform/shell.h"

#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <sys/types.h>
#include <vector>

namespace lumivex::test {

// Records every message and answers from a queue (Ok / the default when the queue is empty).
class FakeDialogs : public Dialogs {
public:
    FakeDialogs() { setDialogs(this); }
    ~FakeDialogs() override { setDialogs(nullptr); }

    MsgAnswer message(const QString& text, MsgButtons buttons, MsgIcon, const QString& title,
                      QWidget*) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText,
                                 QWidget*) override;
    QString chooseFolder(const QString& title, const QString& start, QWidget*) override;

    QStringList messages;                       // texts shown, in order
    QStringList titles;                         // their titles ("" = program title)
    std::vector<MsgButtons> messageButtons;     // their buttons
    std::deque<MsgAnswer> answers;              // answers to give to message boxes
    std::deque<std::optional<QString>> inputs;  // answers to give to input boxes
    std::deque<QString> folders;                // answers to give to folder choosers
    QStringList prompts;
};

class FakeShell : public Shell {
public:
    FakeShell() { setShell(this); }
    ~FakeShell() override { setShell(nullptr); }
    bool open(const QString& f) override { opened << f; return openResult; }
    bool start(const QString& p, const QStringList& a) override
    {
        started << p;
        startArgs.push_back(a);
        return startResult;
    }
    QStringList opened;
    QStringList started;
    std::vector<QStringList> startArgs;
    bool openResult = true;
    bool startResult = true;
};

// The desktop's opener as the real shell finds it: an xdg-open first on the PATH that notes
// every file or address it is given and ends with the exit code asked for (a negative code: no
// xdg-open on the PATH at all).  The real shell opens while it lives, also under a FakeShell.
class FakeOpener {
public:
    explicit FakeOpener(int exitCode);
    ~FakeOpener();
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // What the opener was given, one open each.
    QStringList opened() const;
    // Runs the event loop until the opener was run count times and has ended, or timeoutMs
    // passed; false then.
    bool waitForOpens(int count, int timeoutMs = 10000) const;

private:
    QTemporaryDir dir_;
    QByteArray path_;
    Shell* shell_;
};

// Runs the event loop until the dialogs have shown count messages, or timeoutMs passed.
bool waitForMessages(const FakeDialogs& dialogs, int count, int timeoutMs = 10000);

// Records every progress call.
class RecordingProgress : public ProgressSink {
public:
    void show(double value, int max) override { calls.push_back({value, max}); }
    struct Call { double value; int max; };
    std::vector<Call> calls;
};

// A temporary program folder with the standard subfolders; the program folder points at it
// while the object lives.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& rel) const { return dir_.path() + u'/' + rel; }

private:
    QTemporaryDir dir_;
};

// A small picture filled from a fixed seed, for comparing two versions of one operation.
QImage seededImage(int width, int height, unsigned seed);

// The outside checkers: run a program with arguments, return its exit code (-1 when missing).
int runTool(const QString& program, const QStringList& args, QByteArray* out = nullptr,
            QByteArray* err = nullptr);

// A real full disk: this test program again, in a mount namespace of its own with a tmpfs of
// the given size ("64k", "8m") on a temporary folder whose path the environment variable names,
// running the tests of the filter.  Skipped (with the reason) where the tests are not root or
// the machine has no unshare or no tmpfs in a namespace.
struct SmallDiskRun {
    bool skipped = false;
    QString why;
    int exitCode = -1;
    QByteArray output;   // standard output and error together
};
SmallDiskRun runOnSmallDisk(const char* size, const char* variable, const QString& filter);

// A helper program that stops in the middle of its work: started with pipes on its standard
// input and output, it writes "w" once it is there and then waits for one byte on its standard
// input before it goes on (or for its end by SIGKILL).  Optionally in a process id namespace of
// its own (`unshare --pid --fork`), where it is process 1.  Killed, and waited for, when the
// object goes.
class PausedProgram {
public:
    PausedProgram() = default;
    ~PausedProgram() { kill(); }
    PausedProgram(const PausedProgram&) = delete;
    PausedProgram& operator=(const PausedProgram&) = delete;

    // Whether a pid namespace can be made here (root and unshare); why not in *why.
    static bool pidNamespacesWork(QString* why);
    // Starts the program with its arguments and waits (at most a minute) until it says it has
    // stopped; false when it ends or says nothing.
    bool start(const QStringList& argv, bool ownPidNamespace = false);
    bool running() const { return pid_ > 0; }
    // The process started (unshare, for one in a namespace of its own).
    pid_t pid() const { return pid_; }
    // Ends it with SIGKILL and waits for it.
    void kill();
    // Lets it go on and waits (at most two minutes) for its end: its exit status, -1 when it
    // did not exit by itself.
    int finish();

private:
    pid_t pid_ = -1;
    int input_ = -1;
};

// Why a test that needs a real X display under a window manager cannot run here; empty on the
// display of xvfb-run under openbox (tests/support/withopenbox.sh, lumivex_wm_test in CMake).
QString whyNoWindowManager();

// A click of the left button at a point of the screen, given to the X server as a user's click
// (xdotool, scripts/packages.txt): it lands on whatever window lies on top there, and Qt drops it
// where a modal window blocks that one.  Returns why it could not be given; empty when it was.
QString clickOnScreen(QPoint global);

} // namespace lumivex::test
