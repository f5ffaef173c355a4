#pragma once
// The zip list class: one archive to write, a keyed list of file specifications (names or a
// folder followed by a wildcard pattern such as "/pictures/*.*") and the archive options.
// Errors are raised as ZipError.
#include "filetools/zipmodule.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace lumivex {

class CGZipFiles {
public:
    CGZipFiles();

    bool RecurseFolders() const { return recurseFolders_ == 1; }
    void setRecurseFolders(bool on) { recurseFolders_ = on ? 1 : 0; }
    QString ZipFileName() const { return zipFileName_; }
    void setZipFileName(const QString& name) { zipFileName_ = name; }
    bool Encrypted() const { return encrypted_ == 1; }
    void setEncrypted(bool on) { encrypted_ = on ? 1 : 0; }
    bool IncludeSystemFiles() const { return includeSystemFiles_ == 1; }
    void setIncludeSystemFiles(bool on) { includeSystemFiles_ = on ? 1 : 0; }
    std::int32_t ZipFileCount() const { return static_cast<std::int32_t>(names_.size()) - 1; }
    QString RootDirectory() const { return rootDirectory_; }
    void setRootDirectory(const QString& folder) { rootDirectory_ = folder; }
    bool UpdatingZip() const { return updatingZip_ == 1; }
    void setUpdatingZip(bool on) { updatingZip_ = on ? 1 : 0; }

    void AddFile(const QString& sFileName);
    void RemoveFile(const QString& sFileName);
    std::int32_t MakeZipFile();
    QString GetLastMessage() const { return DllMessageText(); }

    // The list in order, the placeholder included.
    const QStringList& names() const { return names_; }

    static constexpr std::int32_t kAlreadyInList = -2147219503;   // 0x800407D1
    static constexpr std::int32_t kNotInList = -2147219502;       // 0x800407D2

private:
    int find(const QString& key) const;

    QStringList names_;
    std::int16_t recurseFolders_ = 0;
    QString zipFileName_;
    std::int16_t encrypted_ = 0;
    std::int16_t includeSystemFiles_ = 0;
    QString rootDirectory_ = QStringLiteral("/");
    std::int16_t updatingZip_ = 0;
};

// Whole-number conversions of the zip classes: error 6 "Overflow" outside 16 bits.
std::int16_t toInt16(std::int64_t value);

} // namespace lumivex
