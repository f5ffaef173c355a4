#pragma once
// The program-wide pseudo-random generator: uniform single-precision values in [0, 1).
// It is not seeded at start-up, so every run repeats the same sequence until a command
// re-seeds it (from the clock).
#include <cstdint>

namespace lumivex::random {

float next();                     // the next value r, 0 <= r < 1
void reseed(std::uint32_t seed);  // start a new sequence from a seed
void reset();                     // back to the start-up sequence (tests)

} // namespace lumivex::random
