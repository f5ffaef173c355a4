#pragma once
// A tone curve that is a rounded straight line, worked in whole numbers: for every channel
// value i = 0 .. 255, tone(i) = floor((i * A + B) / 2^S), with A a signed 16-bit factor.
// Found by search and checked against every entry of the table, so it gives exactly the
// table's values; the pixel loops then need no look-up per channel.
#include <cstdint>
#include <optional>

namespace lumivex {

struct LinearTone {
    int A = 0;
    std::int32_t B = 0;
    int S = 0;
};

// The line through the table t[0 .. 255] whose slope is about `slope`, if there is one
// (with i * A + B within 32 bits for every i).
std::optional<LinearTone> fitLine(const std::int32_t* t, double slope);

// tone(c) = (c * A + B) >> S for one channel value c = 0 .. 255 (an arithmetic shift:
// floor division by 2^S).
[[gnu::always_inline]] inline std::int32_t lineTone(std::uint32_t c, const LinearTone& t)
{
    return (static_cast<std::int32_t>(c) * t.A + t.B) >> t.S;
}

} // namespace lumivex
