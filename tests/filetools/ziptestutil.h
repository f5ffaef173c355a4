#pragma once
// Helpers of the archive tests: files, hostile archives made with libzip, the outside checker.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <sys/stat.h>
#include <vector>

namespace lumivex::test {

void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

// Little-endian fields of hand-made and hand-read archives.
void putLe(QByteArray& b, qsizetype at, std::uint64_t v, int n);
QByteArray le(std::uint64_t v, int n);
std::uint64_t getLe(const QByteArray& b, qsizetype at, int n);

// An entry of an archive made by the test: any name, its data, its Unix mode (0: none given),
// stored or deflated (or packed with another libzip method), optionally encrypted with a
// password (AES-256 unless another libzip method is given).
struct RawEntry {
    std::string name;
    QByteArray data;
    mode_t mode = 0;
    bool stored = false;
    std::string password = {};
    int method = -1;
    std::uint16_t encryption = 0;
};
void makeArchive(const QString& path, const std::vector<RawEntry>& entries);

// Unpacks into a folder it makes first, or tests only, as the zip window does; the result, with
// the report in *message.
std::int32_t unzipInto(const QString& archive, const QString& folder, QString* message, bool testOnly = false);

bool haveUnzip();
// `unzip -t` accepts the archive.
bool unzipAccepts(const QString& archive, QByteArray* out = nullptr);
// The entry names as `unzip -Z1` lists them under C.UTF-8.
QStringList unzipNames(const QString& archive);
// The compression method of an entry (libzip's numbers), -1 when missing.
int compressionOf(const QString& archive, const std::string& entry);

// Every path below a folder (relative, "/"-separated, sorted), links not followed.
QStringList treeOf(const QString& folder);

// Drops and restores the rights of root to read any file, so a test can make an unreadable file.
class WithoutReadOverride {
public:
    WithoutReadOverride();
    ~WithoutReadOverride();
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    std::uint32_t saved_[2] = {0, 0};
};

// A small private tmpfs mounted on a folder, for a full disk made for real (root only; the
// mount lives in this test process's own mount namespace).  ok() is false where that cannot be.
bool mountSmallTmpfs(const QString& folder, const char* size);
void unmountTmpfs(const QString& folder);

} // namespace lumivex::test
