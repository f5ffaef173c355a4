// Error diffusion (Stucki weights, against the picture's mean grey) and the watercolour
// (Kuwahara) filter.
#include "filters/dibkernels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace lumivex::dib {

void StuckiDitherFilter(DibRun& run, int p)
{
    if (p == 0)
        return;  // the error scale divides; without one there is nothing to diffuse
    const int W = run.W;
    const int H = run.H;
    DibToneTable& tone = run.tone();
    for (int i = 0; i <= 765; ++i)
        tone[i] = i / 3;

    // Share k of every error e = -255 .. 255: (e * w(k)) \ 42, each truncated on its own.
    static constexpr std::array<int, 12> weight{8, 4, 2, 4, 8, 4, 2, 1, 2, 4, 2, 1};
    std::vector<std::array<std::int32_t, 12>> share =
        runBuffer<std::array<std::int32_t, 12>>(511);
    for (int e = -255; e <= 255; ++e)
        for (int k = 0; k < 12; ++k)
            share[e + 255][k] = e * weight[k] / 42;

    // Three error rows with two spare columns on each side: the shares that fall beside
    // the picture land there and are never read back, so they are lost as they should be.
    // The rows below the last picture row are likewise never read.
    constexpr int pad = 2;
    const std::size_t rowLen = static_cast<std::size_t>(W) + 2 * pad;
    std::vector<std::int32_t> errors = runBuffer<std::int32_t>(3 * rowLen, 0);
    std::int32_t* e1 = errors.data() + pad;
    std::int32_t* e2 = e1 + rowLen;
    std::int32_t* e3 = e2 + rowLen;
    if (!run.pump())
        return;

    // The mean grey level, summed in 64 bits (a 32-bit sum overflows on large bright pictures).
    std::int64_t sum = 0;
    for (int y = 0; y < H; ++y) {
        const std::uint8_t* px = run.row(y);
        std::uint32_t rowSum = 0;
        for (int i = 0; i < run.stride; i += 4)
            rowSum += static_cast<std::uint32_t>(tone[px[i] + px[i + 1] + px[i + 2]]);
        sum += rowSum;
    }
    const int m = static_cast<int>(sum / (std::int64_t(W) * H));
    if (!run.pump())
        return;

    for (int y = 0; y < H; ++y) {
        std::uint8_t* px = run.row(y);
        for (int x = 0; x < W; ++x) {
            std::uint8_t* q = px + 4 * x;
            int v = tone[q[0] + q[1] + q[2]] + e1[x] * 10 / p;
            v = clampByte(v);
            const int o = v >= m ? 255 : 0;
            q[0] = q[1] = q[2] = static_cast<std::uint8_t>(o);
            const std::int32_t* s = share[v - o + 255].data();
            e1[x + 1] += s[0];
            e1[x + 2] += s[1];
            e2[x - 2] += s[2];
            e2[x - 1] += s[3];
            e2[x] += s[4];
            e2[x + 1] += s[5];
            e2[x + 2] += s[6];
            e3[x - 2] += s[7];
            e3[x - 1] += s[8];
            e3[x] += s[9];
            e3[x + 1] += s[10];
            e3[x + 2] += s[11];
        }
        // Row 1 takes row 2, row 2 takes row 3, row 3 starts again at 0.
        std::int32_t* spent = e1;
        e1 = e2;
        e2 = e3;
        e3 = spent;
        std::fill(e3 - pad, e3 - pad + rowLen, 0);
        if (!run.rowDone(y + 1))
            return;
    }
}

namespace {

// One row of the watercolour filter.  r0 .. r4 are the unfiltered rows y - 2 .. y + 2;
// the result goes to out, lanes first .. last - 1 of the row's bytes (the pixel's
// channel bytes side by side, so a pixel's left neighbour is 4 bytes back).  A lane of
// channel 4 takes its old value.
DIB_VECTOR_ROW void kuwaharaRow(const std::uint8_t* r0, const std::uint8_t* r1, const std::uint8_t* r2,
                 const std::uint8_t* r3, const std::uint8_t* r4, std::uint16_t* top,
                 std::uint16_t* bottom, std::uint8_t* out, int first, int last)
{
    // Column sums of three rows: the upper quadrants use rows y - 2 .. y, the lower y .. y + 2.
    for (int i = first - 8; i < last + 8; ++i) {
        top[i] = static_cast<std::uint16_t>(r0[i] + r1[i] + r2[i]);
        bottom[i] = static_cast<std::uint16_t>(r2[i] + r3[i] + r4[i]);
    }
    for (int i = first; i < last; ++i) {
        const std::uint16_t m1 = static_cast<std::uint16_t>(top[i - 8] + top[i - 4] + top[i]) / 9;
        const std::uint16_t m2 = static_cast<std::uint16_t>(top[i] + top[i + 4] + top[i + 8]) / 9;
        const std::uint16_t m3 =
            static_cast<std::uint16_t>(bottom[i - 8] + bottom[i - 4] + bottom[i]) / 9;
        const std::uint16_t m4 =
            static_cast<std::uint16_t>(bottom[i] + bottom[i + 4] + bottom[i + 8]) / 9;
        auto ad = [](int v, int m) { return static_cast<std::int16_t>(v > m ? v - m : m - v); };
        auto spread = [&](const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                          int j, int m) {
            return static_cast<std::int16_t>(ad(a[j], m) + ad(a[j + 4], m) + ad(a[j + 8], m) +
                                             ad(b[j], m) + ad(b[j + 4], m) + ad(b[j + 8], m) +
                                             ad(c[j], m) + ad(c[j + 4], m) + ad(c[j + 8], m));
        };
        const std::int16_t s1 = spread(r0, r1, r2, i - 8, m1);
        const std::int16_t s2 = spread(r0, r1, r2, i, m2);
        const std::int16_t s3 = spread(r2, r3, r4, i - 8, m3);
        const std::int16_t s4 = spread(r2, r3, r4, i, m4);
        // The most even quadrant; on a tie the lower number wins.
        std::int16_t best = s1;
        std::uint16_t mean = m1;
        mean = s2 < best ? m2 : mean;
        best = s2 < best ? s2 : best;
        mean = s3 < best ? m3 : mean;
        best = s3 < best ? s3 : best;
        mean = s4 < best ? m4 : mean;
        out[i] = (i & 3) == 3 ? r2[i] : static_cast<std::uint8_t>(mean);
    }
}

} // namespace

void KuwaharaFilter(DibRun& run)
{
    const int W = run.W;
    const int H = run.H;
    if (H < 5) {
        return;  // no row has two rows above and below it
    }
    const std::size_t n = static_cast<std::size_t>(run.stride);
    // The unfiltered rows y - 2, y - 1 and y; rows y + 1 and y + 2 are not written yet.
    std::vector<std::uint8_t> kept = runBuffer<std::uint8_t>(3 * n);
    std::vector<std::uint16_t> sums = runBuffer<std::uint16_t>(2 * n);
    auto slot = [&](int y) { return kept.data() + static_cast<std::size_t>(y % 3) * n; };
    std::memcpy(slot(0), run.row(0), n);
    std::memcpy(slot(1), run.row(1), n);
    for (int y = 2; y <= H - 3; ++y) {
        std::memcpy(slot(y), run.row(y), n);
        if (W >= 5)
            kuwaharaRow(slot(y - 2), slot(y - 1), slot(y), run.row(y + 1), run.row(y + 2),
                        sums.data(), sums.data() + n, run.row(y), 8, 4 * (W - 2));
        if (!run.rowDone(y + 1))
            return;
    }
}

} // namespace lumivex::dib
