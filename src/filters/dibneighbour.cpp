// Neighbourhood filters: each pixel from its 3 x 3 neighbourhood (diffuse: from a nearby
// pixel chosen at random).
//
// Sharpen, blur, edge and diffuse read the pixels they are writing, so a neighbour that the
// scan has already visited contributes its new value; they keep that order exactly.
// Contour and relief see only the unfiltered picture: they keep the unfiltered copies of
// the rows above, the rows below are not written yet.  Engrave reads only the lower-right
// neighbour, which the scan reaches later.
//
// Rows are handled as byte lanes: lane i of a row is one channel of one pixel, its left
// and right neighbours in the same channel are lanes i - 4 and i + 4.  Lanes of channel 4
// keep their values.
#include "filters/dibkernels.h"
#include "platform/random.h"
#include "platform/vb.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>


namespace lumivex::dib {

namespace {

// v = (A * P - M * S8) \ D, clamped to 0 .. 255, where P is the pixel and S8 the sum of its
// eight neighbours, read from the rows being written.
struct InPlaceKernel {
    int A;
    int M;
    int D;
};

// Reports every row of the filter's row range (rows 2 .. H - 1) without changing pixels.
void reportRows(DibRun& run, int firstRow, int lastRow)
{
    for (int y = firstRow; y <= lastRow; ++y)
        if (!run.rowDone(y))
            return;
}

// part[i] = A * P - M * (the neighbours but the left one), lanes 4 .. last - 1.
DIB_VECTOR_ROW void partialRow(std::int32_t* part, const std::uint8_t* up, const std::uint8_t* mid,
                               const std::uint8_t* down, int A, int M, int last)
{
    for (int i = 4; i < last; ++i) {
        const int s7 = up[i - 4] + up[i] + up[i + 4] + mid[i + 4] + down[i - 4] + down[i] + down[i + 4];
        part[i] = A * mid[i] - M * s7;
    }
}

// The column sums of three rows: one 16-bit lane a byte lane of the row.
DIB_VECTOR_ROW void columnSums(std::uint16_t* __restrict colSum, const std::uint8_t* prev, const std::uint8_t* cur,
                               const std::uint8_t* down, int n)
{
    for (int j = 0; j < n; ++j)
        colSum[j] = static_cast<std::uint16_t>(prev[j] + cur[j] + down[j]);
}

// 8 P - S8 + k is 9 P - S9 + k, S9 the sum of the 3 x 3 block: the column sums of the three
// rows give S9 with three additions.  kLane is k by byte lane; keep is 0xFF in the lanes of
// channel 4, which keep their values.  Lanes 4 .. last - 1.
DIB_VECTOR_ROW void contourLanes(const std::uint8_t* cur, const std::uint16_t* colSum, const std::int32_t* kLane,
                                 const std::uint8_t* keep, std::uint8_t* __restrict out, int last)
{
    for (int i = 4; i < last; ++i) {
        const int s9 = colSum[i - 4] + colSum[i] + colSum[i + 4];
        const auto v = static_cast<std::uint8_t>(clampByte(9 * cur[i] - s9 + kLane[i]));
        out[i] = static_cast<std::uint8_t>((cur[i] & keep[i]) | (v & ~keep[i]));
    }
}

// The same in 16-bit lanes, for k within +-30000: 9 P - S9 lies within -2295 .. 2295, so the
// sum never leaves 16 bits.
DIB_VECTOR_ROW void contourLanes16(const std::uint8_t* cur, const std::uint16_t* colSum, const std::int16_t* kLane,
                                   const std::uint8_t* keep, std::uint8_t* __restrict out, int last)
{
    for (int i = 4; i < last; ++i) {
        const auto s9 = static_cast<std::int16_t>(colSum[i - 4] + colSum[i] + colSum[i + 4]);
        auto v = static_cast<std::int16_t>(static_cast<std::int16_t>(9 * cur[i]) - s9 + kLane[i]);
        v = v < 0 ? std::int16_t(0) : v;
        v = v > 255 ? std::int16_t(255) : v;
        const auto b = static_cast<std::uint8_t>(v);
        out[i] = static_cast<std::uint8_t>((cur[i] & keep[i]) | (b & ~keep[i]));
    }
}

DIB_VECTOR_ROW void reliefRow(const std::uint8_t* prev, const std::uint8_t* cur, const std::uint8_t* down,
                              std::uint8_t* out, int last)
{
    for (int i = 4; i < last; ++i) {
        const int e = 2 * prev[i - 4] + cur[i - 4] + prev[i] - down[i] - cur[i + 4] - 2 * down[i + 4];
        const int v = clampByte((cur[i] + e) / 2 + 50);
        out[i] = (i & 3) == 3 ? cur[i] : static_cast<std::uint8_t>(v);
    }
}

DIB_VECTOR_ROW void engraveRow(std::uint8_t* mid, const std::uint8_t* down, const int* k, int last)
{
    for (int i = 0; i < last; ++i) {
        const int v = std::min(std::abs(down[i + 4] - mid[i] + k[i & 3]), 255);
        mid[i] = (i & 3) == 3 ? mid[i] : static_cast<std::uint8_t>(v);
    }
}

// Exact and unhurried: every value in 64 bits, for kernels whose table would be too big.
void inPlaceDirect(DibRun& run, InPlaceKernel k)
{
    for (int y = 1; y <= run.H - 2; ++y) {
        const std::uint8_t* up = run.row(y - 1);
        std::uint8_t* mid = run.row(y);
        const std::uint8_t* down = run.row(y + 1);
        for (int x = 1; x <= run.W - 2; ++x) {
            for (int c = 0; c < 3; ++c) {
                const int i = 4 * x + c;
                const std::int64_t s8 = up[i - 4] + up[i] + up[i + 4] + mid[i - 4] + mid[i + 4] +
                                        down[i - 4] + down[i] + down[i + 4];
                const std::int64_t v = (std::int64_t(k.A) * mid[i] - std::int64_t(k.M) * s8) / k.D;
                mid[i] = static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
            }
        }
        if (!run.rowDone(y + 1))
            return;
    }
}

void inPlaceFilter(DibRun& run, InPlaceKernel k)
{
    if (k.D == 0)
        return;  // no divisor: the filter is not defined for this strength
    const int W = run.W;
    const int H = run.H;
    if (H < 3)
        return;
    if (W < 3) {
        reportRows(run, 2, H - 1);
        return;
    }
    // Every numerator A * P - M * S8 lies in lo .. hi; the quotient, clamped, is looked up.
    const std::int64_t a0 = 0, a1 = std::int64_t(255) * k.A;
    const std::int64_t m0 = 0, m1 = -std::int64_t(2040) * k.M;
    const std::int64_t lo = std::min(a0, a1) + std::min(m0, m1);
    const std::int64_t hi = std::max(a0, a1) + std::max(m0, m1);
    if (hi - lo >= (std::int64_t(1) << 20)) {
        inPlaceDirect(run, k);
        return;
    }
    std::vector<std::uint8_t> quotient = runBuffer<std::uint8_t>(static_cast<std::size_t>(hi - lo + 1));
    for (std::int64_t num = lo; num <= hi; ++num) {
        const std::int64_t v = num / k.D;
        quotient[static_cast<std::size_t>(num - lo)] =
            static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
    const std::uint8_t* q = quotient.data() - lo;  // q[num]
    std::vector<std::int32_t> partial = runBuffer<std::int32_t>(static_cast<std::size_t>(run.stride));
    std::int32_t* part = partial.data();
    const int A = k.A;
    const int M = k.M;
    const int last = run.stride - 4;
    for (int y = 1; y <= H - 2; ++y) {
        const std::uint8_t* up = run.row(y - 1);  // already filtered (or the top rim)
        std::uint8_t* mid = run.row(y);
        const std::uint8_t* down = run.row(y + 1);  // not yet filtered
        // Everything but the left neighbour, which the scan is about to change.
        partialRow(part, up, mid, down, A, M, last);
        // Left to right: the left neighbour has its new value (column 1 keeps its own).
        int b = mid[0], g = mid[1], r = mid[2];
        for (int i = 4; i < last; i += 4) {
            b = q[part[i] - M * b];
            g = q[part[i + 1] - M * g];
            r = q[part[i + 2] - M * r];
            mid[i] = static_cast<std::uint8_t>(b);
            mid[i + 1] = static_cast<std::uint8_t>(g);
            mid[i + 2] = static_cast<std::uint8_t>(r);
        }
        if (!run.rowDone(y + 1))
            return;
    }
}

// The colour parts by lane: k(1) = blue, k(2) = green, k(3) = red; lane 4 gets 0.
std::array<int, 4> colourLanes(int colour)
{
    int r = 0, g = 0, b = 0;
    SplitRgb(colour, r, g, b);
    return {b, g, r, 0};
}

// Runs rowFn(prev, cur, down, out) for the rows 2 .. H - 1, where prev and cur are the
// unfiltered rows y - 1 and y (kept copies) and down is row y + 1 (not written yet).
template <class RowFn>
void sourceRows(DibRun& run, RowFn rowFn)
{
    const int H = run.H;
    if (H < 3)
        return;
    if (run.W < 3) {
        reportRows(run, 2, H - 1);
        return;
    }
    const std::size_t n = static_cast<std::size_t>(run.stride);
    std::vector<std::uint8_t> kept = runBuffer<std::uint8_t>(2 * n);
    std::uint8_t* prev = kept.data();
    std::uint8_t* cur = prev + n;
    std::memcpy(prev, run.row(0), n);
    for (int y = 1; y <= H - 2; ++y) {
        std::memcpy(cur, run.row(y), n);
        rowFn(prev, cur, run.row(y + 1), run.row(y));
        std::swap(prev, cur);
        if (!run.rowDone(y + 1))
            return;
    }
}

} // namespace

void SharpenFilter(DibRun& run, int p)
{
    inPlaceFilter(run, {p + 24, 2, p + 8});
}

void BlurFilter(DibRun& run)
{
    // S8 \ 8: the centre does not count.
    inPlaceFilter(run, {0, -1, 8});
}

void EdgeFilter(DibRun& run, int p)
{
    inPlaceFilter(run, {p + 9, 1, p + 1});
}

void DiffuseFilter(DibRun& run, int p)
{
    const int W = run.W;
    const int H = run.H;
    const double h = roundHalfEven(p / 2.0);
    const double spread = p;
    for (int y = 0; y < H; ++y) {
        std::uint8_t* px = run.row(y);
        for (int x = 0; x < W; ++x) {
            const double r1 = random::next();
            std::int64_t dx = static_cast<std::int64_t>(roundEvenD(r1 * spread - h));
            const double r2 = random::next();
            std::int64_t dy = static_cast<std::int64_t>(roundEvenD(r2 * spread - h));
            if (x + dx < 0 || x + dx >= W)
                dx = 0;
            if (y + dy < 0 || y + dy >= H)
                dy = 0;
            const std::uint8_t* from = run.row(static_cast<int>(y + dy)) + 4 * (x + dx);
            std::uint8_t* to = px + 4 * x;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
        if (!run.rowDone(y + 1))
            return;
    }
}

void ContourFilter(DibRun& run, int colour)
{
    const std::array<int, 4> k = colourLanes(colour);
    const int last = run.stride - 4;
    const auto n = static_cast<std::size_t>(run.stride);
    std::vector<std::uint16_t> colSum = runBuffer<std::uint16_t>(n);
    const bool small = std::all_of(k.begin(), k.end(), [](int v) { return v >= -30000 && v <= 30000; });
    std::vector<std::int32_t> kLane = runBuffer<std::int32_t>(small ? 0 : n);
    std::vector<std::int16_t> kLane16 = runBuffer<std::int16_t>(small ? n : 0);
    std::vector<std::uint8_t> keep = runBuffer<std::uint8_t>(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (small)
            kLane16[i] = static_cast<std::int16_t>(k[i & 3]);
        else
            kLane[i] = k[i & 3];
        keep[i] = (i & 3) == 3 ? 0xFF : 0x00;
    }
    sourceRows(run, [&](const std::uint8_t* prev, const std::uint8_t* cur, const std::uint8_t* down,
                        std::uint8_t* out) {
        columnSums(colSum.data(), prev, cur, down, last + 4);
        if (small)
            contourLanes16(cur, colSum.data(), kLane16.data(), keep.data(), out, last);
        else
            contourLanes(cur, colSum.data(), kLane.data(), keep.data(), out, last);
    });
}

void EngraveFilter(DibRun& run, int colour)
{
    const std::array<int, 4> k = colourLanes(colour);
    const int H = run.H;
    const int last = 4 * (run.W - 1);  // the last column keeps its pixels
    for (int y = 0; y <= H - 2; ++y) {
        std::uint8_t* mid = run.row(y);
        const std::uint8_t* down = run.row(y + 1);  // not yet visited: unfiltered
        engraveRow(mid, down, k.data(), last);
        if (!run.rowDone(y + 1))
            return;
    }
}

void ReliefFilter(DibRun& run)
{
    const int last = run.stride - 4;
    sourceRows(run, [&](const std::uint8_t* prev, const std::uint8_t* cur, const std::uint8_t* down,
                        std::uint8_t* out) {
        reliefRow(prev, cur, down, out, last);
    });
}

} // namespace lumivex::dib
