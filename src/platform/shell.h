#pragma once
// What reaches outside the program: opening files with the desktop, starting programs.
#include <QString>
#include <QStringList>

class QWidget;

namespace lumivex {

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file or web address with the desktop's default program; does not wait.
    virtual bool open(const QString& fileOrUrl) = 0;
    // Starts a program with an argument list (never through a shell string); does not wait.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
};

Shell& shell();
void setShell(Shell* s);   // nullptr restores the real shell

// Opens a file or web address, or starts a program file, without waiting.  Executable files
// are started with the single argument "1".  False when the desktop has no program for it (no
// PDF viewer, no browser) or the program does not start; the caller tells the user, for
// instance with reportOpenFailure.
bool openWithShell(QWidget* owner, const QString& file);

// The message after a failed openWithShell, naming the file or address that could not be opened.
QString openFailureText(const QString& fileOrUrl);
void reportOpenFailure(QWidget* owner, const QString& fileOrUrl);

// Our own small properties sheet: name, folder, size, dates and permissions of a file.
// Returns false when the file does not exist.
bool showFileProperties(const QString& path, QWidget* owner);

// The first program of the list found on the PATH, or "" when none is there.
QString findProgram(const QStringList& candidates);

} // namespace lumivex
