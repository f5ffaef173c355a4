#pragma once
// The central directory of a zip archive, read by hand, and the checks made on it before anything
// is unpacked.
//
// libzip gives neither offsets nor the headers' lengths, and it picks its own end record among
// those of the last 64 KB, so the directory is read here as well: every end record of the last
// 64 KB is tried, the zip64 end record is read wherever its locator stands, and the directory is
// read to its end whatever an end record's count says.  An archive is refused when its records
// disagree, when more than one end record leads to a directory that adds up (it is ambiguous), or
// when the directory read here differs in any entry from what libzip lists (count, order, name,
// method, encryption, sizes, CRC): the directory that is checked is the one that is unpacked.
// Everything is bounded: 64 MB of directory, 200,000 entries, a few end records read in full.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumivex {

// Bounds of what readZipDirectory reads.
inline constexpr std::uint64_t kMaxCentralEntries = 200000;
inline constexpr std::uint64_t kMaxCentralBytes = 64u << 20;

// An entry over this size that unpacks to more than this many times its packed size is refused.
inline constexpr std::uint64_t kBombMinimumSize = 1u << 20;
inline constexpr std::uint64_t kBombRatio = 1000;

// A refusal names this many entries, then the number of the others.
inline constexpr std::size_t kNamedEntries = 20;

// One entry as the central directory describes it, with where its pieces lie in the file.  The
// byte ranges of an entry, in file offsets:
//   central record  [record, record + recordLength)          (ZipDirectory::recordOf gives its bytes)
//   local header    [local, local + localLength)              30 + its own name and extra field
//   data            [local + localLength, dataEnd)            compressedSize bytes
//   data descriptor [dataEnd, dataEnd + descriptorLength)     where one follows
// and end is just past the last of them.  Copying [local, end) and the central record, with the
// local offset in the record changed, moves the entry whole.
struct CentralEntry {
    std::string name; // the name bytes as the central record stores them
    std::string unicodeName; // the name of an Info-ZIP Unicode Path field (0x7075), where there is one
    std::uint64_t record = 0; // where its central record starts
    std::uint64_t recordLength = 0; // 46 + name + extra field + comment
    std::uint64_t local = 0; // where its local header starts
    std::uint64_t localLength = 0; // the local header's full length: 30 + its name + its extra field
    std::uint64_t dataEnd = 0; // just past its (compressed) data
    std::uint64_t end = 0; // just past its data descriptor, or dataEnd without one
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0; // unpacked
    std::uint32_t crc = 0;
    bool crcStored = true; // false for WinZip AES version 2 (AE-2), whose CRC field is 0
    std::uint16_t method = 0; // the method field of the record (99 for WinZip AES)
    std::uint16_t compression = 0; // the method the data is packed with (from the AES field for AES)
    std::uint16_t encryption = ZIP_EM_NONE; // libzip's numbers: ZIP_EM_TRAD_PKWARE, ZIP_EM_AES_256, ...
    std::uint16_t flags = 0; // general-purpose flags of the central record
    std::uint16_t localFlags = 0; // and of the local header
    bool zip64 = false; // a size or the offset came from the zip64 field of the record
    // Flag bit 3: a data descriptor follows the data.  Its length where it was found there:
    // 12 or 20 bytes (32- or 64-bit sizes), 16 or 24 with its signature; 0 when none follows, or
    // when the flag is set and no descriptor matching the record stands after the data.
    bool descriptor = false;
    std::uint8_t descriptorLength = 0;
};

// The directory of one archive.
struct ZipDirectory {
    std::vector<CentralEntry> entries; // in the order of the directory
    std::uint64_t offset = 0; // where the directory starts
    std::uint64_t size = 0; // its length in bytes
    std::uint64_t endRecord = 0; // where the end record starts
    bool zip64 = false; // a zip64 end record and locator stand before it
    std::uint64_t zip64EndRecord = 0; // where that record starts
    std::string comment; // the archive's comment
    std::string central; // the directory's bytes, [offset, offset + size)

    std::string_view recordOf(const CentralEntry& e) const
    {
        return std::string_view(central).substr(e.record - offset, e.recordLength);
    }
};

// Reads the directory of the archive open on fd.  False, with the reason in Dutch, when no end
// record leads to a directory that adds up, or when more than one does.
bool readZipDirectory(int fd, ZipDirectory& out, std::string& why);

// Where libzip's view of an archive differs from its directory, in Dutch; empty when they agree.
std::string differenceFromLibzip(const ZipDirectory& dir, zip_t* za);

// The entries (indices, in directory order) whose local header, data or descriptor share bytes
// with another entry's.
std::vector<std::size_t> overlappingEntries(const ZipDirectory& dir);

// Whether an entry of this size packed into this many bytes is a bomb: over kBombMinimumSize and
// more than kBombRatio times its packed size, fractions included.
bool beyondBombRatio(std::uint64_t size, std::uint64_t packed);

// "a, b en c", or the first kNamedEntries names and "en nog N andere".
std::string nameSome(const std::vector<std::string>& names);

// Everything that is checked before an archive is unpacked: its directory read by hand and
// compared with libzip's view of the same open file, shared data, the ratio bound.
struct ArchiveCheck {
    std::string refusal; // non-empty: the whole archive is refused, and why (Dutch)
    std::vector<std::size_t> bombs; // entries beyond the ratio bound, in directory order
    ZipDirectory directory;
};
ArchiveCheck checkArchive(int fd, zip_t* za);

} // namespace lumivex
