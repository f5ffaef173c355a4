#include "ziptestutil.h"

#include "filetools/cgunzipfiles.h"
#include "support/testutil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <zip.h>

#include <gtest/gtest.h>

namespace lumivex::test {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

void putLe(QByteArray& b, qsizetype at, std::uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

QByteArray le(std::uint64_t v, int n)
{
    QByteArray b(n, '\0');
    putLe(b, 0, v, n);
    return b;
}

std::uint64_t getLe(const QByteArray& b, qsizetype at, int n)
{
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

void makeArchive(const QString& path, const std::vector<RawEntry>& entries)
{
    int err = 0;
    QFile::remove(path);
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const RawEntry& e : entries) {
        // libzip frees only a buffer that holds data: an empty entry gets none.
        char* copy = nullptr;
        if (!e.data.isEmpty()) {
            copy = static_cast<char*>(std::malloc(static_cast<size_t>(e.data.size())));
            std::memcpy(copy, e.data.constData(), static_cast<size_t>(e.data.size()));
        }
        zip_source_t* src = zip_source_buffer(za, copy, static_cast<zip_uint64_t>(e.data.size()), copy != nullptr);
        ASSERT_NE(src, nullptr);
        const zip_int64_t idx = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        ASSERT_GE(idx, 0) << e.name << ": " << zip_strerror(za);
        const auto u = static_cast<zip_uint64_t>(idx);
        if (e.mode)
            zip_file_set_external_attributes(za, u, 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(e.mode) << 16);
        const int method = e.method >= 0 ? e.method : (e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE);
        ASSERT_EQ(zip_set_file_compression(za, u, method, 0), 0) << zip_strerror(za);
        if (!e.password.empty()) {
            const zip_uint16_t em = e.encryption ? e.encryption : ZIP_EM_AES_256;
            ASSERT_EQ(zip_file_set_encryption(za, u, em, e.password.c_str()), 0) << zip_strerror(za);
        }
    }
    ASSERT_EQ(zip_close(za), 0);
}

std::int32_t unzipInto(const QString& archive, const QString& folder, QString* message, bool testOnly)
{
    QDir().mkpath(folder);
    CGUnzipFiles u;
    u.setZipFileName(archive);
    u.setExtractDir(folder + u'/');
    u.setTestZip(testOnly);
    const std::int32_t r = u.Unzip();
    *message = u.GetLastMessage();
    return r;
}

bool haveUnzip() { return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(); }

bool unzipAccepts(const QString& archive, QByteArray* out)
{
    QByteArray o, e;
    const int rc = runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), archive}, &o, &e);
    if (out) *out = o + e;
    return rc == 0;
}

QStringList unzipNames(const QString& archive)
{
    const QByteArray before = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C.UTF-8");
    QByteArray o;
    runTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}, &o);
    if (before.isEmpty())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", before);
    QStringList names = QString::fromUtf8(o).split(u'\n', Qt::SkipEmptyParts);
    names.sort();
    return names;
}

int compressionOf(const QString& archive, const std::string& entry)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    if (!za) return -1;
    zip_stat_t st;
    const int r = zip_stat(za, entry.c_str(), 0, &st) == 0 ? st.comp_method : -1;
    zip_discard(za);
    return r;
}

QStringList treeOf(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        out << QDir(folder).relativeFilePath(it.filePath());
    }
    out.sort();
    return out;
}

namespace {
int capget_(cap_user_header_t h, cap_user_data_t d) { return static_cast<int>(syscall(SYS_capget, h, d)); }
int capset_(cap_user_header_t h, cap_user_data_t d) { return static_cast<int>(syscall(SYS_capset, h, d)); }
} // namespace

WithoutReadOverride::WithoutReadOverride()
{
    __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct d[2]{};
    if (capget_(&h, d) != 0)
        return;
    saved_[0] = d[0].effective;
    saved_[1] = d[1].effective;
    d[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    ok_ = capset_(&h, d) == 0;
}

WithoutReadOverride::~WithoutReadOverride()
{
    __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct d[2]{};
    if (capget_(&h, d) != 0)
        return;
    d[0].effective = saved_[0];
    d[1].effective = saved_[1];
    capset_(&h, d);
}

bool mountSmallTmpfs(const QString& folder, const char* size)
{
    if (geteuid() != 0)
        return false;
    static bool unshared = false;
    if (!unshared) {
        if (unshare(CLONE_NEWNS) != 0)
            return false;
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return false;
        unshared = true;
    }
    QDir().mkpath(folder);
    const std::string opts = std::string("size=") + size;
    return mount("lumivex-test", QFile::encodeName(folder).constData(), "tmpfs", 0, opts.c_str()) == 0;
}

void unmountTmpfs(const QString& folder) { umount2(QFile::encodeName(folder).constData(), MNT_DETACH); }

} // namespace lumivex::test
