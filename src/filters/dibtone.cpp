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


// The rows of brightness and contrast are plain loops that the compiler vectorises, in the
// same instruction set as the rest of the program's wide loops (see DIB_VECTOR_ROW).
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

// One channel c hands on to the two others: its excess beyond 0 .. 255 (negative below 0),
// halved toward zero, to each of them; c itself is clamped.  In 16 bits: the values of the
// wide loop stay within -8000 .. 8255, and their excess never grows while it is handed on.
[[gnu::always_inline]] inline void handOn(std::int16_t& c, std::int16_t& o1, std::int16_t& o2)
{
    const std::int16_t clamped = std::clamp<std::int16_t>(c, 0, 255);
    const auto half = static_cast<std::int16_t>((c - clamped) / 2);
    o1 = static_cast<std::int16_t>(o1 + half);
    o2 = static_cast<std::int16_t>(o2 + half);
    c = clamped;
}

// The first pass of contrastSettle without a branch: a pass changes nothing in a pixel that
// is already in range.  True when the pixel is still out of range after it.
[[gnu::always_inline]] inline bool firstHandOver(std::int16_t& b, std::int16_t& g, std::int16_t& r)
{
    const bool allLow = (b <= 0) & (g <= 0) & (r <= 0);
    b = allLow ? std::int16_t(0) : b;
    g = allLow ? std::int16_t(0) : g;
    r = allLow ? std::int16_t(0) : r;
    const bool allHigh = (b >= 255) & (g >= 255) & (r >= 255);
    b = allHigh ? std::int16_t(255) : b;
    g = allHigh ? std::int16_t(255) : g;
    r = allHigh ? std::int16_t(255) : r;
    handOn(b, g, r);
    handOn(g, b, r);
    handOn(r, g, b);
    return ((b | g | r) & ~0xFF) != 0;
}

// The contrast curve and the first hand-over of n pixels.  The pixels are kept in saved;
// still[x] is 1 where pixel x is out of range after the first pass (its stored value is
// then not the result yet).  True when there is such a pixel.
DIB_VECTOR_ROW bool contrastRowFirstPass(std::uint32_t* __restrict px, std::uint32_t* __restrict saved,
                                         std::uint8_t* __restrict still, int n, LinearTone t)
{
    std::uint32_t any = 0;
    for (int x = 0; x < n; ++x) {
        const std::uint32_t v = px[x];
        saved[x] = v;
        auto b = static_cast<std::int16_t>(lineTone(v & 0xFFu, t));
        auto g = static_cast<std::int16_t>(lineTone((v >> 8) & 0xFFu, t));
        auto r = static_cast<std::int16_t>(lineTone((v >> 16) & 0xFFu, t));
        const std::uint32_t out = firstHandOver(b, g, r) ? 1u : 0u;
        still[x] = static_cast<std::uint8_t>(out);
        any |= out;
        px[x] = (v & 0xFF000000u) | (static_cast<std::uint32_t>(b) & 0xFFu) |
                (static_cast<std::uint32_t>(g) & 0xFFu) << 8 | (static_cast<std::uint32_t>(r) & 0xFFu) << 16;
    }
    return any != 0;
}

// The contrast curve on a row where it needs no hand-over; a pixel that does is left as it
// is and marked in out.  True when there is such a pixel.
DIB_VECTOR_ROW bool contrastRowInRange(std::uint32_t* __restrict px, std::uint8_t* __restrict out, int n,
                                       LinearTone t)
{
    std::uint32_t any = 0;
    for (int x = 0; x < n; ++x) {
        const std::uint32_t v = px[x];
        const std::int32_t b = lineTone(v & 0xFFu, t);
        const std::int32_t g = lineTone((v >> 8) & 0xFFu, t);
        const std::int32_t r = lineTone((v >> 16) & 0xFFu, t);
        const std::uint32_t outside = ((b | g | r) & ~0xFF) != 0 ? 1u : 0u;
        out[x] = static_cast<std::uint8_t>(outside);
        any |= outside;
        const std::uint32_t mapped = (v & 0xFF000000u) | static_cast<std::uint32_t>(b & 0xFF) |
                                     static_cast<std::uint32_t>(g & 0xFF) << 8 |
                                     static_cast<std::uint32_t>(r & 0xFF) << 16;
        const std::uint32_t keep = 0u - outside;   // a select without a branch: all ones keeps v
        px[x] = (v & keep) | (mapped & ~keep);
    }
    return any != 0;
}

// Scratch rows of the contrast filter.
struct ContrastScratch {
    std::vector<std::uint8_t> out;      // by pixel: needs the hand-over
    std::vector<std::int32_t> where;    // the columns of those pixels
    std::vector<std::uint32_t> pixels;  // their pixels, side by side
    std::vector<std::uint32_t> saved;
    std::vector<std::uint8_t> still;
    explicit ContrastScratch(std::size_t w)
        : out(runBuffer<std::uint8_t>(w)), where(runBuffer<std::int32_t>(w)), pixels(runBuffer<std::uint32_t>(w)),
          saved(runBuffer<std::uint32_t>(w)), still(runBuffer<std::uint8_t>(w))
    {
    }
};

// The contrast of a row: the curve in the wide loop; the pixels that need the hand-over are
// gathered side by side and take its first pass in the wide loop too; the few still out of
// range after it take the whole hand-over from their saved values.
void contrastRowLine(std::uint32_t* px, int n, const LinearTone& t, ContrastScratch& s)
{
    if (!contrastRowInRange(px, s.out.data(), n, t))
        return;
    // Gathered without a branch per pixel; eight pixels without a hand-over at once.
    int k = 0;
    const std::uint8_t* out = s.out.data();
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, out + x, sizeof eight);
        if (eight == 0)
            continue;
        for (int j = x; j < x + 8; ++j) {
            s.where[k] = j;
            s.pixels[k] = px[j];
            k += out[j];
        }
    }
    for (; x < n; ++x) {
        s.where[k] = x;
        s.pixels[k] = px[x];
        k += out[x];
    }
    std::uint32_t* p = s.pixels.data();
    if (contrastRowFirstPass(p, s.saved.data(), s.still.data(), k, t)) {
        for (int i = 0; i < k; ++i) {
            if (!s.still[i])
                continue;
            const std::uint32_t v = s.saved[i];
            int b = lineTone(v & 0xFFu, t), g = lineTone((v >> 8) & 0xFFu, t), r = lineTone((v >> 16) & 0xFFu, t);
            contrastSettle(b, g, r);
            p[i] = (v & 0xFF000000u) | static_cast<std::uint32_t>(b) | static_cast<std::uint32_t>(g) << 8 |
                   static_cast<std::uint32_t>(r) << 16;
        }
    }
    for (int i = 0; i < k; ++i)
        px[s.where[i]] = p[i];
}
} // namespace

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
    // The curve as a line, worked in wide loops, when its values are small enough for the
    // hand-over in 16 bits.
    const auto [lowest, highest] = std::minmax_element(tone.begin(), tone.begin() + 256);
    std::optional<LinearTone> fit;
    if (*lowest >= -8000 && *highest <= 8255)
        fit = fitLine(tone.data(), f);
    // A curve that stays within 0 .. 255 (a lower contrast) hands nothing over.
    const bool inRange = *lowest >= 0 && *highest <= 255;
    ContrastScratch scratch(fit ? static_cast<std::size_t>(run.W) : 0);
    for (int y = 0; y < run.H; ++y) {
        auto* px = reinterpret_cast<std::uint32_t*>(run.row(y));
        if (fit && inRange) {
            brightnessRowLine(px, run.W, *fit);   // its clamp changes nothing here
        } else if (fit) {
            contrastRowLine(px, run.W, *fit, scratch);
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
