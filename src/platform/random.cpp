#include "platform/random.h"

namespace lumivex::random {
namespace {
constexpr std::uint32_t kStart = 0x50000;
} // namespace

namespace detail {
std::uint32_t state = kStart;
} // namespace detail

void reseed(std::uint32_t seed)
{
    detail::state = (seed ^ (seed >> 8) ^ (seed >> 16)) & 0xFFFFFFu;
}

void reset() { detail::state = kStart; }

} // namespace lumivex::random
