#pragma once
// What reaches outside the program: opening files with the desktop, starting programs.
#include <QString>
#include <QStringList>

class QWidget;

namespace lumivex {

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file or web address with the desktop's default program; does not wait.  False
    // when the opener does not start.
    virtual bool open(const QString& fileOrUrl) = 0;
    // Opens as open() does for a window: when the opener starts but ends with an error (the
    // desktop has no program behind it), the user is told over owner once it has ended.
    virtual bool openFor(QWidget* owner, const QString& fileOrUrl) { return open(fileOrUrl); }
    // Starts a program with an argument list (never through a shell string); does not wait.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
};

Shell& shell();
void setShell(Shell* s);   // nullptr restores the real shell

// Every open of the program: opens a file or web address, or starts a program file, without
// waiting.  Executable files are started with the single argument "1".  When the desktop has no
// program for it (no opener, no PDF viewer, no browser) or the program does not start, the user
// is told over owner which file or address could not be opened: at once, or when the opener
// ends with an error.  False when it failed at once.
bool openWithShell(QWidget* owner, const QString& file);

// The message after a failed open, naming the file or address that could not be opened.
QString openFailureText(const QString& fileOrUrl);

// Our own small properties sheet: name, folder, size, dates and permissions of a file.
// Returns false when the file does not exist.
bool showFileProperties(const QString& path, QWidget* owner);

// The first program of the list found on the PATH, or "" when none is there.
QString findProgram(const QStringList& candidates);

} // namespace lumivex
