#include "slideshow/websitefolder.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumivex {
namespace {

// Copies the regular files and folders of `from` into `to` (links, devices and the like are
// left out), replacing files of the same name.  Returns the first failure, or "".
QString copyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return QStringLiteral("De map %1 kon niet worden gemaakt.").arg(QDir::toNativeSeparators(to));
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries) {
        if (e.isSymLink())
            continue;
        const QString target = to + u'/' + e.fileName();
        if (e.isDir()) {
            const QString failure = copyTree(e.filePath(), target);
            if (!failure.isEmpty())
                return failure;
            continue;
        }
        if (!e.isFile())
            continue;
        QFile in;
        if (openRegularFile(e.filePath(), in) != OpenResult::Opened)
            return QStringLiteral("Het bestand %1 kon niet worden gelezen.").arg(QDir::toNativeSeparators(e.filePath()));
        // The installed files are small (scripts, style sheets); anything larger is refused.
        constexpr qint64 kMaxInstalledFile = 64 << 20;
        if (in.size() > kMaxInstalledFile)
            return QStringLiteral("Het bestand %1 is te groot.").arg(QDir::toNativeSeparators(e.filePath()));
        const QByteArray bytes = in.read(kMaxInstalledFile);
        QString error;
        if (!writeFileAtomically(target, bytes, &error))
            return QStringLiteral("Het bestand %1 kon niet worden geschreven: %2")
                .arg(QDir::toNativeSeparators(target), error);
    }
    return {};
}

QString& copyRootForTests()
{
    static QString root;
    return root;
}
bool readOnlyForTests = false;

} // namespace

void setWebsiteCopyForTests(const QString& root, bool programFolderReadOnly)
{
    copyRootForTests() = root;
    readOnlyForTests = programFolderReadOnly;
}

namespace {

QString installedTree(const QString& name) { return programFolder() + QStringLiteral("/Website/") + name; }

QString treeFolder(const QString& name, bool programFolderWritable)
{
    if (programFolderWritable)
        return installedTree(name);
    const QString root = copyRootForTests().isEmpty() ? dataFolder() : copyRootForTests();
    return root + QStringLiteral("/Website/") + name;
}

bool writableProgramFolder() { return !readOnlyForTests && folderWritable(programFolder()); }

} // namespace

WebsiteTree prepareWebsiteTree(const QString& name, bool programFolderWritable)
{
    WebsiteTree tree;
    const QString installed = installedTree(name);
    if (!QFileInfo(installed).isDir()) {
        tree.error = QStringLiteral("De map %1 ontbreekt. Installeer het programma opnieuw.")
                         .arg(QDir::toNativeSeparators(installed));
        return tree;
    }
    tree.folder = treeFolder(name, programFolderWritable);
    if (programFolderWritable)
        return tree;
    tree.error = copyTree(installed, tree.folder);
    if (!tree.ok())
        tree.folder.clear();
    return tree;
}

WebsiteTree prepareWebsiteTree(const QString& name) { return prepareWebsiteTree(name, writableProgramFolder()); }

QString websiteTreeFolder(const QString& name) { return treeFolder(name, writableProgramFolder()); }

} // namespace lumivex
