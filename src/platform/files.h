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
#include <sys/types.h>
#include <vector>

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
// A name may carry a suffix after it ("." and letters and digits, in one or more parts, at
// most 32 characters): a file that a library writes under a name it is given, and the
// characters that library adds of its own (libzip writes "<name>.XXXXXX" and renames that to
// the name), belong to the temporary file of the name before the suffix.
//
// The writer holds a lock (flock) on its temporary file from the moment the name exists until
// the file has taken its place or is gone again (TemporaryFile).  A process id means nothing
// in another process namespace, a lock means the same to every process of the computer: the
// lock tells a live writer from a stopped one.
//
// The first temporary name a process asks for a folder sweeps that folder: a temporary file
// of this computer whose lock can be taken goes, with the files that carry its name and a
// suffix; those files go also when their temporary file is gone (the writer makes it first and
// removes it last).  A file whose lock cannot be taken (a writer holds it, or the file system
// keeps no locks) stays, and so does everything of a writer that still runs in this process
// namespace by process id and start time, whatever its lock says.  Files of another computer,
// links, folders and everything else are never touched, nor anything through a link.
struct TemporaryWriter {
    std::string host;
    long pid = 0;
    unsigned long long start = 0;
    bool operator==(const TemporaryWriter&) const = default;
};
// This process, as it signs its temporary files.
TemporaryWriter thisTemporaryWriter();
// The writer a name belongs to; nothing for a name that does not follow the pattern exactly
// (a name with a suffix gives nothing).
std::optional<TemporaryWriter> temporaryWriter(std::string_view name);
// A fresh temporary name (without a folder) for the writer.
std::string temporaryName(const TemporaryWriter& writer);
// A fresh temporary name of this process in the folder the descriptor is open on, after the
// folder's first sweep.  A name alone holds no lock: a file is made through TemporaryFile,
// which is what keeps it from another process's sweep.
std::string temporaryName(int folderFd);
// The whole path of a fresh temporary name of this process beside a file (in its folder).
std::string temporaryPathBeside(const std::string& path);
QString temporaryPathBeside(const QString& path);

// A temporary file of this process: made under a fresh temporary name (after its folder's
// first sweep), locked before anyone else can take the lock, and kept locked for as long as
// the object has it.  When the object goes (or on remove()) the file is removed where its name
// still holds it, and so are its companions; a file that has been renamed to its place is
// left alone, so the usual end is a rename of path() (or of a companion) followed by the end
// of the object.  With companions, the one to rename to its place is a companion: the file
// itself is the last to go.
class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile();
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Makes the file in the folder the descriptor is open on, or beside a file (in its folder),
    // with these permissions (less the umask).  False, with errno set, when it cannot be made.
    bool create(int folderFd, mode_t mode);
    bool createBeside(const std::string& path, mode_t mode);

    bool isOpen() const { return fd_ >= 0; }
    // Open for reading and writing; its open file description holds the lock.
    int fd() const { return fd_; }
    // The name in its folder.
    const std::string& name() const { return name_; }
    // The path as createBeside() was given the folder (the name alone after create()).
    const std::string& path() const { return path_; }
    // The path of a companion: a name tied to this file (its name, "." and the suffix, letters
    // and digits) for a file that someone else makes, such as libzip with the suffix it adds of
    // its own.  A companion is swept with this file, kept while it is locked and removed with it.
    std::string companion(std::string_view suffix);
    // Puts the data on the disk (fsync) and takes what a closing descriptor reports (a network
    // file system may keep a write error until then); false with errno set when either fails.
    bool sync();
    // Removes the file and its companions where they are still there, and lets go of the lock.
    void remove();

private:
    int folderFd_ = -1;
    int fd_ = -1;
    std::string name_;
    std::string path_;
    std::vector<std::string> companions_;
};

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
