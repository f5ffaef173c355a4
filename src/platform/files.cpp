#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <algorithm>

namespace lumivex {
namespace {

void sortCaseless(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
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
    sortCaseless(names);
    return names;
}

QStringList matchingFiles(const QString& folder, const QString& patterns)
{
    QDir d(folder);
    d.setNameFilters(patterns.split(u';', Qt::SkipEmptyParts));
    QStringList names = d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    sortCaseless(names);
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

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& writer, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    if (!writer(f)) {
        if (error) *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    // Qt 6.4's commit() can report success after its own last flush failed (a full disk), so
    // the buffered rest is flushed and checked first.
    if (!f.flush() || f.error() != QFileDevice::NoError) {
        if (error) *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    return writeFileAtomically(path, [&](QIODevice& d) { return d.write(bytes) == bytes.size(); }, error);
}

} // namespace lumivex
