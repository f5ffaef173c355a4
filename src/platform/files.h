#pragma once
// Files and folders: lists as the drive, folder and file list boxes show them, and the
// safe ways of replacing and deleting.
#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lumivex {

// "/" and the mounted volumes, "/" first, then by path.
QStringList driveList();

// The subfolders of a folder, sorted by name without regard to case (hidden ones left out).
QStringList subfolders(const QString& folder);

// The files of a folder that match a pattern list such as "*.bmp;*.jpg", matched without
// regard to case and sorted by name without regard to case.
QStringList matchingFiles(const QString& folder, const QString& patterns);

// Sorts names as every list of the program shows them: by name without regard to case, names
// that differ only in case in byte order.
void sortNamesCaseless(QStringList& names);

// True only for an existing file; a folder of that name gives false.
bool fileExists(const QString& path);

// Deletes every file and subfolder below the folder, then the folder.  A symbolic link is
// removed as a link: nothing outside the tree is ever touched.  Returns false (with what
// failed in *error) when something could not be removed.
bool deleteFolderTree(const QString& folder, QString* error = nullptr);

// Temporary files.  Every file that is written under a name of its own before it takes its
// place (the atomic write, the zip update and unzip, the folder transfer, Resize) is called
//   .lumivex-tmp-<host>-<pid>-<start>-<random>
// after the computer, the process id and that process's start time (clock ticks since boot,
// as /proc/<pid>/stat gives it), so that what a crashed writer left behind is known as such.
// The first temporary name a process asks for a folder removes from that folder the regular
// files of exactly that pattern whose writer ran on this computer and no longer runs with that
// start time (a process of the same id that started later counts as gone).  Files of another
// computer, of a live writer, links and everything else are never touched.
struct TemporaryWriter {
    std::string host;
    long pid = 0;
    unsigned long long start = 0;
    bool operator==(const TemporaryWriter&) const = default;
};
// This process, as it signs its temporary files.
TemporaryWriter thisTemporaryWriter();
// The writer a name belongs to; nothing for a name that does not follow the pattern exactly.
std::optional<TemporaryWriter> temporaryWriter(std::string_view name);
// A fresh temporary name (without a folder) for the writer.
std::string temporaryName(const TemporaryWriter& writer);
// A fresh temporary name of this process in the folder the descriptor is open on, after the
// folder's first clean-up.
std::string temporaryName(int folderFd);
// The whole path of a fresh temporary file of this process beside a file (in its folder).
std::string temporaryPathBeside(const std::string& path);
QString temporaryPathBeside(const QString& path);

// Why an atomic write failed; `text` is the Dutch reason for the user.
struct WriteFailure {
    enum Kind {
        None,
        CannotCreate,   // the folder is missing or may not be written, or the name is refused
        NameTooLong,    // the name (or the whole path) is longer than the file system allows
        IsLink,         // a symbolic link stands where the file goes: nothing is written through it
        NotAFile,       // a folder, FIFO or device stands where the file goes
        DiskFull,       // no space left (or the quota is used up)
        WriteFailed,    // writing, flushing or finishing failed for another reason
        WriterFailed,   // the writer callback gave up (its own reason, if any, is in `text`)
    };
    Kind kind = None;
    QString text;
    int systemError = 0;   // errno of the failed call, 0 when none
};

// Writes a file through a temporary file in the same folder that replaces the old one only
// when it is complete: every byte is written straight to the file and checked, the data is
// flushed to the disk (fsync) and only then renamed over the old file.  A failed write leaves
// the old file byte for byte and no temporary file.  A symbolic link, folder or other non-file
// in the file's place is refused; a new file gets the usual permissions (0666 less the umask),
// a replaced one keeps its own.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The same with a writer callback that streams into the temporary file.  Writes that fail make
// the whole write fail even when the callback ignores their result.
bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& writer,
                         QString* error = nullptr);
// The same with the kind of failure.
bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& writer,
                         WriteFailure& failure);

// Dutch text for a failed system call on a file (errno), e.g. "De schijf is vol."
QString fileErrorText(int systemError);

// For tests: every atomic write fails with "no space left" once this many bytes have been
// written to its temporary file (a negative number switches it off again).
void setAtomicWriteLimitForTests(qint64 bytes);

// Opens a file for reading only when it is a regular file (a symbolic link to one counts): a
// FIFO, device or folder is never opened (so nothing blocks on it).
enum class OpenResult { Opened, Missing, NotAFile, Unreadable };
OpenResult openRegularFile(const QString& path, QFile& file);

} // namespace lumivex
