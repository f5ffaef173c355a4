#pragma once
// Building blocks shared by the effects of the "Effecten" menu.
//
// Every effect reworks the working picture (a Format_RGB32 QImage) in place.  It is
// described as single-pixel reads and writes in a fixed scan order, where
//   - a read outside the picture yields -1 and a write outside is ignored
//     (lumivex::pointVb / psetVb in platform/pixels.h, re-exported here);
//   - a read sees every earlier write of the same run;
//   - loops include their end value, and a fractional bound is reached by counting up
//     from the start value while the counter is at most the bound (forBound below);
//   - a fractional value that becomes whole (a coordinate, a channel, a progress total)
//     is rounded to the nearest, a tie to the even neighbour (roundHalfEven of
//     platform/vb.h, which makes no library call in per-pixel loops);
//   - after each row (row-wise scan) or each column (column-wise scan) the effect calls
//     ProgressSink::show(index just finished, total); the sink also gives the message
//     pump its one turn.  The total is H or W unless an effect names another.
//
// The helpers below run such scans on whole rows (scanLine), so that an effect is fast
// and still gives exactly the pixel-by-pixel result.  They are header-only templates and
// hold no state between runs.
//
// Pixel values: a QRgb of the picture is 0xFFRRGGBB.  Colour values (0x00BBGGRR, what
// pointVb returns) are converted only through rgbToVbColor / vbColorToRgb of platform/vb.h.
#include "platform/pixels.h"
#include "platform/progress.h"
#include "platform/vb.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace lumivex::effects {

using lumivex::pointVb;  // read (x, y): colour value, -1 outside the picture
using lumivex::psetVb;   // write (x, y): ignored outside the picture

// ---- numbers and colours ----------------------------------------------------------------

// The three channels of a pixel.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

inline Rgb channelsOf(QRgb p) { return {qRed(p), qGreen(p), qBlue(p)}; }

// RGB(r, g, b) as a pixel: a channel above 255 counts as 255 (and, defensively, below 0 as 0).
inline QRgb composeRgb(int r, int g, int b)
{
    auto c = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    return qRgb(c(r), c(g), c(b));
}

// Row y of the picture as pixels (detaches a shared image on first use, as scanLine does).
inline QRgb* rowOf(QImage& img, int y) { return reinterpret_cast<QRgb*>(img.scanLine(y)); }
inline const QRgb* rowOf(const QImage& img, int y)
{
    return reinterpret_cast<const QRgb*>(img.constScanLine(y));
}

// ---- loops ------------------------------------------------------------------------------

// for v = start to bound step step: counts up from start while v <= bound (the bound is
// included; a fractional counter keeps its fraction).  T is the counter's type (double, or
// float where an effect holds its counter in single precision).  f(v) for every value.
template <class T, class F>
void forBound(T start, T bound, T step, F&& f)
{
    for (T v = start; v <= bound; v += step)
        f(v);
}

// ---- progress ---------------------------------------------------------------------------

// Emits the calls show(first), show(first + 1), ..., show(first + count - 1), each with
// the same total, spread over work that is not done in the order of those calls (e.g. a
// column-wise effect worked in row strips).  advance(done, of) emits every call up to the
// share done/of of the count; finish() emits whatever is left.  The sequence of calls is
// exactly the one the literal scan makes.
class ProgressRun {
public:
    ProgressRun(ProgressSink& sink, int first, int count, int total)
        : sink_(sink), first_(first), count_(count), total_(total) {}
    void advance(std::int64_t done, std::int64_t of)
    {
        const std::int64_t upto = of > 0 ? (count_ * done) / of : count_;
        emitUpTo(static_cast<int>(std::min<std::int64_t>(upto, count_)));
    }
    void emitUpTo(int n)  // the first n calls have been made afterwards
    {
        for (; emitted_ < n && emitted_ < count_; ++emitted_)
            sink_.show(first_ + emitted_, total_);
    }
    void finish() { emitUpTo(count_); }

private:
    ProgressSink& sink_;
    std::int64_t first_;
    std::int64_t count_;
    int total_;
    int emitted_ = 0;
};

// ---- scans ------------------------------------------------------------------------------

// Row-wise scan: f(y, row) for y = 0 .. H - 1, then show(y, total).  Within f the effect
// walks the row left to right itself.
template <class F>
void scanRows(QImage& img, ProgressSink& progress, int total, F&& f)
{
    const int h = img.height();
    for (int y = 0; y < h; ++y) {
        f(y, rowOf(img, y));
        progress.show(y, total);
    }
}

// Width in pixels of the strips in which scanColumns works (one cache line of pixels).
inline constexpr int kColumnStrip = 16;

// Column-wise scan in its literal order, for effects that carry a value from one pixel to
// the next (down a column and on into the next column): f(x, y, pixel&) for x = 0 .. W - 1,
// within it y = 0 .. H - 1, then show(x, total) after each column.  f may read and change
// only the pixel it is given (the picture is worked through a copy of a strip of columns,
// written back when the strip is done).
template <class F>
void scanColumns(QImage& img, ProgressSink& progress, int total, F&& f)
{
    const int w = img.width();
    const int h = img.height();
    if (h == 0) {
        for (int x = 0; x < w; ++x)
            progress.show(x, total);
        return;
    }
    uchar* base = img.bits();
    const qsizetype stride = img.bytesPerLine();
    std::vector<QRgb> strip(std::size_t(h) * kColumnStrip);  // column-major
    for (int x0 = 0; x0 < w; x0 += kColumnStrip) {
        const int n = std::min(w - x0, kColumnStrip);
        for (int y = 0; y < h; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(base + stride * y) + x0;
            for (int i = 0; i < n; ++i)
                strip[std::size_t(i) * h + y] = row[i];
        }
        for (int i = 0; i < n; ++i) {
            QRgb* column = strip.data() + std::size_t(i) * h;
            for (int y = 0; y < h; ++y)
                f(x0 + i, y, column[y]);
        }
        for (int y = 0; y < h; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(base + stride * y) + x0;
            for (int i = 0; i < n; ++i)
                row[i] = strip[std::size_t(i) * h + y];
        }
        for (int i = 0; i < n; ++i)
            progress.show(x0 + i, total);
    }
}

// A column-wise scan whose result does not depend on the order of the pixels (each pixel
// is mapped on its own, nothing is carried): the picture is worked row by row, and the calls
// show(x, total) for x = 0 .. W - 1 are made in column order, spread evenly over the rows.
// f(pixel) returns the new pixel.
template <class F>
void mapColumns(QImage& img, ProgressSink& progress, int total, F&& f)
{
    const int w = img.width();
    const int h = img.height();
    ProgressRun run(progress, 0, w, total);
    for (int y = 0; y < h; ++y) {
        QRgb* row = rowOf(img, y);
        for (int x = 0; x < w; ++x)
            row[x] = f(row[x]);
        run.advance(y + 1, h);
    }
    run.finish();
}

// Row-wise scan that maps every pixel on its own: f(pixel) returns the new pixel;
// show(y, total) after each row.
template <class F>
void mapRows(QImage& img, ProgressSink& progress, int total, F&& f)
{
    scanRows(img, progress, total, [&](int, QRgb* row) {
        const int w = img.width();
        for (int x = 0; x < w; ++x)
            row[x] = f(row[x]);
    });
}

// Checkerboard scan: rows y = 0 .. H inclusive; in row y the columns x = 1, 3, 5, ... when
// y is even and x = 0, 2, 4, ... when y is odd, up to and including W; show(y, total) after
// each row.  Exactly the pixels with x + y odd inside the picture are visited:
// inside(pixel&) for each of them; the visited positions in row H and column W lie outside,
// and outside() is called for each of them (a read there yields -1, a write is dropped), in
// scan order.  An effect that draws random numbers per position uses outside() to draw them.
template <class Inside, class Outside>
void checkerboardScan(QImage& img, ProgressSink& progress, int total, Inside&& inside,
                      Outside&& outside)
{
    const int w = img.width();
    const int h = img.height();
    for (int y = 0; y <= h; ++y) {
        const int start = (y % 2 == 0) ? 1 : 0;
        if (y < h) {
            QRgb* row = rowOf(img, y);
            int x = start;
            for (; x < w; x += 2)
                inside(row[x]);
            if (x == w)
                outside();
        } else {
            for (int x = start; x <= w; x += 2)
                outside();
        }
        progress.show(y, total);
    }
}

// ---- channel tables ---------------------------------------------------------------------

// One table per channel: the new value (0..255) of every old value.  For effects that map
// each channel by its own rule.
struct ChannelTables {
    std::array<std::uint8_t, 256> red{};
    std::array<std::uint8_t, 256> green{};
    std::array<std::uint8_t, 256> blue{};

    QRgb operator()(QRgb p) const
    {
        return qRgb(red[qRed(p)], green[qGreen(p)], blue[qBlue(p)]);
    }
};

// The tables of ChannelTables with each entry already in its place of a pixel (blue's
// entries carry the opaque alpha), so that a pixel costs three look-ups and two ORs.  Gives
// exactly what the ChannelTables it is made from gives.
struct PackedTables {
    std::array<QRgb, 256> red{};
    std::array<QRgb, 256> green{};
    std::array<QRgb, 256> blue{};

    PackedTables() = default;
    explicit PackedTables(const ChannelTables& t)
    {
        for (int v = 0; v < 256; ++v) {
            red[v] = QRgb(t.red[v]) << 16;
            green[v] = QRgb(t.green[v]) << 8;
            blue[v] = 0xFF000000u | t.blue[v];
        }
    }
    QRgb operator()(QRgb p) const { return red[qRed(p)] | green[qGreen(p)] | blue[qBlue(p)]; }
};

// The same rule for all three channels: rule(v) gives the new whole value, which counts
// as 255 above 255 (and 0 below 0).
template <class F>
ChannelTables sameTableForAll(F&& rule)
{
    ChannelTables t;
    for (int v = 0; v < 256; ++v) {
        const int n = rule(v);
        t.red[v] = t.green[v] = t.blue[v] = static_cast<std::uint8_t>(n < 0 ? 0 : (n > 255 ? 255 : n));
    }
    return t;
}

} // namespace lumivex::effects
