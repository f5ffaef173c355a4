#include "filetools/zipdirectory.h"

#include "filetools/zipbytes.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivex {
namespace {

constexpr std::uint64_t kEndLength = 22;
constexpr std::uint64_t kLocatorLength = 20;
constexpr std::uint64_t kEnd64Length = 56;
// End records whose directory is read in full; a real archive has one.
constexpr int kMaxDirectoryReads = 8;

std::string items(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " item" : " items"); }

enum class Outcome { Refused, Consistent, TooMany };

// Reads the zip64 field, the WinZip AES field and the Unicode Path field of a central record.
void readExtraFields(const unsigned char* x, std::uint64_t length, CentralEntry& e)
{
    for (std::uint64_t at = 0; at + 4 <= length;) {
        const unsigned char* f = x + at;
        const std::uint64_t id = le(f, 2), len = le(f + 2, 2);
        if (at + 4 + len > length)
            break;
        if (id == 0x0001) {
            // The values that do not fit, in this order.
            std::uint64_t pos = 4;
            for (std::uint64_t* v : {&e.size, &e.compressedSize, &e.local})
                if (*v == 0xffffffff && pos + 8 <= 4 + len) {
                    *v = le(f + pos, 8);
                    pos += 8;
                    e.zip64 = true;
                }
        } else if (id == 0x9901 && len >= 7 && e.method == 99) {
            const std::uint64_t version = le(f + 4, 2);
            e.crcStored = version != 2;
            switch (f[8]) {
            case 1:
                e.encryption = ZIP_EM_AES_128;
                break;
            case 2:
                e.encryption = ZIP_EM_AES_192;
                break;
            case 3:
                e.encryption = ZIP_EM_AES_256;
                break;
            default:
                e.encryption = ZIP_EM_UNKNOWN;
                break;
            }
            e.compression = static_cast<std::uint16_t>(le(f + 9, 2));
        } else if (id == 0x7075 && len >= 5 && f[4] == 1) {
            e.unicodeName.assign(reinterpret_cast<const char*>(f + 9), len - 5);
        }
        at += 4 + len;
    }
}

// The length of the data descriptor after an entry's data, 0 when none matching it stands there.
std::uint8_t descriptorAt(int fd, const CentralEntry& e, std::uint64_t limit)
{
    unsigned char d[24] = {};
    const std::uint64_t room = limit > e.dataEnd ? std::min<std::uint64_t>(24, limit - e.dataEnd) : 0;
    if (room < 12 || !readAt(fd, e.dataEnd, d, room))
        return 0;
    auto matches = [&](std::uint64_t skip, int width) {
        const std::uint64_t length = skip + 4 + 2 * static_cast<std::uint64_t>(width);
        return length <= room && le(d + skip, 4) == e.crc && le(d + skip + 4, width) == e.compressedSize &&
               le(d + skip + 4 + width, width) == e.size;
    };
    const bool signed_ = le(d, 4) == kDescriptorSignature;
    const int widths[2] = {e.zip64 ? 8 : 4, e.zip64 ? 4 : 8};
    for (const int width : widths) {
        if (signed_ && matches(4, width))
            return static_cast<std::uint8_t>(8 + 2 * width);
        if (matches(0, width))
            return static_cast<std::uint8_t>(4 + 2 * width);
    }
    return 0;
}

// Reads the directory that the end record at `at` leads to.
Outcome tryEndRecord(int fd, std::uint64_t fileSize, std::uint64_t at, const unsigned char* e, ZipDirectory& d,
                     std::string& why, int& reads)
{
    why = "de centrale map is beschadigd";
    const std::uint64_t commentLength = le(e + 20, 2);
    if (at + kEndLength + commentLength > fileSize) {
        why = "het eindrecord van de centrale map loopt voorbij het einde van het bestand";
        return Outcome::Refused;
    }
    const std::uint64_t diskCount = le(e + 8, 2), count16 = le(e + 10, 2);
    std::uint64_t count = count16, cdSize = le(e + 12, 4), cdOffset = le(e + 16, 4);
    std::uint64_t directoryEnd = at;
    d.endRecord = at;

    // A zip64 end record counts wherever its locator stands, whatever the plain record says.
    unsigned char loc[kLocatorLength];
    if (at >= kLocatorLength && readAt(fd, at - kLocatorLength, loc, sizeof loc) && le(loc, 4) == kZip64LocatorSignature) {
        const std::uint64_t z = le(loc + 8, 8);
        unsigned char r[kEnd64Length];
        if (z > at - kLocatorLength || at - kLocatorLength - z < kEnd64Length || !readAt(fd, z, r, sizeof r) ||
            le(r, 4) != kZip64EndSignature || le(r + 4, 8) != at - kLocatorLength - z - 12) {
            why = "het zip64-eindrecord is beschadigd";
            return Outcome::Refused;
        }
        const std::uint64_t diskCount64 = le(r + 24, 8), count64 = le(r + 32, 8);
        const std::uint64_t cdSize64 = le(r + 40, 8), cdOffset64 = le(r + 48, 8);
        // The plain record gives each value again, or its largest number where the value is in
        // the zip64 record only.
        if (diskCount64 != count64 || (count16 != 0xffff && count16 != count64) ||
            (diskCount != 0xffff && diskCount != count64) || (cdSize != 0xffffffff && cdSize != cdSize64) ||
            (cdOffset != 0xffffffff && cdOffset != cdOffset64)) {
            why = "het zip64-eindrecord en het eindrecord zijn het niet eens";
            if (count16 != 0xffff && count16 != count64)
                why += " (" + items(count64) + " tegen " + items(count16) + ")";
            return Outcome::Refused;
        }
        count = count64;
        cdSize = cdSize64;
        cdOffset = cdOffset64;
        directoryEnd = z;
        d.zip64 = true;
        d.zip64EndRecord = z;
    } else if (diskCount != count16) {
        why = "het eindrecord is het niet met zichzelf eens (" + items(count16) + " tegen " + items(diskCount) + ")";
        return Outcome::Refused;
    }
    if (cdOffset > directoryEnd || cdSize != directoryEnd - cdOffset) {
        why = "de centrale map sluit niet aan op het eindrecord";
        return Outcome::Refused;
    }
    if (cdSize > kMaxCentralBytes) {
        why = "de centrale map is groter dan " + std::to_string(kMaxCentralBytes >> 20) + " MB";
        return Outcome::Refused;
    }
    unsigned char first[4];
    if (cdSize > 0 && (!readAt(fd, cdOffset, first, 4) || le(first, 4) != kCentralSignature))
        return Outcome::Refused;
    if (++reads > kMaxDirectoryReads)
        return Outcome::TooMany;

    d.offset = cdOffset;
    d.size = cdSize;
    d.comment.resize(commentLength);
    d.central.resize(cdSize);
    if ((commentLength && !readAt(fd, at + kEndLength, d.comment.data(), commentLength)) ||
        (cdSize && !readAt(fd, cdOffset, d.central.data(), cdSize)))
        return Outcome::Refused;
    const auto* cd = reinterpret_cast<const unsigned char*>(d.central.data());

    // Every record up to the end of the directory, whatever the count says.
    for (std::uint64_t pos = 0; pos < cdSize;) {
        // A digital signature may close the directory.
        if (cdSize - pos >= 6 && le(cd + pos, 4) == kDigitalSignature && cdSize - pos == 6 + le(cd + pos + 4, 2))
            break;
        if (cdSize - pos < 46 || le(cd + pos, 4) != kCentralSignature) {
            why += " (item " + std::to_string(d.entries.size() + 1) + ")";
            return Outcome::Refused;
        }
        if (d.entries.size() == kMaxCentralEntries) {
            why = "het archief heeft meer dan " + std::to_string(kMaxCentralEntries) + " items";
            return Outcome::Refused;
        }
        const unsigned char* r = cd + pos;
        const std::uint64_t nameLength = le(r + 28, 2), extraLength = le(r + 30, 2), commentLen = le(r + 32, 2);
        CentralEntry ce;
        ce.record = cdOffset + pos;
        ce.recordLength = 46 + nameLength + extraLength + commentLen;
        if (ce.recordLength > cdSize - pos) {
            why += " (item " + std::to_string(d.entries.size() + 1) + ")";
            return Outcome::Refused;
        }
        ce.flags = static_cast<std::uint16_t>(le(r + 8, 2));
        ce.method = ce.compression = static_cast<std::uint16_t>(le(r + 10, 2));
        ce.crc = static_cast<std::uint32_t>(le(r + 16, 4));
        ce.compressedSize = le(r + 20, 4);
        ce.size = le(r + 24, 4);
        ce.local = le(r + 42, 4);
        ce.name.assign(reinterpret_cast<const char*>(r + 46), nameLength);
        if (ce.flags & 1)
            ce.encryption = (ce.flags & 0x40) ? ZIP_EM_UNKNOWN : ZIP_EM_TRAD_PKWARE;
        readExtraFields(r + 46 + nameLength, extraLength, ce);
        ce.descriptor = (ce.flags & 8) != 0;

        // The local header and the data lie before the directory.
        unsigned char lh[30];
        if (ce.local > cdOffset || cdOffset - ce.local < 30 || !readAt(fd, ce.local, lh, sizeof lh) ||
            le(lh, 4) != kLocalSignature) {
            why = "het lokale kopblok van " + ce.name + " ontbreekt of is beschadigd";
            return Outcome::Refused;
        }
        ce.localFlags = static_cast<std::uint16_t>(le(lh + 6, 2));
        ce.localLength = 30 + le(lh + 26, 2) + le(lh + 28, 2);
        if (ce.localLength > cdOffset - ce.local || ce.compressedSize > cdOffset - ce.local - ce.localLength) {
            why = "de gegevens van " + ce.name + " lopen voorbij het begin van de centrale map";
            return Outcome::Refused;
        }
        ce.dataEnd = ce.local + ce.localLength + ce.compressedSize;
        if (ce.descriptor)
            ce.descriptorLength = descriptorAt(fd, ce, cdOffset);
        ce.end = ce.dataEnd + ce.descriptorLength;
        d.entries.push_back(std::move(ce));
        pos += d.entries.back().recordLength;
    }
    if (d.entries.size() != count) {
        why = "het eindrecord telt " + items(count) + ", de centrale map heeft er " + std::to_string(d.entries.size());
        return Outcome::Refused;
    }
    return Outcome::Consistent;
}

// A name as a message shows it: libzip's reading (converted to UTF-8 where it is not).
std::string shownName(zip_t* za, std::size_t i, const ZipDirectory& dir)
{
    const char* n = za ? zip_get_name(za, i, ZIP_FL_ENC_GUESS) : nullptr;
    return n ? std::string(n) : dir.entries[i].name;
}

} // namespace

bool readZipDirectory(int fd, ZipDirectory& out, std::string& why)
{
    out = {};
    why = "geen zip-archief: er is geen eindrecord van de centrale map";
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(kEndLength))
        return false;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // The end records: within the last 64 KB and 22 bytes.
    const std::uint64_t tail = std::min<std::uint64_t>(size, 65535 + kEndLength);
    std::vector<unsigned char> end(tail);
    if (!readAt(fd, size - tail, end.data(), end.size())) {
        why = "het bestand is niet te lezen";
        return false;
    }
    int found = 0, reads = 0;
    std::optional<std::string> firstWhy;
    // Nearest the end first: the reason an archive is refused is that of its last end record.
    for (std::uint64_t i = tail - kEndLength + 1; i-- > 0;) {
        if (le(&end[i], 4) != kEndSignature)
            continue;
        ZipDirectory d;
        std::string w;
        switch (tryEndRecord(fd, size, size - tail + i, &end[i], d, w, reads)) {
        case Outcome::TooMany:
            why = "het archief heeft te veel eindrecords van de centrale map";
            return false;
        case Outcome::Refused:
            if (!firstWhy)
                firstWhy = w;
            break;
        case Outcome::Consistent:
            if (found > 0 && (d.offset != out.offset || d.size != out.size)) {
                why = "het archief heeft meer dan één eindrecord dat naar een sluitende centrale map wijst "
                      "(het is dubbelzinnig)";
                out = {};
                return false;
            }
            if (found++ == 0)
                out = std::move(d);
            break;
        }
    }
    if (found == 0) {
        if (firstWhy)
            why = *firstWhy;
        return false;
    }
    why.clear();
    return true;
}

std::string differenceFromLibzip(const ZipDirectory& dir, zip_t* za)
{
    const zip_int64_t n = zip_get_num_entries(za, ZIP_FL_UNCHANGED);
    if (n < 0 || static_cast<std::uint64_t>(n) != dir.entries.size())
        return "de ene lezing vindt " + items(n < 0 ? 0 : static_cast<std::uint64_t>(n)) + ", de andere " +
               items(dir.entries.size());
    for (std::size_t i = 0; i < dir.entries.size(); ++i) {
        const CentralEntry& e = dir.entries[i];
        const std::string which = "item " + std::to_string(i + 1) + " (" + shownName(za, i, dir) + ")";
        zip_stat_t zs;
        zip_stat_init(&zs);
        if (zip_stat_index(za, i, ZIP_FL_ENC_RAW | ZIP_FL_UNCHANGED, &zs) != 0 || !(zs.valid & ZIP_STAT_NAME) ||
            !zs.name)
            return which + " is niet te lezen";
        if (zs.name != e.name && (e.unicodeName.empty() || zs.name != e.unicodeName))
            return which + " heeft twee namen, of de volgorde verschilt";
        auto differs = [&](zip_uint64_t flag, std::uint64_t a, std::uint64_t b) {
            return !(zs.valid & flag) || a != b;
        };
        if (differs(ZIP_STAT_COMP_METHOD, zs.comp_method, e.compression))
            return which + " heeft twee inpakmethoden";
        if (differs(ZIP_STAT_ENCRYPTION_METHOD, zs.encryption_method, e.encryption))
            return which + " heeft twee versleutelingen";
        if (differs(ZIP_STAT_SIZE, zs.size, e.size))
            return which + " heeft twee groottes";
        if (differs(ZIP_STAT_COMP_SIZE, zs.comp_size, e.compressedSize))
            return which + " heeft twee ingepakte groottes";
        if ((zs.valid & ZIP_STAT_CRC) && e.crcStored && zs.crc != e.crc)
            return which + " heeft twee controlesommen";
    }
    return {};
}

std::vector<std::size_t> overlappingEntries(const ZipDirectory& dir)
{
    std::vector<std::size_t> order(dir.entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return dir.entries[a].local < dir.entries[b].local; });
    std::vector<bool> shared(order.size(), false);
    std::uint64_t reach = 0;
    std::size_t reacher = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const CentralEntry& e = dir.entries[order[k]];
        if (k > 0 && e.local < reach)
            shared[order[k]] = shared[reacher] = true;
        if (k == 0 || e.end > reach) {
            reach = e.end;
            reacher = order[k];
        }
    }
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < shared.size(); ++i)
        if (shared[i])
            out.push_back(i);
    return out;
}

bool beyondBombRatio(std::uint64_t size, std::uint64_t packed)
{
    if (size <= kBombMinimumSize)
        return false;
    // size > packed * ratio, without overflow.
    return packed < size / kBombRatio || (packed == size / kBombRatio && size % kBombRatio != 0);
}

std::string nameSome(const std::vector<std::string>& names)
{
    std::string out;
    const std::size_t shown = std::min(names.size(), kNamedEntries);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0)
            out += (i + 1 == shown && shown == names.size()) ? " en " : ", ";
        out += names[i];
    }
    if (names.size() > shown)
        out += " en nog " + std::to_string(names.size() - shown) + " andere";
    return out;
}

ArchiveCheck checkArchive(int fd, zip_t* za)
{
    ArchiveCheck c;
    if (std::string why; !readZipDirectory(fd, c.directory, why)) {
        c.refusal = why;
        return c;
    }
    const std::string difference = differenceFromLibzip(c.directory, za);
    if (!difference.empty()) {
        c.refusal = "de centrale map is op twee manieren te lezen: " + difference;
        return c;
    }
    if (const std::vector<std::size_t> shared = overlappingEntries(c.directory); !shared.empty()) {
        std::vector<std::string> names;
        for (std::size_t k = 0; k < shared.size() && k < kNamedEntries; ++k)
            names.push_back(shownName(za, shared[k], c.directory));
        names.resize(shared.size()); // the rest are only counted
        c.refusal = "de gegevens van " + nameSome(names) + " overlappen (een zip-bom)";
        return c;
    }
    for (std::size_t i = 0; i < c.directory.entries.size(); ++i) {
        const CentralEntry& e = c.directory.entries[i];
        const bool folder = !e.name.empty() && (e.name.back() == '/' || e.name.back() == '\\');
        if (!folder && beyondBombRatio(e.size, e.compressedSize))
            c.bombs.push_back(i);
    }
    return c;
}

} // namespace lumivex
