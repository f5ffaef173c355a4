#include "picture/jpegdecode.h"

#include "picture/pictureio.h"

#include <QStringList>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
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
    return message.contains(QStringLiteral("remature end")) ? QStringLiteral("de beeldgegevens houden te vroeg op")
                                                             : QStringLiteral("de JPEG-decoder meldt: ") +
                                                                   message.trimmed();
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
        if (level >= 0)   // a trace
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
    // At the end of the file an end marker, as the picture reader does: a cut scan then shows
    // as data that ends too early, which the decoder warns of.
    static boolean fill(j_decompress_ptr c)
    {
        Decoding* d = of(c);
        const qint64 n = d->device->read(reinterpret_cast<char*>(d->chunk.data()),
                                         static_cast<qint64>(d->chunk.size()));
        d->source.next_input_byte = d->chunk.data();
        if (n <= 0) {
            d->chunk[0] = 0xFF;
            d->chunk[1] = JPEG_EOI;
            d->source.bytes_in_buffer = 2;
        } else {
            d->source.bytes_in_buffer = static_cast<std::size_t>(n);
        }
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

// Whether the markers saved before the first scan ask for the picture reader: a comment (its
// text goes with the picture) or an embedded colour profile.
bool needsTheReader(j_decompress_ptr info)
{
    for (jpeg_saved_marker_ptr m = info->marker_list; m; m = m->next) {
        if (m->marker == JPEG_COM)
            return true;
        if (m->marker == JPEG_APP0 + 2 && m->data_length >= 12 &&
            std::memcmp(m->data, "ICC_PROFILE", 12) == 0)
            return true;
    }
    return false;
}

// The decode itself; libjpeg's errors jump back to its start.  No object with a destructor
// lives in this function: what must survive a jump is in `d`.
void decodeInto(Decoding& d, std::int64_t maxPixels, PictureBuffer* buffer)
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
    jpeg_save_markers(info, JPEG_COM, 1);
    jpeg_save_markers(info, JPEG_APP0 + 2, 12);
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK || info->num_components != 3 ||
        (info->jpeg_color_space != JCS_YCbCr && info->jpeg_color_space != JCS_RGB) || needsTheReader(info)) {
        jpeg_destroy_decompress(info);
        self->out.result = JpegDecode::NotPlain;
        self->out.damage.clear();
        return;
    }
    self->out.size = QSize(static_cast<int>(std::min<JDIMENSION>(info->image_width, INT_MAX)),
                           static_cast<int>(std::min<JDIMENSION>(info->image_height, INT_MAX)));
    if (static_cast<std::int64_t>(info->image_width) * info->image_height > maxPixels) {
        jpeg_destroy_decompress(info);
        self->out.result = JpegDecode::TooLarge;
        return;
    }
    info->out_color_space = JCS_EXT_BGRX;
    info->dct_method = JDCT_ISLOW;
    info->do_fancy_upsampling = TRUE;
    jpeg_calc_output_dimensions(info);
    const QSize size(static_cast<int>(info->output_width), static_cast<int>(info->output_height));
    if (size != self->out.size || info->output_components != 4) {
        jpeg_destroy_decompress(info);
        self->out.result = JpegDecode::NotPlain;
        return;
    }
    if (buffer)
        self->out.image = buffer->image(size, QImage::Format_RGB32);
    if (self->out.image.isNull())
        self->out.image = QImage(size, QImage::Format_RGB32);
    if (self->out.image.isNull()) {
        jpeg_destroy_decompress(info);
        self->out.result = JpegDecode::Damaged;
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
        jpeg_read_scanlines(info, rows, static_cast<JDIMENSION>(n));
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

} // namespace

JpegDecode decodePlainJpeg(QIODevice& device, std::int64_t maxPixels, PictureBuffer* buffer)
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
    decodeInto(d, maxPixels, buffer);
    if (d.out.result != JpegDecode::Decoded)
        d.out.image = QImage();
    return std::move(d.out);
}

} // namespace lumivex
