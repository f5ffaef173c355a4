#include "filetools/cgunzipfiles.h"

#include "filetools/cgzipfiles.h"

namespace lumivex {

std::int32_t CGUnzipFiles::Unzip(const QString& sZipFileName, const QString& sExtractDir)
{
    const QString source = QStringLiteral("CGUnZipFiles::Unzip");
    try {
        if (!sZipFileName.isEmpty())
            zipFileName_ = sZipFileName;
        if (!sExtractDir.isEmpty())
            extractDir_ = sExtractDir;
        const std::int16_t privilege = toInt16(privilege_);
        const std::int16_t extractList = toInt16(extractList_);
        const std::int16_t messageLevel = toInt16(messageLevel_);
        return UnzipArchive(zipFileName_, extractDir_, ExtractNewer_, SpaceToUnderScore_, PromptOverwrite_,
                            messageLevel, WriteToStdOut_, TestZip_, extractList, ExtractOnlyNewer_,
                            DisplayComment_, HonorDirectories_, OverWriteFiles_, ConvertCRtoCRLF_, Verbose_,
                            CaseSensitive_, privilege);
    } catch (const ZipError& e) {
        throw ZipError(e.number, source, e.description);
    } catch (const std::exception& e) {
        throw ZipError(5, source, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace lumivex
