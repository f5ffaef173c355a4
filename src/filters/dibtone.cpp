// Tone and colour filters: each pixel from its own colour (pixelize: from its block).
//
// These filters read a pixel only before they write it, so the picture's rows serve as
// both the source and the work buffer.
#include "filters/dibkernels.h"
#include "filters/linetone.h"
#include "platform/random.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>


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

// The width is a value of its own: read through the run, the stores into the row might
// change it, and the loop would not be vectorised.
DIB_VECTOR_ROW void negativeRow(std::uint32_t* px, int n)
{
    for (int x = 0; x < n; ++x)
        px[x] ^= 0x00FFFFFFu;
}

// The grey level of a pixel: ToneTable(B + G + R).
[[gnu::always_inline]] inline std::uint32_t greyLevel(std::uint32_t v)
{
    const std::uint32_t s = (v & 0xFFu) + ((v >> 8) & 0xFFu) + ((v >> 16) & 0xFFu);
    return (s * 21846u) >> 16;
}

DIB_VECTOR_ROW void greyRow(std::uint32_t* px, int n)
{
    for (int x = 0; x < n; ++x) {
        const std::uint32_t v = px[x];
        const std::uint32_t g = greyLevel(v);
        px[x] = (v & 0xFF000000u) | g | (g << 8) | (g << 16);
    }
}

// One thread reads memory fastest from several places at once: the processor fetches ahead
// on each stream of addresses it sees, so several streams keep more of the picture on its
// way than one (on a picture much larger than the cache, a pass takes about half the time).
// A pass over several streams takes kStreamStep pixels of each in turn.
constexpr int kStreams = 8;
constexpr int kStreamStep = 64;

// The sum of the grey levels of n pixels side by side (a whole picture), read in kStreams
// parts at once.
DIB_VECTOR_ROW std::uint64_t greySum(const std::uint32_t* px, std::size_t n)
{
    std::uint64_t total = 0;
    const std::size_t part = n / kStreams;
    for (std::size_t off = 0; off < part; off += kStreamStep) {
        const std::size_t m = std::min<std::size_t>(kStreamStep, part - off);
        for (int s = 0; s < kStreams; ++s) {
            const std::uint32_t* q = px + static_cast<std::size_t>(s) * part + off;
            std::uint32_t step = 0;   // at most 255 * kStreamStep
            for (std::size_t k = 0; k < m; ++k)
                step += greyLevel(q[k]);
            total += step;
        }
    }
    for (std::size_t k = part * kStreams; k < n; ++k)
        total += greyLevel(px[k]);
    return total;
}

// A row worked as `row(px, n)` would work it, in kRowParts parts side by side, kStreamStep
// pixels of each in turn (see kStreams).  The parts are whole chunks of sixteen pixels but
// for the row's last pixels.
constexpr int kRowParts = 4;
template <class Row>
void rowInParts(std::uint32_t* px, int n, Row row)
{
    const int part = ((n + kRowParts - 1) / kRowParts + 15) & ~15;
    for (int off = 0; off < part; off += kStreamStep)
        for (int s = 0; s < kRowParts; ++s) {
            const int start = s * part + off;
            const int end = std::min({start + kStreamStep, (s + 1) * part, n});
            if (start < end)
                row(px + start, end - start);
        }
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


// The rows of brightness and contrast are wide loops, in the same instruction set as the
// rest of the program's wide loops (see DIB_VECTOR_ROW).
DIB_VECTOR_ROW void brightnessRowLine(std::uint32_t* px, int n, LinearTone t)
{
    for (int x = 0; x < n; ++x) {
        const std::uint32_t v = px[x];
        const std::int32_t b = std::clamp(lineTone(v & 0xFFu, t), 0, 255);
        const std::int32_t g = std::clamp(lineTone((v >> 8) & 0xFFu, t), 0, 255);
        const std::int32_t r = std::clamp(lineTone((v >> 16) & 0xFFu, t), 0, 255);
        px[x] = (v & 0xFF000000u) | static_cast<std::uint32_t>(b) | static_cast<std::uint32_t>(g) << 8 |
                static_cast<std::uint32_t>(r) << 16;
    }
}

// The hand-over rule works on whole numbers T: a scalar, or sixteen of them side by side in
// the lanes of a vector (see ChannelLanes).  It is written with operators and selections
// alone, so that both forms are the one rule.  The helpers down to contrastChunk are always
// inlined: no call passes such a vector, so the compiler's note on the calling convention of
// 32-byte vectors (given at the end of the file, hence silenced for all of it) does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

// One channel c hands on to the two others: its excess beyond 0 .. 255 (negative below 0),
// halved toward zero, to each of them; c itself is clamped.  The total excess of the three
// channels never grows while it is handed on (c loses all of its excess, the others gain at
// most half of it each), so every value stays within the first total excess of 0 .. 255: for
// the values of the wide loops, within -8000 .. 8255 at first, that is -24000 .. 24255,
// which fits 16 bits.
template <class T>
[[gnu::always_inline]] inline void handOn(T& c, T& o1, T& o2)
{
    const T zero{}, top = zero + 255;
    const T clamped = c < zero ? zero : (c > top ? top : c);
    const T half = (c - clamped) / 2;
    o1 += half;
    o2 += half;
    c = clamped;
}

// One pass of the hand-over rule, without a branch: all three at or below 0 become 0, all
// three at or above 255 become 255, then blue, green and red in turn hand on their excess.
// A pass changes nothing in a pixel that is already in range.
template <class T>
[[gnu::always_inline]] inline void handOverPass(T& b, T& g, T& r)
{
    const T zero{}, top = zero + 255;
    const auto allLow = (b <= zero) & (g <= zero) & (r <= zero);
    b = allLow ? zero : b;
    g = allLow ? zero : g;
    r = allLow ? zero : r;
    const auto allHigh = (b >= top) & (g >= top) & (r >= top);
    b = allHigh ? top : b;
    g = allHigh ? top : g;
    r = allHigh ? top : r;
    handOn(b, g, r);
    handOn(g, b, r);
    handOn(r, g, b);
}

// Nonzero where a channel lies outside 0 .. 255.
template <class T>
[[gnu::always_inline]] inline T outside(const T& b, const T& g, const T& r)
{
    return (b | g | r) & ~(T{} + 255);
}

// Sixteen 16-bit lanes, one channel of sixteen pixels side by side, and the halves of eight
// pixels their curve is worked in, in 32-bit lanes: vectors of the compiler's own (an AVX2
// register, or two SSE2 ones in the plain build), with the instructions of the function
// they are used in.  Plain loops over a chunk came out scalar: the compiler does not widen
// passes that repeat while any lane of the chunk is out of range.
constexpr int kContrastChunk = 16;
using ChannelLanes = std::int16_t __attribute__((vector_size(2 * kContrastChunk)));
using HalfLanes = std::int16_t __attribute__((vector_size(kContrastChunk)));
using PixelLanes = std::uint32_t __attribute__((vector_size(2 * kContrastChunk)));
using WideLanes = std::int32_t __attribute__((vector_size(2 * kContrastChunk)));

// The line of the curve in every lane.
struct LaneTone {
    WideLanes A, B;
    int S;
    explicit LaneTone(const LinearTone& t) : A(WideLanes{} + t.A), B(WideLanes{} + t.B), S(t.S) {}
};

template <class Lanes>
[[gnu::always_inline]] inline bool anyLane(const Lanes& v)
{
    std::uint64_t q[sizeof v / 8];
    std::memcpy(q, &v, sizeof v);
    std::uint64_t any = 0;
    for (const std::uint64_t w : q)
        any |= w;
    return any != 0;
}

[[gnu::always_inline]] inline WideLanes curveWide(const PixelLanes& v, int shift, const LaneTone& t)
{
    const WideLanes c = __builtin_convertvector((v >> shift) & 0xFFu, WideLanes);
    return (c * t.A + t.B) >> t.S;
}

// Eight 32-bit lanes and eight more as sixteen 16-bit lanes, and back.
[[gnu::always_inline]] inline ChannelLanes narrowLanes(const WideLanes& lo, const WideLanes& hi)
{
    return __builtin_shufflevector(__builtin_convertvector(lo, HalfLanes), __builtin_convertvector(hi, HalfLanes), 0,
                                   1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

[[gnu::always_inline]] inline void widenLanes(const ChannelLanes& c, WideLanes& lo, WideLanes& hi)
{
    lo = __builtin_convertvector(__builtin_shufflevector(c, c, 0, 1, 2, 3, 4, 5, 6, 7), WideLanes);
    hi = __builtin_convertvector(__builtin_shufflevector(c, c, 8, 9, 10, 11, 12, 13, 14, 15), WideLanes);
}

// The contrast of sixteen pixels: the curve in 32-bit lanes; where a pixel is out of range,
// passes of the hand-over over all sixteen in 16-bit lanes while any is (a pass leaves the
// others as they are).
[[gnu::always_inline]] inline void contrastChunk(std::uint32_t* px, const LaneTone& t)
{
    PixelLanes lo, hi;
    std::memcpy(&lo, px, sizeof lo);
    std::memcpy(&hi, px + kContrastChunk / 2, sizeof hi);
    WideLanes b0 = curveWide(lo, 0, t), g0 = curveWide(lo, 8, t), r0 = curveWide(lo, 16, t);
    WideLanes b1 = curveWide(hi, 0, t), g1 = curveWide(hi, 8, t), r1 = curveWide(hi, 16, t);
    if (anyLane(outside(b0, g0, r0) | outside(b1, g1, r1))) {
        ChannelLanes b = narrowLanes(b0, b1), g = narrowLanes(g0, g1), r = narrowLanes(r0, r1);
        do
            handOverPass(b, g, r);
        while (anyLane(outside(b, g, r)));
        widenLanes(b, b0, b1);
        widenLanes(g, g0, g1);
        widenLanes(r, r0, r1);
    }
    // Every channel is within 0 .. 255 now.
    const auto pixels = [](const PixelLanes& v, const WideLanes& b, const WideLanes& g, const WideLanes& r) {
        return (v & 0xFF000000u) | PixelLanes(b) | PixelLanes(g) << 8 | PixelLanes(r) << 16;
    };
    lo = pixels(lo, b0, g0, r0);
    hi = pixels(hi, b1, g1, r1);
    std::memcpy(px, &lo, sizeof lo);
    std::memcpy(px + kContrastChunk / 2, &hi, sizeof hi);
}

} // namespace

DIB_VECTOR_ROW void contrastRow(std::uint32_t* px, int n, const LinearTone& line)
{
    const LaneTone t(line);
    int x = 0;
    for (; x + kContrastChunk <= n; x += kContrastChunk)
        contrastChunk(px + x, t);
    if (x < n) {
        // The last pixels in a chunk of their own; the lanes beyond them are worked and dropped.
        std::uint32_t last[kContrastChunk] = {};
        const std::size_t bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(n - x);
        std::memcpy(last, px + x, bytes);
        contrastChunk(last, t);
        std::memcpy(px + x, last, bytes);
    }
}

void NegativeFilter(DibRun& run)
{
    for (int y = 0; y < run.H; ++y) {
        negativeRow(reinterpret_cast<std::uint32_t*>(run.row(y)), run.W);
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
    // The curve round(f * i) as a line, clamped to 0 .. 255 in the loop (the same as the
    // table's clamp); the table is the way for a curve that is no line (a tie that rounds
    // to even, or a factor beyond 16 bits).
    DibToneTable line{};
    for (int i = 0; i <= 255; ++i)
        line[i] = roundedTone(f * i);
    const std::optional<LinearTone> fit = fitLine(line.data(), f);
    for (int y = 0; y < run.H; ++y) {
        auto* px = reinterpret_cast<std::uint32_t*>(run.row(y));
        if (fit)
            brightnessRowLine(px, run.W, *fit);
        else
            lookupRow(px, run.W, tb, tg, tr);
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
void addBandRow(Sum* sum, const std::uint8_t* row, int n, bool first);

// The 16-bit sums of the small blocks (the menu's 3 among them) in the wide loops.
DIB_VECTOR_ROW void addBandRow16(std::uint16_t* __restrict sum, const std::uint8_t* __restrict row, int n, bool first)
{
    if (first)
        for (int i = 0; i < n; ++i)
            sum[i] = row[i];
    else
        for (int i = 0; i < n; ++i)
            sum[i] = static_cast<std::uint16_t>(sum[i] + row[i]);
}

template <>
void addBandRow<std::uint16_t>(std::uint16_t* sum, const std::uint8_t* row, int n, bool first)
{
    addBandRow16(sum, row, n, first);
}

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

// s \ 9 as a multiply-high by 7282 in 16-bit lanes, exact for every sum of a block of three
// by three bytes (at most 9 * 255).
constexpr bool ninthIsExact16()
{
    for (std::uint32_t s = 0; s <= 9 * 255; ++s)
        if (((s * 7282u) >> 16) != s / 9)
            return false;
    return true;
}
static_assert(ninthIsExact16());

// For each byte lane i of a band of three rows, the mean of the three by three block that
// starts at lane i: the sums of its columns, three pixels apart.
DIB_VECTOR_ROW void ninthsRow(std::uint8_t* __restrict mean, const std::uint16_t* columnSum, int n)
{
    for (int i = 0; i < n; ++i) {
        const auto s = static_cast<std::uint16_t>(columnSum[i] + columnSum[i + 4] + columnSum[i + 8]);
        mean[i] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(s) * 7282u) >> 16);
    }
}

// Asks for the cache lines of a row that is read soon.
void prefetchRow(const std::uint8_t* row, int bytes)
{
    for (int i = 0; i < bytes; i += 64)
        __builtin_prefetch(row + i);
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
    // Blocks of three on bands of three rows: every block's mean in the wide loop.
    constexpr bool kSixteenBit = sizeof(Sum) == 2;
    const bool threes = kSixteenBit && p == 3 && W >= 3;
    std::vector<std::uint8_t> ninths = runBuffer<std::uint8_t>(threes ? n : 0);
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
            int firstBlock = 0;
            if (threes && rows == 3) {
                if constexpr (kSixteenBit) {
                    ninthsRow(ninths.data(), cs, 4 * W - 8);
                    const int full = W / 3;
                    for (int bx = 0; bx < full; ++bx) {
                        const std::uint8_t* m = ninths.data() + 12 * std::size_t(bx);
                        const std::uint32_t v = m[0] | std::uint32_t(m[1]) << 8 | std::uint32_t(m[2]) << 16;
                        std::uint32_t* out = meanRow.data() + 3 * std::size_t(bx);
                        out[0] = out[1] = out[2] = v;
                    }
                    firstBlock = full;
                }
            }
            for (int bx = firstBlock; bx < blocks; ++bx) {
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
        // While this band is written, the row of the next band below it is fetched.
        if (y + p < H)
            prefetchRow(run.row(y + p), run.stride);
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
    while (outside(B, G, R) != 0)
        handOverPass(B, G, R);
    b = static_cast<int>(B);
    g = static_cast<int>(G);
    r = static_cast<int>(R);
}

void ContrastFilter(DibRun& run, int p)
{
    DibToneTable& tone = run.tone();
    fillGreyLevels(tone);

    // The mean grey level, summed in 64 bits: a 32-bit sum overflows from about
    // 8.4 million white pixels on.  The rows lie side by side (4 * W bytes each).
    const std::int64_t count = std::int64_t(run.W) * run.H;
    const std::int64_t sum = static_cast<std::int64_t>(
        greySum(reinterpret_cast<const std::uint32_t*>(run.row(0)), static_cast<std::size_t>(count)));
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
    // The curve as a line, worked in wide loops, when its values are small enough for the
    // hand-over in 16 bits.
    const auto [lowest, highest] = std::minmax_element(tone.begin(), tone.begin() + 256);
    std::optional<LinearTone> fit;
    if (*lowest >= -8000 && *highest <= 8255)
        fit = fitLine(tone.data(), f);
    // A curve that stays within 0 .. 255 (a lower contrast) hands nothing over.
    const bool inRange = *lowest >= 0 && *highest <= 255;
    for (int y = 0; y < run.H; ++y) {
        auto* px = reinterpret_cast<std::uint32_t*>(run.row(y));
        if (fit && inRange) {
            // The clamp of the brightness row changes nothing here.
            rowInParts(px, run.W, [&](std::uint32_t* p, int n) { brightnessRowLine(p, n, *fit); });
        } else if (fit) {
            rowInParts(px, run.W, [&](std::uint32_t* p, int n) { contrastRow(p, n, *fit); });
        } else {
            for (int x = 0; x < run.W; ++x) {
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
