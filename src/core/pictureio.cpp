#include "core/pictureio.h"

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

namespace lumivex {
namespace {

quint32 le16(const QByteArray& b, int at)
{
    return static_cast<quint8>(b[at]) | (static_cast<quint8>(b[at + 1]) << 8);
}

quint32 le32(const QByteArray& b, int at)
{
    return le16(b, at) | (le16(b, at + 2) << 16);
}

quint32 be32(const QByteArray& b, int at)
{
    return (static_cast<quint32>(static_cast<quint8>(b[at])) << 24) | (static_cast<quint8>(b[at + 1]) << 16) |
           (static_cast<quint8>(b[at + 2]) << 8) | static_cast<quint8>(b[at + 3]);
}

QString notAPicture(const QString& path)
{
    return QStringLiteral("Dit bestand is geen afbeelding die Lumivex kan lezen (BMP, JPEG, GIF of PNG):\n") + path;
}

QString damaged(const QString& path)
{
    return QStringLiteral("De afbeelding is beschadigd of onvolledig en kan niet worden geladen:\n") + path;
}

QString tooLarge(const QString& path, QSize s)
{
    return QStringLiteral("De afbeelding is te groot om te laden (%1 x %2 pixels).\n"
                          "Lumivex laadt afbeeldingen tot %3 megapixel:\n%4")
        .arg(s.width())
        .arg(s.height())
        .arg(maxPicturePixels() / 1000000)
        .arg(path);
}

// The size the file's header claims, for the formats whose reader gives none for a header it
// will not read (a BMP of 100000 x 100000 pixels, say).
QSize headerSize(const QByteArray& head, const QByteArray& format)
{
    if (format == "bmp" && head.size() >= 26) {
        const quint32 dib = le32(head, 14);
        if (dib == 12)
            return {static_cast<int>(le16(head, 18)), static_cast<int>(le16(head, 20))};
        const qint64 w = static_cast<qint32>(le32(head, 18));
        const qint64 h = static_cast<qint32>(le32(head, 22));
        return {static_cast<int>(std::min<qint64>(std::llabs(w), INT_MAX)),
                static_cast<int>(std::min<qint64>(std::llabs(h), INT_MAX))};
    }
    if (format == "png" && head.size() >= 24)
        return {static_cast<int>(std::min<quint32>(be32(head, 16), INT_MAX)),
                static_cast<int>(std::min<quint32>(be32(head, 20), INT_MAX))};
    if (format == "gif" && head.size() >= 10)
        return {static_cast<int>(le16(head, 6)), static_cast<int>(le16(head, 8))};
    return {};
}

// An uncompressed BMP must hold all the rows its header promises.
bool bmpComplete(QFile& f, const QByteArray& head)
{
    if (head.size() < 30)
        return false;
    const quint32 dib = le32(head, 14);
    qint64 w = 0, h = 0, bpp = 0, compression = 0;
    if (dib == 12) {
        w = le16(head, 18);
        h = le16(head, 20);
        bpp = le16(head, 24);
    } else {
        if (head.size() < 34)
            return false;
        w = std::llabs(static_cast<qint32>(le32(head, 18)));
        h = std::llabs(static_cast<qint32>(le32(head, 22)));
        bpp = le16(head, 28);
        compression = le32(head, 30);
    }
    if (compression != 0 && compression != 3 && compression != 6)
        return true;   // run-length coded: the reader itself checks the runs
    const qint64 offset = le32(head, 10);
    const qint64 stride = ((w * bpp + 31) / 32) * 4;
    if (h == 0)
        return true;
    const qint64 needed = offset + stride * (h - 1) + (w * bpp + 7) / 8;
    return f.size() >= needed;
}

// A JPEG is whole when the end-of-image marker follows its first scan.  Scan data cannot hold
// the marker (a 0xFF there is always followed by 0x00 or a restart number), so the last
// FF D9 of the file after the first scan header tells.
bool jpegComplete(QFile& f)
{
    qint64 pos = 2;
    qint64 scan = -1;
    const qint64 size = f.size();
    while (pos + 4 <= size) {
        if (!f.seek(pos))
            return false;
        const QByteArray m = f.read(4);
        if (m.size() < 2 || static_cast<quint8>(m[0]) != 0xFF)
            return false;
        const quint8 code = static_cast<quint8>(m[1]);
        if (code == 0xFF) {   // fill byte
            ++pos;
            continue;
        }
        if (code == 0xD8 || code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {
            pos += 2;
            continue;
        }
        if (code == 0xD9)
            return false;     // ends before any picture data
        if (m.size() < 4)
            return false;
        const qint64 length = (static_cast<quint8>(m[2]) << 8) | static_cast<quint8>(m[3]);
        if (code == 0xDA) {
            scan = pos + 2 + length;
            break;
        }
        pos += 2 + length;
    }
    if (scan < 0 || scan > size)
        return false;
    // Backwards from the end, in blocks that overlap by one byte.
    constexpr qint64 kBlock = 1 << 16;
    qint64 end = size;
    while (end > scan) {
        const qint64 start = std::max(scan, end - kBlock);
        if (!f.seek(start))
            return false;
        const QByteArray block = f.read(end - start);
        if (block.lastIndexOf(QByteArrayView("\xFF\xD9", 2)) >= 0)
            return true;
        if (start == scan)
            break;
        end = start + 1;
    }
    return false;
}

// A GIF is whole enough when the data of its first picture is there up to its end block.
bool gifComplete(QFile& f)
{
    const QByteArray all = f.readAll();   // GIF files are small next to the picture they hold
    f.seek(0);
    const qint64 n = all.size();
    auto byte = [&](qint64 at) { return static_cast<quint8>(all[at]); };
    if (n < 13)
        return false;
    qint64 pos = 13;
    if (byte(10) & 0x80)
        pos += 3LL << ((byte(10) & 7) + 1);
    auto skipSubBlocks = [&](qint64& p) {
        while (p < n) {
            const quint8 len = byte(p);
            ++p;
            if (len == 0)
                return true;
            p += len;
        }
        return false;
    };
    while (pos < n) {
        const quint8 kind = byte(pos);
        if (kind == 0x21) {   // extension
            pos += 2;
            if (!skipSubBlocks(pos))
                return false;
        } else if (kind == 0x2C) {   // the first picture
            if (pos + 10 > n)
                return false;
            const quint8 flags = byte(pos + 9);
            pos += 10;
            if (flags & 0x80)
                pos += 3LL << ((flags & 7) + 1);
            pos += 1;   // code size
            return pos <= n && skipSubBlocks(pos);
        } else {
            return false;   // trailer or junk before any picture
        }
    }
    return false;
}

} // namespace

QByteArray pictureFormatOf(const QByteArray& head)
{
    if (head.startsWith("BM") && head.size() >= 26)
        return "bmp";
    if (head.size() >= 3 && static_cast<quint8>(head[0]) == 0xFF && static_cast<quint8>(head[1]) == 0xD8 &&
        static_cast<quint8>(head[2]) == 0xFF)
        return "jpeg";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return "gif";
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    return {};
}

std::int64_t maxPicturePixels()
{
    const int mb = QImageReader::allocationLimit() > 0 ? QImageReader::allocationLimit() : 1024;
    return static_cast<std::int64_t>(mb) * 1024 * 1024 / 4;
}

namespace {

// The checks every read makes before decoding: the file is there and can be opened, its content
// is a picture we read, its size is within the limit and it is not cut short.  On success
// `file` is open at its start and `format` and `size` say what it holds (`size` may be invalid
// when the header does not tell); otherwise out.error says why.
bool checkPictureFile(const QString& path, QFile& file, QByteArray& format, QSize& size, PictureLoad& out)
{
    if (!QFileInfo(path).isFile()) {
        out.error = QStringLiteral("Het bestand bestaat niet:\n") + path;
        return false;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("Het bestand kan niet worden geopend:\n") + path;
        return false;
    }
    const QByteArray head = file.read(64);
    file.seek(0);
    format = pictureFormatOf(head);
    if (format.isEmpty()) {
        out.error = notAPicture(path);
        return false;
    }

    QImageReader reader(&file, format);
    reader.setAutoTransform(false);
    size = reader.size();
    file.seek(0);
    if (!size.isValid())
        size = headerSize(head, format);
    if (size.isValid() && static_cast<std::int64_t>(size.width()) * size.height() > maxPicturePixels()) {
        out.error = tooLarge(path, size);
        return false;
    }

    bool whole = true;
    if (format == "bmp")
        whole = bmpComplete(file, head);
    else if (format == "jpeg")
        whole = jpegComplete(file);
    else if (format == "gif")
        whole = gifComplete(file);
    file.seek(0);
    if (!whole) {
        out.error = damaged(path);
        return false;
    }
    return true;
}

// Reads a picture after the checks; a JPEG at a reduced size that still covers `atLeast` when
// that is a size (an empty one reads every picture whole).
PictureLoad decodePicture(const QString& path, QSize atLeast)
{
    PictureLoad out;
    QFile f;
    QByteArray format;
    QSize size;
    if (!checkPictureFile(path, f, format, size, out))
        return out;

    QImageReader decoder(&f, format);
    decoder.setAutoTransform(false);
    if (format == "jpeg" && size.isValid() && !atLeast.isEmpty()) {
        // The JPEG decoder shrinks by M/8 while decoding.  Take the smallest power-of-two
        // fraction that still covers the size asked for, asking for the whole pixels of that
        // fraction so the decoder picks exactly it (the last pixel it may add is scaled away).
        for (int m : {1, 2, 4}) {
            const QSize reduced(size.width() * m / 8, size.height() * m / 8);
            if (reduced.width() >= atLeast.width() && reduced.height() >= atLeast.height()) {
                decoder.setScaledSize(reduced);
                break;
            }
        }
    }
    QImage img;
    if (!decoder.read(&img) || img.isNull()) {
        out.error = damaged(path);
        return out;
    }
    // The fourth byte of a 32-bit BMP is no transparency to the system's own picture readers,
    // even where the header names an alpha mask: many programs leave it 0 throughout, and such
    // a picture must show its colours, not the background.
    if (format == "bmp" && img.hasAlphaChannel())
        img = img.convertToFormat(QImage::Format_RGB32);
    out.image = std::move(img);
    return out;
}

} // namespace

PictureLoad loadPicture(const QString& path)
{
    return decodePicture(path, {});
}

PictureLoad loadPictureReduced(const QString& path, QSize atLeast)
{
    return decodePicture(path, atLeast);
}

QImage LoadPictureScaled(const QString& file, int backgroundColor, QString* error)
{
    PictureLoad r = loadPicture(file);
    if (!r.ok()) {
        if (error)
            *error = r.error;
        return {};
    }
    if (!r.image.hasAlphaChannel())
        return toWorkingFormat(r.image);
    QImage canvas(r.image.size(), QImage::Format_RGB32);
    if (canvas.isNull()) {
        if (error)
            *error = QStringLiteral("Er is niet genoeg geheugen om deze afbeelding te laden:\n") + file;
        return {};
    }
    canvas.fill(QColor(vbColorToRgb(backgroundColor)));
    QPainter p(&canvas);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(0, 0, r.image);
    p.end();
    return canvas;
}

namespace {

int writePicture(const QImage& picture, const QString& file, const QByteArray& format, int quality,
                 QString* detail)
{
    if (picture.isNull())
        return kSaveCannotEncode;
    const QFileInfo target(file);
    if (!target.absoluteDir().exists()) {
        if (detail)
            *detail = QStringLiteral("De map bestaat niet: ") + target.absolutePath();
        return kSaveCannotCreate;
    }
    bool encodeFailed = false;
    WriteFailure failure;
    const bool ok = writeFileAtomically(
        file,
        [&](QIODevice& device) {
            QImageWriter writer(&device, format);
            if (quality >= 0)
                writer.setQuality(quality);
            const QImage rgb = picture.format() == QImage::Format_RGB32 ? picture : toWorkingFormat(picture);
            if (writer.write(rgb))
                return true;
            // A failed write to the device is told by the atomic write itself.
            encodeFailed = writer.error() != QImageWriter::DeviceError;
            return false;
        },
        failure);
    if (ok)
        return kSaveOk;
    if (detail)
        *detail = failure.text;
    switch (failure.kind) {
    case WriteFailure::CannotCreate:
        return kSaveCannotCreate;
    case WriteFailure::NameTooLong:
        return kSaveNameTooLong;
    case WriteFailure::IsLink:
    case WriteFailure::NotAFile:
        return kSaveNotAFile;
    case WriteFailure::WriterFailed:
        return encodeFailed ? kSaveCannotEncode : kSaveWriteFailed;
    default:
        return kSaveWriteFailed;
    }
}

} // namespace

int writeJpeg(const QImage& picture, const QString& file, int quality, QString* detail)
{
    return writePicture(picture, file, "jpeg", std::clamp(quality, 0, 100), detail);
}

int writeBmp(const QImage& picture, const QString& file, QString* detail)
{
    return writePicture(picture, file, "bmp", -1, detail);
}

QString jpegSaveErrorText(int error)
{
    return QStringLiteral("Fout bij opslaan JPG-bestand. GDI+ Error:") + QString::number(error);
}

QString bmpSaveErrorText(int error)
{
    return QStringLiteral("Fout bij opslaan BMP-bestand. Fout:") + QString::number(error);
}

QString saveErrorMessage(bool jpeg, int error, const QString& file, const QString& detail)
{
    QString why;
    switch (error) {
    case kSaveCannotCreate:
        why = QStringLiteral("Het bestand kan niet worden aangemaakt in de map (bestaat de map en mag erin "
                             "worden geschreven?):\n") + QFileInfo(file).absolutePath();
        break;
    case kSaveCannotEncode:
        why = QStringLiteral("De afbeelding kan in dit formaat niet worden opgeslagen.");
        break;
    case kSaveNameTooLong:
        why = QStringLiteral("De naam is te lang: een bestandsnaam mag hoogstens 255 bytes lang zijn. "
                             "Kies een kortere naam.");
        break;
    case kSaveNotAFile:
        why = QStringLiteral("Op de plaats van het bestand staat een symbolische koppeling, een map of een "
                             "ander item dat geen gewoon bestand is; er is niets geschreven:\n") + file;
        break;
    default:
        why = (detail.isEmpty() ? QStringLiteral("Het bestand kan niet volledig worden geschreven.")
                                : QStringLiteral("Het bestand kan niet volledig worden geschreven: ") + detail) +
              QStringLiteral("\nEen bestaand bestand is niet veranderd:\n") + file;
        break;
    }
    return (jpeg ? jpegSaveErrorText(error) : bmpSaveErrorText(error)) + u'\n' + why;
}

bool SaveJpeg(const QImage& picture, const QString& file, int quality)
{
    QString detail;
    const int e = writeJpeg(picture, file, quality, &detail);
    if (e == kSaveOk)
        return true;
    showMessage(saveErrorMessage(true, e, file, detail), MsgIcon::Critical);
    return false;
}

} // namespace lumivex
