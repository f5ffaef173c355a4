#include "plugins/resize/resizerun.h"

#include "picture/picturedraw.h"
#include "picture/pictureio.h"
#include "platform/files.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivex::resize {

QStringList resizablePictures(const QString& folder)
{
    QStringList names;
    for (const QString& name : matchingFiles(folder, QString::fromLatin1(kPicturePatterns))) {
        if (name.startsWith(u'.'))
            continue;
        if (!QFileInfo(QDir(folder).filePath(name)).isFile())   // FIFOs, devices, sockets
            continue;
        names << name;
    }
    return names;
}

QString listName(const QString& file) { return file.left(std::max<qsizetype>(0, file.size() - 4)); }

QString resizedName(int index, const QString& file, bool jpeg)
{
    return QStringLiteral("%1-").arg(index, 3, 10, QLatin1Char('0')) + listName(file) +
           (jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp"));
}

namespace {

// A size in twips back in pixels, halves to even; 0 for what is not a usable size.
std::int64_t twipsToPixels(double twips)
{
    if (!std::isfinite(twips) || twips <= 0)
        return 0;
    return roundHalfEven64(twips / 15.0);
}

bool usableSide(std::int64_t pixels) { return pixels >= 1 && pixels <= kMaxSide; }

const QString& rangeText()
{
    static const QString text = QStringLiteral("van 1 tot en met %1 pixels").arg(kMaxSide);
    return text;
}

} // namespace

std::optional<QSize> targetSize(QSize source, const ResizeSettings& s)
{
    std::int64_t w = 0;
    std::int64_t h = 0;
    if (s.toSize) {
        w = twipsToPixels(val(s.widthText) * 15.0);
        h = twipsToPixels(val(s.heightText) * 15.0);
    } else {
        const float f = static_cast<float>(100.0 / val(s.percentText));
        const float nw = static_cast<float>(source.width()) * 15.0f / f;
        const float nh = static_cast<float>(source.height()) * 15.0f / f;
        w = twipsToPixels(nw);
        h = twipsToPixels(nh);
    }
    if (!usableSide(w) || !usableSide(h))
        return std::nullopt;
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

QString settingsProblem(const ResizeSettings& s)
{
    if (s.toSize) {
        if (!targetSize(QSize(1, 1), s))
            return QStringLiteral("Geef een breedte en een hoogte %1.").arg(rangeText());
        return {};
    }
    const double percent = val(s.percentText);
    if (!(percent > 0) || !std::isfinite(percent))
        return QStringLiteral("Geef een percentage groter dan 0.");
    return {};
}

QImage scaleNearest(const QImage& source, QSize size)
{
    QImage out(size, QImage::Format_RGB32);
    if (out.isNull())
        return out;
    stretchDrawNearest(out, QRect(QPoint(0, 0), size), source);
    return out;
}

namespace {

// Renames without replacing: the kernel refuses when the target exists.  Where the file
// system cannot do that in one step, a hard link does the same (it too refuses an existing
// name) and the old name goes afterwards.
bool renameNoReplace(const QString& from, const QString& to, bool* taken)
{
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST) {
        *taken = true;
        return false;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(a.constData(), b.constData()) != 0) {
        *taken = errno == EEXIST;
        return false;
    }
    ::unlink(a.constData());
    return true;
}

// A name is taken by any entry, a dangling symbolic link included.
bool nameTaken(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Makes the folder's entries durable (the new name before an original goes).
bool syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

int writeNewPicture(const QString& target, const std::function<int(const QString&, QString*)>& writer,
                    QString* detail, bool* taken)
{
    *taken = false;
    if (nameTaken(target)) {
        *taken = true;
        return kSaveCannotCreate;
    }
    const QString tempName = temporaryPathBeside(QFileInfo(target).absoluteFilePath());
    const int fd = ::open(QFile::encodeName(tempName).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd < 0) {
        if (detail)
            *detail = fileErrorText(errno);
        return kSaveCannotCreate;
    }
    ::close(fd);
    // A temporary file is the owner's only; the new picture gets the permissions of any new
    // file (the save keeps those of the file it replaces).
    ::chmod(QFile::encodeName(tempName).constData(), 0666 & ~currentUmask());
    const int e = writer(tempName, detail);
    if (e != kSaveOk) {
        QFile::remove(tempName);
        return e;
    }
    if (!renameNoReplace(tempName, target, taken)) {
        if (detail && !*taken)
            *detail = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(tempName);
        return *taken ? kSaveCannotCreate : kSaveWriteFailed;
    }
    return kSaveOk;
}

ResizeReport ResizeRun::run(const QString& folder, const QStringList& files) const
{
    ResizeReport report;
    const int count = static_cast<int>(files.size());
    for (int i = 0; i < count; ++i) {
        const ResizeSettings s = settings();
        bool deleted = false;
        const QString why = makeOne(folder, i, files[i], s, deleteConfirmed && s.deleteOriginals, &deleted);
        if (!why.isEmpty())
            report.leftOut.push_back({files[i], why});
        else
            ++report.made;
        if (deleted)
            ++report.deleted;
        if (!afterEach(i, count)) {
            report.stopped = i + 1 < count;
            break;
        }
    }
    return report;
}

QString ResizeRun::makeOne(const QString& folder, int index, const QString& file, const ResizeSettings& s,
                           bool removeOriginal, bool* deleted) const
{
    const QString source = QDir(folder).filePath(file);
    const QString name = resizedName(index, file, s.jpeg);
    const QString target = QDir(folder).filePath(name);
    if (nameTaken(target))
        return QStringLiteral("de naam %1 bestaat al").arg(name);
    PictureLoad loaded = loadPicture(source);
    if (!loaded.ok())
        return QStringLiteral("kan niet worden geladen");
    const std::optional<QSize> size = targetSize(loaded.image.size(), s);
    if (!size)
        return QStringLiteral("de nieuwe afmeting valt buiten %1").arg(rangeText());
    QImage scaled = scaleNearest(toWorkingFormat(loaded.image), *size);
    loaded.image = QImage();
    if (scaled.isNull())
        return QStringLiteral("er is niet genoeg geheugen voor de nieuwe afbeelding");

    QString detail;
    bool taken = false;
    const int e = writeNewPicture(
        target,
        [&](const QString& path, QString* why) {
            return s.jpeg ? writeJpeg(scaled, path, kJpegQuality, why) : writeBmp(scaled, path, why);
        },
        &detail, &taken);
    if (taken)
        return QStringLiteral("de naam %1 bestaat al").arg(name);
    if (e != kSaveOk) {
        const QString code = s.jpeg ? QStringLiteral("Cannot save the image. GDI+ Error:") + QString::number(e)
                                    : bmpSaveErrorText(e);
        return QStringLiteral("kan niet worden opgeslagen als %1 (%2)").arg(name, code);
    }
    if (!removeOriginal)
        return {};

    // The original goes only when its copy reads back whole at the right size and its name
    // is on disk.
    const PictureLoad check = loadPicture(target);
    if (!check.ok() || check.image.size() != *size) {
        QFile::remove(target);   // our own new file, and of no use
        return QStringLiteral("%1 leest niet goed terug en is weer verwijderd").arg(name);
    }
    if (!syncFolder(folder) || !QFile::remove(source))
        return QStringLiteral("%1 is gemaakt, maar het origineel kon niet worden verwijderd").arg(name);
    *deleted = true;
    return {};
}

QString reportMessage(const ResizeReport& report)
{
    if (report.leftOut.isEmpty() && !report.stopped)
        return {};
    QString text;
    if (!report.leftOut.isEmpty()) {
        text = QStringLiteral("Niet alle afbeeldingen zijn verkleind. De originelen van deze afbeeldingen "
                              "zijn bewaard:");
        for (const LeftOut& l : report.leftOut)
            text += QStringLiteral("\r\n%1: %2").arg(l.file, l.reason);
    }
    if (report.stopped) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n\r\n");
        text += QStringLiteral("Het verkleinen is afgebroken; de overige afbeeldingen zijn niet verkleind.");
    }
    return text;
}

} // namespace lumivex::resize
