#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivex {
void sortNamesCaseless(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

namespace {

// Keeps the names whose entry (after its links) is of the type: regular files or folders only,
// never a FIFO, device or socket, also not through a link.
void keepOnly(const QDir& d, QStringList& names, mode_t type)
{
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const QString& n) {
                                   struct stat st {};
                                   const QByteArray p = QFile::encodeName(d.filePath(n));
                                   return ::stat(p.constData(), &st) != 0 || (st.st_mode & S_IFMT) != type;
                               }),
                names.end());
}

} // namespace

QStringList driveList()
{
    QStringList out{QStringLiteral("/")};
    QStringList rest;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady())
            continue;
        const QString p = s.rootPath();
        if (p == QStringLiteral("/") || rest.contains(p))
            continue;
        // Only the volumes a user keeps pictures on: skip the kernel's own file systems.
        const QByteArray fs = s.fileSystemType();
        if (fs == "proc" || fs == "sysfs" || fs == "devtmpfs" || fs == "devpts" || fs == "cgroup" ||
            fs == "cgroup2" || fs == "securityfs" || fs == "debugfs" || fs == "tracefs" ||
            fs == "mqueue" || fs == "pstore" || fs == "bpf" || fs == "autofs" || fs == "hugetlbfs" ||
            fs == "configfs" || fs == "fusectl" || fs == "binfmt_misc" || fs == "overlay" ||
            fs == "squashfs" || fs == "nsfs")
            continue;
        if (p.startsWith(QStringLiteral("/proc")) || p.startsWith(QStringLiteral("/sys")) ||
            p.startsWith(QStringLiteral("/dev")) || p.startsWith(QStringLiteral("/run")) ||
            p.startsWith(QStringLiteral("/snap")))
            continue;
        rest << p;
    }
    std::sort(rest.begin(), rest.end());
    out << rest;
    return out;
}

QStringList subfolders(const QString& folder)
{
    QDir d(folder);
    QStringList names = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    keepOnly(d, names, S_IFDIR);
    sortNamesCaseless(names);
    return names;
}

QStringList matchingFiles(const QString& folder, const QString& patterns)
{
    QDir d(folder);
    // "*.*" stands for every file name, also one without a point.
    QStringList filters = patterns.split(u';', Qt::SkipEmptyParts);
    for (QString& f : filters)
        if (f.trimmed() == QStringLiteral("*.*"))
            f = QStringLiteral("*");
    d.setNameFilters(filters);
    QStringList names = d.entryList(QDir::Files, QDir::NoSort);
    keepOnly(d, names, S_IFREG);
    sortNamesCaseless(names);
    return names;
}

bool fileExists(const QString& path)
{
    QFileInfo fi(path);
    return fi.exists() && !fi.isDir();
}

bool deleteFolderTree(const QString& folder, QString* error)
{
    QFileInfo top(folder);
    if (top.isSymLink()) {
        // The folder named is itself a link: remove the link, never what it points to.
        if (QFile::remove(folder))
            return true;
        if (error) *error = folder;
        return false;
    }
    QDir d(folder);
    if (!d.exists()) {
        if (error) *error = folder;
        return false;
    }
    const QFileInfoList entries =
        d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& fi : entries) {
        const QString path = fi.absoluteFilePath();
        if (fi.isDir() && !fi.isSymLink()) {
            if (!deleteFolderTree(path, error))
                return false;
        } else {
            QFile f(path);
            if (!fi.isSymLink())
                f.setPermissions(f.permissions() | QFile::WriteOwner);
            if (!f.remove()) {
                if (error) *error = path;
                return false;
            }
        }
    }
    if (!QDir().rmdir(folder)) {
        if (error) *error = folder;
        return false;
    }
    return true;
}

namespace {

std::atomic<qint64> writeLimitForTests{-1};

// The temporary file of an atomic write as a device: every write goes straight to the file
// (no buffer that could fail later, unseen) and the first failure is kept.
class DirectFileDevice : public QIODevice {
public:
    explicit DirectFileDevice(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    int failure() const { return errno_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (errno_ != 0)
            return -1;
        qint64 done = 0;
        while (done < len) {
            qint64 chunk = len - done;
            const qint64 limit = writeLimitForTests.load();
            if (limit >= 0) {
                chunk = std::min(chunk, limit - written_);
                if (chunk <= 0)
                    return fail(ENOSPC);
            }
            const ssize_t n = ::write(fd_, data + done, static_cast<size_t>(chunk));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return fail(errno);
            }
            if (n == 0)
                return fail(ENOSPC);
            done += n;
            written_ += n;
        }
        return done;
    }

private:
    qint64 fail(int e)
    {
        errno_ = e;
        setErrorString(fileErrorText(e));
        return -1;
    }

    int fd_;
    int errno_ = 0;
    qint64 written_ = 0;
};

WriteFailure::Kind kindOf(int e)
{
    switch (e) {
    case ENOSPC:
    case EDQUOT:
        return WriteFailure::DiskFull;
    case ENAMETOOLONG:
        return WriteFailure::NameTooLong;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
    case EINVAL:
        return WriteFailure::CannotCreate;
    case EISDIR:
        return WriteFailure::NotAFile;
    default:
        return WriteFailure::WriteFailed;
    }
}

bool failWith(WriteFailure& failure, WriteFailure::Kind kind, int e, const QString& text = {})
{
    failure.kind = kind;
    failure.systemError = e;
    failure.text = text.isEmpty() ? fileErrorText(e) : text;
    return false;
}

bool failWith(WriteFailure& failure, int e) { return failWith(failure, kindOf(e), e); }

} // namespace

QString fileErrorText(int e)
{
    switch (e) {
    case 0:
        return QStringLiteral("Onbekende fout.");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("De schijf is vol: er is geen ruimte meer om het bestand te schrijven.");
    case ENAMETOOLONG:
        return QStringLiteral("De naam is te lang (een bestandsnaam mag hoogstens 255 bytes lang zijn).");
    case EACCES:
    case EPERM:
        return QStringLiteral("Geen toestemming om hier te schrijven.");
    case EROFS:
        return QStringLiteral("De schijf kan alleen worden gelezen.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("De map bestaat niet.");
    case EISDIR:
        return QStringLiteral("Er staat een map met deze naam.");
    case EIO:
        return QStringLiteral("Schrijffout op de schijf (invoer-/uitvoerfout).");
    case ELOOP:
        return QStringLiteral("Er staat een symbolische koppeling op deze plaats.");
    default:
        return QStringLiteral("Systeemfout %1: %2").arg(e).arg(QString::fromLocal8Bit(std::strerror(e)));
    }
}

void setAtomicWriteLimitForTests(qint64 bytes) { writeLimitForTests.store(bytes); }

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& writer, WriteFailure& failure)
{
    failure = WriteFailure{};
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty() || name == "." || name == "..")
        return failWith(failure, WriteFailure::CannotCreate, EINVAL,
                        QStringLiteral("Deze naam kan niet als bestandsnaam worden gebruikt."));
    if (name.size() > NAME_MAX)
        return failWith(failure, ENAMETOOLONG);
    const QByteArray folder = QFile::encodeName(info.absolutePath());

    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return failWith(failure, errno);
    struct DirCloser {
        int fd;
        ~DirCloser() { ::close(fd); }
    } dirCloser{dirFd};

    // What stands in the file's place now: a link is never written through or replaced.
    mode_t keepMode = 0;
    bool replacing = false;
    struct stat st {};
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode))
            return failWith(failure, WriteFailure::IsLink, ELOOP,
                            QStringLiteral("Op de plaats van het bestand staat een symbolische koppeling; "
                                           "Lumivex schrijft nooit via een koppeling."));
        if (!S_ISREG(st.st_mode))
            return failWith(failure, WriteFailure::NotAFile, EISDIR,
                            QStringLiteral("Op de plaats van het bestand staat een map of een ander item dat "
                                           "geen gewoon bestand is."));
        keepMode = st.st_mode & 07777;
        replacing = true;
    } else if (errno != ENOENT) {
        return failWith(failure, errno);
    }

    // The temporary file: a hidden name of our own in the same folder (short, so that a long
    // file name never makes it too long).
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = ".lumivex-" + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".tmp";
        fd = ::openat(dirFd, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return failWith(failure, errno);
    }
    if (fd < 0)
        return failWith(failure, EEXIST);

    auto abandon = [&](int e, WriteFailure::Kind kind) {
        if (fd >= 0)
            ::close(fd);
        ::unlinkat(dirFd, temp.constData(), 0);
        return failWith(failure, kind, e);
    };
    if (replacing && ::fchmod(fd, keepMode) != 0)
        return abandon(errno, kindOf(errno));

    bool wrote = false;
    int writeError = 0;
    QString writerText;
    {
        DirectFileDevice device(fd);
        wrote = writer(device);
        writeError = device.failure();
        if (!wrote && writeError == 0)
            writerText = device.errorString();
    }
    if (writeError != 0)
        return abandon(writeError, kindOf(writeError));
    if (!wrote) {
        abandon(0, WriteFailure::WriterFailed);
        failure.text = writerText.isEmpty() || writerText == QStringLiteral("Unknown error")
                           ? QStringLiteral("Het schrijven is afgebroken.")
                           : writerText;
        return false;
    }
    if (::fsync(fd) != 0)
        return abandon(errno, kindOf(errno));
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return abandon(errno, kindOf(errno));
    if (::renameat(dirFd, temp.constData(), dirFd, name.constData()) != 0)
        return abandon(errno, kindOf(errno));
    ::fsync(dirFd);   // the rename itself on the disk; a file system without it is no failure
    return true;
}

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& writer, QString* error)
{
    WriteFailure failure;
    if (writeFileAtomically(path, writer, failure))
        return true;
    if (error)
        *error = failure.text;
    return false;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    return writeFileAtomically(path, [&](QIODevice& d) { return d.write(bytes) == bytes.size(); }, error);
}

OpenResult openRegularFile(const QString& path, QFile& file)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (native.isEmpty() || ::stat(native.constData(), &st) != 0)
        return errno == EACCES ? OpenResult::Unreadable : OpenResult::Missing;
    if (!S_ISREG(st.st_mode))
        return OpenResult::NotAFile;
    // Opened without blocking and checked again: the name may have changed in between.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? OpenResult::Missing : OpenResult::Unreadable;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return OpenResult::NotAFile;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return OpenResult::Unreadable;
    }
    return OpenResult::Opened;
}

} // namespace lumivex
