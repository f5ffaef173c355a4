#include "filetools/foldertransfer.h"

#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace lumivex {
namespace {

constexpr size_t kBlock = 1 << 20;

QByteArray enc(const QString& s) { return QFile::encodeName(s); }
QString dec(const char* s) { return QFile::decodeName(s); }
QString why(int err) { return QString::fromLocal8Bit(std::strerror(err)); }
QString native(const QString& p) { return QDir::toNativeSeparators(p); }

struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

enum class EntryType { Folder, File, Link, Special };

struct Entry {
    QString rel;            // below the source folder, "/"-separated; "" is the folder itself
    EntryType type;
    struct stat st;
};

// Every entry of the tree, folders before what they hold, names in byte order.  Nothing
// behind a link is entered.
bool scanTree(const QString& root, const QString& rel, std::vector<Entry>& out, QString* error)
{
    const QString path = rel.isEmpty() ? root : root + u'/' + rel;
    DIR* d = ::opendir(enc(path).constData());
    if (!d) {
        *error = QStringLiteral("De map %1 kan niet worden gelezen: %2").arg(native(path), why(errno));
        return false;
    }
    std::vector<QString> names;
    while (dirent* e = ::readdir(d)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, ".."))
            continue;
        names.push_back(dec(e->d_name));
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    for (const QString& name : names) {
        Entry entry;
        entry.rel = rel.isEmpty() ? name : rel + u'/' + name;
        if (::lstat(enc(root + u'/' + entry.rel).constData(), &entry.st) != 0) {
            *error = QStringLiteral("%1 kan niet worden gelezen: %2").arg(native(root + u'/' + entry.rel), why(errno));
            return false;
        }
        if (S_ISDIR(entry.st.st_mode))
            entry.type = EntryType::Folder;
        else if (S_ISREG(entry.st.st_mode))
            entry.type = EntryType::File;
        else if (S_ISLNK(entry.st.st_mode))
            entry.type = EntryType::Link;
        else
            entry.type = EntryType::Special;
        out.push_back(entry);
        if (entry.type == EntryType::Folder && !scanTree(root, entry.rel, out, error))
            return false;
    }
    return true;
}

bool exists(const QString& path)
{
    struct stat st;
    return ::lstat(enc(path).constData(), &st) == 0;
}

bool isRealFolder(const QString& path)
{
    struct stat st;
    return ::lstat(enc(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QString canonical(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : c;
}

// A name in the same folder that nothing else uses, for a file set aside.
QString sideName(const QString& path, const char* what)
{
    const QFileInfo fi(path);
    for (int i = 0;; ++i) {
        const QString candidate = fi.path() + QStringLiteral("/.%1.lumivex-%2-%3-%4")
                                                  .arg(fi.fileName(), QLatin1String(what))
                                                  .arg(::getpid())
                                                  .arg(i);
        if (!exists(candidate))
            return candidate;
    }
}

// What a run has done so far, so that a run that does not finish can be taken back.
class Journal {
public:
    struct Installed {
        QString path;       // the new file at its place
        QString backup;     // the file it replaced, set aside; "" when none
        QString movedFrom;  // for a move by rename: where it came from
    };
    std::vector<QString> createdFolders;
    std::vector<Installed> installed;
    QString temporary;      // a file being written
    TemporaryFile file;     // holds the lock of the temporary file from its making to its place

    // Takes everything back, newest first.
    void rollback(const FolderTransfer::Io& io)
    {
        if (!temporary.isEmpty())
            ::unlink(enc(temporary).constData());
        file.remove();
        for (auto it = installed.rbegin(); it != installed.rend(); ++it) {
            if (!it->movedFrom.isEmpty())
                io.rename(enc(it->path).constData(), enc(it->movedFrom).constData(), RENAME_NOREPLACE);
            else
                ::unlink(enc(it->path).constData());
            if (!it->backup.isEmpty())
                ::rename(enc(it->backup).constData(), enc(it->path).constData());
        }
        for (auto it = createdFolders.rbegin(); it != createdFolders.rend(); ++it)
            ::rmdir(enc(*it).constData());
        installed.clear();
        createdFolders.clear();
        temporary.clear();
    }
    // The run is through: the files set aside go.
    void commit()
    {
        for (const Installed& i : installed)
            if (!i.backup.isEmpty())
                ::unlink(enc(i.backup).constData());
    }
};

class Runner {
public:
    Runner(const FolderTransfer::Io& io, const FolderTransfer::Callbacks& cb) : io_(io), cb_(cb) {}

    QString error;
    Journal journal;
    qint64 done = 0;
    qint64 total = 0;
    bool cancelled = false;

    bool writeAll(int fd, const char* data, size_t size, const QString& path)
    {
        while (size > 0) {
            const ssize_t n = io_.write(fd, data, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error = QStringLiteral("%1 kan niet worden geschreven: %2").arg(native(path), why(n < 0 ? errno : ENOSPC));
                return false;
            }
            data += n;
            size -= size_t(n);
        }
        return true;
    }

    // Copies one file into a temporary file beside to, synced, with its permissions and times;
    // with verify, reads the copy back and compares it with the source.
    bool copyFile(const QString& from, const QString& to, const struct stat& st, bool verify)
    {
        Fd in(::open(enc(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (in.fd < 0) {
            error = QStringLiteral("%1 kan niet worden gelezen: %2").arg(native(from), why(errno));
            return false;
        }
        if (!journal.file.createBeside(enc(to).toStdString(), 0600)) {
            error = QStringLiteral("%1 kan niet worden gemaakt: %2").arg(native(to), why(errno));
            return false;
        }
        journal.temporary = dec(journal.file.path().c_str());
        const int out = journal.file.fd();
        std::unique_ptr<char[]> buffer(new char[kBlock]);
        for (;;) {
            const ssize_t n = ::read(in.fd, buffer.get(), kBlock);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = QStringLiteral("%1 kan niet worden gelezen: %2").arg(native(from), why(errno));
                return false;
            }
            if (n == 0)
                break;
            if (!writeAll(out, buffer.get(), size_t(n), to))
                return false;
        }
        ::fchmod(out, st.st_mode & 07777);
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
        if (::fsync(out) != 0) {
            error = QStringLiteral("%1 kan niet worden geschreven: %2").arg(native(to), why(errno));
            return false;
        }
        if (verify && !sameContents(from, journal.temporary))
            return false;
        return true;
    }

    bool sameContents(const QString& a, const QString& b)
    {
        Fd fa(::open(enc(a).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        Fd fb(::open(enc(b).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (fa.fd < 0 || fb.fd < 0) {
            error = QStringLiteral("De kopie van %1 kan niet worden gecontroleerd.").arg(native(a));
            return false;
        }
        std::unique_ptr<char[]> ba(new char[kBlock]), bb(new char[kBlock]);
        for (;;) {
            const ssize_t na = ::read(fa.fd, ba.get(), kBlock);
            ssize_t nb = 0;
            while (nb < na) {
                const ssize_t r = ::read(fb.fd, bb.get() + nb, size_t(na - nb));
                if (r <= 0)
                    break;
                nb += r;
            }
            if (na < 0 || nb != na || std::memcmp(ba.get(), bb.get(), size_t(na)) != 0) {
                error = QStringLiteral("De kopie van %1 wijkt af van het origineel.").arg(native(a));
                return false;
            }
            if (na == 0) {
                char extra;
                if (::read(fb.fd, &extra, 1) != 0) {
                    error = QStringLiteral("De kopie van %1 wijkt af van het origineel.").arg(native(a));
                    return false;
                }
                return true;
            }
        }
    }

    // Puts the finished temporary file (or a moved file) at its place; an existing file there
    // is set aside first, so that the run can still be taken back.
    bool install(const QString& ready, const QString& to, bool replace, const QString& movedFrom)
    {
        Journal::Installed record{to, QString(), movedFrom};
        if (exists(to)) {
            if (!replace || isRealFolder(to)) {
                error = QStringLiteral("%1 bestaat al en is niet vervangen.").arg(native(to));
                return false;
            }
            record.backup = sideName(to, "oud");
            if (io_.rename(enc(to).constData(), enc(record.backup).constData(), RENAME_NOREPLACE) != 0) {
                error = QStringLiteral("%1 kan niet worden vervangen: %2").arg(native(to), why(errno));
                return false;
            }
        }
        if (io_.rename(enc(ready).constData(), enc(to).constData(), RENAME_NOREPLACE) != 0) {
            const int err = errno;
            if (!record.backup.isEmpty())
                ::rename(enc(record.backup).constData(), enc(to).constData());
            error = QStringLiteral("%1 kan niet worden geplaatst: %2").arg(native(to), why(err));
            lastErrno = err;
            return false;
        }
        if (ready == journal.temporary) {
            journal.temporary.clear();
            journal.file.remove(); // its name is gone: only the lock is let go
        }
        journal.installed.push_back(record);
        return true;
    }

    bool makeFolder(const QString& path)
    {
        if (isRealFolder(path))
            return true;
        if (::mkdir(enc(path).constData(), 0700) != 0) {
            error = QStringLiteral("De map %1 kan niet worden gemaakt: %2").arg(native(path), why(errno));
            return false;
        }
        journal.createdFolders.push_back(path);
        return true;
    }

    bool copyLink(const QString& from, const QString& to, bool replace)
    {
        char target[4096];
        const ssize_t n = ::readlink(enc(from).constData(), target, sizeof target - 1);
        if (n < 0) {
            error = QStringLiteral("%1 kan niet worden gelezen: %2").arg(native(from), why(errno));
            return false;
        }
        target[n] = 0;
        journal.temporary = temporaryPathBeside(to);
        if (::symlink(target, enc(journal.temporary).constData()) != 0) {
            error = QStringLiteral("%1 kan niet worden gemaakt: %2").arg(native(to), why(errno));
            journal.temporary.clear();
            return false;
        }
        return install(journal.temporary, to, replace, QString());
    }

    bool report(const QString& rel, qint64 bytes)
    {
        done += bytes;
        if (cb_.progress && !cb_.progress(done, total, rel)) {
            cancelled = true;
            return false;
        }
        return true;
    }

    int lastErrno = 0;

private:
    const FolderTransfer::Io& io_;
    const FolderTransfer::Callbacks& cb_;
};

// Makes the names a folder holds durable, as the atomic write path does after its rename.
void syncFolder(const QString& path)
{
    const int fd = ::open(enc(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void keepFolderAttributes(const QString& path, const struct stat& st)
{
    ::chmod(enc(path).constData(), st.st_mode & 07777);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, enc(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

} // namespace

FolderTransfer::FolderTransfer()
{
    io_.write = [](int fd, const void* data, size_t size) { return ::write(fd, data, size); };
    io_.rename = [](const char* from, const char* to, unsigned flags) {
        return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
    };
    io_.freeBytes = [](const QString& folder) { return QStorageInfo(folder).bytesAvailable(); };
    io_.sameFileSystem = [](const QString& a, const QString& b) {
        struct stat sa, sb;
        return ::stat(enc(a).constData(), &sa) == 0 && ::stat(enc(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev;
    };
}

TransferResult FolderTransfer::run(const QString& sourceIn, const QString& destinationIn, TransferKind kind,
                                   int flags, const Callbacks& callbacks)
{
    TransferResult result;
    auto refuse = [&](const QString& message, int code = TransferResult::Refused) {
        result.code = code;
        result.message = message;
        return result;
    };
    if (sourceIn.trimmed().isEmpty() || destinationIn.trimmed().isEmpty())
        return refuse(QStringLiteral("Kies eerst een bronmap en een doelmap."));
    const QString source = QDir::cleanPath(QFileInfo(sourceIn).absoluteFilePath());
    const QString destination = QDir::cleanPath(QFileInfo(destinationIn).absoluteFilePath());
    if (!isRealFolder(source))
        return refuse(QStringLiteral("De bronmap %1 bestaat niet.").arg(native(source)));
    if (!QFileInfo(destination).isDir())
        return refuse(QStringLiteral("De doelmap %1 bestaat niet.").arg(native(destination)));
    const QString name = QFileInfo(source).fileName();
    if (name.isEmpty())
        return refuse(QStringLiteral("De hoofdmap %1 kan niet worden verplaatst of gekopieerd.").arg(native(source)));
    const QString realSource = canonical(source);
    const QString realDestination = canonical(destination);
    if (realDestination == realSource || realDestination.startsWith(realSource + u'/'))
        return refuse(QStringLiteral("De doelmap ligt in de bronmap. Kies een doelmap buiten %1.").arg(native(source)));

    const bool intoOwnParent = canonical(QFileInfo(source).path()) == realDestination;
    if (intoOwnParent && kind == TransferKind::Move)
        return refuse(QStringLiteral("De map %1 staat al in %2: er is niets verplaatst.").arg(name, native(destination)));

    std::vector<Entry> entries;
    QString scanError;
    if (!scanTree(source, QString(), entries, &scanError))
        return refuse(scanError, TransferResult::Failed);

    // Where the folder lands.
    QString target = destination + u'/' + name;
    bool merge = false;
    bool replace = (flags & kTransferNoConfirmation) != 0;
    if (exists(target)) {
        if ((flags & kTransferRenameOnCollision) || intoOwnParent) {
            for (int k = 2;; ++k) {
                const QString candidate = destination + u'/' + QStringLiteral("%1 (%2)").arg(name).arg(k);
                if (!exists(candidate)) {
                    target = candidate;
                    break;
                }
            }
        } else if (!isRealFolder(target)) {
            result.target = target;
            return refuse(QStringLiteral("In de doelmap staat al een bestand %1; er is niets gewijzigd.").arg(name));
        } else {
            merge = true;
            if (!replace) {
                int replaced = 0;
                for (const Entry& e : entries)
                    if (e.type != EntryType::Folder && e.type != EntryType::Special && exists(target + u'/' + e.rel))
                        ++replaced;
                if (!callbacks.confirmMerge || !callbacks.confirmMerge(target, replaced)) {
                    result.target = target;
                    return refuse(QStringLiteral("Er is niets gewijzigd."), TransferResult::Cancelled);
                }
                replace = true;   // the one question covered every file it counted
            }
        }
    }
    result.target = target;

    struct stat sourceStat;
    ::stat(enc(source).constData(), &sourceStat);
    bool sameFileSystem = io_.sameFileSystem(source, destination);

    for (const Entry& e : entries)
        if (e.type == EntryType::Special)
            result.skipped << e.rel;

    Runner runner(io_, callbacks);
    for (const Entry& e : entries)
        if (e.type == EntryType::File)
            runner.total += e.st.st_size;
    // Every question has been asked: the work begins (once, also when a rename falls back to copying).
    bool begun = false;
    auto begin = [&] {
        if (std::exchange(begun, true))
            return true;
        return !callbacks.progress || callbacks.progress(0, runner.total, QString());
    };
    const auto cancelled = [&] {
        return refuse(QStringLiteral("Afgebroken: er is niets gewijzigd."), TransferResult::Cancelled);
    };

    // A move on one file system into a free name: the whole folder at once.
    if (kind == TransferKind::Move && sameFileSystem && !merge) {
        if (!begin())
            return cancelled();
        if (io_.rename(enc(source).constData(), enc(target).constData(), RENAME_NOREPLACE) == 0) {
            for (const Entry& e : entries)
                if (e.type == EntryType::File || e.type == EntryType::Link)
                    ++result.files;
            if (callbacks.progress)
                callbacks.progress(runner.total, runner.total, QString());
            return result;
        }
        if (errno != EXDEV)
            return refuse(QStringLiteral("De map %1 kan niet worden verplaatst: %2").arg(native(source), why(errno)),
                          TransferResult::Failed);
        sameFileSystem = false;   // a bind mount or another file system below: copy instead
    }

    const bool byRename = kind == TransferKind::Move && sameFileSystem;
    if (!byRename) {
        const qint64 free = io_.freeBytes(destination);
        if (free >= 0 && free < runner.total)
            return refuse(QStringLiteral("Er is te weinig vrije ruimte in %1: %2 bytes nodig, %3 vrij.")
                              .arg(native(destination))
                              .arg(runner.total)
                              .arg(free));
    }
    if (!begin())
        return cancelled();

    auto fail = [&](const QString& message) {
        runner.journal.rollback(io_);
        result.files = 0;
        if (runner.cancelled)
            return cancelled();
        return refuse(message + QStringLiteral("\r\nEr is niets gewijzigd: de bronmap is heel gebleven."),
                      TransferResult::Failed);
    };

    if (!runner.makeFolder(target))
        return fail(runner.error);
    for (const Entry& e : entries) {
        const QString from = source + u'/' + e.rel;
        const QString to = target + u'/' + e.rel;
        bool ok = true;
        switch (e.type) {
        case EntryType::Folder:
            ok = runner.makeFolder(to);
            break;
        case EntryType::File:
        case EntryType::Link:
            if (byRename) {
                ok = runner.install(from, to, replace, from);
            } else if (e.type == EntryType::Link) {
                ok = runner.copyLink(from, to, replace);
            } else {
                ok = runner.copyFile(from, to, e.st, kind == TransferKind::Move) &&
                     runner.install(runner.journal.temporary, to, replace, QString());
            }
            if (ok) {
                ++result.files;
                ok = runner.report(e.rel, e.type == EntryType::File ? e.st.st_size : 0);
            }
            break;
        case EntryType::Special:
            break;
        }
        if (!ok)
            return fail(runner.error);
    }

    // The folders take the source's permissions and times, innermost first.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->type == EntryType::Folder)
            keepFolderAttributes(target + u'/' + it->rel, it->st);
    if (!merge)
        keepFolderAttributes(target, sourceStat);
    for (const Entry& e : entries)
        if (e.type == EntryType::Folder)
            syncFolder(target + u'/' + e.rel);
    syncFolder(target);
    syncFolder(destination);
    runner.journal.commit();

    if (kind == TransferKind::Move) {
        // Everything is in place (and compared, across file systems): now the source goes.
        QStringList left;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            const QString path = source + u'/' + it->rel;
            if (it->type == EntryType::Special)
                continue;
            if (it->type == EntryType::Folder) {
                if (::rmdir(enc(path).constData()) != 0 && errno != ENOENT)
                    left << it->rel;
            } else if (!byRename && ::unlink(enc(path).constData()) != 0) {
                left << it->rel;
            }
        }
        if (::rmdir(enc(source).constData()) != 0 && result.skipped.isEmpty() && left.isEmpty())
            left << name;
        if (!left.isEmpty() && result.skipped.isEmpty())
            result.message = QStringLiteral("Alles staat in %1, maar niet alles in de bronmap kon worden verwijderd: %2")
                                 .arg(native(target), left.join(QStringLiteral(", ")));
    }
    if (!result.skipped.isEmpty())
        result.message = QStringLiteral("Overgeslagen (geen gewoon bestand of map): %1")
                             .arg(result.skipped.join(QStringLiteral(", ")));
    return result;
}

} // namespace lumivex
