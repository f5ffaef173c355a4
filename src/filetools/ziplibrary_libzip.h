#pragma once
// The zip and unzip libraries of the bridge, on libzip.
//
// Packing: each name is a file, a folder or a folder followed by a wildcard pattern ("*.*" is
// every file, also one without a point), taken relative to the root folder when it is not
// absolute.  Entries are named relative to the folder of their name (with recursion
// "sub/b.jpg"), in UTF-8.  Dot files stay out unless the hidden-files word is set; FIFOs,
// sockets and devices always stay out; a link to a file is packed as the file, a link to a
// folder is not followed; the archive never packs itself.  An existing archive is updated:
// entries of the same name are replaced, the rest kept as they stand (each local record byte for
// byte, its central record with only the offset changed, whatever its method or encryption); an
// archive whose entries cannot be copied so refuses the update, saying why, before anything is
// written.  The new archive is written beside the old one and replaces it only when it is
// complete and on disk (an update through the atomic write, never through a link).  Pictures and archives
// are stored, the rest deflated.  An unreadable file is named in the printed text and makes
// the result non-zero; the rest is still packed.
//
// Extraction never writes outside its folder: absolute names, drive letters, ".." and link or
// device entries are refused, and every folder is opened relative to its parent without
// following links.  Each file is written into a temporary file beside its place, checked
// against its CRC, and only then renamed into place, so an existing file is replaced only by
// a complete copy.  Before anything is written the directory is read by hand and must be the one
// libzip unpacks (zipdirectory.h); against zip bombs an archive whose entries share data is
// refused whole, an entry that holds more or less than its declared size is damaged, one over
// 1 MB that unpacks to more than 1000 times its packed size is refused, and the run stops at the
// first entry the disk has no room for (the files written before it stay).  Every line of the
// report is Dutch and names the entry or the archive; the first twenty are shown, the others
// counted.
#include "filetools/zipmodule.h"

#include <string>
#include <vector>

namespace lumivex {

// Results of the packer (as the zip library numbers them).
inline constexpr int kZipFormatError = 3;
inline constexpr int kZipNothingToDo = 12;
inline constexpr int kZipWriteError = 14;
inline constexpr int kZipCreateError = 15;
inline constexpr int kZipOpenError = 18;
// Results of the unpacker.
inline constexpr int kUnzipWarning = 1;
inline constexpr int kUnzipError = 2;
inline constexpr int kUnzipNoZip = 9;
inline constexpr int kUnzipDiskFull = 50;
inline constexpr int kUnzipAborted = 80;
inline constexpr int kUnzipBadPassword = 82;

class LibzipLibrary : public ZipLibrary {
public:
    void ZpInit(const ZipCallbacks& callbacks) override { zipCallbacks_ = callbacks; }
    void ZpSetOptions(const ZipOptions& options) override { zipOptions_ = options; }
    std::int32_t ZpArchive(int count, const std::string& archive, const ZipNameList& names) override;
    void UzpVersion2(UnzipVersionInfo& info) override;
    std::int32_t Wiz_SingleEntryUnzip(int includeCount, const ZipNameList& include, int excludeCount,
                                      const ZipNameList& exclude, const UnzipOptions& options,
                                      UnzipCallbacks& callbacks) override;

    // Whether a file of this name is stored rather than deflated (JPEG, PNG, GIF, zip).
    static bool storedByName(const std::string& name);
    // An entry name as it may be written below the extraction folder: its components with
    // "\" read as "/", "." and empty components dropped; empty when the name is refused
    // (absolute, a drive letter, a ".." component, a NUL).
    static std::vector<std::string> safeComponents(const std::string& name);

private:
    ZipCallbacks zipCallbacks_;
    ZipOptions zipOptions_;
};

} // namespace lumivex
