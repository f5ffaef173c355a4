#include "filters/linetone.h"

#include <algorithm>
#include <climits>

namespace lumivex {

std::optional<LinearTone> fitLine(const std::int32_t* t, double slope)
{
    for (int S = 15; S >= 0; --S) {
        const double scaled = slope * double(1 << S);
        if (!(scaled > -32000.0 && scaled < 32000.0))
            continue;
        const int a0 = static_cast<int>(scaled);
        for (int d = 0; d <= 32; ++d) {
            const int A = a0 + ((d & 1) ? -(d + 1) / 2 : d / 2);  // a0, a0 - 1, a0 + 1, ...
            // Every i needs t(i) * 2^S <= i * A + B < (t(i) + 1) * 2^S.
            std::int64_t lo = INT64_MIN, hi = INT64_MAX;
            for (int i = 0; i <= 255; ++i) {
                const std::int64_t base = std::int64_t(t[i]) * (std::int64_t(1) << S) - std::int64_t(i) * A;
                lo = std::max(lo, base);
                hi = std::min(hi, base + (std::int64_t(1) << S) - 1);
            }
            if (lo > hi)
                continue;
            // i * A + B must stay within 32 bits for every i (the extremes are i = 0 and 255).
            const std::int64_t e0 = lo, e1 = lo + std::int64_t(255) * A;
            if (std::min(e0, e1) < INT32_MIN || std::max(e0, e1) > INT32_MAX)
                continue;
            return LinearTone{A, static_cast<std::int32_t>(lo), S};
        }
    }
    return std::nullopt;
}

} // namespace lumivex
