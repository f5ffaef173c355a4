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
    for (int row = 0; row < h; ++row) {
        // y counts the rows from the top from 1; blue and red take the table shifted by it.
        const unsigned y = static_cast<unsigned>(row + 1) & 0xFF;
        for (unsigned v = 0; v < 256; ++v)
            rowTable[v] = table[(v + y) & 0xFF];
        const std::uint8_t* in = from.bits + row * from.bytesPerRow;
        std::uint8_t* out = to.bits + row * to.bytesPerRow;
        // z = w - x counts the columns from the right from 1; green takes (g - z) mod 256.
        const unsigned start = static_cast<unsigned>(-w) & 0xFF;   // -z at x = 0
        if (!grey) {
            for (int x = 0; x < w; ++x) {
                const unsigned shift = (start + static_cast<unsigned>(x)) & 0xFF;
                out[4 * x] = rowTable[in[4 * x]];
                out[4 * x + 1] = table[(in[4 * x + 1] + shift) & 0xFF];
                out[4 * x + 2] = rowTable[in[4 * x + 2]];
                out[4 * x + 3] = 0xFF;
            }
        } else {
            for (int x = 0; x < w; ++x) {
                const unsigned shift = (start + static_cast<unsigned>(x)) & 0xFF;
                const unsigned b = rowTable[in[4 * x]];
                const unsigned g = table[(in[4 * x + 1] + shift) & 0xFF];
                const unsigned r = rowTable[in[4 * x + 2]];
                const auto v = static_cast<std::uint8_t>((71 * b + 707 * g + 222 * r) / 1000);
                out[4 * x] = v;
                out[4 * x + 1] = v;
                out[4 * x + 2] = v;
                out[4 * x + 3] = 0xFF;
            }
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
