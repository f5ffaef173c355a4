#include "filetools/ziprawcopy.h"

#include "filetools/zipbytes.h"

#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivex {
namespace {

constexpr std::uint16_t kZip64ExtraId = 1;
constexpr std::uint16_t kZip64Version = 45;

void setLe(unsigned char* p, std::uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void putLe(std::vector<unsigned char>& out, std::uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Where the zip64 field (id 1) of an extra-field block starts, or npos.
size_t zip64Field(const unsigned char* extra, size_t length)
{
    for (size_t x = 0; x + 4 <= length;) {
        const size_t len = le(extra + x + 2, 2);
        if (x + 4 + len > length)
            break;
        if (le(extra + x, 2) == kZip64ExtraId)
            return x;
        x += 4 + len;
    }
    return std::string::npos;
}

// Fixed fields of a central-directory record.
constexpr size_t kCentralFixed = 46;
constexpr size_t kCentralVersionNeeded = 6;
constexpr size_t kCentralCompressed = 20;
constexpr size_t kCentralSize = 24;
constexpr size_t kCentralNameLength = 28;
constexpr size_t kCentralExtraLength = 30;
constexpr size_t kCentralLocal = 42;

// Gives a central record a new local-header offset, in place or in its zip64 field.
bool moveCentralRecord(std::vector<unsigned char>& r, std::uint64_t offset, std::uint64_t zip64From, std::string& why)
{
    const size_t nameLength = le(&r[kCentralNameLength], 2);
    const size_t extraLength = le(&r[kCentralExtraLength], 2);
    const size_t extraAt = kCentralFixed + nameLength;
    const size_t field = zip64Field(&r[extraAt], extraLength);
    // The zip64 field holds, in this order, the size, the packed size and the offset, each only
    // where its 32-bit field is 0xffffffff.
    size_t offsetAt = 4;
    for (const size_t f : {kCentralSize, kCentralCompressed})
        if (le(&r[f], 4) == 0xffffffffu)
            offsetAt += 8;
    if (le(&r[kCentralLocal], 4) == 0xffffffffu) {
        if (field == std::string::npos || offsetAt + 8 > 4 + le(&r[extraAt + field + 2], 2)) {
            why = "de zip64-gegevens in de centrale map zijn onvolledig (beschadigd)";
            return false;
        }
        setLe(&r[extraAt + field + offsetAt], offset, 8);
        return true;
    }
    if (offset < zip64From && offset < 0xffffffffu) {
        setLe(&r[kCentralLocal], offset, 4);
        return true;
    }
    // The offset moves into the zip64 field (a new one when there is none).
    std::vector<unsigned char> insert;
    size_t insertAt = 0;
    if (field == std::string::npos) {
        putLe(insert, kZip64ExtraId, 2);
        putLe(insert, 8, 2);
        insertAt = extraAt;
    } else {
        const size_t fieldLength = le(&r[extraAt + field + 2], 2);
        if (offsetAt > 4 + fieldLength || fieldLength + 8 > 0xffff) {
            why = "de zip64-gegevens in de centrale map zijn onvolledig (beschadigd)";
            return false;
        }
        setLe(&r[extraAt + field + 2], fieldLength + 8, 2);
        insertAt = extraAt + field + offsetAt;
    }
    putLe(insert, offset, 8);
    if (extraLength + insert.size() > 0xffff) {
        why = "de extra velden in de centrale map laten geen plaats voor een zip64-positie";
        return false;
    }
    r.insert(r.begin() + static_cast<std::ptrdiff_t>(insertAt), insert.begin(), insert.end());
    setLe(&r[kCentralExtraLength], extraLength + insert.size(), 2);
    setLe(&r[kCentralLocal], 0xffffffffu, 4);
    if (r[kCentralVersionNeeded] < kZip64Version)
        r[kCentralVersionNeeded] = kZip64Version;
    return true;
}

} // namespace

RawZipArchive::~RawZipArchive()
{
    for (const Source& s : sources_)
        ::close(s.fd);
}

int RawZipArchive::openSource(const std::string& path, std::string& why)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        why = fileErrorText(errno).toStdString();
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    sources_.push_back({fd, static_cast<std::uint64_t>(st.st_size)});
    laidOut_ = false;
    return static_cast<int>(sources_.size() - 1);
}

bool RawZipArchive::add(int source, const RawEntryPlace& place, std::string& why)
{
    if (source < 0 || static_cast<size_t>(source) >= sources_.size()) {
        why = "het archief is niet geopend";
        return false;
    }
    const Source& src = sources_[static_cast<size_t>(source)];
    const std::uint64_t size = src.size;
    Entry e;
    e.source = source;
    e.from = place.local;

    // The local header, and where its data ends.
    unsigned char lh[30];
    if (place.local > size || size - place.local < sizeof lh || !readAt(src.fd, place.local, lh, sizeof lh) ||
        le(lh, 4) != kLocalSignature) {
        why = "de lokale kop van het item ontbreekt (beschadigd)";
        return false;
    }
    const std::uint64_t extraLength = le(lh + 28, 2);
    const std::uint64_t dataStart = place.local + 30 + le(lh + 26, 2) + extraLength;
    if (place.dataEnd > size || place.dataEnd < dataStart || place.dataEnd - dataStart != place.compressedSize) {
        why = "de lokale kop van het item klopt niet met de centrale map (beschadigd)";
        return false;
    }
    std::vector<unsigned char> localExtra(extraLength);
    if (!readAt(src.fd, dataStart - extraLength, localExtra.data(), localExtra.size())) {
        why = "de lokale kop van het item is niet te lezen";
        return false;
    }
    const bool zip64Local = zip64Field(localExtra.data(), localExtra.size()) != std::string::npos;

    // The central record as it stands.
    if (place.recordSize < kCentralFixed || place.record > size || size - place.record < place.recordSize) {
        why = "de centrale map is beschadigd";
        return false;
    }
    e.central.resize(place.recordSize);
    if (!readAt(src.fd, place.record, e.central.data(), e.central.size()) ||
        le(e.central.data(), 4) != kCentralSignature ||
        kCentralFixed + le(&e.central[kCentralNameLength], 2) + le(&e.central[kCentralExtraLength], 2) +
                le(&e.central[32], 2) !=
            place.recordSize) {
        why = "de centrale map is beschadigd";
        return false;
    }

    // The data descriptor, where either header announces one: first in the form whose values are
    // the directory's.
    e.length = place.dataEnd - place.local;
    if ((place.flags | le(lh + 6, 2)) & 8) {
        unsigned char d[24] = {};
        const size_t have = static_cast<size_t>(std::min<std::uint64_t>(sizeof d, size - place.dataEnd));
        if (!readAt(src.fd, place.dataEnd, d, have)) {
            why = "de gegevensbeschrijving van het item is niet te lezen";
            return false;
        }
        struct Form {
            bool signature;
            int width;
        };
        const Form narrow[] = {{true, 4}, {true, 8}, {false, 4}, {false, 8}};
        const Form wide[] = {{true, 8}, {true, 4}, {false, 8}, {false, 4}};
        size_t found = 0;
        for (const Form& f : zip64Local ? wide : narrow) {
            const size_t at = f.signature ? 4 : 0;
            const size_t length = at + 4 + 2 * static_cast<size_t>(f.width);
            if (length > have || (f.signature && le(d, 4) != kDescriptorSignature))
                continue;
            if (le(d + at, 4) == place.crc && le(d + at + 4, f.width) == place.compressedSize &&
                le(d + at + 4 + f.width, f.width) == place.size) {
                found = length;
                break;
            }
        }
        // Otherwise the descriptor is taken as it stands, in the form its signature and the
        // header's zip64 field give; where the next record follows the data straight away there
        // is none, and the one the flag announces is written after the copy, from the
        // directory's values (as an earlier update of this program left such entries).
        const int width = zip64Local ? 8 : 4;
        const std::uint32_t next = have >= 4 ? static_cast<std::uint32_t>(le(d, 4)) : 0;
        const bool signature = next == kDescriptorSignature;
        const bool none = have == 0 || next == kLocalSignature || next == kCentralSignature ||
                          next == kZip64EndSignature || next == kEndSignature;
        if (!found && !none)
            found = (signature ? 4u : 0u) + 4 + 2 * static_cast<size_t>(width);
        if (found > have) {
            why = "de gegevensbeschrijving loopt voorbij het einde van het archief (beschadigd)";
            return false;
        }
        if (found) {
            e.length += found;
        } else if (zip64Local || (place.size < 0xffffffffu && place.compressedSize < 0xffffffffu)) {
            putLe(e.descriptor, kDescriptorSignature, 4);
            putLe(e.descriptor, place.crc, 4);
            putLe(e.descriptor, place.compressedSize, width);
            putLe(e.descriptor, place.size, width);
        } else {
            why = "de gegevensbeschrijving ontbreekt en de lokale kop heeft geen zip64-veld voor de grootte";
            return false;
        }
    }
    entries_.push_back(std::move(e));
    laidOut_ = false;
    return true;
}

bool RawZipArchive::layOut(std::string& why)
{
    std::uint64_t at = 0;
    directorySize_ = 0;
    for (Entry& e : entries_) {
        e.offset = at;
        if (!moveCentralRecord(e.central, at, zip64From_, why))
            return false;
        at += e.length + e.descriptor.size();
        directorySize_ += e.central.size();
    }
    directoryAt_ = at;
    laidOut_ = true;
    return true;
}

bool RawZipArchive::write(QIODevice& out, const std::function<void()>& progress, std::string& why) const
{
    if (!laidOut_) {
        why = "het archief is niet ingedeeld";
        return false;
    }
    auto put = [&](const void* data, size_t n) {
        if (out.write(static_cast<const char*>(data), static_cast<qint64>(n)) == static_cast<qint64>(n))
            return true;
        why = out.errorString().toStdString();
        return false;
    };
    constexpr size_t kPiece = 1u << 20;
    std::vector<unsigned char> buffer(kPiece);
    for (const Entry& e : entries_) {
        const int fd = sources_[static_cast<size_t>(e.source)].fd;
        for (std::uint64_t done = 0; done < e.length;) {
            const size_t n = static_cast<size_t>(std::min<std::uint64_t>(kPiece, e.length - done));
            if (!readAt(fd, e.from + done, buffer.data(), n)) {
                why = "het oude archief is niet te lezen";
                return false;
            }
            if (!put(buffer.data(), n))
                return false;
            done += n;
            if (progress)
                progress();
        }
        if (!e.descriptor.empty() && !put(e.descriptor.data(), e.descriptor.size()))
            return false;
    }
    for (const Entry& e : entries_)
        if (!put(e.central.data(), e.central.size()))
            return false;

    // The end records: zip64 ones first where a count, size or offset needs them.
    const std::uint64_t count = entries_.size();
    const bool forced = zip64From_ < 0xffffffffu;
    const bool zip64 = count >= 0xffff || directorySize_ >= zip64From_ || directoryAt_ >= zip64From_;
    std::vector<unsigned char> end;
    if (zip64) {
        const std::uint64_t zip64EndAt = directoryAt_ + directorySize_;
        putLe(end, kZip64EndSignature, 4);
        putLe(end, 44, 8);
        putLe(end, kZip64Version | (3u << 8), 2); // made on Unix
        putLe(end, kZip64Version, 2);
        putLe(end, 0, 4);
        putLe(end, 0, 4);
        putLe(end, count, 8);
        putLe(end, count, 8);
        putLe(end, directorySize_, 8);
        putLe(end, directoryAt_, 8);
        putLe(end, kZip64LocatorSignature, 4);
        putLe(end, 0, 4);
        putLe(end, zip64EndAt, 8);
        putLe(end, 1, 4);
    }
    auto field = [&](std::uint64_t v, std::uint64_t max) { return v >= max || (zip64 && forced) ? max : v; };
    const size_t commentLength = std::min<size_t>(comment_.size(), 0xffff);
    putLe(end, kEndSignature, 4);
    putLe(end, 0, 2);
    putLe(end, 0, 2);
    putLe(end, field(count, 0xffff), 2);
    putLe(end, field(count, 0xffff), 2);
    putLe(end, field(directorySize_, 0xffffffffu), 4);
    putLe(end, field(directoryAt_, 0xffffffffu), 4);
    putLe(end, commentLength, 2);
    end.insert(end.end(), comment_.begin(), comment_.begin() + static_cast<std::ptrdiff_t>(commentLength));
    return put(end.data(), end.size());
}

} // namespace lumivex
