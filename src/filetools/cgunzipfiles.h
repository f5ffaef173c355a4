#pragma once
// The unzip options class: the archive to extract, the folder to extract into and the fifteen
// option values of the unzip library.  Errors are raised as ZipError with the source
// "CGUnZipFiles::Unzip".
#include "filetools/zipmodule.h"

#include <QString>
#include <cstdint>

namespace lumivex {

class CGUnzipFiles {
public:
#define LUMIVEX_UNZIP_FLAG(Name)                        \
    bool Name() const { return Name##_ == 1; }                      \
    void set##Name(bool on) { Name##_ = on ? 1 : 0; }
    LUMIVEX_UNZIP_FLAG(ExtractNewer)
    LUMIVEX_UNZIP_FLAG(SpaceToUnderScore)
    LUMIVEX_UNZIP_FLAG(PromptOverwrite)
    LUMIVEX_UNZIP_FLAG(WriteToStdOut)
    LUMIVEX_UNZIP_FLAG(TestZip)
    LUMIVEX_UNZIP_FLAG(ExtractOnlyNewer)
    LUMIVEX_UNZIP_FLAG(DisplayComment)
    LUMIVEX_UNZIP_FLAG(HonorDirectories)
    LUMIVEX_UNZIP_FLAG(OverWriteFiles)
    LUMIVEX_UNZIP_FLAG(ConvertCRtoCRLF)
    LUMIVEX_UNZIP_FLAG(Verbose)
    LUMIVEX_UNZIP_FLAG(CaseSensitive)
#undef LUMIVEX_UNZIP_FLAG

    std::int32_t MessageLevel() const { return messageLevel_; }
    void setMessageLevel(std::int32_t v) { messageLevel_ = v; }
    std::int32_t ExtractList() const { return extractList_; }
    void setExtractList(std::int32_t v) { extractList_ = v; }
    std::int32_t Privilege() const { return privilege_; }
    void setPrivilege(std::int32_t v) { privilege_ = v; }
    QString ZipFileName() const { return zipFileName_; }
    void setZipFileName(const QString& s) { zipFileName_ = s; }
    QString ExtractDir() const { return extractDir_; }
    void setExtractDir(const QString& s) { extractDir_ = s; }

    // Empty arguments keep the properties as they are.
    std::int32_t Unzip(const QString& sZipFileName = {}, const QString& sExtractDir = {});
    QString GetLastMessage() const { return DllMessageText(); }

private:
    std::int16_t ExtractNewer_ = 0;
    std::int16_t SpaceToUnderScore_ = 0;
    std::int16_t PromptOverwrite_ = 0;
    std::int16_t WriteToStdOut_ = 0;
    std::int16_t TestZip_ = 0;
    std::int16_t ExtractOnlyNewer_ = 0;
    std::int16_t DisplayComment_ = 0;
    std::int16_t HonorDirectories_ = 1;
    std::int16_t OverWriteFiles_ = 1;
    std::int16_t ConvertCRtoCRLF_ = 0;
    std::int16_t Verbose_ = 0;
    std::int16_t CaseSensitive_ = 1;
    std::int32_t messageLevel_ = 2;
    std::int32_t extractList_ = 0;
    std::int32_t privilege_ = 0;
    QString zipFileName_;
    QString extractDir_;
};

} // namespace lumivex
