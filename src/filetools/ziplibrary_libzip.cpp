#include "filetools/ziplibrary_libzip.h"

#include "filetools/zipaes.h"
#include "filetools/zipbytes.h"
#include "filetools/zipdirectory.h"
#include "filetools/ziprawcopy.h"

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

// The directory of the archive at path (zipdirectory.h reads it); false with the reason in Dutch.
bool readCentralDirectory(const std::string& path, std::vector<CentralEntry>& out, std::string& why)
{
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = errnoText(errno);
        return false;
    }
    ZipDirectory dir;
    const bool ok = readZipDirectory(fd, dir, why);
    ::close(fd);
    out = std::move(dir.entries);
    return ok;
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
    std::int32_t keepUnchanged(zip_t* old, const std::set<std::string>& replaced, RawZipArchive& merged);
    std::int32_t writeUpdate(zip_t* old, RawZipArchive& merged, const std::string& freshFile);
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

// Where an entry stands, for copying it as it is.
RawEntryPlace placeOf(const CentralEntry& ce)
{
    return {ce.record, ce.recordLength, ce.local, ce.dataEnd, ce.flags, ce.crc, ce.compressedSize, ce.size};
}

// Takes every entry of the old archive that is not replaced into the new one as it stands; 0,
// or the result of a refusal that has been said.
std::int32_t Packer::keepUnchanged(zip_t* old, const std::set<std::string>& replaced, RawZipArchive& merged)
{
    auto refuse = [&](const std::string& what) {
        say("zip-fout: " + what + "; het archief is niet veranderd");
        return kZipFormatError;
    };
    std::vector<CentralEntry> entries;
    std::string why;
    if (!readCentralDirectory(archive_, entries, why))
        return refuse(archive_ + " kan niet bijgewerkt worden: " + why);
    const zip_int64_t total = zip_get_num_entries(old, 0);
    if (total < 0 || static_cast<zip_uint64_t>(total) != entries.size())
        return refuse(archive_ + ": de centrale map is niet eenduidig te lezen (" + std::to_string(entries.size()) +
                      " of " + std::to_string(total) + " items)");
    const int source = merged.openSource(archive_, why);
    if (source < 0)
        return refuse(archive_ + ": kan niet gelezen worden: " + why);
    for (size_t i = 0; i < entries.size(); ++i) {
        const char* guessed = zip_get_name(old, i, ZIP_FL_ENC_GUESS);
        const std::string name = guessed ? guessed : "";
        const char* raw = zip_get_name(old, i, ZIP_FL_ENC_RAW);
        if (!guessed || !raw || entries[i].name != raw)
            return refuse(archive_ + ": de centrale map is niet eenduidig te lezen (item " + std::to_string(i + 1) +
                          " heeft twee namen)");
        if (replaced.count(name))
            continue;
        if (!merged.add(source, placeOf(entries[i]), why))
            return refuse(name + " in " + archive_ + " kan niet ongewijzigd overgenomen worden: " + why);
    }
    return 0;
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

    // An update copies each unchanged entry as it stands (its local record byte for byte, its
    // central record with only the offset changed); every one is checked before anything is
    // written, and one that cannot be copied refuses the update.
    RawZipArchive merged;
    if (old) {
        if (const std::int32_t refused = keepUnchanged(old, replaced, merged)) {
            zip_discard(old);
            return refused;
        }
    }
    if (fresh.empty() && merged.count() == 0) {
        if (old)
            zip_discard(old);
        if (result_ == 0) {
            say("zip-fout: " + archive_ + ": niets te doen");
            return kZipNothingToDo;
        }
        return result_;
    }

    if (fresh.empty())
        return writeUpdate(old, merged, {});

    // The new entries, packed by libzip into a file of their own beside the archive: a new
    // archive is that file; an update copies its entries after the kept ones.  libzip writes it
    // under the name it is given, first with six characters of its own added: both are
    // companions of our locked temporary file, kept while this process writes and swept once it
    // has been killed.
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
    if (!old) {
        // On disk before it takes its place (a link there is replaced, never written through).
        if (!fsyncPath(temp, O_RDONLY) || ::rename(temp.c_str(), archive_.c_str()) != 0) {
            const int e = errno;
            ::unlink(temp.c_str());
            say("zip-fout: " + archive_ + ": kan niet geschreven worden: " + errnoText(e));
            return kZipWriteError;
        }
        fsyncPath(parentOf(archive_), O_RDONLY | O_DIRECTORY);
        return result_;
    }
    return writeUpdate(old, merged, temp);
}

// Writes the updated archive: the kept entries, then those of the new entries' own file (which
// is removed), as one atomic write over the old archive.
std::int32_t Packer::writeUpdate(zip_t* old, RawZipArchive& merged, const std::string& freshFile)
{
    int commentLength = 0;
    const char* comment = zip_get_archive_comment(old, &commentLength, ZIP_FL_ENC_RAW);
    if (comment && commentLength > 0)
        merged.setComment(std::string(comment, static_cast<size_t>(commentLength)));
    zip_discard(old);

    std::string why;
    if (!freshFile.empty()) {
        std::vector<CentralEntry> added;
        const int source = merged.openSource(freshFile, why);
        bool ok = source >= 0 && readCentralDirectory(freshFile, added, why);
        for (const CentralEntry& ce : added)
            ok = ok && merged.add(source, placeOf(ce), why);
        ::unlink(freshFile.c_str()); // read through the open descriptor from here on
        if (!ok) {
            say("zip-fout: " + archive_ + ": de nieuwe items zijn niet over te nemen: " + why +
                "; het archief is niet veranderd");
            return kZipWriteError;
        }
    }
    if (!merged.layOut(why)) {
        say("zip-fout: " + archive_ + ": kan niet geschreven worden: " + why + "; het archief is niet veranderd");
        return kZipFormatError;
    }
    WriteFailure failure;
    why.clear();
    const bool written = writeFileAtomically(
        QFile::decodeName(QByteArray::fromStdString(archive_)),
        [&](QIODevice& device) { return merged.write(device, pumpMessages, why); }, failure);
    if (!written) {
        const std::string reason = failure.systemError ? errnoText(failure.systemError)
                                   : !why.empty()      ? why
                                                       : failure.text.toStdString();
        say("zip-fout: " + archive_ + ": kan niet geschreven worden: " + reason + "; het archief is niet veranderd");
        return kZipWriteError;
    }
    return result_;
}

// ---- extraction ---------------------------------------------------------------------------------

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
    void print(const std::string& s)
    {
        if (cb_.print) {
            const std::string line = s + "\n";
            cb_.print(line.c_str(), static_cast<unsigned long>(line.size()));
        }
    }
    // The report names the first kNamedEntries entries; the others are only counted.
    void say(const std::string& s)
    {
        if (said_++ < kNamedEntries)
            print(s);
    }
    void fail(int code) { result_ = std::max(result_, code); }
    // Refuses the archive before anything is written when its directory is not sound; false then.
    bool checked(int fd, const std::string& zipFile);
    void entry(zip_uint64_t index);
    // Opens an entry for reading, asking for the password where it needs one; null with the
    // reason said.  *authenticated: the entry is AE-2 and its authentication code was found sound
    // here, so libzip's CRC error at its end (of the CRC field of 0) says nothing.
    zip_file_t* openEntry(zip_uint64_t index, const zip_stat_t& zs, const std::string& name, bool* authenticated);
    zip_file_t* authenticate(zip_file_t* zf, zip_uint64_t index, const std::string& name, bool* authenticated);
    // Reads the whole entry into fd (or nowhere when fd < 0), never more than its declared
    // size; false with the reason said.
    bool copyOut(zip_file_t* zf, int fd, const std::string& name, std::uint64_t size, bool authenticated);
    // A write into the folder failed with e: a full disk stops the whole run with one message.
    void writeFailed(const std::string& name, int e, const std::string& what);
    void noSpace(const std::string& name);

    const UnzipOptions& o_;
    UnzipCallbacks& cb_;
    zip_t* za_ = nullptr;
    int archive_ = -1; // the archive libzip reads too, for the checks made here
    std::vector<CentralEntry> entries_; // its directory, in libzip's order
    int root_ = -1;
    std::string password_;
    bool replaceNone_ = false;
    bool stop_ = false;
    std::size_t said_ = 0;
    std::vector<bool> bombs_;
    mode_t umask_ = 022;
    std::int32_t result_ = 0;
};

zip_file_t* Unpacker::openEntry(zip_uint64_t index, const zip_stat_t& zs, const std::string& name, bool* authenticated)
{
    *authenticated = false;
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
            return authenticate(zf, index, name, authenticated);
    for (int tries = 0; tries < 3; ++tries) {
        char buffer[257] = {};
        const int r = cb_.password ? cb_.password(buffer, static_cast<int>(sizeof buffer), "Enter password: ", name.c_str()) : 1;
        if (r != 0)
            break;
        buffer[sizeof buffer - 1] = 0;
        password_ = buffer;
        if (zip_file_t* zf = zip_fopen_index_encrypted(za_, index, 0, password_.c_str()))
            return authenticate(zf, index, name, authenticated);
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

zip_file_t* Unpacker::authenticate(zip_file_t* zf, zip_uint64_t index, const std::string& name, bool* authenticated)
{
    if (index >= entries_.size() || entries_[index].crcStored)
        return zf;
    const AesCheck check = checkAesAuthentication(archive_, entries_[index], password_);
    if (check == AesCheck::Sound) {
        *authenticated = true;
        return zf;
    }
    zip_fclose(zf);
    switch (check) {
    case AesCheck::WrongPassword:
        say("overgeslagen: " + name + ": onjuist wachtwoord");
        fail(kUnzipBadPassword);
        break;
    case AesCheck::Damaged:
        say("fout: " + name + ": de controlesom klopt niet (beschadigd)");
        fail(kUnzipError);
        break;
    default:
        say("fout: " + name + ": leesfout");
        fail(kUnzipError);
        break;
    }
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

bool Unpacker::copyOut(zip_file_t* zf, int fd, const std::string& name, std::uint64_t size, bool authenticated)
{
    static thread_local std::vector<char> buffer(1 << 18);
    std::uint64_t total = 0;
    auto shorter = [&] {
        say("fout: " + name + ": beschadigd, het bevat minder dan de opgegeven " + std::to_string(size) + " bytes");
        fail(kUnzipError);
        return false;
    };
    for (;;) {
        // One byte past the declared size is enough to know the entry lies about it.
        const std::uint64_t want = std::min<std::uint64_t>(buffer.size(), size - total + 1);
        const zip_int64_t n = zip_fread(zf, buffer.data(), want);
        if (n == 0)
            return total == size || shorter();
        if (n < 0) {
            const zip_error_t* e = zip_file_get_error(zf);
            // The CRC field of 0 of an entry whose authentication code held: only its size counts.
            if (authenticated && zip_error_code_zip(e) == ZIP_ER_CRC)
                return total == size || shorter();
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
        bool authenticated = false;
        zip_file_t* zf = openEntry(index, zs, name, &authenticated);
        if (!zf)
            return;
        copyOut(zf, -1, name, size, authenticated);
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
    bool authenticated = false;
    zip_file_t* zf = openEntry(index, zs, name, &authenticated);
    if (!zf)
        return;
    TemporaryFile out;
    if (!out.create(dir.get(), 0600)) {
        const int e = errno;
        zip_fclose(zf);
        writeFailed(name, e, "kan niet gemaakt worden: ");
        return;
    }
    bool ok = copyOut(zf, out.fd(), name, size, authenticated);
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

bool Unpacker::checked(int fd, const std::string& zipFile)
{
    ArchiveCheck check = checkArchive(fd, za_);
    if (!check.refusal.empty()) {
        say("fout: " + zipFile + ": geweigerd, " + check.refusal);
        return false;
    }
    bombs_.assign(check.directory.entries.size(), false);
    for (const std::size_t i : check.bombs) {
        bombs_[i] = true;
        const char* name = zip_get_name(za_, i, ZIP_FL_ENC_GUESS);
        say("fout: " + std::string(name ? name : check.directory.entries[i].name) +
            ": geweigerd, uitgepakt is het meer dan " + std::to_string(kBombRatio) +
            " keer zo groot als ingepakt (een zip-bom)");
        fail(kUnzipError);
    }
    entries_ = std::move(check.directory.entries);
    return true;
}

std::int32_t Unpacker::run()
{
    const std::string zipFile = o_.zipFile ? *o_.zipFile : std::string();
    std::string folder = o_.extractDir ? slashes(*o_.extractDir) : std::string();
    if (folder.empty())
        folder = ".";
    umask_ = ::umask(022);
    ::umask(umask_);

    // libzip reads the same open file as the checks, so what is checked is what is unpacked.
    FdGuard file(::open(zipFile.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        const int e = errno;
        say("fout: " + zipFile + ": kan het zip-bestand niet openen: " + errnoText(e));
        return kUnzipNoZip;
    }
    int err = 0;
    FdGuard forLibzip(::dup(file.get()));
    za_ = forLibzip.get() < 0 ? nullptr : zip_fdopen(forLibzip.get(), 0, &err);
    if (!za_) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, forLibzip.get() < 0 ? ZIP_ER_OPEN : err);
        say("fout: " + zipFile + ": kan het zip-bestand niet openen: " + zipReason(&ze));
        zip_error_fini(&ze);
        return kUnzipNoZip;
    }
    forLibzip.release(); // libzip's now
    archive_ = file.get();
    if (!checked(file.get(), zipFile)) {
        zip_discard(za_);
        za_ = nullptr;
        return kUnzipError;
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
        if (!bombs_[static_cast<size_t>(i)])
            entry(static_cast<zip_uint64_t>(i));
        pumpMessages();
    }
    if (said_ > kNamedEntries)
        print("fout: en nog " + std::to_string(said_ - kNamedEntries) + " meldingen over andere items");
    if (o_.TestZip && result_ == 0)
        print("Geen fouten gevonden in de ingepakte gegevens van " + zipFile + ".");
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
