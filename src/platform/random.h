#pragma once
// The program-wide pseudo-random generator: uniform single-precision values in [0, 1).
// It is not seeded at start-up, so every run repeats the same sequence until a command
// re-seeds it (from the clock).
#include <cstdint>

namespace lumivex::random {

namespace detail {
// The generator's state: a 24-bit linear congruential sequence (24 bits fit a float's
// mantissa exactly).  Only next(), reseed() and reset() touch it.
extern std::uint32_t state;
} // namespace detail

// The next value r, 0 <= r < 1.  Inline: per-pixel effects draw millions of values.
inline float next()
{
    detail::state = (detail::state * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return static_cast<float>(detail::state) / 16777216.0f;
}
void reseed(std::uint32_t seed);  // start a new sequence from a seed
void reset();                     // back to the start-up sequence (tests)

} // namespace lumivex::random
