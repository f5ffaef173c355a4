#include "slideshow/weboutput.h"

#include "platform/listfile.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "slideshow/webpages.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace lumivex {
namespace {

QString& copyRootForTests()
{
    static QString root;
    return root;
}
bool readOnlyForTests = false;

// Files of an installed tree are small (scripts, style sheets); anything larger is refused.
constexpr qint64 kMaxInstalledFile = 64 << 20;

bool readWhole(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error)
{
    QFile f;
    switch (openRegularFile(path, f)) {
    case OpenResult::Opened: break;
    case OpenResult::Missing:
        *error = QStringLiteral("Het bestand %1 bestaat niet.").arg(QDir::toNativeSeparators(path));
        return false;
    case OpenResult::NotAFile:
        *error = QStringLiteral("%1 is geen gewoon bestand.").arg(QDir::toNativeSeparators(path));
        return false;
    case OpenResult::Unreadable:
        *error = QStringLiteral("Het bestand %1 kan niet worden gelezen.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (f.size() > maxBytes) {
        *error = QStringLiteral("Het bestand %1 is te groot.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    *bytes = f.read(maxBytes + 1);
    if (f.error() != QFileDevice::NoError || bytes->size() > maxBytes) {
        *error = QStringLiteral("Het bestand %1 kan niet worden gelezen.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

// Copies the regular files of the installed tree into the copy, subfolders included.
bool copyInstalledTree(const QString& from, const QString& to, QString* error)
{
    if (!QDir().mkpath(to)) {
        *error = QStringLiteral("De map %1 kan niet worden gemaakt.").arg(QDir::toNativeSeparators(to));
        return false;
    }
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    const QDir base(from);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString target = to + u'/' + base.relativeFilePath(fi.filePath());
        if (fi.isDir()) {
            if (!QDir().mkpath(target)) {
                *error = QStringLiteral("De map %1 kan niet worden gemaakt.").arg(QDir::toNativeSeparators(target));
                return false;
            }
            continue;
        }
        if (!fi.isFile())
            continue;
        QByteArray bytes;
        QString why;
        if (!readWhole(fi.filePath(), kMaxInstalledFile, &bytes, &why)
            || !writeFileAtomically(target, bytes, &why)) {
            *error = QStringLiteral("Het bestand %1 kan niet worden gekopieerd: %2")
                         .arg(QDir::toNativeSeparators(target), why);
            return false;
        }
    }
    return true;
}

} // namespace

void setWebsiteCopyForTests(const QString& root, bool programFolderReadOnly)
{
    copyRootForTests() = root;
    readOnlyForTests = programFolderReadOnly;
}

WebsiteTree prepareWebsiteTree(const QString& name)
{
    WebsiteTree tree;
    const QString installed = programSubfolder(QStringLiteral("Website")) + u'/' + name;
    if (!QFileInfo(installed).isDir()) {
        tree.error = QStringLiteral("De map %1 ontbreekt. Installeer het programma opnieuw.")
                         .arg(QDir::toNativeSeparators(installed));
        return tree;
    }
    if (!readOnlyForTests && folderWritable(installed)) {
        tree.folder = installed;
        return tree;
    }
    const QString root = copyRootForTests().isEmpty() ? dataFolder() : copyRootForTests();
    tree.folder = root + QStringLiteral("/Website/") + name;
    if (!copyInstalledTree(installed, tree.folder, &tree.error))
        tree.folder.clear();
    return tree;
}

bool writeListWithCompanion(const QString& path, const QByteArray& text, QString* error)
{
    QString why;
    if (!writeFileAtomically(path, text, &why)) {
        if (error)
            *error = QStringLiteral("De lijst %1 kan niet worden geschreven: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    const QString companion = path + QStringLiteral(".js");
    if (!writeFileAtomically(companion, webslideshow::listCompanion(QFileInfo(path).fileName(), text), &why)) {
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

} // namespace lumivex
