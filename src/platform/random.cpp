#include "platform/random.h"

namespace lumivex::random {
namespace {
// A 24-bit linear congruential generator; 24 bits fit a float's mantissa exactly.
constexpr std::uint32_t kStart = 0x50000;
std::uint32_t state = kStart;
} // namespace

float next()
{
    state = (state * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return static_cast<float>(state) / 16777216.0f;
}

void reseed(std::uint32_t seed)
{
    state = (seed ^ (seed >> 8) ^ (seed >> 16)) & 0xFFFFFFu;
}

void reset() { state = kStart; }

} // namespace lumivex::random
