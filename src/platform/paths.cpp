#include "platform/paths.h"

#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <fcntl.h>
#include <unistd.h>

namespace lumivex {
namespace {
QString overrideFolder;
}

QString programFolder()
{
    if (!overrideFolder.isEmpty())
        return overrideFolder;
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder)
{
    QString f = folder;
    while (f.size() > 1 && f.endsWith(u'/'))
        f.chop(1);
    overrideFolder = f;
}

QString programSubfolder(const QString& name) { return programFolder() + u'/' + name; }

bool folderWritable(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    // A probe of our own temporary kind: one that a killed run leaves is swept like any other.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    TemporaryFile probe;
    const bool made = probe.create(fd, 0600);
    ::close(fd);
    return made;
}

QString settingsFilePath()
{
    const QString own = programFolder();
    if (folderWritable(own))
        return own + QStringLiteral("/Lumivex.ini");
    QString cfg = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Lumivex");
    QDir().mkpath(cfg);
    return cfg + QStringLiteral("/Lumivex.ini");
}

QString defaultOutputFolder()
{
    if (folderWritable(programFolder()))
        return programSubfolder(QStringLiteral("Afbeeldingen"));
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/Lumivex");
}

void makeDefaultOutputFolder(const QString& folder)
{
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return;
    if (QDir::cleanPath(folder) == QDir::cleanPath(defaultOutputFolder()))
        QDir().mkpath(folder);
}

QString dataFolder()
{
    QString d = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Lumivex");
    QDir().mkpath(d);
    return d;
}

bool isSafeName(const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    return !name.contains(u'/') && !name.contains(QChar(0));
}

} // namespace lumivex
