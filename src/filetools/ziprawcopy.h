#pragma once
// Zip archives put together from entries of other archives, each copied as it stands.
//
// An entry's local record (its header with date, time, name bytes and extra fields, its data,
// and its data descriptor where it has one) is copied byte for byte; its central-directory record
// is copied the same way with only the offset of its local header changed (moved into a zip64
// extra field when it no longer fits in 32 bits).  Method and encryption do not matter: nothing is
// unpacked or packed again.  Everything that could make a copy fail is read and checked before the
// first byte is written.
#include <QIODevice>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lumivex {

// Where one entry stands in its archive, as the central directory gives it (zip64 values read).
struct RawEntryPlace {
    std::uint64_t record = 0; // its central-directory record
    std::uint64_t recordSize = 0; // that record's length: fixed part, name, extra field and comment
    std::uint64_t local = 0; // its local header
    std::uint64_t dataEnd = 0; // just past its (compressed) data
    std::uint16_t flags = 0;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
};

class RawZipArchive {
public:
    RawZipArchive() = default;
    ~RawZipArchive();
    RawZipArchive(const RawZipArchive&) = delete;
    RawZipArchive& operator=(const RawZipArchive&) = delete;

    // Opens an archive to copy entries from; its number for add(), or -1 with the reason in Dutch.
    int openSource(const std::string& path, std::string& why);
    // Takes the entry that stands at this place in that source as the next entry.  False, with
    // the reason in Dutch, when its records cannot be copied as they are (and why).
    bool add(int source, const RawEntryPlace& place, std::string& why);
    // The archive comment (at most 65535 bytes; a longer one is cut).
    void setComment(std::string comment) { comment_ = std::move(comment); }

    // From which offset or size on the zip64 forms are written (the format's own limit unless a
    // test asks for them everywhere).
    void setZip64From(std::uint64_t limit) { zip64From_ = limit; }

    // Places every entry and rewrites the central records for their new offsets; false, with the
    // reason in Dutch, when a record cannot take its new offset.  Nothing is written.
    bool layOut(std::string& why);
    // Writes the laid-out archive: the local records in order, the central directory and the end
    // records.  progress is called between pieces of about a megabyte.  False with the reason
    // when reading a source or writing fails.
    bool write(QIODevice& out, const std::function<void()>& progress, std::string& why) const;

    size_t count() const { return entries_.size(); }

private:
    struct Entry {
        int source = 0;
        std::uint64_t from = 0; // local header in the source
        std::uint64_t length = 0; // header, data and the descriptor it has
        std::vector<unsigned char> descriptor; // a descriptor written after the copy (see add)
        std::vector<unsigned char> central; // its central record, laid out for its new offset
        std::uint64_t offset = 0; // its local header in the new archive
    };
    struct Source {
        int fd = -1;
        std::uint64_t size = 0;
    };

    std::vector<Source> sources_;
    std::vector<Entry> entries_;
    std::string comment_;
    std::uint64_t zip64From_ = 0xffffffffu;
    std::uint64_t directoryAt_ = 0;
    std::uint64_t directorySize_ = 0;
    bool laidOut_ = false;
};

} // namespace lumivex
