#include "core/plugins.h"

#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/pixels.h"
#include "platform/progress.h"
#include "platform/pump.h"
#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumivex {

QString pluginPath(const QString& file) { return programSubfolder(QStringLiteral("Plugins")) + u'/' + file; }

bool PluginLaunch(QWidget* owner, const QString& file)
{
    const QString path = pluginPath(file);
    if (!QFileInfo(path).isFile())
        return false;
    return openWithShell(owner, path);
}

void NeonClipboardExchange::send(QWidget* owner, const QImage& picture)
{
    Clipboard& c = clipboard();
    c.clear();
    c.setImage(picture);
    PluginLaunch(owner, QString::fromLatin1(kNeonPlugin));
}

QImage NeonClipboardExchange::receive()
{
    Clipboard& c = clipboard();
    const QImage picture = c.image();
    if (picture.isNull())
        return {};
    // Put the picture back as our own: a program that handed it over and waits until its
    // picture has been taken (the clipboard's contents live only as long as their owner on
    // X11) can end now, and the clipboard keeps the picture.
    if (!c.ownsClipboard())
        c.setImage(picture);
    return toWorkingFormat(picture);
}

namespace {
bool fitsOnOneLine(const QString& path)
{
    return !path.contains(u'\r') && !path.contains(u'\n');
}
} // namespace

QByteArray SlideshowList(const FileList& files)
{
    QByteArray bytes;
    for (int i = 0; i < files.listCount(); ++i) {
        if (!fitsOnOneLine(files.fullPath(i)))
            continue;
        bytes += files.fullPath(i).toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

namespace {

// Copies the player into the output folder through a temporary file, then gives the copy
// the player's permissions (the run permission above all).
bool copyPlayer(const QString& source, const QString& target, QString* failure)
{
    QFile in;
    if (openRegularFile(source, in) != OpenResult::Opened) {
        *failure = QStringLiteral("Kan '%1' niet lezen: het is geen gewoon bestand of er is geen toestemming om het "
                                  "te lezen.")
                       .arg(QDir::toNativeSeparators(source));
        return false;
    }
    QString error;
    bool readFailed = false;
    const bool written = writeFileAtomically(target, [&](QIODevice& out) {
        char buffer[64 * 1024];
        for (;;) {
            const qint64 n = in.read(buffer, sizeof buffer);
            if (n < 0) {
                readFailed = true;
                return false;
            }
            if (n == 0)
                return true;
            if (out.write(buffer, n) != n)
                return false;
        }
    }, &error);
    if (!written && readFailed) {
        *failure = QStringLiteral("Kan '%1' niet lezen: %2").arg(QDir::toNativeSeparators(source), in.errorString());
        return false;
    }
    if (!written) {
        *failure = QStringLiteral("Kan '%1' niet kopiëren naar '%2': %3")
                       .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target), error);
        return false;
    }
    const QFile::Permissions wanted = in.permissions() | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!QFile::setPermissions(target, wanted)) {
        *failure = QStringLiteral("Kan '%1' niet uitvoerbaar maken.").arg(QDir::toNativeSeparators(target));
        return false;
    }
    return true;
}

} // namespace

SlideshowExportResult exportSlideshow(const QString& outputFolder, const FileList& files, ProgressSink& progress,
                                      float waitPerLine)
{
    SlideshowExportResult result;
    if (!QFileInfo(outputFolder).isDir()) {
        result.failure = QStringLiteral("De map '%1' bestaat niet.").arg(QDir::toNativeSeparators(outputFolder));
        return result;
    }
    const QString source = pluginPath(QString::fromLatin1(kSlideshowPlugin));
    if (!QFileInfo(source).isFile()) {
        result.failure = QStringLiteral("Het programma '%1' is niet gevonden.").arg(QDir::toNativeSeparators(source));
        return result;
    }
    const QString folder = QDir(outputFolder).absolutePath();
    if (!copyPlayer(source, folder + u'/' + QString::fromLatin1(kSlideshowPlugin), &result.failure))
        return result;

    const QString list = folder + u'/' + QString::fromLatin1(kSlideshowListName);
    const int count = files.listCount();
    QString error;
    const bool written = writeFileAtomically(list, [&](QIODevice& out) {
        for (int i = 0; i < count; ++i) {
            // A line end inside a name would split its line: such a picture is left out.
            if (!fitsOnOneLine(files.fullPath(i))) {
                result.leftOut << files.list(i);
                progress.show(i, count - 1);
                continue;
            }
            const QByteArray line = files.fullPath(i).toUtf8() + "\r\n";
            if (out.write(line) != line.size())
                return false;
            progress.show(i, count - 1);
            waitSeconds(waitPerLine);
            pumpMessages();
        }
        return true;
    }, &error);
    if (!written) {
        result.failure = QStringLiteral("Kan '%1' niet schrijven: %2").arg(QDir::toNativeSeparators(list), error);
        return result;
    }
    result.ok = true;
    return result;
}

QString slideshowExportMessage(const SlideshowExportResult& result, const QString& outputFolder)
{
    if (result.ok && !result.leftOut.isEmpty()) {
        QStringList shown;
        for (QString name : result.leftOut)
            shown << QStringLiteral("\"") + name.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n")) +
                         u'"';
        return QStringLiteral("Exporteren Slideshow gereed!\r\nGemaakt in ") + outputFolder +
               QStringLiteral("\r\nNiet in de lijst opgenomen (een regeleinde in de naam kan de lijst niet "
                              "bevatten): ") +
               shown.join(QStringLiteral(", "));
    }
    if (result.ok)
        return QStringLiteral("Exporteren Slideshow gereed!\r\nGemaakt in ") + outputFolder;
    return QStringLiteral("Exporteren Slideshow mislukt!\r\n") + result.failure;
}

} // namespace lumivex
