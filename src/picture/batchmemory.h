#pragma once
// The memory a batch may still take, and what one picture of it takes, so that a batch keeps
// only as many pictures in flight as fit (see BatchPool's need).
#include "picture/pictureio.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

namespace lumivex {

// The memory this process may still take, in bytes: the least of the system's available memory
// (MemAvailable), the room below the process's address-space limit (RLIMIT_AS less the address
// space it uses) and the room below the memory limit of its control group.  INT64_MAX when none
// of them tells.  Reads no more than a few small files and allocates nothing.
std::int64_t freeMemory();

// What a batch keeps free beside the estimates of its pictures: room for the allocator's
// arenas and the stacks of the threads.
inline constexpr std::int64_t kBatchMemoryReserve = std::int64_t{64} << 20;
// The address space one more worker thread takes: its stack and its allocator arena.
inline constexpr std::int64_t kBatchThreadMemory = std::int64_t{72} << 20;

// Tests: the function batches measure the free memory with (freeMemory when empty).
void setFreeMemoryProbe(std::function<std::int64_t()> probe);
// The free memory as the batches measure it.
std::int64_t batchFreeMemory();

// The bytes of a picture of the size with four bytes a pixel; 0 for an empty size.
std::int64_t pictureBytes(QSize size);

// What reading the picture takes and bringing it into the working format (the decoded picture
// and a converted copy where the reader gives another format); for a reduced read
// (loadPictureReduced) with `atLeast`, a JPEG at the fraction it is decoded at.  0 when the
// header tells no size (such a file is refused before anything is decoded).
std::int64_t pictureReadBytes(const PictureHeader& header, QSize atLeast = {});
std::int64_t pictureReadBytes(const QString& path, QSize atLeast = {});

// The bytes a JPEG of quality 90 of the size may take while it is encoded into memory (the
// buffer grows in steps), and those of a 24-bit BMP.
std::int64_t encodedJpegBytes(QSize size);
std::int64_t encodedBmpBytes(QSize size);

// The reason a picture could not be made for want of memory, in Dutch for the user, like the
// reason of an unreadable picture.
QString notEnoughMemory(const QString& path);

} // namespace lumivex
