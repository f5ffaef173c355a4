#include "plugins/neon/neoneffect.h"

#include <cmath>

namespace lumivex::neon {

void buildNeonTable(int level, int mode, std::uint8_t* table)
{
    for (int i = 0; i < 256; ++i) {
        const int t = (level + i) & 0xFF;
        const double c = 127.0 * std::cos(t * kNeonAngleStep);
        const double v = mode == kNormaal ? std::fabs(c - 127.0) : std::fabs(c);
        const int n = static_cast<int>(std::nearbyint(v));
        table[i] = static_cast<std::uint8_t>(mode == kLichter ? (n | 128) : n);
    }
}

NeonTable neonTable(int level, int mode)
{
    NeonTable t{};
    buildNeonTable(level, mode, t.data());
    return t;
}

namespace {

// One row: blue and red through the table shifted by the row, green through the table at its
// column's offset.  The fourth byte is 0xFF.
void neonRow(const std::uint32_t* in, std::uint32_t* out, int w, unsigned start, const std::uint8_t* table,
             const std::uint8_t* rowTable)
{
    for (int x = 0; x < w; ++x) {
        const std::uint32_t p = in[x];
        const unsigned shift = (start + static_cast<unsigned>(x)) & 0xFF;
        const std::uint32_t b = rowTable[p & 0xFF];
        const std::uint32_t g = table[((p >> 8) + shift) & 0xFF];
        const std::uint32_t r = rowTable[(p >> 16) & 0xFF];
        out[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
}

// The same in grey: (71 b + 707 g + 222 r) \ 1000, from tables that hold the weighted entries.
void neonGreyRow(const std::uint32_t* in, std::uint32_t* out, int w, unsigned start, const std::uint32_t* green707,
                 const std::uint32_t* blue71, const std::uint32_t* red222)
{
    for (int x = 0; x < w; ++x) {
        const std::uint32_t p = in[x];
        const unsigned shift = (start + static_cast<unsigned>(x)) & 0xFF;
        const std::uint32_t v =
            (blue71[p & 0xFF] + green707[((p >> 8) + shift) & 0xFF] + red222[(p >> 16) & 0xFF]) / 1000;
        out[x] = 0xFF000000u | (v << 16) | (v << 8) | v;
    }
}

} // namespace

int NeonKernel(PixelBuffers* buffers, int level, int flags, std::uint8_t* table)
{
    const int mode = flags / 64;
    const bool grey = (flags & 1) != 0;
    buildNeonTable(level & 0xFF, mode, table);
    const PixelDescription& from = (*buffers)[0];
    const PixelDescription& to = (*buffers)[1];
    const int w = to.width;
    const int h = to.height;
    if (!from.bits || !to.bits)
        return 1;

    std::uint8_t rowTable[256];
    std::uint32_t green707[256], blue71[256], red222[256];
    if (grey)
        for (unsigned v = 0; v < 256; ++v)
            green707[v] = 707u * table[v];
    for (int row = 0; row < h; ++row) {
        // y counts the rows from the top from 1; blue and red take the table shifted by it.
        const unsigned y = static_cast<unsigned>(row + 1) & 0xFF;
        for (unsigned v = 0; v < 256; ++v)
            rowTable[v] = table[(v + y) & 0xFF];
        // Whole pixels at a time: bytes blue, green, red, X from the lowest up.
        const auto* in = reinterpret_cast<const std::uint32_t*>(from.bits + row * from.bytesPerRow);
        auto* out = reinterpret_cast<std::uint32_t*>(to.bits + row * to.bytesPerRow);
        // z = w - x counts the columns from the right from 1; green takes (g - z) mod 256.
        const unsigned start = static_cast<unsigned>(-w) & 0xFF;   // -z at x = 0
        if (grey) {
            for (unsigned v = 0; v < 256; ++v) {
                blue71[v] = 71u * rowTable[v];
                red222[v] = 222u * rowTable[v];
            }
            neonGreyRow(in, out, w, start, green707, blue71, red222);
        } else {
            neonRow(in, out, w, start, table, rowTable);
        }
    }
    return 1;
}

bool ApplyNeonFast(PixelBuffers& buffers, int level, int mode, bool grey)
{
    std::uint8_t table[256];
    return NeonKernel(&buffers, level & 0xFF, mode * 64 + (grey ? 1 : 0), table) != 0;
}

} // namespace lumivex::neon
