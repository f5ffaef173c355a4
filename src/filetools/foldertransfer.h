#pragma once
// Copying or moving a whole folder into another folder, with everything in it, such that
// nothing is ever lost: a run that cannot finish (a failure, a full disk, Cancel) leaves the
// source whole and takes away what it made, and a file is only ever replaced by a complete copy.
//
// The folder lands as <destination>/<name>.  A move on one file system renames (never over an
// existing name); across file systems every file is copied, synced, read back and compared
// before any source file is deleted.  Links are copied as links; times and permissions are
// kept; FIFOs, devices and sockets are left out and named.
#include <QString>
#include <QStringList>

#include <functional>
#include <sys/types.h>

namespace lumivex {

// The option flags of a transfer.
enum TransferFlag : int {
    kTransferSilent = 4,              // no progress window (errors are still shown)
    kTransferSimpleProgress = 0x100,  // no file names in the progress window
    kTransferNoConfirmation = 0x10,   // yes to every question: merge and replace
    kTransferRenameOnCollision = 8,   // an existing <name> leads to <name> (2), (3), ...
};

enum class TransferKind { Move = 1, Copy = 2 };

struct TransferResult {
    enum Code { Done = 0, Refused = 1, Cancelled = 2, Failed = 3 };
    int code = Done;
    QString message;        // Dutch; empty when everything went as asked
    QString target;         // where the folder landed (or would have)
    QStringList skipped;    // entries left out (FIFOs, devices, sockets)
    int files = 0;          // files and links moved or copied
};

class FolderTransfer {
public:
    struct Callbacks {
        // Asked once, before anything is written, when <name> exists in the destination and
        // neither kTransferNoConfirmation nor kTransferRenameOnCollision is set: the target and
        // the number of files that would be replaced.  false: nothing changes.
        std::function<bool(const QString& target, int replaced)> confirmMerge;
        // First with 0 bytes done and no file, once every question of the run has been asked
        // and before anything is written: a window makes its progress display there, so that
        // nothing covers a question.  Then after each file: bytes done, bytes in all, the
        // file's path below the folder.  false: cancel the run.
        std::function<bool(qint64 done, qint64 total, const QString& file)> progress;
    };
    // The system calls that can fail on a full disk or across file systems; tests replace them.
    struct Io {
        std::function<ssize_t(int fd, const void* data, size_t size)> write;
        std::function<int(const char* from, const char* to, unsigned flags)> rename;   // renameat2
        std::function<qint64(const QString& folder)> freeBytes;
        std::function<bool(const QString& a, const QString& b)> sameFileSystem;
    };

    FolderTransfer();
    void setIo(const Io& io) { io_ = io; }
    const Io& io() const { return io_; }

    TransferResult run(const QString& source, const QString& destination, TransferKind kind, int flags,
                       const Callbacks& callbacks = {});

private:
    Io io_;
};

} // namespace lumivex
