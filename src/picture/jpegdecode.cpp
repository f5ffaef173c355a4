#include "picture/jpegdecode.h"

#include "picture/pictureio.h"

#include <QColorSpace>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include <jpeglib.h>

namespace lumivex {

QString jpegMessageDamage(const QString& message)
{
    static const QStringList harmless{QStringLiteral("extraneous bytes"), QStringLiteral("Adobe"),
                                      QStringLiteral("JFIF revision"), QStringLiteral("ICC marker"),
                                      QStringLiteral("for sequential JPEG")};
    if (std::any_of(harmless.begin(), harmless.end(), [&](const QString& h) { return message.contains(h); }))
        return {};
    return message.contains(QStringLiteral("remature end"))
               ? QStringLiteral("de beeldgegevens houden te vroeg op")
               : QStringLiteral("de JPEG-decoder meldt: ") + message.trimmed();
}

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kRowsAtOnce = 8;

// Everything one decode keeps, outside the function that jumps back on an error: libjpeg's
// callbacks reach it through client_data.
struct Decoding {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_source_mgr source{};
    std::jmp_buf jump{};
    QIODevice* device = nullptr;
    std::vector<JOCTET> chunk;
    JpegDecode out;
    QList<QByteArray> comments;
    QByteArray profile;
    QSize scaledTo; // the size asked for
    bool outOfMemory = false;

    static Decoding* of(j_common_ptr c) { return static_cast<Decoding*>(c->client_data); }
    static Decoding* of(j_decompress_ptr c) { return static_cast<Decoding*>(c->client_data); }

    // The first damage the decoder tells of is the reason given.
    void note(j_common_ptr c)
    {
        char text[JMSG_LENGTH_MAX] = {};
        (*c->err->format_message)(c, text);
        if (out.damage.isEmpty())
            out.damage = jpegMessageDamage(QString::fromLatin1(text));
    }
    static void fail(j_common_ptr c)
    {
        Decoding* d = of(c);
        d->note(c);
        d->out.result = JpegDecode::Damaged;
        std::longjmp(d->jump, 1);
    }
    // Every warning counts, not only the first: one harmless warning must not hide the damage
    // that follows it.  The first that tells of damage ends the decode: the rest of a damaged
    // file is not worth the time.
    static void message(j_common_ptr c, int level)
    {
        if (level >= 0) // a trace
            return;
        Decoding* d = of(c);
        d->note(c);
        ++c->err->num_warnings;
        if (!d->out.damage.isEmpty()) {
            d->out.result = JpegDecode::Damaged;
            std::longjmp(d->jump, 1);
        }
    }
    static void quiet(j_common_ptr) {}

    static void start(j_decompress_ptr) {}
    // The decoder stops at the end marker and asks for no byte after it: to be asked for more
    // at the end of the file is to be cut short.  A cut file is damaged also where libjpeg would
    // not notice (a progressive file cut between two scans looks whole to it, only blurred).
    static boolean fill(j_decompress_ptr c)
    {
        Decoding* d = of(c);
        const qint64 n =
            d->device->read(reinterpret_cast<char*>(d->chunk.data()), static_cast<qint64>(d->chunk.size()));
        if (n <= 0) {
            if (d->out.damage.isEmpty())
                d->out.damage = QStringLiteral("de beeldgegevens houden te vroeg op");
            d->out.result = JpegDecode::Damaged;
            std::longjmp(d->jump, 1);
        }
        d->source.next_input_byte = d->chunk.data();
        d->source.bytes_in_buffer = static_cast<std::size_t>(n);
        return TRUE;
    }
    static void skip(j_decompress_ptr c, long count)
    {
        Decoding* d = of(c);
        if (count <= 0)
            return;
        while (count > static_cast<long>(d->source.bytes_in_buffer)) {
            count -= static_cast<long>(d->source.bytes_in_buffer);
            fill(c);
        }
        d->source.next_input_byte += count;
        d->source.bytes_in_buffer -= static_cast<std::size_t>(count);
    }
    static void term(j_decompress_ptr) {}
};

// What the markers before the first scan give the picture: the comments' bytes and the ICC
// profile.  Copied out of libjpeg's memory, which its end of the decode frees; a jump of the
// decoder never leaves these functions.
void keepComments(Decoding& d)
{
    try {
        for (jpeg_saved_marker_ptr m = d.info.marker_list; m; m = m->next)
            if (m->marker == JPEG_COM)
                d.comments.append(
                    QByteArray(reinterpret_cast<const char*>(m->data), static_cast<qsizetype>(m->data_length)));
    } catch (const std::bad_alloc&) {
        d.outOfMemory = true;
    }
}

void keepProfile(Decoding& d, JOCTET* profile, unsigned int length)
{
    try {
        d.profile = QByteArray(reinterpret_cast<const char*>(profile), static_cast<qsizetype>(length));
    } catch (const std::bad_alloc&) {
        d.outOfMemory = true;
    }
    std::free(profile);
}

// Adobe's programs write CMYK inverted (0 is full ink): the row of C, M, Y, K bytes becomes,
// in its own place, the row of 32-bit colours.
void cmykToRgb32(uchar* row, int width)
{
    auto* out = reinterpret_cast<QRgb*>(row);
    for (int x = 0; x < width; ++x, row += 4) {
        const int k = row[3];
        out[x] = qRgb(k * row[0] / 255, k * row[1] / 255, k * row[2] / 255);
    }
}

// The decode itself; libjpeg's errors jump back to its start.  No object with a destructor
// lives in this function: what must survive a jump is in `d`.
void decodeInto(Decoding& d, std::int64_t maxPixels, QSize atLeast, PictureBuffer* buffer)
{
    Decoding* const self = &d;
    jpeg_decompress_struct* const info = &self->info;
    if (setjmp(self->jump)) {
        jpeg_destroy_decompress(info);
        return;
    }
    info->client_data = self;
    jpeg_create_decompress(info);
    info->src = &self->source;
    jpeg_save_markers(info, JPEG_COM, 0xFFFF);
    jpeg_save_markers(info, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(info);
        return;
    }
    self->out.size = QSize(static_cast<int>(std::min<JDIMENSION>(info->image_width, INT_MAX)),
                           static_cast<int>(std::min<JDIMENSION>(info->image_height, INT_MAX)));
    if (static_cast<std::int64_t>(info->image_width) * info->image_height > maxPixels) {
        jpeg_destroy_decompress(info);
        self->out.result = JpegDecode::TooLarge;
        return;
    }
    QImage::Format format = QImage::Format_RGB32;
    int components = 4;
    switch (info->jpeg_color_space) {
    case JCS_GRAYSCALE:
        info->out_color_space = JCS_GRAYSCALE;
        format = QImage::Format_Grayscale8;
        components = 1;
        break;
    case JCS_YCbCr:
    case JCS_RGB:
        info->out_color_space = JCS_EXT_BGRX;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        info->out_color_space = JCS_CMYK;
        break;
    default:
        jpeg_destroy_decompress(info);
        self->out.damage = QStringLiteral("de JPEG heeft een kleurindeling die Lumivex niet leest");
        return;
    }
    keepComments(*self);
    JOCTET* profile = nullptr;
    unsigned int profileLength = 0;
    if (jpeg_read_icc_profile(info, &profile, &profileLength))
        keepProfile(*self, profile, profileLength);
    if (self->outOfMemory) {
        jpeg_destroy_decompress(info);
        return;
    }
    // The eighths libjpeg shrinks by, as the picture reader takes them for the size asked for.
    self->scaledTo = jpegReducedSize(self->out.size, atLeast);
    if (self->scaledTo != self->out.size) {
        const double f = std::min(double(info->image_width) / self->scaledTo.width(),
                                  double(info->image_height) / self->scaledTo.height());
        info->scale_num = static_cast<unsigned int>(std::clamp(static_cast<int>(std::ceil(8 / f)), 1, 8));
        info->scale_denom = 8;
    }
    info->dct_method = JDCT_ISLOW;
    info->do_fancy_upsampling = TRUE;
    jpeg_calc_output_dimensions(info);
    const QSize size(static_cast<int>(info->output_width), static_cast<int>(info->output_height));
    if (info->output_components != components || size.isEmpty()) {
        jpeg_destroy_decompress(info);
        return;
    }
    if (buffer)
        self->out.image = buffer->image(size, format);
    if (self->out.image.isNull())
        self->out.image = QImage(size, format);
    if (self->out.image.isNull()) {
        jpeg_destroy_decompress(info);
        return;
    }
    uchar* const bits = self->out.image.bits();
    const qsizetype stride = self->out.image.bytesPerLine();
    jpeg_start_decompress(info);
    JSAMPROW rows[kRowsAtOnce];
    while (info->output_scanline < info->output_height) {
        const JDIMENSION first = info->output_scanline;
        const int n = static_cast<int>(std::min<JDIMENSION>(kRowsAtOnce, info->output_height - first));
        for (int k = 0; k < n; ++k)
            rows[k] = bits + (static_cast<qsizetype>(first) + k) * stride;
        const JDIMENSION read = jpeg_read_scanlines(info, rows, static_cast<JDIMENSION>(n));
        if (info->out_color_space == JCS_CMYK)
            for (JDIMENSION k = 0; k < read; ++k)
                cmykToRgb32(rows[k], size.width());
    }
    jpeg_finish_decompress(info);
    // The resolution as the picture reader reads it: dots per inch or per centimetre.
    if (info->density_unit == 1) {
        self->out.image.setDotsPerMeterX(static_cast<int>(100. * info->X_density / 2.54));
        self->out.image.setDotsPerMeterY(static_cast<int>(100. * info->Y_density / 2.54));
    } else if (info->density_unit == 2) {
        self->out.image.setDotsPerMeterX(static_cast<int>(100. * info->X_density));
        self->out.image.setDotsPerMeterY(static_cast<int>(100. * info->Y_density));
    }
    jpeg_destroy_decompress(info);
    self->out.result = self->out.damage.isEmpty() ? JpegDecode::Decoded : JpegDecode::Damaged;
}

// The text of the comments as the picture reader gives it: "Key: value" under its key (a key
// without blanks), any other under "Description".
void setComments(QImage& image, const QList<QByteArray>& comments)
{
    for (const QByteArray& comment : comments) {
        const QString s = QString::fromUtf8(comment);
        const qsizetype colon = s.indexOf(QLatin1String(": "));
        if (colon < 0 || s.indexOf(u' ') < colon)
            image.setText(QStringLiteral("Description"), s);
        else
            image.setText(s.left(colon), s.mid(colon + 2));
    }
}

} // namespace

QSize jpegReducedSize(QSize full, QSize atLeast)
{
    if (atLeast.isEmpty())
        return full;
    for (const int m : {1, 2, 4}) {
        const QSize reduced(full.width() * m / 8, full.height() * m / 8);
        if (reduced.width() >= atLeast.width() && reduced.height() >= atLeast.height())
            return reduced;
    }
    return full;
}

JpegDecode decodeJpeg(QIODevice& device, std::int64_t maxPixels, PictureBuffer* buffer, QSize atLeast)
{
    Decoding d;
    d.device = &device;
    d.chunk.resize(kReadChunk);
    d.info.err = jpeg_std_error(&d.errors);
    d.errors.error_exit = &Decoding::fail;
    d.errors.emit_message = &Decoding::message;
    d.errors.output_message = &Decoding::quiet;
    d.source.init_source = &Decoding::start;
    d.source.fill_input_buffer = &Decoding::fill;
    d.source.skip_input_data = &Decoding::skip;
    d.source.resync_to_restart = &jpeg_resync_to_restart;
    d.source.term_source = &Decoding::term;
    decodeInto(d, maxPixels, atLeast, buffer);
    JpegDecode& out = d.out;
    if (out.result != JpegDecode::Decoded) {
        out.image = QImage();
        return std::move(out);
    }
    // The pixel the eighths may add beyond the size asked for, smoothed away.
    if (out.image.size() != d.scaledTo) {
        out.image = out.image.scaled(d.scaledTo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (out.image.isNull()) {
            out.result = JpegDecode::Damaged;
            return std::move(out);
        }
    }
    setComments(out.image, d.comments);
    if (!d.profile.isEmpty())
        out.image.setColorSpace(QColorSpace::fromIccProfile(d.profile));
    return std::move(out);
}

} // namespace lumivex
