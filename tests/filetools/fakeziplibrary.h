#pragma once
// A zip library that records what the bridge hands it and plays back scripted callbacks,
// or plays a library that cannot be loaded.
#include "filetools/zipmodule.h"

#include <functional>
#include <optional>
#include <vector>

namespace lumivex::test {

class FakeZipLibrary : public ZipLibrary {
public:
    FakeZipLibrary() { setZipLibrary(this); }
    ~FakeZipLibrary() override { setZipLibrary(nullptr); }

    void ZpInit(const ZipCallbacks& c) override
    {
        loadCheck("zip32.dll");
        calls.push_back("ZpInit");
        zipCallbacks = c;
    }
    void ZpSetOptions(const ZipOptions& o) override
    {
        loadCheck("zip32.dll");
        calls.push_back("ZpSetOptions");
        zipOptions = o;
    }
    std::int32_t ZpArchive(int count, const std::string& archive, const ZipNameList& names) override
    {
        loadCheck("zip32.dll");
        calls.push_back("ZpArchive");
        zipCount = count;
        zipArchive = archive;
        zipNames = names;
        if (duringZip)
            duringZip(zipCallbacks);
        return zipResult;
    }
    void UzpVersion2(UnzipVersionInfo& info) override
    {
        loadCheck("unzip32.dll");
        calls.push_back("UzpVersion2");
        version = info;
    }
    std::int32_t Wiz_SingleEntryUnzip(int includeCount, const ZipNameList& include, int excludeCount,
                                      const ZipNameList& exclude, const UnzipOptions& o,
                                      UnzipCallbacks& c) override
    {
        loadCheck("unzip32.dll");
        calls.push_back("Wiz_SingleEntryUnzip");
        unzipIncludeCount = includeCount;
        unzipExcludeCount = excludeCount;
        unzipInclude = include;
        unzipExclude = exclude;
        unzipOptions = o;
        unzipCallbacks = c;
        if (duringUnzip)
            duringUnzip(c);
        return unzipResult;
    }

    bool unloadable = false;
    std::vector<std::string> calls;
    ZipCallbacks zipCallbacks;
    ZipOptions zipOptions;
    int zipCount = -1;
    std::string zipArchive;
    ZipNameList zipNames{};
    std::int32_t zipResult = 0;
    std::function<void(const ZipCallbacks&)> duringZip;
    UnzipVersionInfo version;
    int unzipIncludeCount = -1, unzipExcludeCount = -1;
    ZipNameList unzipInclude{}, unzipExclude{};
    UnzipOptions unzipOptions;
    UnzipCallbacks unzipCallbacks;
    std::int32_t unzipResult = 0;
    std::function<void(UnzipCallbacks&)> duringUnzip;

private:
    void loadCheck(const char* dll)
    {
        if (unloadable)
            throw ZipError(53, QString(), QStringLiteral("File not found: ") + QString::fromLatin1(dll));
    }
};

} // namespace lumivex::test
