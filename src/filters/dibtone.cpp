// Tone and colour filters: each pixel from its own colour (pixelize: from its block).
//
// These filters read a pixel only before they write it, so the picture's rows serve as
// both the source and the work buffer.
#include "filters/dibkernels.h"
#include "platform/random.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumivex::dib {

namespace {

// (s * 21846) >> 16 is also s \ 3 for every channel sum, in 16-bit lanes.
constexpr bool thirdIsExact16()
{
    for (std::uint32_t s = 0; s <= 765; ++s)
        if (((s * 21846u) >> 16) != s / 3)
            return false;
    return true;
}
static_assert(thirdIsExact16());

DIB_VECTOR_ROW void greyRow(std::uint32_t* px, int n)
{
    for (int x = 0; x < n; ++x) {
        const std::uint32_t v = px[x];
        const std::uint32_t s = (v & 0xFFu) + ((v >> 8) & 0xFFu) + ((v >> 16) & 0xFFu);
        const std::uint32_t g = (s * 21846u) >> 16;  // ToneTable(s)
        px[x] = (v & 0xFF000000u) | g | (g << 8) | (g << 16);
    }
}

// The sum of the grey levels of one row (at most 255 * W).
DIB_VECTOR_ROW std::uint32_t greySumRow(const std::uint32_t* px, int n)
{
    std::uint32_t sum = 0;
    for (int x = 0; x < n; ++x) {
        const std::uint32_t v = px[x];
        const std::uint32_t s = (v & 0xFFu) + ((v >> 8) & 0xFFu) + ((v >> 16) & 0xFFu);
        sum += (s * 21846u) >> 16;
    }
    return sum;
}

// Each channel through its own table of pre-shifted values; X is kept.
void lookupRow(std::uint32_t* px, int n, const std::uint32_t* tb, const std::uint32_t* tg,
               const std::uint32_t* tr)
{
    for (int x = 0; x < n; ++x) {
        const std::uint32_t v = px[x];
        px[x] = (v & 0xFF000000u) | tb[v & 0xFFu] | tg[(v >> 8) & 0xFFu] | tr[(v >> 16) & 0xFFu];
    }
}

DIB_VECTOR_ROW void swapRow(std::uint32_t* px, int n, int p)
{
    // Pixels are 0xXXRRGGBB.
    switch (p) {
    case 1:  // B = G, G = R, R = B
        for (int x = 0; x < n; ++x) {
            const std::uint32_t v = px[x];
            px[x] = (v & 0xFF000000u) | ((v >> 8) & 0x0000FFFFu) | ((v & 0xFFu) << 16);
        }
        break;
    case 2:  // B = R, G = B, R = G
        for (int x = 0; x < n; ++x) {
            const std::uint32_t v = px[x];
            px[x] = (v & 0xFF000000u) | ((v >> 16) & 0xFFu) | ((v << 8) & 0x00FFFF00u);
        }
        break;
    case 3:  // B = G, G = B
        for (int x = 0; x < n; ++x) {
            const std::uint32_t v = px[x];
            px[x] = (v & 0xFFFF0000u) | ((v >> 8) & 0xFFu) | ((v & 0xFFu) << 8);
        }
        break;
    case 4:  // B = R, R = B
        for (int x = 0; x < n; ++x) {
            const std::uint32_t v = px[x];
            px[x] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        }
        break;
    case 5:  // G = R, R = G
        for (int x = 0; x < n; ++x) {
            const std::uint32_t v = px[x];
            px[x] = (v & 0xFF0000FFu) | ((v >> 8) & 0xFF00u) | ((v & 0xFF00u) << 8);
        }
        break;
    default:
        break;
    }
}

DIB_VECTOR_ROW void fillKeepingX(std::uint32_t* px, const std::uint32_t* colour, int n)
{
    for (int x = 0; x < n; ++x)
        px[x] = (px[x] & 0xFF000000u) | colour[x];
}

// Entries 0 .. 765 = i \ 3, the grey level of a channel sum.
void fillGreyLevels(DibToneTable& t)
{
    for (int i = 0; i <= 765; ++i)
        t[i] = i / 3;
}

// f = (100 + p) / 100, divided in double precision and kept in single precision.
float percentFactor(int p) { return static_cast<float>((100.0 + p) / 100.0); }

// A rounded tone value that stays a valid whole number whatever the factor.
std::int32_t roundedTone(double v)
{
    v = roundEvenD(std::clamp(v, -1073741824.0, 1073741824.0));
    return static_cast<std::int32_t>(v);
}


// A tone curve that is a rounded straight line, worked in whole numbers: for every channel
// value i = 0 .. 255, tone(i) = floor((i * A + B) / 2^S), with A a signed 16-bit factor.
// Found by search and checked against every entry of the table, so it gives exactly the
// table's values; the pixel loops then need no look-up per channel.
struct LinearTone {
    int A = 0;
    std::int32_t B = 0;
    int S = 0;
};

// The line through the table t[0 .. 255] whose slope is about `slope`, if there is one.
std::optional<LinearTone> fitLine(const DibToneTable& t, double slope)
{
    for (int S = 15; S >= 0; --S) {
        const double scaled = slope * double(1 << S);
        if (!(scaled > -32000.0 && scaled < 32000.0))
            continue;
        const int a0 = static_cast<int>(scaled);
        for (int d = 0; d <= 32; ++d) {
            const int A = a0 + ((d & 1) ? -(d + 1) / 2 : d / 2);  // a0, a0 - 1, a0 + 1, ...
            // Every i needs t(i) * 2^S <= i * A + B < (t(i) + 1) * 2^S.
            std::int64_t lo = INT64_MIN, hi = INT64_MAX;
            for (int i = 0; i <= 255; ++i) {
                const std::int64_t base = std::int64_t(t[i]) * (std::int64_t(1) << S) - std::int64_t(i) * A;
                lo = std::max(lo, base);
                hi = std::min(hi, base + (std::int64_t(1) << S) - 1);
            }
            if (lo > hi)
                continue;
            // i * A + B must stay within 32 bits for every i (the extremes are i = 0 and 255).
            const std::int64_t e0 = lo, e1 = lo + std::int64_t(255) * A;
            if (std::min(e0, e1) < INT32_MIN || std::max(e0, e1) > INT32_MAX)
                continue;
            return LinearTone{A, static_cast<std::int32_t>(lo), S};
        }
    }
    return std::nullopt;
}

#if defined(__SSE2__)
// The three colour channels of eight pixels as 16-bit lanes, and back.
struct Lanes8 {
    __m128i b, g, r, x;
};

inline Lanes8 loadLanes(const std::uint32_t* px)
{
    const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
    const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + 4));
    const __m128i ff = _mm_set1_epi32(0xFF);
    auto channel = [&](int shift) {
        return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(p0, shift), ff),
                               _mm_and_si128(_mm_srli_epi32(p1, shift), ff));
    };
    return {_mm_packs_epi32(_mm_and_si128(p0, ff), _mm_and_si128(p1, ff)), channel(8), channel(16),
            _mm_packs_epi32(_mm_srli_epi32(p0, 24), _mm_srli_epi32(p1, 24))};
}

// b, g, r must lie in 0 .. 255; x is the kept channel 4.
inline void storeLanes(std::uint32_t* px, __m128i b, __m128i g, __m128i r, __m128i x)
{
    const __m128i bg = _mm_or_si128(b, _mm_slli_epi16(g, 8));
    const __m128i rx = _mm_or_si128(r, _mm_slli_epi16(x, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px), _mm_unpacklo_epi16(bg, rx));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + 4), _mm_unpackhi_epi16(bg, rx));
}

// tone(v) for eight channel values 0 .. 255, saturated to 16 bits.
struct ToneLanes {
    __m128i factor;  // pairs (A, 0)
    __m128i offset;  // B
    __m128i shift;   // S
    explicit ToneLanes(const LinearTone& t)
        : factor(_mm_set1_epi32(t.A & 0xFFFF)), offset(_mm_set1_epi32(t.B)), shift(_mm_cvtsi32_si128(t.S))
    {
    }
    __m128i operator()(__m128i v) const
    {
        const __m128i zero = _mm_setzero_si128();
        __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi16(v, zero), factor);
        __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi16(v, zero), factor);
        lo = _mm_sra_epi32(_mm_add_epi32(lo, offset), shift);
        hi = _mm_sra_epi32(_mm_add_epi32(hi, offset), shift);
        return _mm_packs_epi32(lo, hi);
    }
};

void brightnessRowVector(std::uint32_t* px, int n, const ToneLanes& tone)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_set1_epi16(255);
    auto clamp = [&](__m128i v) { return _mm_min_epi16(_mm_max_epi16(v, zero), top); };
    for (int x = 0; x + 8 <= n; x += 8) {
        const Lanes8 l = loadLanes(px + x);
        storeLanes(px + x, clamp(tone(l.b)), clamp(tone(l.g)), clamp(tone(l.r)), l.x);
    }
}

// contrastSettle on eight pixels at once.  Every lane runs the passes until all eight are
// in range; a pass changes nothing in a lane that is already in range.  The values must lie
// within -8000 .. 8255: the excess beyond 0 .. 255, summed over the channels, never grows
// while it is handed on, so every value stays well inside 16 bits.
inline void settleLanes(__m128i& b, __m128i& g, __m128i& r)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i c254 = _mm_set1_epi16(254);
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i c7fff = _mm_set1_epi16(0x7FFF);
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF00));
    // One channel c hands on to the two others: its excess e beyond 0 .. 255 (negative below
    // 0), e / 2 toward zero to each of them; c itself is clamped.
    auto handOn = [&](__m128i& c, __m128i& o1, __m128i& o2) {
        const __m128i clamped = _mm_min_epi16(_mm_max_epi16(c, zero), c255);
        const __m128i e = _mm_sub_epi16(c, clamped);
        const __m128i h = _mm_srai_epi16(_mm_add_epi16(e, _mm_srli_epi16(e, 15)), 1);
        o1 = _mm_add_epi16(o1, h);
        o2 = _mm_add_epi16(o2, h);
        c = clamped;
    };
    for (;;) {
        const __m128i out = _mm_and_si128(_mm_or_si128(_mm_or_si128(b, g), r), high);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(out, zero)) == 0xFFFF)
            return;
        // All three at most 0: all 0.
        const __m128i someAbove0 = _mm_cmpgt_epi16(_mm_max_epi16(_mm_max_epi16(b, g), r), zero);
        b = _mm_and_si128(b, someAbove0);
        g = _mm_and_si128(g, someAbove0);
        r = _mm_and_si128(r, someAbove0);
        // All three at least 255: all 255.
        const __m128i allHigh = _mm_cmpgt_epi16(_mm_min_epi16(_mm_min_epi16(b, g), r), c254);
        const __m128i cap = _mm_or_si128(_mm_and_si128(allHigh, c255), _mm_andnot_si128(allHigh, c7fff));
        b = _mm_min_epi16(b, cap);
        g = _mm_min_epi16(g, cap);
        r = _mm_min_epi16(r, cap);
        handOn(b, g, r);
        handOn(g, b, r);
        handOn(r, g, b);
    }
}

void contrastRowVector(std::uint32_t* px, int n, const ToneLanes& tone)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF00));
    for (int x = 0; x + 8 <= n; x += 8) {
        const Lanes8 l = loadLanes(px + x);
        __m128i b = tone(l.b), g = tone(l.g), r = tone(l.r);
        const __m128i out = _mm_and_si128(_mm_or_si128(_mm_or_si128(b, g), r), high);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(out, zero)) != 0xFFFF)
            settleLanes(b, g, r);
        storeLanes(px + x, b, g, r, l.x);
    }
}
#endif
} // namespace

void NegativeFilter(DibRun& run)
{
    for (int y = 0; y < run.H; ++y) {
        auto* px = reinterpret_cast<std::uint32_t*>(run.row(y));
        for (int x = 0; x < run.W; ++x)
            px[x] ^= 0x00FFFFFFu;
        if (!run.rowDone(y + 1))
            return;
    }
}

void GreyscaleFilter(DibRun& run)
{
    fillGreyLevels(run.tone());
    for (int y = 0; y < run.H; ++y) {
        greyRow(reinterpret_cast<std::uint32_t*>(run.row(y)), run.W);
        if (!run.rowDone(y + 1))
            return;
    }
}

void BrightnessFilter(DibRun& run, int p)
{
    DibToneTable& tone = run.tone();
    const double f = percentFactor(p);
    for (int i = 0; i <= 255; ++i)
        tone[i] = std::clamp(roundedTone(f * i), 0, 255);
    std::uint32_t tb[256], tg[256], tr[256];
    for (int i = 0; i <= 255; ++i) {
        tb[i] = static_cast<std::uint32_t>(tone[i]);
        tg[i] = tb[i] << 8;
        tr[i] = tb[i] << 16;
    }
#if defined(__SSE2__)
    // The curve round(f * i) as a line, clamped to 0 .. 255 in the lanes (the same as the
    // table's clamp); the table is the way for a curve that is no line (a tie that rounds
    // to even, or a factor beyond 16 bits).
    DibToneTable line{};
    for (int i = 0; i <= 255; ++i)
        line[i] = roundedTone(f * i);
    const std::optional<LinearTone> fit = fitLine(line, f);
    const int vectorEnd = fit ? run.W / 8 * 8 : 0;
    const ToneLanes lanes(fit ? *fit : LinearTone{});
#else
    const int vectorEnd = 0;
#endif
    for (int y = 0; y < run.H; ++y) {
        auto* px = reinterpret_cast<std::uint32_t*>(run.row(y));
#if defined(__SSE2__)
        if (vectorEnd)
            brightnessRowVector(px, vectorEnd, lanes);
#endif
        lookupRow(px + vectorEnd, run.W - vectorEnd, tb, tg, tr);
        if (!run.rowDone(y + 1))
            return;
    }
}

namespace {

// s / c for the block sums s <= 255 c: a multiplication by 2^40 / c rounded up gives the
// exact quotient while 255 c^2 < 2^40 (the error s * (rounding) / 2^40 stays below 1 / c);
// beyond that, a division.
class BlockDivider {
public:
    explicit BlockDivider(std::int64_t c)
        : c_(static_cast<std::uint64_t>(c)),
          byProduct_(c_ < 65536 && 255 * c_ * c_ < (std::uint64_t(1) << 40)),
          m_(byProduct_ ? ((std::uint64_t(1) << 40) + c_ - 1) / c_ : 0)
    {
    }
    std::uint32_t operator()(std::uint64_t s) const
    {
        return static_cast<std::uint32_t>(byProduct_ ? (s * m_) >> 40 : s / c_);
    }

private:
    std::uint64_t c_;
    bool byProduct_;
    std::uint64_t m_;
};

// Adds the bytes of a row to the per-lane sums of a band (the first row starts them).
template <class Sum>
void addBandRow(Sum* sum, const std::uint8_t* row, int n, bool first)
{
    if (first)
        for (int i = 0; i < n; ++i)
            sum[i] = row[i];
    else
        for (int i = 0; i < n; ++i)
            sum[i] = static_cast<Sum>(sum[i] + row[i]);
}

// Sum is wide enough for p rows of 255.
template <class Sum>
void pixelizeBands(DibRun& run, int p)
{
    const int W = run.W;
    const int H = run.H;
    const int blocks = (W - 1) / p + 1;
    const std::size_t n = static_cast<std::size_t>(run.stride);
    // Per byte lane, the sum of the band's rows; then the blocks' averages spread over the row.
    std::vector<Sum> columnSum = runBuffer<Sum>(n);
    std::vector<std::uint32_t> meanRow = runBuffer<std::uint32_t>(static_cast<std::size_t>(W));
    const Sum* cs = columnSum.data();
    for (int y = 0; y < H; ++y) {
        if (y % p == 0) {
            // A new band of block rows: the blocks' averages, over the pixels that exist,
            // worked out before any row of the band is written.
            const int y1 = static_cast<int>(std::min<std::int64_t>(std::int64_t(y) + p, H));
            for (int yy = y; yy < y1; ++yy)
                addBandRow(columnSum.data(), run.row(yy), run.stride, yy == y);
            const int rows = y1 - y;
            const BlockDivider whole(std::int64_t(rows) * p);
            const int lastWidth = W - (blocks - 1) * p;
            const BlockDivider lastBlock(std::int64_t(rows) * lastWidth);
            for (int bx = 0; bx < blocks; ++bx) {
                const int x0 = bx * p;
                const int x1 = bx + 1 < blocks ? x0 + p : W;
                std::uint64_t sb = 0, sg = 0, sr = 0;
                for (int xx = x0; xx < x1; ++xx) {
                    sb += cs[4 * std::size_t(xx)];
                    sg += cs[4 * std::size_t(xx) + 1];
                    sr += cs[4 * std::size_t(xx) + 2];
                }
                const BlockDivider& div = bx + 1 < blocks ? whole : lastBlock;
                const std::uint32_t m = div(sb) | div(sg) << 8 | div(sr) << 16;
                std::fill(meanRow.begin() + x0, meanRow.begin() + x1, m);
            }
        }
        fillKeepingX(reinterpret_cast<std::uint32_t*>(run.row(y)), meanRow.data(), W);
        if (!run.rowDone(y + 1))
            return;
    }
}

} // namespace

void PixelizeFilter(DibRun& run, int p)
{
    if (p <= 1) {
        // 1 leaves every block a single pixel; a block size below 1 has no blocks.
        for (int y = 0; y < run.H; ++y)
            if (!run.rowDone(y + 1))
                return;
        return;
    }
    if (p <= 257)
        pixelizeBands<std::uint16_t>(run, p);  // p * 255 fits 16 bits
    else
        pixelizeBands<std::uint32_t>(run, p);
}

void SwapChannelsFilter(DibRun& run, int p)
{
    for (int y = 0; y < run.H; ++y) {
        // 1 "RGB --> BRG", 2 "RGB --> GBR", 3 "RGB --> RBG", 4 "RGB --> BGR", 5 "RGB --> GRB";
        // any other number leaves the row.
        swapRow(reinterpret_cast<std::uint32_t*>(run.row(y)), run.W, p);
        if (!run.rowDone(y + 1))
            return;
    }
}

void contrastSettle(int& b, int& g, int& r)
{
    // Wide enough that handing on can never overflow, whatever the tone curve.
    std::int64_t B = b, G = g, R = r;
    auto out = [](std::int64_t v) { return v < 0 || v > 255; };
    while (out(B) || out(G) || out(R)) {
        if (B <= 0 && G <= 0 && R <= 0)
            B = G = R = 0;
        if (B >= 255 && G >= 255 && R >= 255)
            B = G = R = 255;
        if (B < 0) { G += B / 2; R += B / 2; B = 0; }
        if (B > 255) { G += (B - 255) / 2; R += (B - 255) / 2; B = 255; }
        if (G < 0) { B += G / 2; R += G / 2; G = 0; }
        if (G > 255) { B += (G - 255) / 2; R += (G - 255) / 2; G = 255; }
        if (R < 0) { G += R / 2; B += R / 2; R = 0; }
        if (R > 255) { G += (R - 255) / 2; B += (R - 255) / 2; R = 255; }
    }
    b = static_cast<int>(B);
    g = static_cast<int>(G);
    r = static_cast<int>(R);
}

void ContrastFilter(DibRun& run, int p)
{
    DibToneTable& tone = run.tone();
    fillGreyLevels(tone);

    // The mean grey level, summed in 64 bits: a 32-bit sum overflows from about
    // 8.4 million white pixels on.
    std::int64_t sum = 0;
    for (int y = 0; y < run.H; ++y)
        sum += greySumRow(reinterpret_cast<const std::uint32_t*>(run.row(y)), run.W);
    const std::int64_t count = std::int64_t(run.W) * run.H;
    const int m = static_cast<int>(sum / count);

    const double f = percentFactor(p);
    for (int i = 0; i <= 255; ++i)
        tone[i] = roundedTone(f * static_cast<double>(i - m) + m);
    if (!run.pump())
        return;

    // Which channel values already lie in 0 .. 255 after the tone curve.
    // Pre-shifted tables; bit 31 marks a value outside 0 .. 255, which needs the hand-over.
    constexpr std::uint32_t kOut = 0x80000000u;
    std::uint32_t tb[256], tg[256], tr[256];
    for (int i = 0; i <= 255; ++i) {
        const bool in = tone[i] >= 0 && tone[i] <= 255;
        const std::uint32_t v = in ? static_cast<std::uint32_t>(tone[i]) : 0u;
        tb[i] = in ? v : kOut;
        tg[i] = in ? v << 8 : kOut;
        tr[i] = in ? v << 16 : kOut;
    }
#if defined(__SSE2__)
    // The curve as a line, worked eight pixels at a time, when its values are small enough
    // for the 16-bit hand-over.
    const auto [lowest, highest] = std::minmax_element(tone.begin(), tone.begin() + 256);
    std::optional<LinearTone> fit;
    if (*lowest >= -8000 && *highest <= 8255)
        fit = fitLine(tone, f);
    const int vectorEnd = fit ? run.W / 8 * 8 : 0;
    const ToneLanes lanes(fit ? *fit : LinearTone{});
#else
    const int vectorEnd = 0;
#endif
    for (int y = 0; y < run.H; ++y) {
        auto* px = reinterpret_cast<std::uint32_t*>(run.row(y));
#if defined(__SSE2__)
        if (vectorEnd)
            contrastRowVector(px, vectorEnd, lanes);
#endif
        for (int x = vectorEnd; x < run.W; ++x) {
            const std::uint32_t v = px[x];
            const std::uint32_t B = v & 0xFFu, G = (v >> 8) & 0xFFu, R = (v >> 16) & 0xFFu;
            const std::uint32_t mapped = tb[B] | tg[G] | tr[R];
            if (!(mapped & kOut)) {
                px[x] = (v & 0xFF000000u) | mapped;
            } else {
                int b = tone[B], g = tone[G], r = tone[R];
                contrastSettle(b, g, r);
                px[x] = (v & 0xFF000000u) | static_cast<std::uint32_t>(b) |
                        static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(r) << 16;
            }
        }
        if (!run.rowDone(y + 1))
            return;
    }
}

void AddNoiseFilter(DibRun& run, int p)
{
    const double span = 2.0 * p + 1.0;  // 2p + 1
    const double low = p;
    for (int y = 0; y < run.H; ++y) {
        std::uint8_t* px = run.row(y);
        for (int i = 0; i < run.stride; i += 4) {
            for (int c = 0; c < 3; ++c) {
                const double r = random::next();
                double v = roundEvenD(r * span - low + px[i + c]);
                v = v > 255.0 ? 255.0 : (v < 0.0 ? 0.0 : v);
                px[i + c] = static_cast<std::uint8_t>(v);
            }
        }
        if (!run.rowDone(y + 1))
            return;
    }
}

} // namespace lumivex::dib
