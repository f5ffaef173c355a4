#include "filters/effects_channels.h"

#include "filters/effectkit.h"
#include "filters/pixelmap.h"
#include "filters/vectorrow.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumivex {

using namespace effects;

void OldPhotoEffect(QImage& picture, int mode, bool tinted, ProgressSink& progress)
{
    if (mode != 1 || !tinted)
        return;
    mapEachRow(picture, progress, picture.height(), [](QRgb p) {
        const QRgb green = p & 0x0000FF00u;
        return (p & 0xFF00FFFFu) | (green << 8);  // red takes the green
    });
}

namespace {

// Several pixels at a time in plain vector arithmetic (GCC / Clang vector extensions, and
// SSE2 where the compiler offers it).  Each vector rule matches its per-pixel rule, which
// does the row's tail.
using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using U8x16 = std::uint8_t __attribute__((vector_size(16)));
using I8x16 = std::int8_t __attribute__((vector_size(16)));

template <class V>
inline void loadPixels(V& v, const QRgb* p)
{
    std::memcpy(&v, p, sizeof v);
}

template <class V>
inline void storePixels(QRgb* p, const V& v)
{
    std::memcpy(p, &v, sizeof v);
}

// rule8(pixels) for every whole group of eight pixels, rule1(pixel) for the rest.
template <class Rule8, class Rule1>
void mapRowInEights(QRgb* row, int w, Rule8& rule8, Rule1& rule1)
{
    int x = 0;
    for (; x + 8 <= w; x += 8)
        rule8(row + x);
    for (; x < w; ++x)
        row[x] = rule1(row[x]);
}

} // namespace

void LightnessEffect(QImage& picture, ProgressSink& progress)
{
    auto one = [](QRgb p) {
        auto d = [](int v) { return v > 128 ? v - 128 : 128 - v; };
        return qRgb(d(qRed(p)), d(qGreen(p)), d(qBlue(p)));
    };
    auto eight = [](QRgb* p) {
        for (int half = 0; half < 2; ++half) {
            // u = v - 128 in byte arithmetic (v ^ 128); |v - 128| is u where u reads as a
            // non-negative signed byte, else 0 - u (128 for v = 0).
            U8x16 u;
            loadPixels(u, p + 4 * half);
            u ^= 0x80;
            I8x16 asSigned;
            std::memcpy(&asSigned, &u, sizeof u);
            const I8x16 negative = asSigned < 0;
            U8x16 m;
            std::memcpy(&m, &negative, sizeof m);
            const U8x16 d = ((U8x16{} - u) & m) | (u & ~m);
            U32x4 out;
            std::memcpy(&out, &d, sizeof out);
            storePixels(p + 4 * half, out | 0xFF000000u);
        }
    };
    const int w = picture.width();
    scanRows(picture, progress, picture.height() - 1,
             [&](int, QRgb* row) { mapRowInEights(row, w, eight, one); });
}

namespace {

// The channel bytes of a pixel that renew their kept value: red when it is larger than
// both others, else green when it is, else blue when it is (at most one can be).
inline QRgb renewedChannels(QRgb p)
{
    const int r = qRed(p);
    const int g = qGreen(p);
    const int b = qBlue(p);
    return ((r > g) & (r > b) ? 0x00FF0000u : 0u) | ((g > r) & (g > b) ? 0x0000FF00u : 0u) |
           ((b > g) & (b > r) ? 0x000000FFu : 0u);
}

} // namespace

namespace {

// KR, KG, KB after one pixel: the channels the pixel renews take its values.
inline QRgb thermalStep(QRgb kept, QRgb p)
{
    const QRgb renew = renewedChannels(p);
    return (kept & ~renew) | (p & renew);
}

// One row of the thermal effect; kept holds KR, KG, KB as a pixel's channel bytes, carried
// from pixel to pixel and row to row.  Four pixels at a time: each channel byte takes the
// value of the last pixel in the group that renews it (found in two steps of one and two
// pixels), else the kept value.  The kept value stays in a vector register from group to
// group, so that a group waits only for the select of the one before.  Compiled in the row
// functions' own instruction set (on AVX2 processors the VEX forms).
LUMIVEX_VECTOR_ROW void thermalRow(QRgb* row, int w, QRgb& kept)
{
    int x = 0;
#if defined(__SSE2__)
    __m128i keptV = _mm_set1_epi32(static_cast<int>(kept));
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= w; x += 4) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i r = _mm_and_si128(_mm_srli_epi32(px, 16), byte);
        const __m128i g = _mm_and_si128(_mm_srli_epi32(px, 8), byte);
        const __m128i b = _mm_and_si128(px, byte);
        const __m128i redWins = _mm_and_si128(_mm_cmpgt_epi32(r, g), _mm_cmpgt_epi32(r, b));
        const __m128i greenWins = _mm_and_si128(_mm_cmpgt_epi32(g, r), _mm_cmpgt_epi32(g, b));
        const __m128i blueWins = _mm_and_si128(_mm_cmpgt_epi32(b, g), _mm_cmpgt_epi32(b, r));
        __m128i mask = _mm_or_si128(_mm_or_si128(_mm_and_si128(redWins, _mm_set1_epi32(0x00FF0000)),
                                                 _mm_and_si128(greenWins, _mm_set1_epi32(0x0000FF00))),
                                    _mm_and_si128(blueWins, byte));
        __m128i value = _mm_and_si128(px, mask);
        // m ? a : other, bit by bit.  Step of one pixel, then of two: lane i learns from lanes
        // i - 1 and i - 2, i - 3.
        value = _mm_or_si128(_mm_and_si128(mask, value), _mm_andnot_si128(mask, _mm_slli_si128(value, 4)));
        mask = _mm_or_si128(mask, _mm_slli_si128(mask, 4));
        value = _mm_or_si128(_mm_and_si128(mask, value), _mm_andnot_si128(mask, _mm_slli_si128(value, 8)));
        mask = _mm_or_si128(mask, _mm_slli_si128(mask, 8));
        const __m128i out = _mm_or_si128(_mm_and_si128(mask, value), _mm_andnot_si128(mask, keptV));
        keptV = _mm_shuffle_epi32(out, 0xFF);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_or_si128(out, opaque));
    }
    kept = static_cast<QRgb>(_mm_cvtsi128_si32(keptV));
#endif
    for (; x < w; ++x) {
        kept = thermalStep(kept, row[x]);
        row[x] = kept | 0xFF000000u;
    }
}

} // namespace

void ThermalEffect(QImage& picture, ProgressSink& progress)
{
    QRgb kept = 0;
    const int w = picture.width();
    scanRows(picture, progress, picture.height() - 1, [&](int, QRgb* row) { thermalRow(row, w, kept); });
}

namespace {

// n / 2^shift made whole, a tie to the even neighbour; n >= 0.
inline int roundedShift(int n, int shift)
{
    const int q = n >> shift;
    const int rest = n & ((1 << shift) - 1);
    const int half = 1 << (shift - 1);
    return q + ((rest > half) | ((rest == half) & (q & 1)));
}

inline int capped(int v) { return v > 255 ? 255 : v; }

} // namespace

void IceColdEffect(QImage& picture, ProgressSink& progress)
{
    // All intermediate values are multiples of 1/8 (1.5 times a multiple of 1/4 at most),
    // so they are held exactly as whole numbers of halves, quarters and eighths: the same
    // values the double-precision chain gives, without a rounding call per channel.  The
    // largest, b1 in eighths, stays below 3 * (4 * 255 + 2 * 1530 + 6120) = 30600.
    auto one = [](QRgb p) {
        const int r = qRed(p);
        const int g = qGreen(p);
        const int b = qBlue(p);
        const int r1Halves = 3 * std::abs(r - g - b);
        const int g1Quarters = 3 * std::abs(2 * (g - b) - r1Halves);
        const int b1Eighths = 3 * std::abs(4 * b - 2 * r1Halves - g1Quarters);
        return qRgb(capped(roundedShift(r1Halves, 1)), capped(roundedShift(g1Quarters, 2)),
                    capped(roundedShift(b1Eighths, 3)));
    };
#if defined(__SSE2__)
    // Eight pixels in 16-bit lanes.
    auto eight = [](QRgb* p) {
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
        const __m128i byte = _mm_set1_epi32(0xFF);
        auto channel = [&](int shift) {
            return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(lo, shift), byte),
                                   _mm_and_si128(_mm_srli_epi32(hi, shift), byte));
        };
        const __m128i r = channel(16);
        const __m128i g = channel(8);
        const __m128i b = channel(0);
        const __m128i three = _mm_set1_epi16(3);
        auto abs3 = [&](__m128i v) {
            return _mm_mullo_epi16(_mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)), three);
        };
        const __m128i r1Halves = abs3(_mm_sub_epi16(_mm_sub_epi16(r, g), b));
        const __m128i g1Quarters = abs3(_mm_sub_epi16(_mm_slli_epi16(_mm_sub_epi16(g, b), 1), r1Halves));
        const __m128i b1Eighths = abs3(_mm_sub_epi16(
            _mm_sub_epi16(_mm_slli_epi16(b, 2), _mm_slli_epi16(r1Halves, 1)), g1Quarters));
        // n / 2^s, a tie to even: (n + 2^(s-1) - 1 + ((n >> s) & 1)) >> s, capped at 255.
        const __m128i one16 = _mm_set1_epi16(1);
        const __m128i cap = _mm_set1_epi16(255);
        auto rounded = [&](__m128i n, int s) {
            const __m128i odd = _mm_and_si128(_mm_srai_epi16(n, s), one16);
            const __m128i sum = _mm_add_epi16(_mm_add_epi16(n, _mm_set1_epi16(short((1 << (s - 1)) - 1))), odd);
            return _mm_min_epi16(_mm_srai_epi16(sum, s), cap);
        };
        const __m128i nr = rounded(r1Halves, 1);
        const __m128i ng = rounded(g1Quarters, 2);
        const __m128i nb = rounded(b1Eighths, 3);
        const __m128i blueGreen = _mm_or_si128(nb, _mm_slli_epi16(ng, 8));
        const __m128i redAlpha = _mm_or_si128(nr, _mm_set1_epi16(short(0xFF00)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi16(blueGreen, redAlpha));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), _mm_unpackhi_epi16(blueGreen, redAlpha));
    };
#else
    auto eight = [&one](QRgb* p) {
        for (int i = 0; i < 8; ++i)
            p[i] = one(p[i]);
    };
#endif
    const int w = picture.width();
    const int h = picture.height();
    ProgressRun run(progress, 0, w, w - 1);
    for (int y = 0; y < h; ++y) {
        mapRowInEights(rowOf(picture, y), w, eight, one);
        run.advance(y + 1, h);
    }
    run.finish();
}

void DeleteColoursEffect(QImage& picture, int which, ProgressSink& progress)
{
    constexpr QRgb kRed = 0x00FF0000u, kGreen = 0x0000FF00u, kBlue = 0x000000FFu;
    QRgb removed = 0;
    switch (which) {
    case 1: removed = kRed; break;
    case 2: removed = kGreen; break;
    case 3: removed = kBlue; break;
    case 4: removed = kRed | kGreen; break;
    case 5: removed = kGreen | kBlue; break;
    case 6: removed = kRed | kBlue; break;
    default: return;
    }
    const QRgb keep = ~removed;
    mapEachColumn(picture, progress, picture.width() - 1, [keep](QRgb p) { return p & keep; });
}

} // namespace lumivex
