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

namespace {

// The manifest of a swap, in the staging folder.  It is written (atomically, synced) before the
// first rename, when the staged album is complete, and names every item: the new one, what
// stood in its place and where that goes.  Whoever finds it next finishes the swap forward; a
// swap that cannot go forward is taken back, and its manifest renamed to kBackManifest first.
const char* const kForwardManifest = "lumivex-wissel";
const char* const kBackManifest = "lumivex-terug";
const char* const kManifestHeader = "lumivex-wissel 1";
// A step that finds something else in a place than the swap put or found there.
constexpr int kNotOurs = -1;

std::function<int(AlbumSwapStep)>& swapHook()
{
    static std::function<int(AlbumSwapStep)> hook;
    return hook;
}

// The one rename of an album swap: RENAME_NOREPLACE (nothing is ever renamed over) or
// RENAME_EXCHANGE (two entries trade places in one step).  0, or the errno.
int renameEntry(const QString& from, const QString& to, unsigned flags)
{
    if (const auto& hook = swapHook())
        if (const int e = hook(flags == RENAME_EXCHANGE ? AlbumSwapStep::Exchange : AlbumSwapStep::Rename))
            return e;
    return ::renameat2(AT_FDCWD, encoded(from).constData(), AT_FDCWD, encoded(to).constData(), flags) == 0 ? 0 : errno;
}

// An entry as the file system knows it, links not followed: its inode number ({} for nothing).
// A rename keeps it, so it tells where an item of the swap is now.  Every item of a swap lies on
// the one file system of its album (a rename does not cross them), so the number alone tells
// them apart, also when the device is numbered otherwise after a restart.
struct Identity {
    quint64 inode = 0;
    bool exists() const { return inode != 0; }
    bool operator==(const Identity&) const = default;
};

Identity identityOf(const QString& path)
{
    struct stat st {};
    if (::lstat(encoded(path).constData(), &st) != 0)
        return {};
    return {static_cast<quint64>(st.st_ino)};
}

QByteArray identityText(const Identity& id) { return id.exists() ? QByteArray::number(id.inode) : QByteArray("-"); }

bool parseIdentity(const QString& text, Identity* id)
{
    bool ok = false;
    id->inode = text.toULongLong(&ok);
    return ok && id->exists();
}

// One item of a swap: the new one in the staging folder, its place, and where the old one goes
// while the swap is under way (when it cannot trade places with the new one in one step).
struct SwapEntry {
    bool folder = false;
    Identity fresh, old; // the new item; what stood in its place ({} for nothing)
    QString staged, target, backup;
};

struct Swap {
    QString staging;
    QList<SwapEntry> entries;
};

// The album folder the staging folder stands in: the manifest's paths are relative to it.
QString albumRoot(const QString& staging) { return QFileInfo(staging).absolutePath(); }

// A path of a manifest: relative, below the album folder, nothing that the lines use.
bool usableRelative(const QString& relative)
{
    if (relative.isEmpty() || relative.startsWith(u'/') || relative.contains(u'\t') || relative.contains(u'\r') ||
        relative.contains(u'\n'))
        return false;
    const QStringList parts = relative.split(u'/');
    return !parts.contains(QStringLiteral("..")) && !parts.contains(QStringLiteral(".")) && !parts.contains(QString());
}

QByteArray manifestText(const Swap& swap)
{
    const QDir root(albumRoot(swap.staging));
    QByteArray out = QByteArray(kManifestHeader) + "\r\n";
    for (const SwapEntry& e : swap.entries)
        out += (e.folder ? "map" : "bestand") + QByteArray("\t") + identityText(e.fresh) + '\t' + identityText(e.old) +
               '\t' + root.relativeFilePath(e.staged).toUtf8() + '\t' + root.relativeFilePath(e.target).toUtf8() +
               '\t' + root.relativeFilePath(e.backup).toUtf8() + "\r\n";
    return out;
}

// The swap a manifest names.  The new and the old items lie in the staging folder, the places
// outside it, all below the album folder; anything else is refused.
bool readManifest(const QString& staging, const QString& file, Swap* swap, QString* error)
{
    QStringList lines;
    if (!readTextLines(file, &lines, error, 1 << 20))
        return false;
    const QString root = albumRoot(staging);
    const QString inStaging = QFileInfo(staging).fileName() + u'/';
    swap->staging = staging;
    bool ok = !lines.isEmpty() && lines.first() == QLatin1String(kManifestHeader);
    for (qsizetype i = 1; ok && i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QStringList f = lines[i].split(u'\t');
        SwapEntry e;
        ok = f.size() == 6 && (f[0] == QLatin1String("map") || f[0] == QLatin1String("bestand")) &&
             parseIdentity(f[1], &e.fresh) && (f[2] == u'-' || parseIdentity(f[2], &e.old)) && usableRelative(f[3]) &&
             usableRelative(f[4]) && usableRelative(f[5]) && f[3].startsWith(inStaging) && f[5].startsWith(inStaging) &&
             !f[4].startsWith(inStaging) && f[4] != inStaging.chopped(1);
        e.folder = f.value(0) == QLatin1String("map");
        e.staged = root + u'/' + f.value(3);
        e.target = root + u'/' + f.value(4);
        e.backup = root + u'/' + f.value(5);
        swap->entries.append(e);
    }
    if (!ok && error)
        *error = QStringLiteral("De lijst %1 is beschadigd.").arg(QDir::toNativeSeparators(file));
    return ok;
}

bool exchangeUnsupported(int e) { return e == EINVAL || e == ENOSYS || e == EOPNOTSUPP; }

// Puts the new item of an entry in its place (in one step where the file system can trade two
// entries).  0 once it stands there, else the errno or kNotOurs.
int stepForward(const SwapEntry& e)
{
    const Identity place = identityOf(e.target);
    if (place == e.fresh)
        return 0;
    if (identityOf(e.staged) != e.fresh)
        return kNotOurs;
    if (place.exists()) {
        if (place != e.old)
            return kNotOurs;
        const int exchanged = renameEntry(e.staged, e.target, RENAME_EXCHANGE);
        if (!exchangeUnsupported(exchanged))
            return exchanged;
        if (const int moved = renameEntry(e.target, e.backup, RENAME_NOREPLACE))
            return moved;
    }
    return renameEntry(e.staged, e.target, RENAME_NOREPLACE);
}

// Puts back what stood in an entry's place (nothing, when nothing stood there).  0 once it
// stands there, else the errno or kNotOurs.
int stepBack(const SwapEntry& e)
{
    const Identity place = identityOf(e.target);
    if (!e.old.exists())
        return place == e.fresh ? renameEntry(e.target, e.staged, RENAME_NOREPLACE) : 0;
    if (place == e.old)
        return 0;
    if (place.exists() && place != e.fresh)
        return kNotOurs;
    QString oldAt = e.backup;
    if (identityOf(e.staged) == e.old) { // the two traded places: they trade back
        if (!place.exists())
            return renameEntry(e.staged, e.target, RENAME_NOREPLACE);
        const int exchanged = renameEntry(e.staged, e.target, RENAME_EXCHANGE);
        if (!exchangeUnsupported(exchanged))
            return exchanged;
        oldAt = e.staged;
        if (const int moved = renameEntry(e.target, e.backup, RENAME_NOREPLACE))
            return moved;
    } else if (identityOf(e.backup) != e.old) {
        return kNotOurs;
    } else if (place.exists()) {
        if (const int moved = renameEntry(e.target, e.staged, RENAME_NOREPLACE))
            return moved;
    }
    return renameEntry(oldAt, e.target, RENAME_NOREPLACE);
}

// Takes every entry one way, then syncs the folders the renames were made in, so that nothing
// is removed before the album stands on the disk.  0, or the first failure and its place.
int runSwap(const Swap& swap, bool forward, QString* failedPlace)
{
    for (qsizetype i = 0; i < swap.entries.size(); ++i) {
        const SwapEntry& e = swap.entries[forward ? i : swap.entries.size() - 1 - i];
        if (const int r = forward ? stepForward(e) : stepBack(e)) {
            *failedPlace = e.target;
            return r;
        }
    }
    QSet<QString> folders{swap.staging};
    for (const SwapEntry& e : swap.entries)
        folders.insert(QFileInfo(e.target).absolutePath());
    for (const QString& folder : folders)
        syncFolder(folder);
    return 0;
}

QString stepFailure(const QString& place, int e)
{
    const QString shown = QDir::toNativeSeparators(place);
    if (e == kNotOurs)
        return QStringLiteral("%1 kan niet op zijn plaats worden gezet: daar of in de map ernaast staat iets anders "
                              "dan het album.")
            .arg(shown);
    return QStringLiteral("%1 kan niet op zijn plaats worden gezet: %2").arg(shown, fileErrorText(e));
}

void removeEntry(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.isDir() && !fi.isSymLink())
        deleteFolderTree(path);
    else
        QFile::remove(path);
}

// Removes the staging folder of a swap that stands finished one way: its manifest last, so that
// a removal cut short is finished again the same way.
void removeFinishedSwap(const QString& staging)
{
    if (const auto& hook = swapHook())
        hook(AlbumSwapStep::Removal);
    const QStringList manifests{QLatin1String(kForwardManifest), QLatin1String(kBackManifest)};
    const QStringList names =
        QDir(staging).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        if (!manifests.contains(name))
            removeEntry(staging + u'/' + name);
    for (const QString& name : manifests)
        QFile::remove(staging + u'/' + name);
    QDir().rmdir(staging);
}

enum class SwapEnd { NoSwap, Forward, Back, Stuck };

// Takes the swap back from its manifest (renamed to the back manifest first, when it is not yet).
SwapEnd takeBack(const Swap& swap, QString* failedPlace, int* failure)
{
    const QString forward = swap.staging + u'/' + QLatin1String(kForwardManifest);
    const QString back = swap.staging + u'/' + QLatin1String(kBackManifest);
    if (identityOf(forward).exists()) {
        if ((*failure = renameEntry(forward, back, RENAME_NOREPLACE))) {
            *failedPlace = forward;
            return SwapEnd::Stuck;
        }
        syncFolder(swap.staging);
    }
    if ((*failure = runSwap(swap, false, failedPlace)))
        return SwapEnd::Stuck;
    removeFinishedSwap(swap.staging);
    return SwapEnd::Back;
}

QString stuckText(const QString& why, const QString& staging)
{
    return QStringLiteral("%1 Er is niets verwijderd: tot de volgende export het album afmaakt of terugzet, staat "
                          "wat ontbreekt in de map %2.")
        .arg(why, QDir::toNativeSeparators(staging));
}

// Finishes a swap that a run left in the staging folder (it was killed): forward from its
// manifest, or, when that cannot be done, back.
SwapEnd finishSwap(const QString& staging, QString* error)
{
    const bool back = identityOf(staging + u'/' + QLatin1String(kBackManifest)).exists();
    if (!back && !identityOf(staging + u'/' + QLatin1String(kForwardManifest)).exists())
        return SwapEnd::NoSwap;
    Swap swap;
    QString why;
    if (!readManifest(staging, staging + u'/' + QLatin1String(back ? kBackManifest : kForwardManifest), &swap, &why)) {
        if (error)
            *error = QStringLiteral("Een eerdere export van het album is niet afgemaakt. %1 Er is niets verwijderd; "
                                    "alles staat in de map %2.")
                         .arg(why, QDir::toNativeSeparators(staging));
        return SwapEnd::Stuck;
    }
    QString place;
    if (!back && runSwap(swap, true, &place) == 0) {
        removeFinishedSwap(staging);
        return SwapEnd::Forward;
    }
    int failure = 0;
    const SwapEnd end = takeBack(swap, &place, &failure);
    if (end == SwapEnd::Stuck && error)
        *error = stuckText(QStringLiteral("Een eerdere export van het album kan niet worden afgemaakt en ook niet "
                                          "worden teruggedraaid. %1")
                               .arg(stepFailure(place, failure)),
                           staging);
    return end;
}

// The name an old item has in the staging folder while the new album is moved in: "oud-" and
// its place relative to the staging folder's folder, "/" written as "%2F" (and "%" as "%25").
QString oldItemIn(const QString& staging, const QString& target)
{
    QString relative = QDir(albumRoot(staging)).relativeFilePath(target);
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
    return albumRoot(staging) + u'/' + relative;
}

// A staging folder without a manifest (an earlier version of the program swapped without one)
// may hold old items whose places are empty: they go back first, so removing the staging
// folder never takes the only copy of an old item.
void restoreUnlistedOldItems(const QString& staging)
{
    const QStringList old = QDir(staging).entryList(QStringList{QStringLiteral("oud-*")},
                                                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : old) {
        const QString target = oldItemPlace(staging, name);
        if (!target.isEmpty() && !identityOf(target).exists())
            renameEntry(staging + u'/' + name, target, RENAME_NOREPLACE);
    }
}

// Clears the staging folder: a swap in it is finished first; false (with the reason) when it
// can be neither finished nor taken back, and then nothing is removed.
bool clearStagingFolder(const QString& staging, QString* error, bool* finishedForward)
{
    const QFileInfo fi(staging);
    if (!fi.exists() && !fi.isSymLink())
        return true;
    if (fi.isDir() && !fi.isSymLink()) {
        switch (finishSwap(staging, error)) {
        case SwapEnd::Stuck:
            return false;
        case SwapEnd::Forward:
            if (finishedForward)
                *finishedForward = true;
            break;
        case SwapEnd::Back:
            break;
        case SwapEnd::NoSwap:
            restoreUnlistedOldItems(staging);
            break;
        }
    }
    const QFileInfo left(staging);
    if (left.exists() || left.isSymLink())
        deleteFolderTree(staging);
    return true;
}

} // namespace

bool makeStagingFolder(const QString& staging, QString* error, AlbumNote* note)
{
    bool finished = false;
    if (!clearStagingFolder(staging, error, &finished))
        return false;
    if (finished && note)
        *note = AlbumNote::EarlierExportFinished;
    if (QDir().mkdir(staging))
        return true;
    if (error)
        *error = QStringLiteral("De map %1 kan niet worden gemaakt.").arg(QDir::toNativeSeparators(staging));
    return false;
}

void removeStagingFolder(const QString& staging) { clearStagingFolder(staging, nullptr, nullptr); }

bool finishInterruptedSwap(const QString& staging, QString* error, AlbumNote* note)
{
    const QFileInfo fi(staging);
    if (!fi.isDir() || fi.isSymLink())
        return true;
    switch (finishSwap(staging, error)) {
    case SwapEnd::Stuck:
        return false;
    case SwapEnd::Forward:
        if (note)
            *note = AlbumNote::EarlierExportFinished;
        return true;
    default:
        return true;
    }
}

bool swapInStaged(const QString& staging, const QList<StagedItem>& items, QString* error, AlbumNote* note)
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
    const auto clean = [](const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); };
    Swap swap{clean(staging), {}};
    const QString root = albumRoot(swap.staging);
    const QString inStaging = swap.staging + u'/';
    for (const StagedItem& item : items) {
        const QString staged = clean(item.staged);
        const QString target = clean(item.target);
        SwapEntry e{
            item.folder, identityOf(staged), identityOf(target), staged, target, oldItemIn(swap.staging, target)};
        const bool placed = staged.startsWith(inStaging) && target.startsWith(root + u'/') &&
                            !target.startsWith(inStaging) && usableRelative(QDir(root).relativeFilePath(target)) &&
                            usableRelative(QDir(root).relativeFilePath(staged));
        if (!e.fresh.exists() || !placed)
            return fail(
                QStringLiteral("%1 kan niet op zijn plaats worden gezet.").arg(QDir::toNativeSeparators(item.target)));
        swap.entries.append(e);
    }
    // The staged album on the disk, then its manifest: from here on whoever writes into the
    // album next finishes the swap, whatever becomes of this run.
    syncFolder(staging);
    QString why;
    if (!writeFileAtomically(staging + u'/' + QLatin1String(kForwardManifest), manifestText(swap), &why))
        return fail(QStringLiteral("De lijst van de onderdelen van het album kan niet worden geschreven: %1").arg(why));
    QString place;
    const int failure = runSwap(swap, true, &place);
    if (failure == 0) {
        removeFinishedSwap(staging); // only now is anything of the old album removed
        return true;
    }
    const QString failed = stepFailure(place, failure);
    int backFailure = 0;
    QString backPlace;
    if (takeBack(swap, &backPlace, &backFailure) == SwapEnd::Back) {
        if (error)
            *error = failed;
        return false;
    }
    if (note)
        *note = AlbumNote::Kept;
    if (error)
        *error = stuckText(failed + QStringLiteral(" Het oude album kan ook niet worden teruggezet: %1")
                                        .arg(backFailure == kNotOurs ? QStringLiteral("er staat iets anders.")
                                                                     : fileErrorText(backFailure)),
                           staging);
    return false;
}

void setAlbumSwapHookForTests(std::function<int(AlbumSwapStep)> hook) { swapHook() = std::move(hook); }

QString albumFailure(const QString& why, AlbumNote note)
{
    switch (note) {
    case AlbumNote::EarlierExportFinished:
        return why + QStringLiteral(" Het album van de vorige export, die was afgebroken, is eerst afgemaakt; "
                                    "verder is het niet veranderd.");
    case AlbumNote::Kept:
        return why;
    default:
        return why + QStringLiteral(" Het album is niet veranderd.");
    }
}

} // namespace lumivex
