#pragma once
// The zip library bridge: the only code that talks to the zip and unzip libraries.  It fills
// the records the libraries take, supplies the callbacks they call during a run, and gathers
// what they print into one message text.  The libraries sit behind ZipLibrary: the real one
// is our own packer and unpacker on libzip (ziplibrary_libzip.h); tests install a recording one.
//
// Texts cross as UTF-8.  Records keep the field order and meaning of the library interface.
#include <QString>

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace lumivex {

// The one error of the zip classes and their bridge: a number, the source that raised it and
// its description.
struct ZipError : std::exception {
    ZipError(std::int32_t n, QString src, QString desc)
        : number(n), source(std::move(src)), description(std::move(desc)), what_(description.toStdString()) {}
    std::int32_t number;
    QString source;
    QString description;
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string what_;
};

// ---- callbacks ------------------------------------------------------------------------------
using ZipPrintFn = int (*)(const char* buffer, unsigned long length);
using ZipPasswordFn = int (*)(char* buffer, int size, const char* prompt, const char* name);
using ZipCommentFn = char* (*)(char* buffer);
using UnzipPrintFn = int (*)(const char* buffer, unsigned long length);
using UnzipSoundFn = void (*)();
using UnzipReplaceFn = int (*)(const char* fileName);
using UnzipPasswordFn = int (*)(char* buffer, int size, const char* prompt, const char* name);
using UnzipMessageFn = void (*)(std::uint64_t uncompressed, std::uint64_t compressed, unsigned factor,
                                unsigned month, unsigned day, unsigned year, unsigned hour, unsigned minute,
                                char c, const char* name, const char* method, unsigned long crc, char encrypted);
using UnzipServiceFn = int (*)(const char* name, std::uint64_t size);

// Answers of the replace callback.
inline constexpr int kReplaceNo = 100;    // leave this file
inline constexpr int kReplaceYes = 102;   // overwrite it
inline constexpr int kReplaceNone = 104;  // leave it and every later existing file

// ---- records --------------------------------------------------------------------------------
struct ZipCallbacks {
    ZipPrintFn print = nullptr;
    ZipPasswordFn password = nullptr;
    ZipCommentFn comment = nullptr;
    void* fourth = nullptr;
};

struct ZipOptions {
    std::int32_t storeSuffixes = 0;
    std::int32_t encrypt = 0;
    std::int32_t systemAndHidden = 0;
    std::int32_t volumeLabel = 0;
    std::int32_t noExtraAttributes = 0;
    std::int32_t noFolderEntries = 0;
    std::int32_t excludeByDate = 0;
    std::int32_t includeByDate = 0;
    std::int32_t verbose = 0;
    std::int32_t quiet = 0;
    std::int32_t crlfToLf = 0;
    std::int32_t lfToCrlf = 0;
    std::int32_t junkFolderNames = 0;
    std::int32_t recurse = 0;
    std::int32_t grow = 0;
    std::int32_t forceShortNames = 0;
    std::int32_t move = 0;
    std::int32_t deleteEntries = 0;
    std::int32_t update = 0;
    std::int32_t freshen = 0;
    std::int32_t junkSfxPrefix = 0;
    std::int32_t latestTime = 0;
    std::int32_t comment = 0;
    std::int32_t adjustOffsets = 0;
    std::int32_t privileges = 0;
    std::int32_t encryptionSupported = 0;
    std::int32_t repair = 0;
    std::uint8_t level = 0;
    std::optional<std::string> date;        // null: no date
    std::optional<std::string> rootFolder;  // null: none
};

// 100 name slots; slots from the count on are null.
inline constexpr int kZipNameSlots = 100;
using ZipNameList = std::array<std::optional<std::string>, kZipNameSlots>;

struct UnzipOptions {
    std::int32_t ExtractOnlyNewer = 0;
    std::int32_t SpaceToUnderScore = 0;
    std::int32_t PromptOverwrite = 0;
    std::int32_t MessageLevel = 0;
    std::int32_t WriteToStdOut = 0;
    std::int32_t TestZip = 0;
    std::int32_t ExtractList = 0;
    std::int32_t ExtractNewer = 0;
    std::int32_t DisplayComment = 0;
    std::int32_t HonorDirectories = 0;
    std::int32_t OverWriteFiles = 0;
    std::int32_t ConvertCRtoCRLF = 0;
    std::int32_t Verbose = 0;
    std::int32_t CaseSensitive = 0;
    std::int32_t Privilege = 0;
    std::optional<std::string> zipFile;
    std::optional<std::string> extractDir;
};

struct UnzipCallbacks {
    UnzipPrintFn print = nullptr;
    UnzipSoundFn sound = nullptr;
    UnzipReplaceFn replace = nullptr;
    UnzipPasswordFn password = nullptr;
    UnzipMessageFn message = nullptr;
    UnzipServiceFn service = nullptr;
    std::array<std::uint64_t, 5> totals{};   // filled by the library, read by nobody
};

struct UnzipVersionInfo {
    std::uint32_t structLength = 64;
    std::uint32_t flags = 0;
    std::string betaLevel = std::string(9, ' ');
    std::string date = std::string(19, ' ');
    std::string zlibVersion = std::string(9, ' ');
    std::array<std::uint8_t, 16> versions{};
};

// ---- the libraries ----------------------------------------------------------------------------
// The five calls of the two libraries.  A library that cannot be loaded throws ZipError.
class ZipLibrary {
public:
    virtual ~ZipLibrary() = default;
    virtual void ZpInit(const ZipCallbacks& callbacks) = 0;
    virtual void ZpSetOptions(const ZipOptions& options) = 0;
    virtual std::int32_t ZpArchive(int count, const std::string& archive, const ZipNameList& names) = 0;
    virtual void UzpVersion2(UnzipVersionInfo& info) = 0;
    virtual std::int32_t Wiz_SingleEntryUnzip(int includeCount, const ZipNameList& include, int excludeCount,
                                              const ZipNameList& exclude, const UnzipOptions& options,
                                              UnzipCallbacks& callbacks) = 0;
};

ZipLibrary& zipLibrary();
void setZipLibrary(ZipLibrary* library);   // nullptr restores the libzip one

// ---- the bridge -------------------------------------------------------------------------------
// What the library printed during the current or last run.
QString DllMessageText();
// 1 once the user gave an empty password during the current unzip run.
std::int16_t PasswordDeclined();

// Writes an archive; the library's result, 0 meaning success.  Errors pass unchanged.
std::int32_t ZipArchive(std::int16_t count, const QString& archive, const ZipNameList& names,
                        std::int16_t junkFolderNames, std::int16_t recurse, std::int16_t update,
                        std::int16_t freshen, const QString& rootFolder, std::int16_t encrypt,
                        std::int16_t systemAndHidden, std::int16_t noFolderEntries, std::int16_t verbose,
                        std::int16_t quiet, std::int16_t crlfToLf, std::int16_t lfToCrlf, std::int16_t grow,
                        std::int16_t forceShortNames, std::int16_t move, std::int16_t deleteEntries);

// Extracts an archive; the library's result, 0 meaning success.  Errors are raised again with
// the source "CodeModule::VBUnzip".
std::int32_t UnzipArchive(const QString& zipFile, const QString& extractDir, std::int16_t ExtractNewer,
                          std::int16_t SpaceToUnderScore, std::int16_t PromptOverwrite, std::int16_t MessageLevel,
                          std::int16_t WriteToStdOut, std::int16_t TestZip, std::int16_t ExtractList,
                          std::int16_t ExtractOnlyNewer, std::int16_t DisplayComment,
                          std::int16_t HonorDirectories, std::int16_t OverWriteFiles,
                          std::int16_t ConvertCRtoCRLF, std::int16_t Verbose, std::int16_t CaseSensitive,
                          std::int16_t Privilege);

// The callbacks the bridge hands to the libraries.  None lets an error escape.
int ZipPrintCallback(const char* buffer, unsigned long length);
int ZipPasswordCallback(char* buffer, int size, const char* prompt, const char* name);
char* ZipCommentCallback(char* buffer);
int UnzipPrintCallback(const char* buffer, unsigned long length);
int UnzipReplaceCallback(const char* fileName);
int UnzipPasswordCallback(char* buffer, int size, const char* prompt, const char* name);
void UnzipMessageCallback(std::uint64_t uncompressed, std::uint64_t compressed, unsigned factor, unsigned month,
                          unsigned day, unsigned year, unsigned hour, unsigned minute, char c, const char* name,
                          const char* method, unsigned long crc, char encrypted);
int UnzipServiceCallback(const char* name, std::uint64_t size);

} // namespace lumivex
