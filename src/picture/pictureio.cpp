#include "picture/pictureio.h"

#include "picture/jpegdecode.h"
#include "picture/picturecheck.h"
#include "picture/picturedraw.h"

#include "platform/files.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <mutex>
#include <new>
#include <vector>

#include <jpeglib.h>

namespace lumivex {
namespace {

quint32 le16(const QByteArray& b, int at) { return static_cast<quint8>(b[at]) | (static_cast<quint8>(b[at + 1]) << 8); }

quint32 le32(const QByteArray& b, int at) { return le16(b, at) | (le16(b, at + 2) << 16); }

quint32 be32(const QByteArray& b, int at)
{
    return (static_cast<quint32>(static_cast<quint8>(b[at])) << 24) | (static_cast<quint8>(b[at + 1]) << 16) |
           (static_cast<quint8>(b[at + 2]) << 8) | static_cast<quint8>(b[at + 3]);
}

QString notAPicture(const QString& path)
{
    return QStringLiteral("Dit bestand is geen afbeelding die Lumivex kan lezen (BMP, JPEG, GIF of PNG):\n") + path;
}

QString damaged(const QString& path, const QString& reason = {})
{
    if (reason.isEmpty())
        return QStringLiteral("De afbeelding is beschadigd of onvolledig en kan niet worden geladen:\n") + path;
    return QStringLiteral("De afbeelding is beschadigd of onvolledig en kan niet worden geladen (%1):\n").arg(reason) +
           path;
}

// While it lives, the warnings of the decoders that mean lost or invented pixels are caught:
// the PNG reader turns palette indices beyond the palette into the first colour.
class DecoderWarnings {
public:
    // Decoders may run on several threads at once: the warnings go to the one of their own
    // thread, and the handler stays installed while any of them reads.
    explicit DecoderWarnings(const QByteArray& format) : format_(format)
    {
        current = this;
        const std::lock_guard lock(installing);
        if (readers++ == 0)
            previous.store(qInstallMessageHandler(&DecoderWarnings::handle));
    }
    ~DecoderWarnings()
    {
        {
            const std::lock_guard lock(installing);
            if (--readers == 0)
                qInstallMessageHandler(previous.load());
        }
        current = nullptr;
    }
    const QString& damage() const { return damage_; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        DecoderWarnings* self = current;
        if (self && self->take(context.category, text))
            return;
        if (const QtMessageHandler before = previous.load())
            before(type, context, text);
    }

    bool take(const char* category, const QString& text)
    {
        if (!category)
            return false;
        if (format_ == "png" && text.contains(QStringLiteral("palette index exceeding"))) {
            if (damage_.isEmpty())
                damage_ = QStringLiteral("de PNG gebruikt kleuren buiten haar palet");
            return true;
        }
        return false;
    }

    static inline thread_local DecoderWarnings* current = nullptr;
    static inline std::mutex installing;
    static inline int readers = 0;
    static inline std::atomic<QtMessageHandler> previous = nullptr;
    QByteArray format_;
    QString damage_;
};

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

// The size a picture file claims: its reader's (the GIF reader tells one only after a pass over
// the whole file, so a GIF's header tells it), else its header's.  `file` is left at its start.
QSize claimedSize(QFile& file, const QByteArray& head, const QByteArray& format)
{
    QSize size;
    if (format != "gif") {
        QImageReader reader(&file, format);
        reader.setAutoTransform(false);
        size = reader.size();
        file.seek(0);
    }
    return size.isValid() ? size : headerSize(head, format);
}

} // namespace

PictureHeader readPictureHeader(const QString& path)
{
    PictureHeader header;
    QFile file;
    if (openRegularFile(path, file) != OpenResult::Opened)
        return header;
    const QByteArray head = file.read(64);
    file.seek(0);
    header.format = pictureFormatOf(head);
    if (header.format.isEmpty())
        return header;
    header.size = claimedSize(file, head, header.format);
    if (header.size.isEmpty())
        header.size = QSize();
    return header;
}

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
// when the header does not tell) and `emptyFrames` how many empty GIF frames come before the
// picture; otherwise out.error says why.
bool checkPictureFile(const QString& path, QFile& file, QByteArray& format, QSize& size, int& emptyFrames,
                      PictureLoad& out)
{
    switch (openRegularFile(path, file)) {
    case OpenResult::Opened:
        break;
    case OpenResult::Missing:
        out.error = QStringLiteral("Het bestand bestaat niet:\n") + path;
        return false;
    case OpenResult::NotAFile:
        out.error = QStringLiteral("Dit is geen afbeeldingsbestand.\n") + path;
        return false;
    case OpenResult::Unreadable:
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

    size = claimedSize(file, head, format);
    if (size.isValid() && static_cast<std::int64_t>(size.width()) * size.height() > maxPicturePixels()) {
        out.error = tooLarge(path, size);
        return false;
    }

    const PictureCheck check = checkPictureData(file, format, maxPicturePixels());
    if (check.tooLarge) {
        out.error = tooLarge(path, QSize(check.width, check.height));
        return false;
    }
    if (!check.damage.isEmpty()) {
        out.error = damaged(path, check.damage);
        return false;
    }
    emptyFrames = check.emptyFrames;
    return true;
}

// Reads a picture after the checks; a JPEG at a reduced size that still covers `atLeast` when
// that is a size (an empty one reads every picture whole), into the buffer's memory when one is
// given.
PictureLoad decodePicture(const QString& path, QSize atLeast, PictureBuffer* buffer = nullptr)
{
    PictureLoad out;
    QFile f;
    QByteArray format;
    QSize size;
    int emptyFrames = 0;
    if (!checkPictureFile(path, f, format, size, emptyFrames, out))
        return out;

    // Every JPEG goes to our own decoder, which judges each of libjpeg's warnings.
    if (format == "jpeg") {
        JpegDecode jpeg = decodeJpeg(f, maxPicturePixels(), buffer, atLeast);
        switch (jpeg.result) {
        case JpegDecode::Decoded:
            out.fullSize = jpeg.size;
            out.image = std::move(jpeg.image);
            break;
        case JpegDecode::TooLarge:
            out.error = tooLarge(path, jpeg.size);
            break;
        case JpegDecode::Damaged:
            out.error = damaged(path, jpeg.damage);
            break;
        }
        return out;
    }

    QImageReader decoder(&f, format);
    decoder.setAutoTransform(false);
    QImage img;
    QString warned;
    bool read = false;
    {
        DecoderWarnings warnings(format);
        read = decoder.read(&img);
        // A GIF shows from its first frame that has pixels.
        for (int i = 0; i < emptyFrames && read; ++i)
            read = decoder.read(&img);
        warned = warnings.damage();
    }
    if (!read || img.isNull() || !warned.isEmpty()) {
        out.error = damaged(path, warned);
        return out;
    }
    // The fourth byte of a 32-bit BMP is no transparency to the system's own picture readers,
    // even where the header names an alpha mask: many programs leave it 0 throughout, and such
    // a picture must show its colours, not the background.
    if (format == "bmp" && img.hasAlphaChannel())
        img = img.convertToFormat(QImage::Format_RGB32);
    out.fullSize = size.isValid() ? size : img.size();
    out.image = std::move(img);
    return out;
}

} // namespace

PictureLoad loadPicture(const QString& path) { return decodePicture(path, {}); }

PictureLoad loadPicture(const QString& path, PictureBuffer& buffer) { return decodePicture(path, {}, &buffer); }

QImage PictureBuffer::image(QSize size, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty() || depth <= 0)
        return {};
    const qsizetype bytesPerLine = (static_cast<qsizetype>(size.width()) * depth + 31) / 32 * 4;
    const std::size_t need = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(size.height());
    if (need > bytes_) {
        memory_.reset();
        bytes_ = 0;
        memory_.reset(new (std::nothrow) uchar[need]);
        if (!memory_)
            return {};
        bytes_ = need;
    }
    return QImage(memory_.get(), size.width(), size.height(), bytesPerLine, format);
}

PictureLoad loadPictureReduced(const QString& path, QSize atLeast) { return decodePicture(path, atLeast); }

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

// The rows of the picture as it is saved: the picture's own rows, or the picture stretched
// nearest-neighbour (as stretchDrawNearest) to the size, made a band of rows at a time, so a
// save never holds a copy of the whole result.
class SavedRows {
public:
    SavedRows(const QImage& picture, QSize size)
        : src_(picture.format() == QImage::Format_RGB32 ? picture : toWorkingFormat(picture)), size_(size)
    {
    }
    bool ok() const { return !src_.isNull() && !size_.isEmpty(); }
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }

    // Row y of the result; `upwards` tells in which order the rows are asked for.  Null when the
    // memory for a band cannot be had.
    const QRgb* row(int y, bool upwards)
    {
        if (size_ == src_.size())
            return reinterpret_cast<const QRgb*>(src_.constScanLine(y));
        if (band_.isNull()) {
            band_ = QImage(size_.width(), std::min(kBandRows, size_.height()), QImage::Format_RGB32);
            if (band_.isNull())
                return nullptr;
            top_ = -kBandRows - 1;
        }
        if (y < top_ || y >= top_ + band_.height()) {
            top_ = upwards ? std::max(0, y - band_.height() + 1) : y;
            stretchDrawNearest(band_, QRect(0, -top_, size_.width(), size_.height()), src_);
        }
        return reinterpret_cast<const QRgb*>(band_.constScanLine(y - top_));
    }

private:
    static constexpr int kBandRows = 64;
    QImage src_;
    QSize size_;
    QImage band_;
    int top_ = 0;
};

void put16(char* at, quint32 v)
{
    at[0] = static_cast<char>(v & 0xFF);
    at[1] = static_cast<char>((v >> 8) & 0xFF);
}

void put32(char* at, quint32 v)
{
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
}

// A 24-bit BMP, bottom row first, written row by row.  False when a write fails or a band
// cannot be made (then *encodeFailed is set).
bool writeBmpRows(QIODevice& out, SavedRows& rows, int dpmX, int dpmY, bool* encodeFailed)
{
    const qint64 stride = (static_cast<qint64>(rows.width()) * 3 + 3) / 4 * 4;
    const qint64 imageSize = stride * rows.height();
    if (54 + imageSize > 0xFFFFFFFFLL) {
        *encodeFailed = true;
        return false;
    }
    char head[54] = {};
    head[0] = 'B';
    head[1] = 'M';
    put32(head + 2, static_cast<quint32>(54 + imageSize));
    put32(head + 10, 54);
    put32(head + 14, 40);
    put32(head + 18, static_cast<quint32>(rows.width()));
    put32(head + 22, static_cast<quint32>(rows.height()));
    put16(head + 26, 1);
    put16(head + 28, 24);
    put32(head + 34, static_cast<quint32>(imageSize));
    put32(head + 38, static_cast<quint32>(std::max(dpmX, 0)));
    put32(head + 42, static_cast<quint32>(std::max(dpmY, 0)));
    if (out.write(head, sizeof head) != static_cast<qint64>(sizeof head))
        return false;
    QByteArray line(static_cast<qsizetype>(stride), '\0');
    for (int y = rows.height() - 1; y >= 0; --y) {
        const QRgb* in = rows.row(y, true);
        if (!in) {
            *encodeFailed = true;
            return false;
        }
        char* o = line.data();
        for (int x = 0; x < rows.width(); ++x, o += 3) {
            o[0] = static_cast<char>(qBlue(in[x]));
            o[1] = static_cast<char>(qGreen(in[x]));
            o[2] = static_cast<char>(qRed(in[x]));
        }
        if (out.write(line) != stride)
            return false;
    }
    return true;
}

// libjpeg's output into the device and its errors as a jump back.
struct JpegOutput {
    jpeg_destination_mgr dest{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    QIODevice* device = nullptr;
    std::vector<JOCTET> buffer;
    bool writeFailed = false;

    static JpegOutput* of(j_compress_ptr c) { return static_cast<JpegOutput*>(c->client_data); }
    static void init(j_compress_ptr c)
    {
        JpegOutput* o = of(c);
        c->dest->next_output_byte = o->buffer.data();
        c->dest->free_in_buffer = o->buffer.size();
    }
    static boolean empty(j_compress_ptr c)
    {
        JpegOutput* o = of(c);
        const qint64 n = static_cast<qint64>(o->buffer.size());
        if (o->device->write(reinterpret_cast<const char*>(o->buffer.data()), n) != n) {
            o->writeFailed = true;
            std::longjmp(o->jump, 1);
        }
        init(c);
        return TRUE;
    }
    static void term(j_compress_ptr c)
    {
        JpegOutput* o = of(c);
        const qint64 n = static_cast<qint64>(o->buffer.size() - c->dest->free_in_buffer);
        if (o->device->write(reinterpret_cast<const char*>(o->buffer.data()), n) != n) {
            o->writeFailed = true;
            std::longjmp(o->jump, 1);
        }
    }
    static void fail(j_common_ptr c) { std::longjmp(static_cast<JpegOutput*>(c->client_data)->jump, 1); }
    static void quiet(j_common_ptr) {}
};

// A baseline JPEG of the quality, row by row straight from the picture's B, G, R, X bytes.
bool writeJpegRows(QIODevice& out, SavedRows& rows, int quality, int dpmX, int dpmY, bool* encodeFailed)
{
    JpegOutput o;
    o.device = &out;
    o.buffer.resize(64 * 1024);
    jpeg_compress_struct c{};
    c.client_data = &o;
    c.err = jpeg_std_error(&o.errors);
    o.errors.error_exit = &JpegOutput::fail;
    o.errors.output_message = &JpegOutput::quiet;
    if (setjmp(o.jump)) {
        jpeg_destroy_compress(&c);
        *encodeFailed = !o.writeFailed;
        return false;
    }
    jpeg_create_compress(&c);
    o.dest.init_destination = &JpegOutput::init;
    o.dest.empty_output_buffer = &JpegOutput::empty;
    o.dest.term_destination = &JpegOutput::term;
    c.dest = &o.dest;
    c.image_width = static_cast<JDIMENSION>(rows.width());
    c.image_height = static_cast<JDIMENSION>(rows.height());
    c.input_components = 4;
    c.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    c.density_unit = 1; // dots per inch
    c.X_density = static_cast<UINT16>(std::clamp(qRound(dpmX * 0.0254), 1, 65535));
    c.Y_density = static_cast<UINT16>(std::clamp(qRound(dpmY * 0.0254), 1, 65535));
    jpeg_start_compress(&c, TRUE);
    for (int y = 0; y < rows.height(); ++y) {
        const QRgb* in = rows.row(y, false);
        if (!in) {
            jpeg_destroy_compress(&c);
            *encodeFailed = true;
            return false;
        }
        JSAMPROW line = const_cast<JSAMPROW>(reinterpret_cast<const JSAMPLE*>(in));
        jpeg_write_scanlines(&c, &line, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}

// Whether the picture can be written at the size in the format: kSaveOk or kSaveCannotEncode.
int checkEncodable(const QImage& picture, QSize size, bool jpeg, QString* detail)
{
    if (picture.isNull() || size.isEmpty())
        return kSaveCannotEncode;
    if (jpeg && (size.width() > 65500 || size.height() > 65500)) {
        if (detail)
            *detail = QStringLiteral("Een JPEG-bestand is hoogstens 65500 pixels breed en hoog.");
        return kSaveCannotEncode;
    }
    return kSaveOk;
}

int checkFolder(const QString& file, QString* detail)
{
    const QFileInfo target(file);
    if (!target.absoluteDir().exists()) {
        if (detail)
            *detail = QStringLiteral("De map bestaat niet: ") + target.absolutePath();
        return kSaveCannotCreate;
    }
    return kSaveOk;
}

bool writeRows(QIODevice& device, const QImage& picture, SavedRows& rows, bool jpeg, int quality, bool* encodeFailed)
{
    return jpeg ? writeJpegRows(device, rows, quality, picture.dotsPerMeterX(), picture.dotsPerMeterY(), encodeFailed)
                : writeBmpRows(device, rows, picture.dotsPerMeterX(), picture.dotsPerMeterY(), encodeFailed);
}

// The file written through the writer, as the SaveError.
int writeAtomically(const QString& file, const std::function<bool(QIODevice&)>& writer, const bool& encodeFailed,
                    QString* detail)
{
    WriteFailure failure;
    if (writeFileAtomically(file, writer, failure))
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

int writePicture(const QImage& picture, QSize size, const QString& file, bool jpeg, int quality, QString* detail)
{
    if (const int e = checkEncodable(picture, size, jpeg, detail))
        return e;
    if (const int e = checkFolder(file, detail))
        return e;
    SavedRows rows(picture, size);
    if (!rows.ok())
        return kSaveCannotEncode;
    bool encodeFailed = false;
    return writeAtomically(
        file, [&](QIODevice& device) { return writeRows(device, picture, rows, jpeg, quality, &encodeFailed); },
        encodeFailed, detail);
}

QByteArray encodePicture(const QImage& picture, QSize size, bool jpeg, int quality, int* error, QString* detail)
{
    *error = checkEncodable(picture, size, jpeg, detail);
    if (*error)
        return {};
    SavedRows rows(picture, size);
    if (!rows.ok()) {
        *error = kSaveCannotEncode;
        return {};
    }
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    bool encodeFailed = false;
    if (!writeRows(device, picture, rows, jpeg, quality, &encodeFailed)) {
        *error = kSaveCannotEncode; // memory: a buffer in memory takes every write
        return {};
    }
    return bytes;
}

} // namespace

int writeJpeg(const QImage& picture, const QString& file, int quality, QString* detail)
{
    return writePicture(picture, picture.size(), file, true, std::clamp(quality, 0, 100), detail);
}

int writeBmp(const QImage& picture, const QString& file, QString* detail)
{
    return writePicture(picture, picture.size(), file, false, -1, detail);
}

int writeJpegScaled(const QImage& picture, QSize size, const QString& file, int quality, QString* detail)
{
    return writePicture(picture, size, file, true, std::clamp(quality, 0, 100), detail);
}

int writeBmpScaled(const QImage& picture, QSize size, const QString& file, QString* detail)
{
    return writePicture(picture, size, file, false, -1, detail);
}

QByteArray encodeJpeg(const QImage& picture, int quality, int* error)
{
    return encodePicture(picture, picture.size(), true, std::clamp(quality, 0, 100), error, nullptr);
}

QByteArray encodeBmp(const QImage& picture, int* error)
{
    return encodePicture(picture, picture.size(), false, -1, error, nullptr);
}

QByteArray encodeJpegScaled(const QImage& picture, QSize size, int quality, int* error, QString* detail)
{
    return encodePicture(picture, size, true, std::clamp(quality, 0, 100), error, detail);
}

int writePictureBytes(const QByteArray& bytes, const QString& file, QString* detail)
{
    if (const int e = checkFolder(file, detail))
        return e;
    const bool encodeFailed = false;
    return writeAtomically(
        file, [&](QIODevice& device) { return device.write(bytes) == bytes.size(); }, encodeFailed, detail);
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
                             "worden geschreven?):\n") +
              QFileInfo(file).absolutePath();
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
                             "ander item dat geen gewoon bestand is; er is niets geschreven:\n") +
              file;
        break;
    default:
        why = (detail.isEmpty() ? QStringLiteral("Het bestand kan niet volledig worden geschreven.")
                                : QStringLiteral("Het bestand kan niet volledig worden geschreven: ") + detail) +
              QStringLiteral("\nEen bestaand bestand is niet veranderd:\n") + file;
        break;
    }
    return (jpeg ? jpegSaveErrorText(error) : bmpSaveErrorText(error)) + u'\n' + why;
}

void initPictureReading()
{
    // Photos of up to about 250 megapixels at 4 bytes a pixel.
    QImageReader::setAllocationLimit(1024);
}

} // namespace lumivex
