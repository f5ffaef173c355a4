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
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <utility>
#include <unistd.h>
#include <vector>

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

namespace {

constexpr std::string_view kTemporaryPrefix = ".lumivex-tmp-";
constexpr size_t kTemporaryRandomLength = 12;
constexpr size_t kTemporaryHostLength = 64;

bool isHostChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

bool isRandomChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// This computer's name as temporary names carry it: letters, digits, '.', '-' and '_' only.
const std::string& hostName()
{
    static const std::string host = [] {
        char buffer[256] = {};
        std::string h;
        if (::gethostname(buffer, sizeof buffer - 1) == 0)
            for (const char* c = buffer; *c && h.size() < kTemporaryHostLength; ++c)
                h += isHostChar(*c) ? *c : '_';
        return h.empty() ? std::string("localhost") : h;
    }();
    return host;
}

// A decimal number without sign or leading zeros, of at most maxDigits digits.
std::optional<unsigned long long> decimal(std::string_view s, size_t maxDigits)
{
    if (s.empty() || s.size() > maxDigits || (s.size() > 1 && s[0] == '0'))
        return std::nullopt;
    unsigned long long v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + static_cast<unsigned long long>(c - '0');
    }
    return v;
}

// The start time of a running process (field 22 of /proc/<pid>/stat, clock ticks since boot);
// pid 0 is this process.  Nothing when it cannot be read.
std::optional<unsigned long long> processStart(long pid)
{
    const std::string path = pid == 0 ? std::string("/proc/self/stat") : "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char buffer[4096];
    ssize_t n;
    do
        n = ::read(fd, buffer, sizeof buffer);
    while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n <= 0)
        return std::nullopt;
    // The command name (field 2) may hold blanks and parentheses: the fields after it follow
    // its last ')', one blank before each.
    const std::string_view line(buffer, static_cast<size_t>(n));
    const size_t name = line.rfind(')');
    if (name == std::string_view::npos)
        return std::nullopt;
    size_t blank = name + 1;
    for (int field = 3; field <= 22; ++field) {
        if (blank >= line.size() || line[blank] != ' ')
            return std::nullopt;
        const size_t begin = blank + 1;
        blank = std::min(line.find_first_of(" \n", begin), line.size());
        if (field == 22)
            return decimal(line.substr(begin, blank - begin), 19);
    }
    return std::nullopt;
}

// True while the writer runs in this process namespace: its process id belongs to a process
// that started when it did (any process of that id, for a writer that knew no start time).
// This also keeps this process's own files where a file system lends flock the locks of a
// whole process (NFS), which never stand in that process's own way.
bool writerRunsHere(const TemporaryWriter& w)
{
    const std::optional<unsigned long long> start = processStart(w.pid);
    return start && (w.start == 0 || *start == w.start);
}

constexpr size_t kTemporarySuffixLength = 32;

// The temporary name a name is of: the name itself, or the name before its suffix ("." and
// letters and digits, in parts); nothing for any other name.
std::optional<std::string_view> temporaryBase(std::string_view name)
{
    if (temporaryWriter(name))
        return name;
    // The random part holds no '.' and a suffix no '-': the base ends at the first '.' after
    // the last '-'.
    const size_t dash = name.rfind('-');
    const size_t dot = dash == std::string_view::npos ? dash : name.find('.', dash);
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::string_view suffix = name.substr(dot + 1);
    if (suffix.empty() || suffix.size() > kTemporarySuffixLength || suffix.back() == '.')
        return std::nullopt;
    char previous = '.';
    for (const char c : suffix) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && (c != '.' || previous == '.'))
            return std::nullopt;
        previous = c;
    }
    const std::string_view base = name.substr(0, dot);
    if (!temporaryWriter(base))
        return std::nullopt;
    return base;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the name when it is a regular file (never a link, nor through one).
void removeRegular(int folderFd, const std::string& name)
{
    struct stat st {};
    if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        ::unlinkat(folderFd, name.c_str(), 0);
}

// Removes the name when it still names the file open on fd.
void removeIfStill(int folderFd, const std::string& name, int fd)
{
    struct stat mine {};
    struct stat there {};
    if (::fstat(fd, &mine) == 0 && ::fstatat(folderFd, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(mine, there))
        ::unlinkat(folderFd, name.c_str(), 0);
}

// Sweeps one temporary file with the files that carry its name and a suffix, when its writer
// has stopped: its lock can be taken, or it is gone and left only its companions.
void sweepTemporary(int folderFd, const std::string& base, const std::vector<std::string>& companions)
{
    const std::optional<TemporaryWriter> w = temporaryWriter(base);
    if (!w || w->host != hostName() || writerRunsHere(*w))
        return;
    struct stat st {};
    if (::fstatat(folderFd, base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        // Its writer makes the temporary file first and removes it last: companions alone are
        // what a stopped writer left.
        if (errno == ENOENT)
            for (const std::string& c : companions)
                removeRegular(folderFd, c);
        return;
    }
    if (!S_ISREG(st.st_mode))
        return;
    const int fd = ::openat(folderFd, base.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && sameFile(st, opened) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        for (const std::string& c : companions)
            removeRegular(folderFd, c);
        removeIfStill(folderFd, base, fd);
    }
    ::close(fd);
}

// Removes what stopped writers left in the folder.
void removeLeftovers(int folderFd)
{
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return;
    }
    std::map<std::string, std::vector<std::string>> found; // temporary name -> companions
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (const std::optional<std::string_view> base = temporaryBase(name)) {
            std::vector<std::string>& companions = found[std::string(*base)];
            if (*base != name)
                companions.emplace_back(name);
        }
    }
    ::closedir(d);
    for (const auto& [base, companions] : found)
        sweepTemporary(folderFd, base, companions);
}

// True the first time this process asks for the folder.  A folder is known by its device,
// inode and (where the file system keeps it) birth time, so a new folder that gets the inode
// of a removed one is new.
bool firstVisit(int folderFd)
{
    struct statx sx {};
    if (::statx(folderFd, "", AT_EMPTY_PATH, STATX_TYPE | STATX_INO | STATX_BTIME, &sx) != 0 ||
        !S_ISDIR(sx.stx_mode))
        return false;
    const bool born = sx.stx_mask & STATX_BTIME;
    using Key = std::tuple<unsigned, unsigned, unsigned long long, long long, unsigned>;
    static std::mutex mutex;
    static std::set<Key> visited;
    const std::lock_guard<std::mutex> lock(mutex);
    return visited
        .emplace(sx.stx_dev_major, sx.stx_dev_minor, sx.stx_ino, born ? sx.stx_btime.tv_sec : 0,
                 born ? sx.stx_btime.tv_nsec : 0)
        .second;
}

} // namespace

TemporaryWriter thisTemporaryWriter()
{
    return {hostName(), static_cast<long>(::getpid()), processStart(0).value_or(0)};
}

std::optional<TemporaryWriter> temporaryWriter(std::string_view name)
{
    if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix)
        return std::nullopt;
    name.remove_prefix(kTemporaryPrefix.size());
    // From the right: the random part, the start time, the process id; the rest is the host.
    std::string_view fields[3];
    for (std::string_view& f : fields) {
        const size_t dash = name.rfind('-');
        if (dash == std::string_view::npos)
            return std::nullopt;
        f = name.substr(dash + 1);
        name = name.substr(0, dash);
    }
    const std::optional<unsigned long long> start = decimal(fields[1], 19);
    const std::optional<unsigned long long> pid = decimal(fields[2], 9);
    if (fields[0].size() != kTemporaryRandomLength || !std::all_of(fields[0].begin(), fields[0].end(), isRandomChar) ||
        !start || !pid || *pid == 0 || name.empty() || name.size() > kTemporaryHostLength ||
        !std::all_of(name.begin(), name.end(), isHostChar))
        return std::nullopt;
    return TemporaryWriter{std::string(name), static_cast<long>(*pid), *start};
}

std::string temporaryName(const TemporaryWriter& writer)
{
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string random;
    for (size_t i = 0; i < kTemporaryRandomLength; ++i)
        random += digits[QRandomGenerator::system()->bounded(36)];
    return std::string(kTemporaryPrefix) + writer.host + '-' + std::to_string(writer.pid) + '-' +
           std::to_string(writer.start) + '-' + random;
}

std::string temporaryName(int folderFd)
{
    if (firstVisit(folderFd))
        removeLeftovers(folderFd);
    return temporaryName(thisTemporaryWriter());
}

std::string temporaryPathBeside(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::string name = fd >= 0 ? temporaryName(fd) : temporaryName(thisTemporaryWriter());
    if (fd >= 0)
        ::close(fd);
    return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

QString temporaryPathBeside(const QString& path)
{
    return QFile::decodeName(QByteArray::fromStdString(temporaryPathBeside(QFile::encodeName(path).toStdString())));
}

TemporaryFile::~TemporaryFile() { remove(); }

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept { *this = std::move(other); }

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept
{
    if (this != &other) {
        remove();
        folderFd_ = std::exchange(other.folderFd_, -1);
        fd_ = std::exchange(other.fd_, -1);
        name_ = std::move(other.name_);
        path_ = std::move(other.path_);
        companions_ = std::move(other.companions_);
        other.name_.clear();
        other.path_.clear();
        other.companions_.clear();
    }
    return *this;
}

bool TemporaryFile::create(int folderFd, mode_t mode)
{
    remove();
    const int folder = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (folder < 0)
        return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName(folder);
        const int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            const int e = errno;
            ::close(folder);
            errno = e;
            return false;
        }
        // Between the open and the lock another process's sweep may have taken the lock of the
        // new name (and removed it): then the file is given up for another name.  A file system
        // that keeps no locks at all leaves the file unlocked.
        const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        struct stat mine {};
        struct stat there {};
        if (taken || ::fstat(fd, &mine) != 0 || ::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
            !sameFile(mine, there)) {
            removeIfStill(folder, name, fd);
            ::close(fd);
            continue;
        }
        folderFd_ = folder;
        fd_ = fd;
        name_ = name;
        path_ = name;
        return true;
    }
    ::close(folder);
    errno = EEXIST;
    return false;
}

bool TemporaryFile::createBeside(const std::string& path, mode_t mode)
{
    remove();
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool made = create(fd, mode);
    const int e = errno;
    ::close(fd);
    if (made && slash != std::string::npos)
        path_ = path.substr(0, slash + 1) + name_;
    errno = e;
    return made;
}

std::string TemporaryFile::companion(std::string_view suffix)
{
    const std::string name = name_ + '.' + std::string(suffix);
    companions_.push_back(name);
    return path_ + '.' + std::string(suffix);
}

bool TemporaryFile::sync()
{
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    if (::fsync(fd_) != 0)
        return false;
    const int copy = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    return copy >= 0 && ::close(copy) == 0;
}

void TemporaryFile::remove()
{
    if (folderFd_ >= 0) {
        for (const std::string& c : companions_)
            removeRegular(folderFd_, c);
        if (fd_ >= 0)
            removeIfStill(folderFd_, name_, fd_);
        ::close(folderFd_);
    }
    if (fd_ >= 0)
        ::close(fd_);
    folderFd_ = -1;
    fd_ = -1;
    name_.clear();
    path_.clear();
    companions_.clear();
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

    // The temporary file: a hidden name of our own in the same folder (of its own length, so
    // that a long file name never makes it too long), locked until it has taken its place.
    TemporaryFile temp;
    if (!temp.create(dirFd, 0666))
        return failWith(failure, errno);
    const int fd = temp.fd();
    auto abandon = [&](int e, WriteFailure::Kind kind) {
        temp.remove();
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
    if (!temp.sync())
        return abandon(errno, kindOf(errno));
    if (::renameat(dirFd, temp.name().c_str(), dirFd, name.constData()) != 0)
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
