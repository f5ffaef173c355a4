#pragma once
// The little-endian fields of zip records and the reads that fetch them.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace lumivex {

// The signatures that open the records of a zip archive.
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kDescriptorSignature = 0x08074b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kDigitalSignature = 0x05054b50;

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
