// Tone and colour filters: each pixel from its own colour (pixelize: from its block).
//
// These filters read a pixel only before they write it, so the picture's rows serve as
// both the source and the work buffer.
#include "filters/dibkernels.h"
#include "platform/random.h"

#include <algorithm>
#include <cstdint>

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

DIB_VECTOR_ROW void addRow(std::uint32_t* sum, const std::uint8_t* row, int n)
{
    for (int i = 0; i < n; ++i)
        sum[i] += row[i];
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
    for (int y = 0; y < run.H; ++y) {
        lookupRow(reinterpret_cast<std::uint32_t*>(run.row(y)), run.W, tb, tg, tr);
        if (!run.rowDone(y + 1))
            return;
    }
}

void PixelizeFilter(DibRun& run, int p)
{
    const int W = run.W;
    const int H = run.H;
    if (p <= 1) {
        // 1 leaves every block a single pixel; a block size below 1 has no blocks.
        for (int y = 0; y < H; ++y)
            if (!run.rowDone(y + 1))
                return;
        return;
    }
    const int blocks = (W - 1) / p + 1;
    const std::size_t n = static_cast<std::size_t>(run.stride);
    // Per byte lane, the sum of the band's rows; then the blocks' averages spread over the row.
    std::vector<std::uint32_t> columnSum = runBuffer<std::uint32_t>(n);
    std::vector<std::uint32_t> meanRow = runBuffer<std::uint32_t>(static_cast<std::size_t>(W));
    for (int y = 0; y < H; ++y) {
        if (y % p == 0) {
            // A new band of block rows: the blocks' averages, over the pixels that exist,
            // worked out before any row of the band is written.
            const int y1 = static_cast<int>(std::min<std::int64_t>(std::int64_t(y) + p, H));
            std::fill(columnSum.begin(), columnSum.end(), 0u);
            for (int yy = y; yy < y1; ++yy)
                addRow(columnSum.data(), run.row(yy), run.stride);
            for (int bx = 0; bx < blocks; ++bx) {
                const int x0 = bx * p;
                const int x1 = static_cast<int>(std::min<std::int64_t>(std::int64_t(x0) + p, W));
                std::int64_t sb = 0, sg = 0, sr = 0;
                for (int xx = x0; xx < x1; ++xx) {
                    sb += columnSum[4 * std::size_t(xx)];
                    sg += columnSum[4 * std::size_t(xx) + 1];
                    sr += columnSum[4 * std::size_t(xx) + 2];
                }
                const std::int64_t count = std::int64_t(y1 - y) * (x1 - x0);
                const std::uint32_t m = static_cast<std::uint32_t>(sb / count) |
                                        static_cast<std::uint32_t>(sg / count) << 8 |
                                        static_cast<std::uint32_t>(sr / count) << 16;
                std::fill(meanRow.begin() + x0, meanRow.begin() + x1, m);
            }
        }
        fillKeepingX(reinterpret_cast<std::uint32_t*>(run.row(y)), meanRow.data(), W);
        if (!run.rowDone(y + 1))
            return;
    }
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
    for (int y = 0; y < run.H; ++y) {
        auto* px = reinterpret_cast<std::uint32_t*>(run.row(y));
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
