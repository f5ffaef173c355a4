#include "filetools/ziplibrary_libzip.h"

#include "platform/files.h"
#include "platform/pump.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fnmatch.h>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <dirent.h>
#include <unistd.h>

namespace lumivex {
namespace {

std::string lowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string slashes(std::string s)
{
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::string joinPath(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    return a.back() == '/' ? a + b : a + '/' + b;
}

bool hasWildcard(const std::string& s) { return s.find_first_of("*?[") != std::string::npos; }

bool matches(const std::string& pattern, const std::string& name)
{
    if (pattern == "*.*" || pattern == "*")
        return true;
    return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
}

// A system error as the reports say it.
std::string errnoText(int e)
{
    switch (e) {
    case ENOSPC: return "de schijf is vol";
    case EDQUOT: return "het quotum is bereikt";
    case EACCES: return "geen toegang";
    case EPERM: return "niet toegestaan";
    case ENOENT: return "bestaat niet";
    case EEXIST: return "bestaat al";
    case ENOTDIR: return "is geen map";
    case EISDIR: return "is een map";
    case ELOOP: return "is een koppeling";
    case EROFS: return "de schijf is alleen te lezen";
    case EIO: return "lees- of schrijffout van het apparaat";
    case ENAMETOOLONG: return "de naam is te lang";
    case EMFILE:
    case ENFILE: return "te veel open bestanden";
    case ENOMEM: return "te weinig geheugen";
    case EXDEV: return "op een andere schijf";
    case EBUSY: return "in gebruik";
    case EINVAL: return "ongeldig";
    default: return "systeemfout " + std::to_string(e);
    }
}

// A libzip error as the reports say it.
std::string zipReason(const zip_error_t* ze)
{
    const int code = ze ? zip_error_code_zip(ze) : ZIP_ER_INTERNAL;
    switch (code) {
    case ZIP_ER_OK: return "geen fout";
    case ZIP_ER_MULTIDISK: return "archieven over meer schijven worden niet ondersteund";
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_SEEK:
    case ZIP_ER_READ:
    case ZIP_ER_WRITE:
    case ZIP_ER_OPEN:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_REMOVE:
    case ZIP_ER_TELL:
        return ze && zip_error_code_system(ze) ? errnoText(zip_error_code_system(ze))
                                               : std::string(code == ZIP_ER_WRITE ? "schrijffout" : "leesfout");
    case ZIP_ER_CRC: return "de controlesom klopt niet (beschadigd)";
    case ZIP_ER_ZIPCLOSED: return "het archief is al gesloten";
    case ZIP_ER_NOENT: return "bestaat niet";
    case ZIP_ER_EXISTS: return "bestaat al";
    case ZIP_ER_ZLIB: return "de ingepakte gegevens zijn beschadigd";
    case ZIP_ER_MEMORY: return "te weinig geheugen";
    case ZIP_ER_COMPNOTSUPP: return "deze inpakmethode wordt niet ondersteund";
    case ZIP_ER_EOF: return "het bestand houdt te vroeg op";
    case ZIP_ER_NOZIP: return "geen zip-archief";
    case ZIP_ER_INCONS: return "het archief is niet consistent (beschadigd)";
    case ZIP_ER_ENCRNOTSUPP: return "deze versleuteling wordt niet ondersteund";
    case ZIP_ER_RDONLY: return "het archief is alleen te lezen";
    case ZIP_ER_NOPASSWD: return "geen wachtwoord gegeven";
    case ZIP_ER_WRONGPASSWD: return "onjuist wachtwoord";
    case ZIP_ER_INUSE: return "in gebruik";
    default: return "libzip-fout " + std::to_string(code);
    }
}
std::string zipReason(zip_t* za) { return zipReason(zip_get_error(za)); }
std::string zipReason(zip_file_t* zf) { return zipReason(zip_file_get_error(zf)); }

// One entry as the central directory of an archive describes it.
struct CentralEntry {
    std::string name;                 // as stored
    std::uint64_t record = 0;         // where its central-directory record starts
    std::uint64_t local = 0;          // where its local header starts
    std::uint64_t dataEnd = 0;        // just past its (compressed) data
    std::uint16_t flags = 0;
};

// Bounds of what readCentralDirectory reads.
constexpr std::uint64_t kMaxCentralEntries = 200000;
constexpr std::uint64_t kMaxCentralBytes = 64u << 20;

std::uint64_t le(const unsigned char* p, int n)
{
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

bool readAt(int fd, std::uint64_t at, void* to, size_t n)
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

// Reads the central directory and each entry's local-header lengths (libzip gives no offsets),
// bounded in size and count; false with the reason in Dutch when they are damaged.
bool readCentralDirectory(const std::string& path, std::vector<CentralEntry>& out, std::string& why)
{
    out.clear();
    why = "de centrale map is beschadigd";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = errnoText(errno);
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 22)
        return false;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // The end record: within the last 64 KB and 22 bytes.
    const std::uint64_t tail = std::min<std::uint64_t>(size, 65535 + 22);
    std::vector<unsigned char> end(tail);
    if (!readAt(fd, size - tail, end.data(), end.size()))
        return false;
    std::uint64_t eocd = tail;
    for (std::uint64_t i = tail - 22 + 1; i-- > 0;)
        if (end[i] == 'P' && end[i + 1] == 'K' && end[i + 2] == 5 && end[i + 3] == 6) {
            eocd = i;
            break;
        }
    if (eocd == tail)
        return false;
    const unsigned char* e = end.data() + eocd;
    std::uint64_t count = le(e + 10, 2), cdSize = le(e + 12, 4), cdOffset = le(e + 16, 4);
    const std::uint64_t eocdAt = size - tail + eocd;
    if ((count == 0xffff || cdSize == 0xffffffff || cdOffset == 0xffffffff) && eocdAt >= 20) {
        unsigned char loc[20];
        unsigned char rec[56];
        if (readAt(fd, eocdAt - 20, loc, sizeof loc) && le(loc, 4) == 0x07064b50 &&
            readAt(fd, le(loc + 8, 8), rec, sizeof rec) && le(rec, 4) == 0x06064b50) {
            count = le(rec + 32, 8);
            cdSize = le(rec + 40, 8);
            cdOffset = le(rec + 48, 8);
        }
    }
    if (count > kMaxCentralEntries) {
        why = "het archief heeft meer dan " + std::to_string(kMaxCentralEntries) + " items";
        return false;
    }
    if (cdSize > kMaxCentralBytes || cdOffset > size || cdSize > size - cdOffset)
        return false;
    std::vector<unsigned char> cd(cdSize);
    if (!readAt(fd, cdOffset, cd.data(), cd.size()))
        return false;
    std::uint64_t at = 0;
    for (std::uint64_t n = 0; n < count; ++n) {
        if (at + 46 > cdSize || le(&cd[at], 4) != 0x02014b50)
            return false;
        const unsigned char* r = &cd[at];
        CentralEntry ce;
        ce.record = cdOffset + at;
        ce.flags = static_cast<std::uint16_t>(le(r + 8, 2));
        std::uint64_t comp = le(r + 20, 4), plain = le(r + 24, 4);
        ce.local = le(r + 42, 4);
        const std::uint64_t nameLen = le(r + 28, 2), extraLen = le(r + 30, 2), commentLen = le(r + 32, 2);
        if (at + 46 + nameLen + extraLen + commentLen > cdSize)
            return false;
        ce.name.assign(reinterpret_cast<const char*>(r + 46), nameLen);
        // The zip64 extra field holds the values that do not fit, in this order.
        for (std::uint64_t x = 0; x + 4 <= extraLen;) {
            const unsigned char* f = r + 46 + nameLen + x;
            const std::uint64_t id = le(f, 2), len = le(f + 2, 2);
            if (x + 4 + len > extraLen)
                break;
            if (id == 1) {
                std::uint64_t pos = 4;
                for (std::uint64_t* v : {&plain, &comp, &ce.local})
                    if (*v == 0xffffffff && pos + 8 <= 4 + len) {
                        *v = le(f + pos, 8);
                        pos += 8;
                    }
            }
            x += 4 + len;
        }
        unsigned char lh[30];
        if (ce.local > size - 30 || !readAt(fd, ce.local, lh, sizeof lh) || le(lh, 4) != 0x04034b50)
            return false;
        const std::uint64_t dataStart = ce.local + 30 + le(lh + 26, 2) + le(lh + 28, 2);
        if (comp > size || dataStart > size - comp)
            return false;
        ce.dataEnd = dataStart + comp;
        out.push_back(std::move(ce));
        at += 46 + nameLen + extraLen + commentLen;
    }
    return true;
}

// The first two entries whose [local header, end of data) ranges overlap, or none.
std::optional<std::pair<std::string, std::string>> overlappingEntries(std::vector<CentralEntry> entries)
{
    std::sort(entries.begin(), entries.end(),
              [](const CentralEntry& a, const CentralEntry& b) { return a.local < b.local; });
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i].local < entries[i - 1].dataEnd)
            return std::make_pair(entries[i - 1].name, entries[i].name);
    return std::nullopt;
}

bool fsyncPath(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

std::string parentOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// ---- packing ----------------------------------------------------------------------------------

struct PackItem {
    std::string path;    // on disk
    std::string entry;   // in the archive ("sub/" for a folder entry)
    bool folder = false;
    struct stat st {};
};

class Packer {
public:
    Packer(const ZipCallbacks& cb, const ZipOptions& o) : cb_(cb), o_(o) {}

    std::int32_t run(int count, const std::string& archive, const ZipNameList& names);

private:
    void say(const std::string& s)
    {
        if (cb_.print) {
            const std::string line = s + "\n";
            cb_.print(line.c_str(), static_cast<unsigned long>(line.size()));
        }
    }
    void fail(int code)
    {
        if (result_ == 0)
            result_ = code;
    }
    void addName(const std::string& name);
    void addFolder(const std::string& folder, const std::string& base, const std::string& pattern, bool recurse);
    void addPath(const std::string& path, const std::string& entry, bool fromListing);
    bool isArchive(const struct stat& st, const std::string& path) const;
    bool hiddenName(const std::string& leaf) const { return !leaf.empty() && leaf[0] == '.' && o_.systemAndHidden == 0; }
    std::string entryName(const std::string& base, const std::string& leaf) const
    {
        return o_.junkFolderNames ? leaf : base + leaf;
    }

    const ZipCallbacks& cb_;
    const ZipOptions& o_;
    std::string root_;
    std::string archive_;
    std::string archiveReal_;
    bool archiveExists_ = false;
    struct stat archiveSt_ {};
    std::vector<PackItem> items_;
    std::map<std::string, size_t> byEntry_;
    std::int32_t result_ = 0;
};

bool Packer::isArchive(const struct stat& st, const std::string& path) const
{
    if (archiveExists_ && st.st_dev == archiveSt_.st_dev && st.st_ino == archiveSt_.st_ino)
        return true;
    if (archiveReal_.empty())
        return false;
    char* real = ::realpath(path.c_str(), nullptr);
    const bool same = real && archiveReal_ == real;
    std::free(real);
    return same;
}

void Packer::addPath(const std::string& path, const std::string& entry, bool fromListing)
{
    struct stat lst {};
    if (::lstat(path.c_str(), &lst) != 0)
        return;   // names nothing: skipped
    struct stat st = lst;
    if (S_ISLNK(lst.st_mode)) {
        if (::stat(path.c_str(), &st) != 0)
            return;   // a dangling link
        if (S_ISDIR(st.st_mode))
            return;   // links to folders are not followed
    }
    if (S_ISDIR(st.st_mode)) {
        if (!fromListing)
            return;
        if (o_.noFolderEntries == 0 && !o_.junkFolderNames && byEntry_.find(entry + "/") == byEntry_.end()) {
            byEntry_[entry + "/"] = items_.size();
            items_.push_back({path, entry + "/", true, st});
        }
        return;
    }
    if (!S_ISREG(st.st_mode))
        return;   // FIFOs, sockets and devices stay out
    if (isArchive(st, path))
        return;
    // Open the file before adding it: one unreadable file is named and left out.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        say("zip-waarschuwing: " + path + ": kan niet gelezen worden: " + errnoText(e));
        fail(kZipOpenError);
        return;
    }
    ::close(fd);
    auto it = byEntry_.find(entry);
    if (it != byEntry_.end()) {
        items_[it->second] = {path, entry, false, st};
        return;
    }
    byEntry_[entry] = items_.size();
    items_.push_back({path, entry, false, st});
}

void Packer::addFolder(const std::string& folder, const std::string& base, const std::string& pattern, bool recurse)
{
    DIR* d = ::opendir(folder.c_str());
    if (!d) {
        const int e = errno;
        say("zip-waarschuwing: map " + folder + ": kan niet gelezen worden: " + errnoText(e));
        fail(kZipOpenError);
        return;
    }
    std::vector<std::string> leaves;
    while (dirent* de = ::readdir(d)) {
        const std::string leaf = de->d_name;
        if (leaf == "." || leaf == "..")
            continue;
        leaves.push_back(leaf);
    }
    ::closedir(d);
    std::sort(leaves.begin(), leaves.end(),
              [](const std::string& a, const std::string& b) { return lowerAscii(a) < lowerAscii(b); });
    for (const std::string& leaf : leaves) {
        if (hiddenName(leaf))
            continue;
        const std::string path = joinPath(folder, leaf);
        struct stat lst {};
        if (::lstat(path.c_str(), &lst) != 0)
            continue;
        if (S_ISDIR(lst.st_mode)) {
            if (recurse) {
                addPath(path, base + leaf, true);
                addFolder(path, base + leaf + "/", pattern, true);
            }
            continue;
        }
        if (matches(pattern, leaf))
            addPath(path, entryName(base, leaf), false);
    }
}

void Packer::addName(const std::string& given)
{
    std::string name = slashes(given);
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    if (name.empty())
        return;
    const std::string full = name[0] == '/' ? name : joinPath(root_, name);
    const auto slash = full.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : full.substr(0, slash));
    const std::string leaf = slash == std::string::npos ? full : full.substr(slash + 1);
    if (hasWildcard(leaf)) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return;   // matches nothing
        addFolder(folder, {}, leaf, o_.recurse != 0);
        return;
    }
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0)
        return;   // "querty" and other names that match nothing are skipped
    if (S_ISDIR(st.st_mode)) {
        if (o_.recurse) {
            addPath(full, leaf, true);
            addFolder(full, leaf + "/", "*", true);
        }
        return;
    }
    if (hiddenName(leaf))
        return;
    addPath(full, leaf, false);
}

void pumpProgressState(zip_t*, double, void*) { pumpMessages(); }

// A source that reads an entry's data through another source and states a CRC of 0 where that
// one states none: a small AES entry stores no CRC (AE-2), and libzip copies no data without one.
struct NoCrcSource {
    zip_source_t* inner;
    zip_error_t error;
};

zip_int64_t noCrcCallback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* s = static_cast<NoCrcSource*>(state);
    auto passOn = [s](zip_int64_t r) {
        if (r < 0)
            zip_error_set(&s->error, zip_error_code_zip(zip_source_error(s->inner)),
                          zip_error_code_system(zip_source_error(s->inner)));
        return r;
    };
    switch (cmd) {
    case ZIP_SOURCE_OPEN: return passOn(zip_source_open(s->inner));
    case ZIP_SOURCE_READ: return passOn(zip_source_read(s->inner, data, len));
    case ZIP_SOURCE_CLOSE: return passOn(zip_source_close(s->inner));
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        if (passOn(zip_source_stat(s->inner, st)) < 0)
            return -1;
        if (!(st->valid & ZIP_STAT_CRC)) {
            st->crc = 0;
            st->valid |= ZIP_STAT_CRC;
        }
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&s->error, data, len);
    case ZIP_SOURCE_FREE:
        zip_source_free(s->inner);
        zip_error_fini(&s->error);
        delete s;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// Wraps inner (which it then owns); null, with inner freed, when that fails.
zip_source_t* withCrc(zip_t* za, zip_source_t* inner)
{
    auto* state = new NoCrcSource{inner, {}};
    zip_error_init(&state->error);
    zip_source_t* src = zip_source_function(za, noCrcCallback, state);
    if (!src) {
        zip_source_free(inner);
        zip_error_fini(&state->error);
        delete state;
    }
    return src;
}

// Sets the data-descriptor flag of these entries (by index) in both their headers.
bool setDescriptorFlags(const std::string& path, const std::vector<size_t>& which)
{
    if (which.empty())
        return true;
    std::vector<CentralEntry> entries;
    std::string why;
    if (!readCentralDirectory(path, entries, why))
        return false;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = true;
    for (const size_t i : which) {
        if (i >= entries.size()) {
            ok = false;
            break;
        }
        for (const std::uint64_t at : {entries[i].record + 8, entries[i].local + 6}) {
            unsigned char flags[2];
            if (!readAt(fd, at, flags, 2)) {
                ok = false;
                break;
            }
            flags[0] |= 8;
            if (::pwrite(fd, flags, 2, static_cast<off_t>(at)) != 2)
                ok = false;
        }
    }
    return ::close(fd) == 0 && ok;
}

std::int32_t Packer::run(int count, const std::string& archiveName, const ZipNameList& names)
{
    archive_ = slashes(archiveName);
    root_ = o_.rootFolder ? slashes(*o_.rootFolder) : std::string();
    if (archive_.empty()) {
        say("zip-fout: geen naam van een archief gegeven");
        return kZipCreateError;
    }
    // The archive may not exist yet: compare its folder's real path and its name.
    archiveExists_ = ::stat(archive_.c_str(), &archiveSt_) == 0;
    if (archiveExists_ && !S_ISREG(archiveSt_.st_mode)) {
        say("zip-fout: " + archive_ + ": geen gewoon bestand");
        return kZipCreateError;
    }
    {
        char* real = ::realpath(parentOf(archive_).c_str(), nullptr);
        if (real) {
            archiveReal_ = joinPath(real, archive_.substr(archive_.rfind('/') == std::string::npos ? 0 : archive_.rfind('/') + 1));
            std::free(real);
        }
    }

    const int n = std::clamp(count, 0, kZipNameSlots);
    for (int i = 0; i < n; ++i)
        if (names[static_cast<size_t>(i)])
            addName(*names[static_cast<size_t>(i)]);

    int err = 0;
    zip_t* old = nullptr;
    if (archiveExists_) {
        old = zip_open(archive_.c_str(), ZIP_RDONLY, &err);
        if (!old) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, err);
            say("zip-fout: " + archive_ + ": de opbouw van het zip-bestand is ongeldig: " + zipReason(&ze));
            zip_error_fini(&ze);
            return kZipFormatError;
        }
    }

    // The new files (update: only those newer than their entry; freshen: only existing entries).
    std::set<std::string> replaced;
    std::vector<const PackItem*> fresh;
    for (const PackItem& it : items_) {
        zip_stat_t zs;
        const bool inOld = old && zip_stat(old, it.entry.c_str(), 0, &zs) == 0;
        if (o_.freshen && !inOld)
            continue;
        if (o_.update && inOld && (zs.valid & ZIP_STAT_MTIME) && zs.mtime >= it.st.st_mtime)
            continue;
        replaced.insert(it.entry);
        fresh.push_back(&it);
    }

    // Unchanged entries are copied as they are: method, encryption and data byte for byte.  One
    // that cannot be copied so refuses the update before anything is written.
    std::vector<CentralEntry> oldEntries;
    if (old) {
        std::string why;
        const bool layout = readCentralDirectory(archive_, oldEntries, why);
        const zip_int64_t total = zip_get_num_entries(old, 0);
        for (zip_int64_t i = 0; i < total; ++i) {
            const char* nm = zip_get_name(old, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
            zip_stat_t zs;
            if (!nm || replaced.count(nm) || zip_stat_index(old, static_cast<zip_uint64_t>(i), 0, &zs) != 0)
                continue;
            const int em = (zs.valid & ZIP_STAT_ENCRYPTION_METHOD) ? zs.encryption_method : ZIP_EM_NONE;
            std::string refused;
            if (!zip_compression_method_supported(zs.comp_method, 1))
                refused = "ingepakt met methode " + std::to_string(zs.comp_method) + ", die hier niet te schrijven is";
            else if (em != ZIP_EM_NONE && !zip_encryption_method_supported(static_cast<zip_uint16_t>(em), 1))
                refused = "versleuteld met methode " + std::to_string(em) + ", die hier niet te schrijven is";
            else if (em == ZIP_EM_TRAD_PKWARE && (!layout || oldEntries.size() != static_cast<size_t>(total)))
                refused = "de centrale map van het archief is niet te lezen (" + why + ")";
            if (!refused.empty()) {
                say("zip-fout: " + std::string(nm) + " in " + archive_ + " kan niet ongewijzigd overgenomen worden: " +
                    refused + "; het archief is niet veranderd");
                zip_discard(old);
                return kZipFormatError;
            }
        }
    }

    // libzip writes the archive under the name it is given, first with six characters of its
    // own added: both are companions of our locked temporary file, kept while this process
    // writes and swept once it has been killed.
    TemporaryFile guard;
    const std::string temp = guard.createBeside(archive_, 0600) ? guard.companion("zip") : std::string();
    zip_t* out = temp.empty() ? nullptr : zip_open(temp.c_str(), ZIP_CREATE | ZIP_EXCL, &err);
    if (!out) {
        say("zip-fout: " + archive_ + ": kan niet gemaakt worden");
        if (old)
            zip_discard(old);
        return kZipCreateError;
    }

    auto abandon = [&](const std::string& why, int code) {
        say("zip-fout: " + why);
        zip_discard(out);
        if (old)
            zip_discard(old);
        ::unlink(temp.c_str());
        return code;
    };

    // What the old archive holds and is not replaced.
    std::vector<size_t> descriptorFlag;
    if (old) {
        const zip_int64_t total = zip_get_num_entries(old, 0);
        for (zip_int64_t i = 0; i < total; ++i) {
            const char* nm = zip_get_name(old, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
            if (!nm)
                continue;
            const std::string entry = nm;
            if (replaced.count(entry))
                continue;
            zip_stat_t zs;
            if (zip_stat_index(old, static_cast<zip_uint64_t>(i), 0, &zs) != 0)
                continue;
            const bool encrypted = (zs.valid & ZIP_STAT_ENCRYPTION_METHOD) && zs.encryption_method != ZIP_EM_NONE;
            zip_source_t* src = zip_source_zip(out, old, static_cast<zip_uint64_t>(i),
                                               encrypted ? ZIP_FL_ENCRYPTED : ZIP_FL_COMPRESSED, 0, -1);
            if (src && encrypted && !(zs.valid & ZIP_STAT_CRC))
                src = withCrc(out, src);
            if (!src)
                return abandon(entry + " in " + archive_ + ": kan niet gelezen worden: " + zipReason(out), kZipFormatError);
            const zip_int64_t idx = zip_file_add(out, entry.c_str(), src, ZIP_FL_ENC_UTF_8);
            if (idx < 0) {
                zip_source_free(src);
                return abandon(entry + " in " + archive_ + ": kan niet behouden worden: " + zipReason(out), kZipFormatError);
            }
            zip_uint8_t opsys = 0;
            zip_uint32_t attr = 0;
            if (zip_file_get_external_attributes(old, static_cast<zip_uint64_t>(i), 0, &opsys, &attr) == 0)
                zip_file_set_external_attributes(out, static_cast<zip_uint64_t>(idx), 0, opsys, attr);
            // The same method and encryption: libzip then copies the data without touching it.
            if (zip_set_file_compression(out, static_cast<zip_uint64_t>(idx), zs.comp_method, 0) != 0 ||
                (encrypted && zip_file_set_encryption(out, static_cast<zip_uint64_t>(idx), zs.encryption_method, nullptr) != 0))
                return abandon(entry + " in " + archive_ + ": kan niet ongewijzigd overgenomen worden: " + zipReason(out),
                               kZipFormatError);
            // Traditional encryption checks its password against the time when the entry has a
            // data descriptor; libzip writes the copy without one, so the flag is set again below.
            if (encrypted && zs.encryption_method == ZIP_EM_TRAD_PKWARE && (oldEntries[static_cast<size_t>(i)].flags & 8))
                descriptorFlag.push_back(static_cast<size_t>(idx));
            if (zs.valid & ZIP_STAT_MTIME)
                zip_file_set_mtime(out, static_cast<zip_uint64_t>(idx), zs.mtime, 0);
        }
    }

    for (const PackItem* it : fresh) {
        zip_int64_t idx = -1;
        if (it->folder) {
            std::string dir = it->entry;
            dir.pop_back();
            idx = zip_dir_add(out, dir.c_str(), ZIP_FL_ENC_UTF_8);
            if (idx < 0)
                return abandon(it->entry + ": kan niet toegevoegd worden: " + zipReason(out), kZipWriteError);
            zip_file_set_external_attributes(out, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFDIR | (it->st.st_mode & 0777)) << 16);
            zip_file_set_mtime(out, static_cast<zip_uint64_t>(idx), it->st.st_mtime, 0);
            continue;
        }
        zip_source_t* src = zip_source_file(out, it->path.c_str(), 0, -1);
        if (!src)
            return abandon(it->path + ": kan niet gelezen worden: " + zipReason(out), kZipOpenError);
        idx = zip_file_add(out, it->entry.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(src);
            return abandon(it->entry + ": kan niet toegevoegd worden: " + zipReason(out), kZipWriteError);
        }
        const auto u = static_cast<zip_uint64_t>(idx);
        zip_set_file_compression(out, u, LibzipLibrary::storedByName(it->entry) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_external_attributes(out, u, 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(S_IFREG | (it->st.st_mode & 0777)) << 16);
    }

    if (zip_get_num_entries(out, 0) == 0) {
        zip_discard(out);
        if (old)
            zip_discard(old);
        if (result_ == 0) {
            say("zip-fout: " + archive_ + ": niets te doen");
            return kZipNothingToDo;
        }
        return result_;
    }

    zip_register_progress_callback_with_state(out, 0.01, pumpProgressState, nullptr, nullptr);
    if (zip_close(out) != 0) {
        const std::string why = zipReason(out);
        zip_discard(out);
        if (old)
            zip_discard(old);
        ::unlink(temp.c_str());
        say("zip-fout: " + archive_ + ": kan niet geschreven worden: " + why);
        return kZipWriteError;
    }
    if (old)
        zip_discard(old);
    if (!setDescriptorFlags(temp, descriptorFlag)) {
        ::unlink(temp.c_str());
        say("zip-fout: " + archive_ + ": kan niet geschreven worden: de kopie van de versleutelde items is niet af te maken");
        return kZipWriteError;
    }
    // On disk before it takes the place of the old archive (a link there is replaced, never
    // written through).
    if (archiveExists_)
        ::chmod(temp.c_str(), archiveSt_.st_mode & 0777);   // an updated archive keeps its permissions
    if (!fsyncPath(temp, O_RDONLY) || ::rename(temp.c_str(), archive_.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        say("zip-fout: " + archive_ + ": kan niet geschreven worden: " + errnoText(e));
        return kZipWriteError;
    }
    fsyncPath(parentOf(archive_), O_RDONLY | O_DIRECTORY);
    return result_;
}

// ---- extraction ---------------------------------------------------------------------------------

// An entry over this size that unpacks to more than this many times its packed size is refused.
constexpr std::uint64_t kBombMinimumSize = 1u << 20;
constexpr std::uint64_t kBombRatio = 1000;

class FdGuard {
public:
    explicit FdGuard(int fd = -1) : fd_(fd) {}
    ~FdGuard() { reset(); }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    int release()
    {
        const int f = fd_;
        fd_ = -1;
        return f;
    }

private:
    int fd_;
};

class Unpacker {
public:
    Unpacker(const UnzipOptions& o, UnzipCallbacks& cb) : o_(o), cb_(cb) {}
    std::int32_t run();

private:
    void say(const std::string& s)
    {
        if (cb_.print) {
            const std::string line = s + "\n";
            cb_.print(line.c_str(), static_cast<unsigned long>(line.size()));
        }
    }
    void fail(int code) { result_ = std::max(result_, code); }
    void entry(zip_uint64_t index);
    zip_file_t* openEntry(zip_uint64_t index, const zip_stat_t& zs, const std::string& name);
    // Reads the whole entry into fd (or nowhere when fd < 0), never more than its declared
    // size; false with the reason said.
    bool copyOut(zip_file_t* zf, int fd, const std::string& name, std::uint64_t size);
    // A write into the folder failed with e: a full disk stops the whole run with one message.
    void writeFailed(const std::string& name, int e, const std::string& what);
    void noSpace(const std::string& name);

    const UnzipOptions& o_;
    UnzipCallbacks& cb_;
    zip_t* za_ = nullptr;
    int root_ = -1;
    std::string password_;
    bool replaceNone_ = false;
    bool stop_ = false;
    mode_t umask_ = 022;
    std::int32_t result_ = 0;
};

zip_file_t* Unpacker::openEntry(zip_uint64_t index, const zip_stat_t& zs, const std::string& name)
{
    const bool encrypted = (zs.valid & ZIP_STAT_ENCRYPTION_METHOD) && zs.encryption_method != ZIP_EM_NONE;
    if (!encrypted) {
        zip_file_t* zf = zip_fopen_index(za_, index, 0);
        if (!zf) {
            say("fout: " + name + ": " + zipReason(za_));
            fail(kUnzipError);
        }
        return zf;
    }
    if (!password_.empty())
        if (zip_file_t* zf = zip_fopen_index_encrypted(za_, index, 0, password_.c_str()))
            return zf;
    for (int tries = 0; tries < 3; ++tries) {
        char buffer[257] = {};
        const int r = cb_.password ? cb_.password(buffer, static_cast<int>(sizeof buffer), "Enter password: ", name.c_str()) : 1;
        if (r != 0)
            break;
        buffer[sizeof buffer - 1] = 0;
        password_ = buffer;
        if (zip_file_t* zf = zip_fopen_index_encrypted(za_, index, 0, password_.c_str()))
            return zf;
        if (zip_error_code_zip(zip_get_error(za_)) != ZIP_ER_WRONGPASSWD) {
            say("fout: " + name + ": " + zipReason(za_));
            fail(kUnzipError);
            return nullptr;
        }
    }
    say("overgeslagen: " + name + ": onjuist wachtwoord");
    fail(kUnzipBadPassword);
    return nullptr;
}

void Unpacker::noSpace(const std::string& name)
{
    say("fout: " + name + ": te weinig ruimte op de schijf; het uitpakken is gestopt");
    fail(kUnzipDiskFull);
    stop_ = true;
}

void Unpacker::writeFailed(const std::string& name, int e, const std::string& what)
{
    if (e == ENOSPC || e == EDQUOT) {
        noSpace(name);
        return;
    }
    say("fout: " + name + ": " + what + errnoText(e));
    fail(kUnzipError);
}

bool Unpacker::copyOut(zip_file_t* zf, int fd, const std::string& name, std::uint64_t size)
{
    static thread_local std::vector<char> buffer(1 << 18);
    std::uint64_t total = 0;
    for (;;) {
        // One byte past the declared size is enough to know the entry lies about it.
        const std::uint64_t want = std::min<std::uint64_t>(buffer.size(), size - total + 1);
        const zip_int64_t n = zip_fread(zf, buffer.data(), want);
        if (n == 0)
            return true;
        if (n < 0) {
            const zip_error_t* e = zip_file_get_error(zf);
            const bool wrongPassword = zip_error_code_zip(e) == ZIP_ER_WRONGPASSWD ||
                                       (zip_error_code_zip(e) == ZIP_ER_CRC && !password_.empty());
            say("fout: " + name + ": " + zipReason(zf));
            fail(wrongPassword ? kUnzipBadPassword : kUnzipError);
            return false;
        }
        total += static_cast<std::uint64_t>(n);
        if (total > size) {
            say("fout: " + name + ": beschadigd, het bevat meer dan de opgegeven " + std::to_string(size) + " bytes");
            fail(kUnzipError);
            return false;
        }
        if (fd < 0)
            continue;
        const char* p = buffer.data();
        zip_int64_t left = n;
        while (left > 0) {
            const ssize_t w = ::write(fd, p, static_cast<size_t>(left));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                writeFailed(name, w < 0 ? errno : ENOSPC, {});
                return false;
            }
            p += w;
            left -= w;
        }
    }
}

void Unpacker::entry(zip_uint64_t index)
{
    zip_stat_t zs;
    zip_stat_init(&zs);
    if (zip_stat_index(za_, index, ZIP_FL_ENC_GUESS, &zs) != 0 || !(zs.valid & ZIP_STAT_NAME) || !zs.name) {
        say("fout: item " + std::to_string(index + 1) + ": " + zipReason(za_));
        fail(kUnzipError);
        return;
    }
    const std::string name = zs.name;
    const std::uint64_t size = (zs.valid & ZIP_STAT_SIZE) ? zs.size : 0;
    if (cb_.service && cb_.service(name.c_str(), size) != 0) {
        stop_ = true;
        fail(kUnzipAborted);
        return;
    }

    // The kind of entry: a folder, a file, or something that is never written (links, devices).
    zip_uint8_t opsys = 0;
    zip_uint32_t attr = 0;
    mode_t mode = 0;
    if (zip_file_get_external_attributes(za_, index, 0, &opsys, &attr) == 0 && opsys == ZIP_OPSYS_UNIX)
        mode = static_cast<mode_t>(attr >> 16);
    const std::string slashed = slashes(name);
    const bool folder = !slashed.empty() && slashed.back() == '/';
    if ((mode & S_IFMT) != 0 && !S_ISREG(mode) && !S_ISDIR(mode)) {
        say("fout: " + name + ": geweigerd, een koppeling of een speciaal bestand");
        fail(kUnzipWarning);
        return;
    }
    std::vector<std::string> parts = LibzipLibrary::safeComponents(name);
    if (parts.empty()) {
        if (slashed.find_first_not_of("/.") == std::string::npos && folder && slashed.find("..") == std::string::npos)
            return;   // "./" and the like: the folder itself
        say("fout: " + name + ": geweigerd, het zou buiten de map geschreven worden");
        fail(kUnzipWarning);
        return;
    }

    const std::uint64_t comp = (zs.valid & ZIP_STAT_COMP_SIZE) ? zs.comp_size : 0;
    if (!folder && size > kBombMinimumSize && size / kBombRatio > comp) {
        say("fout: " + name + ": geweigerd, uitgepakt is het meer dan " + std::to_string(kBombRatio) +
            " keer zo groot als ingepakt (een zip-bom)");
        fail(kUnzipError);
        return;
    }

    if (cb_.message) {
        const unsigned factor = size ? static_cast<unsigned>(100 - std::min<std::uint64_t>(100, comp * 100 / size)) : 0;
        struct tm t {};
        const time_t mt = (zs.valid & ZIP_STAT_MTIME) ? zs.mtime : 0;
        localtime_r(&mt, &t);
        const bool enc = (zs.valid & ZIP_STAT_ENCRYPTION_METHOD) && zs.encryption_method != ZIP_EM_NONE;
        const bool stored = (zs.valid & ZIP_STAT_COMP_METHOD) && zs.comp_method == ZIP_CM_STORE;
        cb_.message(size, comp, factor, static_cast<unsigned>(t.tm_mon + 1), static_cast<unsigned>(t.tm_mday),
                    static_cast<unsigned>(t.tm_year + 1900), static_cast<unsigned>(t.tm_hour),
                    static_cast<unsigned>(t.tm_min), ' ', name.c_str(), stored ? "Stored" : "Defl:N",
                    static_cast<unsigned long>((zs.valid & ZIP_STAT_CRC) ? zs.crc : 0), enc ? 'E' : ' ');
    }

    if (o_.TestZip) {
        if (folder)
            return;
        zip_file_t* zf = openEntry(index, zs, name);
        if (!zf)
            return;
        copyOut(zf, -1, name, size);
        zip_fclose(zf);
        return;
    }

    if (!o_.HonorDirectories) {
        if (folder)
            return;
        parts = {parts.back()};
    }

    // Walk down from the extraction folder, making folders, never following a link.
    FdGuard dir(::dup(root_));
    const size_t folders = folder ? parts.size() : parts.size() - 1;
    for (size_t i = 0; i < folders; ++i) {
        const std::string& part = parts[i];
        if (::mkdirat(dir.get(), part.c_str(), 0777) != 0 && errno != EEXIST) {
            writeFailed(name, errno, "kan de map " + part + " niet maken: ");
            return;
        }
        const int next = ::openat(dir.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            const int e = errno;
            say("fout: " + name + ": geweigerd, " + part + " is een koppeling of geen map (" + errnoText(e) + ")");
            fail(kUnzipWarning);
            return;
        }
        dir.reset(next);
    }
    if (folder)
        return;

    const std::string& leaf = parts.back();
    struct stat existing {};
    const bool exists = ::fstatat(dir.get(), leaf.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    bool replace = false;
    if (exists) {
        if (S_ISDIR(existing.st_mode)) {
            say("fout: " + name + ": een map met die naam staat in de weg");
            fail(kUnzipError);
            return;
        }
        if (replaceNone_)
            return;
        if (o_.PromptOverwrite) {
            const int answer = cb_.replace ? cb_.replace(name.c_str()) : kReplaceYes;
            if (answer == kReplaceNo)
                return;
            if (answer == kReplaceNone) {
                replaceNone_ = true;
                return;
            }
            replace = true;
        } else if (o_.OverWriteFiles) {
            replace = true;
        } else {
            return;
        }
    }

    struct statvfs vfs {};
    if (::fstatvfs(dir.get(), &vfs) == 0 && static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize < size) {
        noSpace(name);
        return;
    }
    zip_file_t* zf = openEntry(index, zs, name);
    if (!zf)
        return;
    TemporaryFile out;
    if (!out.create(dir.get(), 0600)) {
        const int e = errno;
        zip_fclose(zf);
        writeFailed(name, e, "kan niet gemaakt worden: ");
        return;
    }
    bool ok = copyOut(zf, out.fd(), name, size);
    zip_fclose(zf);
    if (ok) {
        const mode_t perms = (mode & S_IFMT) == S_IFREG ? (mode & 0777) : 0666;
        ::fchmod(out.fd(), perms & ~umask_);
        if (zs.valid & ZIP_STAT_MTIME) {
            const struct timespec times[2] = {{0, UTIME_OMIT}, {zs.mtime, 0}};
            ::futimens(out.fd(), times);
        }
        if (!out.sync()) {
            writeFailed(name, errno, {});
            ok = false;
        }
    }
    if (!ok)
        return;
    const std::string& temp = out.name();
    const int r = replace ? ::renameat(dir.get(), temp.c_str(), dir.get(), leaf.c_str())
                          : ::renameat2(dir.get(), temp.c_str(), dir.get(), leaf.c_str(), RENAME_NOREPLACE);
    if (r != 0) {
        const int e = errno;
        out.remove();
        if (e == EEXIST)
            return;   // appeared meanwhile: left as it is
        say("fout: " + name + ": " + errnoText(e));
        fail(kUnzipError);
    }
}

std::int32_t Unpacker::run()
{
    const std::string zipFile = o_.zipFile ? *o_.zipFile : std::string();
    std::string folder = o_.extractDir ? slashes(*o_.extractDir) : std::string();
    if (folder.empty())
        folder = ".";
    umask_ = ::umask(022);
    ::umask(umask_);

    int err = 0;
    za_ = zip_open(zipFile.c_str(), ZIP_RDONLY, &err);
    if (!za_) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        say("fout: " + zipFile + ": kan het zip-bestand niet openen: " + zipReason(&ze));
        zip_error_fini(&ze);
        return kUnzipNoZip;
    }
    // Entries that share their data (an overlapping-entry bomb) are refused as a whole.
    {
        std::vector<CentralEntry> entries;
        std::string why;
        if (readCentralDirectory(zipFile, entries, why)) {
            if (const auto both = overlappingEntries(std::move(entries)))
                why = "de gegevens van " + both->first + " en " + both->second + " overlappen (een zip-bom)";
            else
                why.clear();
        }
        if (!why.empty()) {
            say("fout: " + zipFile + ": geweigerd, " + why);
            zip_discard(za_);
            za_ = nullptr;
            return kUnzipError;
        }
    }
    FdGuard root(o_.TestZip ? -1 : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!o_.TestZip && root.get() < 0) {
        const int e = errno;
        say("fout: map " + folder + ": kan niet geopend worden: " + errnoText(e));
        zip_discard(za_);
        return kUnzipError;
    }
    root_ = root.get();
    const zip_int64_t total = zip_get_num_entries(za_, 0);
    for (zip_int64_t i = 0; i < total && !stop_; ++i) {
        entry(static_cast<zip_uint64_t>(i));
        pumpMessages();
    }
    if (o_.TestZip && result_ == 0)
        say("Geen fouten gevonden in de ingepakte gegevens van " + zipFile + ".");
    if (!o_.TestZip)
        ::fsync(root_);
    zip_discard(za_);
    za_ = nullptr;
    return result_;
}

} // namespace

bool LibzipLibrary::storedByName(const std::string& name)
{
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos)
        return false;
    static const std::set<std::string> stored{"jpg", "jpeg", "png", "gif", "zip"};
    return stored.count(lowerAscii(name.substr(dot + 1))) != 0;
}

std::vector<std::string> LibzipLibrary::safeComponents(const std::string& given)
{
    if (given.find('\0') != std::string::npos)
        return {};
    const std::string name = slashes(given);
    if (name.empty() || name[0] == '/')
        return {};
    if (name.size() >= 2 && name[1] == ':' && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return {};
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..")
            return {};
        if (!part.empty() && part != ".")
            parts.push_back(part);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

std::int32_t LibzipLibrary::ZpArchive(int count, const std::string& archive, const ZipNameList& names)
{
    Packer p(zipCallbacks_, zipOptions_);
    return p.run(count, archive, names);
}

void LibzipLibrary::UzpVersion2(UnzipVersionInfo& info)
{
    info.versions.fill(0);
    // libzip's version in the place of the unzip version.
    const char* v = zip_libzip_version();
    int major = 0, minor = 0, patch = 0;
    if (v && std::sscanf(v, "%d.%d.%d", &major, &minor, &patch) >= 2) {
        info.versions[0] = static_cast<std::uint8_t>(major);
        info.versions[1] = static_cast<std::uint8_t>(minor);
        info.versions[2] = static_cast<std::uint8_t>(patch);
    }
}

std::int32_t LibzipLibrary::Wiz_SingleEntryUnzip(int, const ZipNameList&, int, const ZipNameList&,
                                                 const UnzipOptions& options, UnzipCallbacks& callbacks)
{
    Unpacker u(options, callbacks);
    return u.run();
}

} // namespace lumivex
