#include "picture/batchmemory.h"

#include "picture/jpegdecode.h"
#include "picture/pictureio.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace lumivex {
namespace {

constexpr std::int64_t kUnknown = INT64_MAX;

// The start of a small file (of /proc or /sys) as a text ending in NUL; its length, or -1.
int readSmallFile(const char* path, char* text, int size)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int length = 0;
    for (;;) {
        const ssize_t n = ::read(fd, text + length, static_cast<std::size_t>(size - 1 - length));
        if (n <= 0)
            break;
        length += static_cast<int>(n);
        if (length == size - 1)
            break;
    }
    ::close(fd);
    text[length] = '\0';
    return length;
}

// The number after "key" in a text of lines "key: value kB", in bytes; -1 when it is not there.
std::int64_t kilobytesAfter(const char* text, const char* key)
{
    const std::size_t keyLength = std::strlen(key);
    for (const char* line = text; *line;) {
        if (std::strncmp(line, key, keyLength) == 0)
            return std::strtoll(line + keyLength, nullptr, 10) * 1024;
        const char* end = std::strchr(line, '\n');
        if (!end)
            break;
        line = end + 1;
    }
    return -1;
}

// A file that holds one number of bytes ("max" for no limit); -1 when there is none.
std::int64_t bytesIn(const char* path)
{
    char text[64];
    if (readSmallFile(path, text, sizeof text) <= 0 || text[0] < '0' || text[0] > '9')
        return -1;
    return std::strtoll(text, nullptr, 10);
}

// The room below a control group's limit: the files of its limit and its use in the folder
// the group's line of /proc/self/cgroup names below `mount` (or in `mount` itself, where a
// namespace of its own shows its group at the top).
std::int64_t groupRoom(const char* groups, const char* line, const char* mount, const char* limitFile,
                       const char* usageFile)
{
    const char* own = std::strstr(groups, line);
    if (!own)
        return kUnknown;
    own += std::strlen(line);
    const int length = static_cast<int>(std::strcspn(own, "\n"));
    char path[700];
    for (const int part : {length, 0}) {
        std::snprintf(path, sizeof path, "%s%.*s/%s", mount, part, own, limitFile);
        const std::int64_t limit = bytesIn(path);
        std::snprintf(path, sizeof path, "%s%.*s/%s", mount, part, own, usageFile);
        const std::int64_t used = bytesIn(path);
        if (limit >= 0 && used >= 0)
            return std::max<std::int64_t>(limit - used, 0);
    }
    return kUnknown;
}

// The room below the memory limit of this process's control group (version 2, or 1).
std::int64_t cgroupRoom()
{
    char groups[1024];
    if (readSmallFile("/proc/self/cgroup", groups, sizeof groups) <= 0)
        return kUnknown;
    if (std::strncmp(groups, "0::", 3) == 0 || std::strstr(groups, "\n0::"))
        if (const std::int64_t room = groupRoom(groups, "0::", "/sys/fs/cgroup", "memory.max", "memory.current");
            room != kUnknown)
            return room;
    return groupRoom(groups, ":memory:", "/sys/fs/cgroup/memory", "memory.limit_in_bytes", "memory.usage_in_bytes");
}

std::mutex probeLock;
std::function<std::int64_t()>& chosenProbe()
{
    static std::function<std::int64_t()> probe;
    return probe;
}

} // namespace

std::int64_t freeMemory()
{
    std::int64_t room = kUnknown;
    char text[4096];
    if (readSmallFile("/proc/meminfo", text, sizeof text) > 0) {
        const std::int64_t available = kilobytesAfter(text, "MemAvailable:");
        if (available >= 0)
            room = available;
    }
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        readSmallFile("/proc/self/status", text, sizeof text) > 0) {
        const std::int64_t used = kilobytesAfter(text, "VmSize:");
        const std::int64_t cap = static_cast<std::int64_t>(std::min<rlim_t>(limit.rlim_cur, INT64_MAX));
        if (used >= 0)
            room = std::min(room, std::max<std::int64_t>(cap - used, 0));
    }
    return std::min(room, cgroupRoom());
}

void setFreeMemoryProbe(std::function<std::int64_t()> probe)
{
    const std::lock_guard lock(probeLock);
    chosenProbe() = std::move(probe);
}

std::int64_t batchFreeMemory()
{
    {
        const std::lock_guard lock(probeLock);
        if (chosenProbe()) {
            try {
                return chosenProbe()();
            } catch (...) {
                // a probe that fails tells nothing: the real measure stands
            }
        }
    }
    return freeMemory();
}

std::int64_t pictureBytes(QSize size) { return size.isEmpty() ? 0 : std::int64_t{4} * size.width() * size.height(); }

std::int64_t pictureReadBytes(const PictureHeader& header, QSize atLeast)
{
    if (!header.size.isValid())
        return 0;
    QSize size = header.size;
    const bool jpeg = header.format == "jpeg";
    if (jpeg) {
        // The JPEG decoder shrinks by M/8 while decoding (and may add a pixel for the rounding).
        const QSize reduced = jpegReducedSize(size, atLeast);
        if (reduced != size)
            size = reduced + QSize(1, 1);
    }
    // A colour JPEG is decoded in the working format (a grey one in a quarter of it, then
    // converted); the other formats are converted after decoding.
    const std::int64_t decoded = pictureBytes(size);
    return jpeg ? decoded + decoded / 4 : 2 * decoded;
}

std::int64_t pictureReadBytes(const QString& path, QSize atLeast)
{
    return pictureReadBytes(readPictureHeader(path), atLeast);
}

std::int64_t encodedJpegBytes(QSize size)
{
    // Photos take about a byte a pixel at quality 90 and at most about twice that; the memory
    // buffer grows to the next power of two.
    return size.isEmpty() ? 0 : std::int64_t{2} * size.width() * size.height();
}

std::int64_t encodedBmpBytes(QSize size)
{
    if (size.isEmpty())
        return 0;
    const std::int64_t bytes = 54 + (std::int64_t{3} * size.width() + 3) / 4 * 4 * size.height();
    return 2 * bytes;
}

QString notEnoughMemory(const QString& path)
{
    return QStringLiteral("Er is niet genoeg geheugen om deze afbeelding te verwerken:\n") + path;
}

} // namespace lumivex
