#include "slideshow/weboutput.h"

#include "platform/listfile.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "slideshow/listscript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivex {
namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

bool moveEntry(const QString& from, const QString& to)
{
    return ::rename(encoded(from).constData(), encoded(to).constData()) == 0;
}

// Syncs a folder's entries (the renames in it) to the disk; a file system without it is no failure.
void syncFolder(const QString& folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Why the target cannot take the staged item ("" when it can: missing, or of the same kind; a
// link where a folder of pictures goes is replaced as a link).
QString refusedTarget(const StagedItem& item)
{
    struct stat st {};
    if (::lstat(encoded(item.target).constData(), &st) != 0)
        return {};
    const QString shown = QDir::toNativeSeparators(item.target);
    if (item.folder)
        return S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode)
                   ? QString()
                   : QStringLiteral("Op de plaats van de map %1 staat iets dat geen map is.").arg(shown);
    return S_ISREG(st.st_mode)
               ? QString()
               : QStringLiteral("Op de plaats van %1 staat een map, een koppeling of een ander item dat geen "
                                "gewoon bestand is.").arg(shown);
}

} // namespace

bool writeListWithCompanion(const QString& path, const QByteArray& text, QString* error, const QString& shownAs)
{
    const QString shown = shownAs.isEmpty() ? path : shownAs;
    QString why;
    if (!writeFileAtomically(path, text, &why)) {
        if (error)
            *error = QStringLiteral("De lijst %1 kan niet worden geschreven: %2").arg(QDir::toNativeSeparators(shown), why);
        return false;
    }
    const QString companion = shown + QStringLiteral(".js");
    if (!writeListScript(path, text, &why)) {
        if (error)
            *error = QStringLiteral("Het bestand %1 kan niet worden geschreven: %2")
                         .arg(QDir::toNativeSeparators(companion), why);
        return false;
    }
    return true;
}

bool readTextLines(const QString& path, QStringList* lines, QString* error, qint64 maxBytes)
{
    // The one list reader: CR LF, CR and LF line ends, UTF-8 or else Windows-1252 per line.
    ListFileLimits limits;
    limits.maxBytes = maxBytes;
    ListFileRead read = readListFile(path, limits);
    if (!read.ok()) {
        const QString shown = QDir::toNativeSeparators(path);
        if (error) {
            switch (read.status) {
            case ListFileStatus::Missing: *error = QStringLiteral("Het bestand %1 bestaat niet.").arg(shown); break;
            case ListFileStatus::NotAFile: *error = QStringLiteral("%1 is geen gewoon bestand.").arg(shown); break;
            case ListFileStatus::TooLarge: *error = QStringLiteral("Het bestand %1 is te groot.").arg(shown); break;
            default: *error = QStringLiteral("Het bestand %1 kan niet worden gelezen.").arg(shown); break;
            }
        }
        return false;
    }
    *lines = std::move(read.lines);
    return true;
}

QString stagingFolderFor(const QString& path)
{
    const QFileInfo fi(path);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".lumivex-nieuw");
}

bool makeStagingFolder(const QString& staging, QString* error)
{
    removeStagingFolder(staging);
    if (QDir().mkdir(staging))
        return true;
    if (error)
        *error = QStringLiteral("De map %1 kan niet worden gemaakt.").arg(QDir::toNativeSeparators(staging));
    return false;
}

namespace {

// The name an old item has in the staging folder while the new album is moved in: "oud-" and
// its place relative to the staging folder's folder, "/" written as "%2F" (and "%" as "%25").
QString oldItemIn(const QString& staging, const QString& target)
{
    QString relative = QDir(QFileInfo(staging).absolutePath()).relativeFilePath(target);
    relative.replace(u'%', QStringLiteral("%25")).replace(u'/', QStringLiteral("%2F"));
    return staging + QStringLiteral("/oud-") + relative;
}

// The place an old item of the staging folder came from; "" for a name that is not one of ours.
QString oldItemPlace(const QString& staging, const QString& name)
{
    QString relative = name.mid(4);
    relative.replace(QStringLiteral("%2F"), QStringLiteral("/")).replace(QStringLiteral("%25"), QStringLiteral("%"));
    if (relative.isEmpty() || relative.startsWith(u'/') || relative.split(u'/').contains(QStringLiteral("..")))
        return {};
    return QFileInfo(staging).absolutePath() + u'/' + relative;
}

// A swap that was cut short (the program was killed between moving the old items away and
// moving the new ones in) left old items in the staging folder whose places are empty: they
// go back first, so removing the staging folder never takes the only copy of the old album.
void restoreInterruptedSwap(const QString& staging)
{
    const QFileInfo fi(staging);
    if (!fi.isDir() || fi.isSymLink())
        return;
    const QStringList old = QDir(staging).entryList(QStringList{QStringLiteral("oud-*")},
                                                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : old) {
        const QString target = oldItemPlace(staging, name);
        const QFileInfo place(target);
        if (!target.isEmpty() && !place.exists() && !place.isSymLink())
            moveEntry(staging + u'/' + name, target);
    }
}

} // namespace

void removeStagingFolder(const QString& staging)
{
    restoreInterruptedSwap(staging);
    const QFileInfo fi(staging);
    if (fi.exists() || fi.isSymLink())
        deleteFolderTree(staging);
}

bool swapInStaged(const QString& staging, const QList<StagedItem>& items, QString* error)
{
    auto fail = [&](const QString& why) {
        removeStagingFolder(staging);
        if (error)
            *error = why;
        return false;
    };
    for (const StagedItem& item : items) {
        const QString why = refusedTarget(item);
        if (!why.isEmpty())
            return fail(why);
    }
    const int n = static_cast<int>(items.size());
    QList<bool> movedAway(n, false);
    int movedIn = 0;
    auto backup = [&](int i) { return oldItemIn(staging, items[i].target); };
    auto undo = [&](const QString& target, int e) {
        for (int i = movedIn - 1; i >= 0; --i)
            moveEntry(items[i].target, items[i].staged);
        for (int i = n - 1; i >= 0; --i)
            if (movedAway[i])
                moveEntry(backup(i), items[i].target);
        return fail(QStringLiteral("%1 kan niet op zijn plaats worden gezet: %2")
                        .arg(QDir::toNativeSeparators(target), fileErrorText(e)));
    };
    for (int i = 0; i < n; ++i) {
        const QFileInfo old(items[i].target);
        if (!old.exists() && !old.isSymLink())
            continue;
        if (!moveEntry(items[i].target, backup(i)))
            return undo(items[i].target, errno);
        movedAway[i] = true;
    }
    for (; movedIn < n; ++movedIn)
        if (!moveEntry(items[movedIn].staged, items[movedIn].target))
            return undo(items[movedIn].target, errno);
    QSet<QString> folders;
    for (const StagedItem& item : items)
        folders.insert(QFileInfo(item.target).absolutePath());
    for (const QString& folder : folders)
        syncFolder(folder);
    removeStagingFolder(staging);
    return true;
}

QString albumFailure(const QString& why) { return why + QStringLiteral(" Het album is niet veranderd."); }

} // namespace lumivex
