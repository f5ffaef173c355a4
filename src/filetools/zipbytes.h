#pragma once
// The little-endian fields of zip records and the reads that fetch them.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace lumivex {

// The n-byte little-endian number at p.
inline std::uint64_t le(const unsigned char* p, int n)
{
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Reads n bytes at an offset of a file; false on a read error or an early end.
inline bool readAt(int fd, std::uint64_t at, void* to, size_t n)
{
    auto* p = static_cast<char*>(to);
    while (n > 0) {
        const ssize_t r = ::pread(fd, p, n, static_cast<off_t>(at));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        p += r;
        at += static_cast<std::uint64_t>(r);
        n -= static_cast<size_t>(r);
    }
    return true;
}

} // namespace lumivex
