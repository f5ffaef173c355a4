#include "plugins/resize/resizerun.h"

#include "picture/batchmemory.h"
#include "picture/batchpool.h"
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
#include <mutex>
#include <new>
#include <vector>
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

namespace {

QImage stretchedInto(QImage out, const QImage& source)
{
    if (!out.isNull())
        stretchDrawNearest(out, out.rect(), source);
    return out;
}

} // namespace

QImage scaleNearest(const QImage& source, QSize size)
{
    return stretchedInto(QImage(size, QImage::Format_RGB32), source);
}

QImage scaleNearest(const QImage& source, QSize size, PictureBuffer& memory)
{
    return stretchedInto(memory.image(size, QImage::Format_RGB32), source);
}

QImage scaleNearestInPlace(QImage& picture, QSize size)
{
    if (picture.format() != QImage::Format_RGB32 || size.isEmpty() || size.width() > picture.width() ||
        size.height() > picture.height())
        return {};
    // Each pixel of the result comes from a source pixel at least as far down and right
    // (pixel i samples (2i + 1) * from / (2 * to) >= i when to <= from) and its rows are no
    // longer than the source's: every pixel is read at the same or a later address than it is
    // written to, so one pass from the first pixel on reads only pixels not yet overwritten.
    uchar* const bits = picture.bits();
    const QImage source(static_cast<const uchar*>(bits), picture.width(), picture.height(), picture.bytesPerLine(),
                        QImage::Format_RGB32);
    QImage out(bits, size.width(), size.height(), static_cast<qsizetype>(size.width()) * 4, QImage::Format_RGB32);
    stretchDrawNearest(out, out.rect(), source);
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
    // The picture is written (through its own temporary file) under a companion name of a
    // locked temporary file, which keeps it from any other process's sweep until it has its
    // place, and lets it be swept when this process is killed.
    TemporaryFile guard;
    if (!guard.createBeside(QFile::encodeName(QFileInfo(target).absoluteFilePath()).toStdString(), 0600)) {
        if (detail)
            *detail = fileErrorText(errno);
        return kSaveCannotCreate;
    }
    const QString tempName = QFile::decodeName(QByteArray::fromStdString(guard.companion("new")));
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

namespace {

// The memory one worker makes its pictures in, from one picture to the next.  A buffer that
// holds more than twice what the next picture takes is given back first, so a worker does not
// keep the memory of the largest picture it has seen.
struct ResizeMemory {
    PictureBuffer decoded;
    PictureBuffer scaled;
    std::int64_t decodedBytes = 0; // what each holds
    std::int64_t scaledBytes = 0;

    static void fit(PictureBuffer& buffer, std::int64_t& held, std::int64_t next)
    {
        if (held > 2 * next) {
            buffer = PictureBuffer();
            held = 0;
        }
    }
};

// What identifies a file's content: a source changed after it was read is read again.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileStamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

FileStamp stampOf(const QString& path)
{
    FileStamp f;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return f;
    f = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    return f;
}

// The settings a new picture depends on (deleting is the run's own business).
bool sameOutput(const ResizeSettings& a, const ResizeSettings& b)
{
    return a.toSize == b.toSize && a.widthText == b.widthText && a.heightText == b.heightText &&
           a.percentText == b.percentText && a.jpeg == b.jpeg;
}

// One new picture made in memory: the bytes of its file, or why it cannot be made.
struct Resized {
    ResizeSettings settings;   // the settings it was made with
    FileStamp source;          // the source as it was read
    QString why;
    QSize size;
    QByteArray bytes;
    int encodeError = kSaveOk;
};

// Whether the new picture is larger than its source in either direction.
bool enlarges(QSize source, QSize size) { return size.width() > source.width() || size.height() > source.height(); }

// Whether the new picture is made in memory of its own: a smaller one is made in the source's,
// a larger JPEG is stretched a band of rows at a time while it is encoded.
bool scaledApart(QSize source, QSize size, const ResizeSettings& s) { return !s.jpeg && enlarges(source, size); }

// What making the picture takes, from its header: the decoded picture, the scaled one when it
// needs memory of its own, and the bytes of the new file.
std::int64_t resizeNeed(const QString& source, const ResizeSettings& s)
{
    const PictureHeader header = readPictureHeader(source);
    std::int64_t need = pictureReadBytes(header);
    if (!header.size.isValid())
        return need;
    if (const std::optional<QSize> size = targetSize(header.size, s)) {
        if (scaledApart(header.size, *size, s))
            need += pictureBytes(*size);
        need += s.jpeg ? encodedJpegBytes(*size) : encodedBmpBytes(*size);
    }
    return need;
}

const QString& noMemory()
{
    static const QString text = QStringLiteral("er is niet genoeg geheugen voor de nieuwe afbeelding");
    return text;
}

// Reads, scales and encodes one picture; touches nothing but its file and its memory.
Resized makeResized(const QString& source, const ResizeSettings& s, ResizeMemory& memory)
{
    Resized r;
    r.settings = s;
    r.source = stampOf(source);
    // The buffers as large as this picture needs them, no larger.
    const PictureHeader header = readPictureHeader(source);
    if (header.format == "jpeg" && header.size.isValid()) {
        const std::optional<QSize> planned = targetSize(header.size, s);
        const bool ownMemory = planned && scaledApart(header.size, *planned, s);
        ResizeMemory::fit(memory.decoded, memory.decodedBytes, pictureBytes(header.size));
        ResizeMemory::fit(memory.scaled, memory.scaledBytes, ownMemory ? pictureBytes(*planned) : 0);
    }
    PictureLoad loaded = loadPicture(source, memory.decoded);
    if (!loaded.ok()) {
        r.why = QStringLiteral("kan niet worden geladen");
        return r;
    }
    if (header.format == "jpeg")
        memory.decodedBytes = std::max(memory.decodedBytes, pictureBytes(loaded.image.size()));
    const std::optional<QSize> size = targetSize(loaded.image.size(), s);
    if (!size) {
        r.why = QStringLiteral("de nieuwe afmeting valt buiten %1").arg(rangeText());
        return r;
    }
    r.size = *size;
    // A smaller picture is made in the decoded one's memory; a larger JPEG band by band as it is
    // encoded; only a larger BMP needs memory of its own.
    QImage working = toWorkingFormat(loaded.image);
    loaded.image = QImage();   // the working picture alone holds the pixels: no copy to write in
    if (s.jpeg && enlarges(working.size(), *size)) {
        r.bytes = encodeJpegScaled(working, *size, kJpegQuality, &r.encodeError);
    } else {
        QImage scaled;
        if (!enlarges(working.size(), *size)) {
            scaled = scaleNearestInPlace(working, *size);
        } else {
            scaled = scaleNearest(working, *size, memory.scaled);
            memory.scaledBytes = std::max(memory.scaledBytes, pictureBytes(*size));
        }
        if (scaled.isNull()) {
            r.why = noMemory();
            return r;
        }
        r.bytes = s.jpeg ? encodeJpeg(scaled, kJpegQuality, &r.encodeError) : encodeBmp(scaled, &r.encodeError);
    }
    // The encoder refuses a picture of a size it can write only when its memory runs out.
    if (r.encodeError == kSaveCannotEncode) {
        r.bytes.clear();
        r.encodeError = kSaveOk;
        r.why = noMemory();
        return r;
    }
    r.bytes.squeeze(); // the buffer grew in steps: it keeps only the file
    return r;
}

// The same; a picture for which memory runs out is left out with the reason, and the run goes on.
Resized resizeInMemory(const QString& source, const ResizeSettings& s, ResizeMemory& memory)
{
    try {
        return makeResized(source, s, memory);
    } catch (const std::bad_alloc&) {
        Resized r;
        r.settings = s;
        r.source = stampOf(source);
        r.why = noMemory();
        return r;
    }
}

// Writes the index-th new picture beside its source; returns an empty text on success or why
// it was left out.
QString writeResized(const QString& folder, int index, const QString& file, const Resized& made,
                     bool removeOriginal, bool* deleted)
{
    const ResizeSettings& s = made.settings;
    const QString source = QDir(folder).filePath(file);
    const QString name = resizedName(index, file, s.jpeg);
    const QString target = QDir(folder).filePath(name);
    if (nameTaken(target))
        return QStringLiteral("de naam %1 bestaat al").arg(name);
    if (!made.why.isEmpty())
        return made.why;

    QString detail;
    bool taken = false;
    const int e = writeNewPicture(
        target,
        [&](const QString& path, QString* why) {
            return made.encodeError != kSaveOk ? made.encodeError : writePictureBytes(made.bytes, path, why);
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
    if (!check.ok() || check.image.size() != made.size) {
        QFile::remove(target);   // our own new file, and of no use
        return QStringLiteral("%1 leest niet goed terug en is weer verwijderd").arg(name);
    }
    if (!syncFolder(folder) || !QFile::remove(source))
        return QStringLiteral("%1 is gemaakt, maar het origineel kon niet worden verwijderd").arg(name);
    *deleted = true;
    return {};
}

} // namespace

ResizeReport ResizeRun::run(const QString& folder, const QStringList& files) const
{
    ResizeReport report;
    const int count = static_cast<int>(files.size());
    const QDir dir(folder);
    // The workers make each picture with the settings the run read last; a picture whose
    // settings or source changed before its turn is made again then, on this thread.
    std::mutex latestLock;
    ResizeSettings latest;
    const auto readSettings = [&] {
        const ResizeSettings s = settings();
        const std::lock_guard lock(latestLock);
        latest = s;
        return s;
    };
    ResizeSettings s = count > 0 ? readSettings() : ResizeSettings();
    const int n = workers > 0 ? workers : batchWorkers();
    std::vector<ResizeMemory> memory(static_cast<std::size_t>(n));
    ResizeMemory own;   // for a picture made again here
    BatchPool<Resized> pool(
        count,
        [&](int index, int worker) {
            ResizeSettings with;
            {
                const std::lock_guard lock(latestLock);
                with = latest;
            }
            return resizeInMemory(dir.filePath(files[index]), with, memory[static_cast<std::size_t>(worker)]);
        },
        n,
        [&](int index) {
            ResizeSettings with;
            {
                const std::lock_guard lock(latestLock);
                with = latest;
            }
            return resizeNeed(dir.filePath(files[index]), with);
        });
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            s = readSettings();
        Resized made = pool.take(i, pump);
        const QString source = dir.filePath(files[i]);
        if (!sameOutput(made.settings, s) || !(made.source == stampOf(source)))
            made = resizeInMemory(source, s, own);
        bool deleted = false;
        const QString why = writeResized(folder, i, files[i], made, deleteConfirmed && s.deleteOriginals, &deleted);
        made = Resized();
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
