#include "filters/effects_colour.h"

#include "filters/effectkit.h"
#include "filters/vectorrow.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumivex {

using namespace effects;

namespace {

// round(c / 512) with ties to even as a pixel, c the colour value of pixel p.
inline QRgb oldDutch(QRgb p)
{
    const std::uint32_t c = ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    const std::uint32_t q0 = c >> 9;
    // up when the rest is above a half, or a half and q0 odd
    const std::uint32_t q = q0 + (((c & 511u) + (q0 & 1u)) > 256u ? 1u : 0u);
    return 0xFF000000u | ((q & 0xFFu) << 16) | (q & 0xFF00u);  // q < 32768: blue 0
}

// The visited pixels of one row: x = first, first + 2, ... below w.
void oldDutchRow(QRgb* row, int w, int first)
{
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time; the lanes with the row's parity take the new value.
    const __m128i keep = first == 1 ? _mm_set_epi32(0, -1, 0, -1) : _mm_set_epi32(-1, 0, -1, 0);
    const __m128i ff = _mm_set1_epi32(0xFF);
    const __m128i ff00 = _mm_set1_epi32(0xFF00);
    const __m128i low9 = _mm_set1_epi32(511);
    const __m128i one = _mm_set1_epi32(1);
    const __m128i half = _mm_set1_epi32(256);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= w; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i c = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_and_si128(p, ff), 16),
                                                    _mm_and_si128(p, ff00)),
                                       _mm_and_si128(_mm_srli_epi32(p, 16), ff));
        const __m128i q0 = _mm_srli_epi32(c, 9);
        const __m128i up = _mm_cmpgt_epi32(
            _mm_add_epi32(_mm_and_si128(c, low9), _mm_and_si128(q0, one)), half);
        const __m128i q = _mm_sub_epi32(q0, up);  // up is -1 where the value rounds up
        const __m128i n = _mm_or_si128(
            _mm_or_si128(alpha, _mm_slli_epi32(_mm_and_si128(q, ff), 16)), _mm_and_si128(q, ff00));
        const __m128i out = _mm_or_si128(_mm_and_si128(keep, p), _mm_andnot_si128(keep, n));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
    }
#endif
    for (x += ((x + first) & 1); x < w; x += 2)
        row[x] = oldDutch(row[x]);
}

} // namespace

void OldDutchEffect(QImage& picture, ProgressSink& progress)
{
    // The checkerboard scan: rows 0 .. H, in row y the columns with x + y odd up to W.
    // Outside the picture the read gives -1 and the write of round(-1 / 512) = 0 is dropped.
    const int w = picture.width();
    const int h = picture.height();
    for (int y = 0; y <= h; ++y) {
        if (y < h)
            oldDutchRow(rowOf(picture, y), w, (y % 2 == 0) ? 1 : 0);
        progress.show(y, h);
    }
}

namespace {

// roundHalfEven(765 / v * 5) capped at 255, for a channel value v = 1 .. 255, in whole
// numbers: the quotient of the single-precision division 3825 / v, truncated, is the exact
// 3825 \ v for every such v (glowIsExact checks it against the rule once), and the rest decides
// the rounding, a tie to the even neighbour.  0 maps to 0.
[[gnu::always_inline]] inline std::int32_t glowChannel(std::int32_t v)
{
    const std::int32_t d = v > 0 ? v : 1;
    const auto q = static_cast<std::int32_t>(3825.0f / static_cast<float>(d));
    const std::int32_t rest = 3825 - q * d;
    const std::int32_t up = 2 * rest > d ? 1 : (2 * rest == d ? (q & 1) : 0);
    const std::int32_t n = q + up > 255 ? 255 : q + up;
    return v > 0 ? n : 0;
}

bool glowIsExact()
{
    for (int v = 0; v < 256; ++v) {
        int want = 0;
        if (v > 0) {
            const int n = roundHalfEven(765.0 / v * 5.0);
            want = n > 255 ? 255 : n;
        }
        if (glowChannel(v) != want)
            return false;
    }
    return true;
}

// One row of the glow: every channel through the rule; a channel 0 takes the channel of the
// pixel above (already its result), or stays 0 in the top row (above is null there).
LUMIVEX_VECTOR_ROW void glowRow(QRgb* __restrict row, const QRgb* __restrict above, int w)
{
    for (int x = 0; x < w; ++x) {
        // (The channels taken apart in 32-bit signed lanes: so the compiler vectorises the loop.)
        const auto p = static_cast<std::int32_t>(row[x]);
        const std::int32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        const QRgb n = 0xFF000000u | static_cast<QRgb>(glowChannel(r)) << 16 |
                       static_cast<QRgb>(glowChannel(g)) << 8 | static_cast<QRgb>(glowChannel(b));
        const QRgb zero = (r == 0 ? 0x00FF0000u : 0u) | (g == 0 ? 0x0000FF00u : 0u) | (b == 0 ? 0x000000FFu : 0u);
        const QRgb a = above ? above[x] : 0u;
        row[x] = n | (a & zero);
    }
}

} // namespace

void GlowEffect(QImage& picture, ProgressSink& progress)
{
    // A channel 0 takes the value of the pixel processed just before it in column order:
    // below the top row that is the pixel above, whose result is already written.  In the
    // top row it is the last pixel of the previous column, known only at the end: such
    // channels are written as 0 first and filled in afterwards, column by column, together
    // with the zeros that copied them downwards.  A 0 in the result can only be such a
    // placeholder or the start value 0, because every channel above 0 maps to 15 or more.
    static const bool wholeNumbers = glowIsExact();
    static const PackedTables tables = [] {
        ChannelTables t;
        for (int v = 1; v < 256; ++v) {
            const int n = roundHalfEven(765.0 / v * 5.0);
            t.red[v] = t.green[v] = t.blue[v] = static_cast<std::uint8_t>(n > 255 ? 255 : n);
        }
        return PackedTables(t);  // 0 maps to 0, the mark of a channel still to fill
    }();
    const int w = picture.width();
    const int h = picture.height();
    ProgressRun run(progress, 0, w, w);
    const QRgb* above = nullptr;
    for (int y = 0; y < h; ++y) {
        QRgb* row = rowOf(picture, y);
        if (wholeNumbers) {
            glowRow(row, above, w);
        } else {
            for (int x = 0; x < w; ++x) {
                const QRgb p = row[x];
                QRgb n = tables(p);
                const QRgb z = p | 0xFF000000u;
                if ((z - 0x01010101u) & ~z & 0x80808080u) {  // some channel is 0
                    if (above) {
                        const QRgb a = above[x];
                        if (!(p & 0xFF)) n |= a & 0xFF;
                        if (!(p & 0xFF00)) n |= a & 0xFF00;
                        if (!(p & 0xFF0000)) n |= a & 0xFF0000;
                    }
                }
                row[x] = n;
            }
        }
        above = row;
        // the calls of the last column wait for the fill-in below
        run.emitUpTo(static_cast<int>(std::min<qint64>(w - 1, qint64(w) * (y + 1) / h)));
    }
    if (h > 0) {
        QRgb carried = 0;  // the channels at the end of the previous column
        for (int x = 0; x < w; ++x) {
            for (const QRgb mask : {QRgb(0xFF0000), QRgb(0xFF00), QRgb(0xFF)}) {
                if (carried & mask) {
                    for (int y = 0; y < h; ++y) {
                        QRgb& p = rowOf(picture, y)[x];
                        if (p & mask)
                            break;
                        p |= carried & mask;
                    }
                }
            }
            carried = rowOf(std::as_const(picture), h - 1)[x];
        }
    }
    run.finish();
}

namespace {

// |2 * (255 - 3v)| / 5 * 3 made whole, capped at 255: with k = |255 - 3v| that is
// 6k / 5, never a half, so floor((12k + 5) / 10).  Maps 255 to 255, so the alpha byte of a
// pixel can go through the same rule.
inline std::uint8_t amphibious(int v)
{
    const int k = std::abs(255 - 3 * v);
    const int m = (12 * k + 5) / 10;
    return static_cast<std::uint8_t>(m > 255 ? 255 : m);
}

void amphibiousBytes(uchar* p, qsizetype n)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i c12 = _mm_set1_epi16(12);
    const __m128i c5 = _mm_set1_epi16(5);
    const __m128i tenth = _mm_set1_epi16(6554);  // (x * 6554) >> 16 = x / 10 for x <= 6125
    auto half = [&](__m128i v) {
        const __m128i a = _mm_add_epi16(v, _mm_add_epi16(v, v));  // 3v
        const __m128i k = _mm_or_si128(_mm_subs_epu16(a, c255), _mm_subs_epu16(c255, a));
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(k, c12), c5);
        return _mm_mulhi_epu16(x, tenth);
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i lo = half(_mm_unpacklo_epi8(v, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        p[i] = amphibious(p[i]);
}

} // namespace

void AmphibiousEffect(QImage& picture, ProgressSink& progress)
{
    // Each pixel is mapped on its own, so the column-wise scan is worked row by row, with
    // the column progress calls spread over the rows.
    const int w = picture.width();
    const int h = picture.height();
    ProgressRun run(progress, 0, w, w);
    for (int y = 0; y < h; ++y) {
        amphibiousBytes(picture.scanLine(y), 4 * qsizetype(w));
        run.advance(y + 1, h);
    }
    run.finish();
}

void DelftBlueEffect(QImage& picture, ProgressSink& progress)
{
    // The new pixel for every grey level; 0 (no alpha) marks the levels that keep theirs.
    static const std::array<QRgb, 256> table = [] {
        std::array<QRgb, 256> t{};
        for (int g = 0; g < 256; ++g) {
            if (g < 50)
                t[g] = composeRgb(0, 0, g);
            else if (g >= 51 && g <= 99)
                t[g] = composeRgb(0, g + 100, g + 100);
            else if (g >= 101 && g <= 199)
                t[g] = composeRgb(0, 0, g);
            else if (g > 200)
                t[g] = composeRgb(255, 255, 255);
            else
                t[g] = 0;
        }
        return t;
    }();
    mapRows(picture, progress, picture.height(), [](QRgb p) {
        const QRgb n = table[qBlue(p)];
        return n ? n : p;
    });
}

} // namespace lumivex
