// Updates of password archives made by the usual zip tools: every tool still reads every entry,
// and every unchanged entry is copied as it stood, under any time zone.
#include "filetools/cgzipfiles.h"
#include "filetools/ziplibrary_libzip.h"
#include "filetools/ziprawcopy.h"
#include "support/testutil.h"
#include "platform/files.h"
#include "ziptestutil.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <zip.h>

namespace lumivex::test {
namespace {

const QString kPassword = QStringLiteral("geheim");

bool have(const char* tool) { return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(); }

// Runs a tool with its arguments; the exit status, with what it printed in *out.
int run(const QString& program, const QStringList& args, QByteArray* out = nullptr)
{
    QByteArray o, e;
    const int rc = runTool(program, args, &o, &e);
    if (out)
        *out = o + e;
    return rc;
}
int shell(const QString& command, QByteArray* out = nullptr)
{
    return run(QStringLiteral("sh"), {QStringLiteral("-c"), command}, out);
}

// The time zone of this process and the tools it starts, for one scope.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
    {
        const char* was = std::getenv("TZ");
        had_ = was != nullptr;
        if (had_)
            before_ = was;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone()
    {
        if (had_)
            ::setenv("TZ", before_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool had_ = false;
    std::string before_;
};

// An archive without zip64 rebuilt entry by entry: every entry with a data descriptor after its
// data (as a writer to a pipe makes it), or every descriptor left out while the flag that
// announces it stays (as an earlier update of this program left traditionally encrypted entries).
enum class Descriptors { Add, Strip };
QByteArray rebuilt(const QByteArray& zip, Descriptors mode)
{
    const qsizetype end = zip.lastIndexOf("PK\x05\x06");
    const auto count = getLe(zip, end + 10, 2);
    qsizetype at = static_cast<qsizetype>(getLe(zip, end + 16, 4));
    QByteArray locals, central;
    for (std::uint64_t i = 0; i < count; ++i) {
        QByteArray record = zip.mid(at, 46 + getLe(zip, at + 28, 2) + getLe(zip, at + 30, 2) + getLe(zip, at + 32, 2));
        at += record.size();
        const auto local = static_cast<qsizetype>(getLe(record, 42, 4));
        const auto comp = static_cast<qsizetype>(getLe(record, 20, 4));
        const qsizetype header = 30 + getLe(zip, local + 26, 2) + getLe(zip, local + 28, 2);
        QByteArray piece = zip.mid(local, header + comp);
        const bool had = getLe(zip, local + 6, 2) & 8;
        if (mode == Descriptors::Add) {
            putLe(piece, 6, getLe(piece, 6, 2) | 8, 2);
            putLe(record, 8, getLe(record, 8, 2) | 8, 2);
            piece += "PK\x07\x08" + record.mid(16, 4) + record.mid(20, 4) + record.mid(24, 4);
        } else if (!had) {
            ADD_FAILURE() << "an entry without a descriptor";
        }
        putLe(record, 42, static_cast<std::uint64_t>(locals.size()), 4);
        locals += piece;
        central += record;
    }
    return locals + central + "PK\x05\x06" + le(0, 4) + le(count, 2) + le(count, 2) + le(central.size(), 4) +
           le(locals.size(), 4) + le(0, 2);
}

// Sets the vendor version of the WinZip AES fields of every entry that stores its CRC (1: AE-1,
// the CRC is checked; 2: AE-2), in both its headers.
QByteArray withAesVersion(QByteArray zip, int version)
{
    auto patch = [&](qsizetype extra, qsizetype length) {
        const qsizetype at = zip.indexOf("\x01\x99\x07\x00", extra);
        if (at >= 0 && at < extra + length)
            putLe(zip, at + 4, static_cast<std::uint64_t>(version), 2);
    };
    const qsizetype end = zip.lastIndexOf("PK\x05\x06");
    qsizetype at = static_cast<qsizetype>(getLe(zip, end + 16, 4));
    for (std::uint64_t i = getLe(zip, end + 10, 2); i > 0; --i) {
        const auto name = static_cast<qsizetype>(getLe(zip, at + 28, 2));
        const auto extra = static_cast<qsizetype>(getLe(zip, at + 30, 2));
        if (getLe(zip, at + 16, 4) != 0) {
            patch(at + 46 + name, extra);
            const auto local = static_cast<qsizetype>(getLe(zip, at + 42, 4));
            patch(local + 30 + getLe(zip, local + 26, 2), static_cast<qsizetype>(getLe(zip, local + 28, 2)));
        }
        at += 46 + name + extra + static_cast<qsizetype>(getLe(zip, at + 32, 2));
    }
    return zip;
}

// libzip with sources that do not tell their size: the local headers then carry zip64 fields
// (and a traditionally encrypted entry a zip64 descriptor).
struct Streamed {
    QByteArray data;
    qsizetype at = 0;
};
zip_int64_t streamedSource(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* s = static_cast<Streamed*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        s->at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const auto n = std::min<qsizetype>(static_cast<qsizetype>(len), s->data.size() - s->at);
        std::memcpy(data, s->data.constData() + s->at, static_cast<size_t>(n));
        s->at += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->mtime = 1700000000;
        st->valid |= ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return 2 * sizeof(int);
    case ZIP_SOURCE_FREE:
        delete s;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

// The sources of every archive: a text that deflates, a photo-like file that does not, a short
// text, and a text that the update replaces.
struct Originals {
    QString folder;
    QString text() const { return folder + QStringLiteral("/a.txt"); }
    QString photo() const { return folder + QStringLiteral("/foto.jpg"); }
    QString small() const { return folder + QStringLiteral("/klein.txt"); }
    QString replaced() const { return folder + QStringLiteral("/oud.txt"); }
};

enum class Kind {
    ZipTraditional, // zip -e: deflated and stored, each with a descriptor
    ZipStoredPhoto, // zip -n .jpg -e
    ZipTraditionalZip64, // zip -fz -e: zip64 fields and descriptors
    SevenZipAes256Stored,
    SevenZipAes128Deflated,
    SevenZipZipCryptoStored, // traditional without a descriptor
    SevenZipZipCryptoDeflated,
    SevenZipAesWithDescriptors,
    LibzipAe1, // AES-128 deflated, AES-256 stored, the CRC kept
    LibzipAe2,
    LibzipZip64, // zip64 local fields: AES-256, traditional stored, AES-128, traditional
    LeftByEarlierUpdate, // descriptor flags without descriptors
};

struct Case {
    Kind kind;
    const char* label;
    const char* infoZipReads; // the kept entries Info-ZIP can decrypt (it has no AES)
    const char* needs; // the tool that makes it
};

const Case kCases[] = {
    {Kind::ZipTraditional, "zip -e", "a.txt,foto.jpg,klein.txt", "zip"},
    {Kind::ZipStoredPhoto, "zip -n .jpg -e", "a.txt,foto.jpg,klein.txt", "zip"},
    {Kind::ZipTraditionalZip64, "zip -fz -e", "a.txt,foto.jpg,klein.txt", "zip"},
    {Kind::SevenZipAes256Stored, "7z AES-256 stored", "", "7z"},
    {Kind::SevenZipAes128Deflated, "7z AES-128 deflated", "", "7z"},
    {Kind::SevenZipZipCryptoStored, "7z ZipCrypto stored", "a.txt,foto.jpg,klein.txt", "7z"},
    {Kind::SevenZipZipCryptoDeflated, "7z ZipCrypto deflated", "a.txt,foto.jpg,klein.txt", "7z"},
    {Kind::SevenZipAesWithDescriptors, "7z AES-256 with descriptors", "", "7z"},
    {Kind::LibzipAe1, "libzip AE-1", "", nullptr},
    {Kind::LibzipAe2, "libzip AE-2", "", nullptr},
    {Kind::LibzipZip64, "libzip zip64", "foto.jpg", nullptr},
    {Kind::LeftByEarlierUpdate, "descriptor flags without descriptors", "a.txt,foto.jpg,klein.txt", "zip"},
};

// The checker in Python: the archive as zipfile reads it, every non-AES entry's content, and
// (with "exact") every kept entry's local record byte for byte and its central record with
// only the offset changed.
const char* kPythonCheck = R"PY(
import os, struct, sys, zipfile
old, new, pw, exact, kept = sys.argv[1], sys.argv[2], sys.argv[3].encode(), sys.argv[4] == 'exact', sys.argv[5].split(',')
folders = sys.argv[6:]
def central(data):
    e = data.rfind(b'PK\x05\x06')
    n, size, off = struct.unpack('<HII', data[e + 10:e + 20])
    if data[e - 20:e - 16] == b'PK\x06\x07':
        z = struct.unpack('<Q', data[e - 12:e - 4])[0]
        assert data[z:z + 4] == b'PK\x06\x06', 'zip64 end record'
        n, size, off = struct.unpack('<QQQ', data[z + 32:z + 56])
    recs, p = {}, off
    for i in range(n):
        assert data[p:p + 4] == b'PK\x01\x02', 'central record %d' % i
        nl, xl, cl = struct.unpack('<HHH', data[p + 28:p + 34])
        rec = data[p:p + 46 + nl + xl + cl]
        recs[rec[46:46 + nl]] = rec
        p += len(rec)
    return recs, off
def spans(path):
    z = zipfile.ZipFile(path)
    data = open(path, 'rb').read()
    _, cd = central(data)
    infos = sorted(z.infolist(), key=lambda i: i.header_offset)
    out = {}
    for k, i in enumerate(infos):
        stop = infos[k + 1].header_offset if k + 1 < len(infos) else cd
        out[i.filename] = data[i.header_offset:stop]
    return data, out
z = zipfile.ZipFile(new)
for i in z.infolist():
    data = None
    for f in folders:
        if os.path.exists(os.path.join(f, i.filename)):
            data = open(os.path.join(f, i.filename), 'rb').read()
            break
    assert data is not None, i.filename
    if i.compress_type == 99:
        assert i.flag_bits & 1, i.filename
    else:
        assert z.read(i, pwd=pw) == data, i.filename
if exact:
    od, ospans = spans(old)
    nd, nspans = spans(new)
    orecs, _ = central(od)
    nrecs, _ = central(nd)
    for name in kept:
        assert nspans[name] == ospans[name], 'local record of ' + name
        o, n = orecs[name.encode()], nrecs[name.encode()]
        assert o[:42] + o[46:] == n[:42] + n[46:], 'central record of ' + name
print('OK')
)PY";

struct ZipUpdate : ::testing::TestWithParam<Case> {
    QTemporaryDir tmp;
    QString path(const QString& rel) const { return tmp.path() + u'/' + rel; }

    void SetUp() override
    {
        for (const char* tool : {"zip", "unzip", "funzip", "7z", "bsdtar", "python3"})
            if (!have(tool))
                GTEST_SKIP() << tool << " is not installed";
        if (GetParam().needs && !have(GetParam().needs))
            GTEST_SKIP() << GetParam().needs << " is not installed";
    }

    Originals originals()
    {
        Originals o{path(QStringLiteral("origineel"))};
        QByteArray text;
        for (int i = 0; i < 600; ++i)
            text += "regel " + QByteArray::number(i) + " van de tekst\n";
        writeBytes(o.text(), text);
        QByteArray photo(2890, '\0');
        std::uint32_t x = 12345;
        for (char& c : photo) {
            x = x * 1103515245u + 12345u;
            c = static_cast<char>(x >> 24);
        }
        writeBytes(o.photo(), photo);
        writeBytes(o.small(), "hallo\n");
        writeBytes(o.replaced(), "oude tekst\n");
        return o;
    }

    void make(Kind kind, const Originals& o, const QString& archive)
    {
        const QStringList files{o.text(), o.photo(), o.small(), o.replaced()};
        const QString pw = kPassword;
        auto zip = [&](QStringList options) {
            ASSERT_EQ(run(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), QStringLiteral("-j")} + options +
                                                     QStringList{QStringLiteral("-P"), pw, archive} + files),
                      0);
        };
        auto sevenZip = [&](const QString& method, const QString& level) {
            QByteArray out;
            ASSERT_EQ(run(QStringLiteral("7z"),
                          QStringList{QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-p") + pw,
                                      QStringLiteral("-mem=") + method, QStringLiteral("-mx") + level, archive} +
                              files,
                          &out),
                      0)
                << out.toStdString();
        };
        auto readAll = [](const QString& p) { return readBytes(p); };
        switch (kind) {
        case Kind::ZipTraditional:
            zip({QStringLiteral("-e")});
            break;
        case Kind::ZipStoredPhoto:
            zip({QStringLiteral("-n"), QStringLiteral(".jpg"), QStringLiteral("-e")});
            break;
        case Kind::ZipTraditionalZip64:
            zip({QStringLiteral("-fz"), QStringLiteral("-e")});
            break;
        case Kind::SevenZipAes256Stored:
            sevenZip(QStringLiteral("AES256"), QStringLiteral("0"));
            break;
        case Kind::SevenZipAes128Deflated:
            sevenZip(QStringLiteral("AES128"), QStringLiteral("5"));
            break;
        case Kind::SevenZipZipCryptoStored:
            sevenZip(QStringLiteral("ZipCrypto"), QStringLiteral("0"));
            break;
        case Kind::SevenZipZipCryptoDeflated:
            sevenZip(QStringLiteral("ZipCrypto"), QStringLiteral("5"));
            break;
        case Kind::SevenZipAesWithDescriptors:
            sevenZip(QStringLiteral("AES256"), QStringLiteral("5"));
            writeBytes(archive, rebuilt(readBytes(archive), Descriptors::Add));
            break;
        case Kind::LibzipAe1:
        case Kind::LibzipAe2:
            makeArchive(archive, {{"a.txt", readAll(o.text()), 0, false, "geheim", -1, ZIP_EM_AES_128},
                                  {"foto.jpg", readAll(o.photo()), 0, true, "geheim", -1, ZIP_EM_AES_256},
                                  {"klein.txt", readAll(o.small()), 0, true, "geheim"},
                                  {"oud.txt", readAll(o.replaced()), 0, false, "geheim"}});
            writeBytes(archive, withAesVersion(readBytes(archive), kind == Kind::LibzipAe1 ? 1 : 2));
            break;
        case Kind::LibzipZip64: {
            int err = 0;
            zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
            ASSERT_NE(za, nullptr);
            const std::pair<const char*, std::pair<QString, zip_uint16_t>> entries[] = {
                {"a.txt", {o.text(), ZIP_EM_AES_256}},
                {"foto.jpg", {o.photo(), ZIP_EM_TRAD_PKWARE}},
                {"klein.txt", {o.small(), ZIP_EM_AES_128}},
                {"oud.txt", {o.replaced(), ZIP_EM_TRAD_PKWARE}}};
            for (const auto& [name, what] : entries) {
                zip_source_t* src = zip_source_function(za, streamedSource, new Streamed{readAll(what.first)});
                ASSERT_NE(src, nullptr);
                const zip_int64_t i = zip_file_add(za, name, src, ZIP_FL_ENC_UTF_8);
                ASSERT_GE(i, 0);
                if (QByteArray(name).endsWith(".jpg"))
                    zip_set_file_compression(za, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
                ASSERT_EQ(zip_file_set_encryption(za, static_cast<zip_uint64_t>(i), what.second, "geheim"), 0);
            }
            ASSERT_EQ(zip_close(za), 0) << zip_strerror(za);
            break;
        }
        case Kind::LeftByEarlierUpdate:
            zip({QStringLiteral("-e")});
            writeBytes(archive, rebuilt(readBytes(archive), Descriptors::Strip));
            break;
        }
    }

    // Every outside reader accepts every entry of the archive; exit statuses are checked.
    void everyToolReads(const QString& before, const QString& archive, const QStringList& names,
                        const QStringList& readable, const QStringList& folders, const QByteArray& first)
    {
        QByteArray out;
        // Info-ZIP: every entry it can decrypt (it has no AES).
        EXPECT_EQ(run(QStringLiteral("unzip"),
                      QStringList{QStringLiteral("-t"), QStringLiteral("-P"), kPassword, archive} + readable, &out),
                  0)
            << out.toStdString();
        // funzip reads the first entry wherever it read that of the archive as it came (it has
        // no zip64 descriptors).
        auto funzip = [&](const QString& zip) {
            return shell(QStringLiteral("funzip -%1 < '%2' > '%3'").arg(kPassword, zip, path("eerste")), &out);
        };
        if (!first.isNull() && funzip(before) == 0) {
            EXPECT_EQ(funzip(archive), 0) << out.toStdString();
            EXPECT_EQ(readBytes(path("eerste")), first);
        }
        EXPECT_EQ(run(QStringLiteral("7z"), {QStringLiteral("t"), QStringLiteral("-p") + kPassword, archive}, &out), 0)
            << out.toStdString();
        EXPECT_EQ(run(QStringLiteral("bsdtar"), {QStringLiteral("-tf"), archive}, &out), 0) << out.toStdString();
        QStringList listed = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
        listed.sort();
        EXPECT_EQ(listed, names);
        const QString into = path(QStringLiteral("bsdtar-uit"));
        QDir(into).removeRecursively();
        QDir().mkpath(into);
        EXPECT_EQ(
            run(QStringLiteral("bsdtar"),
                {QStringLiteral("-xf"), archive, QStringLiteral("--passphrase"), kPassword, QStringLiteral("-C"), into},
                &out),
            0)
            << out.toStdString();
        for (const QString& name : names) {
            QByteArray expected = "<missing>";
            for (const QString& f : folders)
                if (QFile::exists(f + u'/' + name)) {
                    expected = readBytes(f + u'/' + name);
                    break;
                }
            EXPECT_EQ(readBytes(into + u'/' + name), expected) << name.toStdString();
        }
    }
};

TEST_P(ZipUpdate, EveryToolReadsEveryEntryUnderAnyTimeZone)
{
    const Case& c = GetParam();
    const Originals o = originals();
    const QStringList names{QStringLiteral("a.txt"), QStringLiteral("foto.jpg"), QStringLiteral("klein.txt"),
                            QStringLiteral("nieuw.txt"), QStringLiteral("oud.txt")};
    // The update packs a new file and a newer oud.txt.
    const QString src = path(QStringLiteral("map"));
    writeBytes(src + QStringLiteral("/nieuw.txt"), "een nieuw bestand\n");
    writeBytes(src + QStringLiteral("/oud.txt"), "nieuwer\n");
    const QStringList folders{src, o.folder};

    for (const char* zone : {"UTC", "Pacific/Auckland"}) {
        SCOPED_TRACE(zone);
        const QString archive = path(QStringLiteral("doos.zip"));
        QFile::remove(archive);
        {
            const TimeZone made("Europe/Amsterdam");
            make(c.kind, o, archive);
        }
        if (HasFatalFailure())
            return;
        const QString before = path(QStringLiteral("voor.zip"));
        QFile::remove(before);
        ASSERT_TRUE(QFile::copy(archive, before));
        const TimeZone zoneNow(zone);
        QByteArray out;
        if (c.kind != Kind::LeftByEarlierUpdate) {
            // The tools read the source as it came, first of all.
            ASSERT_EQ(run(QStringLiteral("7z"), {QStringLiteral("t"), QStringLiteral("-p") + kPassword, archive}, &out),
                      0)
                << out.toStdString();
        } else {
            // unzip refuses what the earlier update left; the update mends it.
            EXPECT_NE(
                run(QStringLiteral("unzip"), {QStringLiteral("-t"), QStringLiteral("-P"), kPassword, archive}, &out),
                0);
        }

        CGZipFiles z;
        z.setZipFileName(archive);
        z.AddFile(src + QStringLiteral("/*.*"));
        ASSERT_EQ(z.MakeZipFile(), 0) << z.GetLastMessage().toStdString();
        EXPECT_TRUE(
            QDir(tmp.path()).entryList({QStringLiteral(".lumivex-tmp*")}, QDir::AllEntries | QDir::Hidden).isEmpty());

        QStringList readable = QString::fromLatin1(c.infoZipReads).split(u',', Qt::SkipEmptyParts);
        const bool firstReadable = readable.contains(QStringLiteral("a.txt"));
        readable << QStringLiteral("nieuw.txt") << QStringLiteral("oud.txt");
        everyToolReads(before, archive, names, readable, folders, firstReadable ? readBytes(o.text()) : QByteArray());
        EXPECT_EQ(run(QStringLiteral("python3"),
                      {QStringLiteral("-c"), QString::fromUtf8(kPythonCheck), before, archive, kPassword,
                       c.kind == Kind::LeftByEarlierUpdate ? QStringLiteral("loose") : QStringLiteral("exact"),
                       QStringLiteral("a.txt,foto.jpg,klein.txt"), src, o.folder},
                      &out),
                  0)
            << out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZipUpdate, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char ch : std::string(info.param.label))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// The same tools on archives the update must not call damaged, or must.
struct ZipCopy : ::testing::Test {
    QTemporaryDir tmp;
    QString path(const QString& rel) const { return tmp.path() + u'/' + rel; }

    void SetUp() override
    {
        for (const char* tool : {"zip", "unzip", "7z", "bsdtar", "python3"})
            if (!have(tool))
                GTEST_SKIP() << tool << " is not installed";
    }
    std::int32_t pack(const QString& folder, const QString& archive, QString* message)
    {
        CGZipFiles z;
        z.setZipFileName(archive);
        z.AddFile(folder + QStringLiteral("/*.*"));
        const std::int32_t r = z.MakeZipFile();
        *message = z.GetLastMessage();
        return r;
    }
    QStringList temporaries() const
    {
        return QDir(tmp.path()).entryList({QStringLiteral(".lumivex-tmp*")}, QDir::AllEntries | QDir::Hidden);
    }
};

// Where each entry of an archive stands, as Python's zipfile and the central records give it.
std::vector<RawEntryPlace> placesOf(const QString& archive)
{
    const char* script = R"PY(
import struct, sys, zipfile
data = open(sys.argv[1], 'rb').read()
z = zipfile.ZipFile(sys.argv[1])
p = z.start_dir
for i in z.infolist():
    nl, xl, cl = struct.unpack('<HHH', data[p + 28:p + 34])
    o = i.header_offset
    n, m = struct.unpack('<HH', data[o + 26:o + 30])
    print(p, 46 + nl + xl + cl, o, o + 30 + n + m + i.compress_size, i.flag_bits, i.CRC, i.compress_size, i.file_size)
    p += 46 + nl + xl + cl
)PY";
    QByteArray out;
    EXPECT_EQ(run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), archive}, &out), 0)
        << out.toStdString();
    std::vector<RawEntryPlace> places;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() != 8)
            continue;
        places.push_back({f[0].toULongLong(), f[1].toULongLong(), f[2].toULongLong(), f[3].toULongLong(),
                          static_cast<std::uint16_t>(f[4].toUInt()), static_cast<std::uint32_t>(f[5].toULongLong()),
                          f[6].toULongLong(), f[7].toULongLong()});
    }
    return places;
}

TEST_F(ZipCopy, EveryOffsetAndTheDirectoryInZip64Form)
{
    // Entries of three archives (traditional with descriptors, with zip64 fields, AES) in one,
    // with every offset and the directory written in their zip64 forms.
    const QString a = path(QStringLiteral("a.txt")), b = path(QStringLiteral("b.jpg")),
                  c = path(QStringLiteral("c.txt"));
    QByteArray text;
    for (int i = 0; i < 400; ++i)
        text += QByteArray::number(i) + " regels\n";
    writeBytes(a, text);
    writeBytes(b, QByteArray(1500, 'b'));
    writeBytes(c, "kort");
    const QString trad = path(QStringLiteral("trad.zip")), z64 = path(QStringLiteral("z64.zip")),
                  aes = path(QStringLiteral("aes.zip"));
    ASSERT_EQ(run(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-j"), QStringLiteral("-e"),
                                          QStringLiteral("-P"), kPassword, trad, a}),
              0);
    ASSERT_EQ(run(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-j"), QStringLiteral("-fz"),
                                          QStringLiteral("-e"), QStringLiteral("-P"), kPassword, z64, b}),
              0);
    ASSERT_EQ(run(QStringLiteral("7z"), {QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-p") + kPassword,
                                         QStringLiteral("-mem=AES256"), aes, c}),
              0);

    RawZipArchive merged;
    std::string why;
    for (const QString& source : {trad, z64, aes}) {
        const int s = merged.openSource(QFile::encodeName(source).toStdString(), why);
        ASSERT_GE(s, 0) << why;
        for (const RawEntryPlace& place : placesOf(source))
            ASSERT_TRUE(merged.add(s, place, why)) << why;
    }
    merged.setComment("samen");
    merged.setZip64From(0);
    ASSERT_TRUE(merged.layOut(why)) << why;
    const QString archive = path(QStringLiteral("samen.zip"));
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(merged.write(file, {}, why)) << why;
    file.close();

    const QByteArray bytes = readBytes(archive);
    EXPECT_EQ(bytes.count("PK\x06\x06"), 1);
    EXPECT_EQ(bytes.count("PK\x06\x07"), 1);
    EXPECT_TRUE(bytes.endsWith("samen"));
    QByteArray out;
    EXPECT_EQ(run(QStringLiteral("unzip"),
                  {QStringLiteral("-t"), QStringLiteral("-P"), kPassword, archive, QStringLiteral("a.txt"),
                   QStringLiteral("b.jpg")},
                  &out),
              0)
        << out.toStdString();
    EXPECT_EQ(run(QStringLiteral("7z"), {QStringLiteral("t"), QStringLiteral("-p") + kPassword, archive}, &out), 0)
        << out.toStdString();
    EXPECT_EQ(run(QStringLiteral("bsdtar"),
                  {QStringLiteral("-xOf"), archive, QStringLiteral("--passphrase"), kPassword, QStringLiteral("c.txt")},
                  &out),
              0);
    EXPECT_EQ(out, "kort");
    const char* check = R"PY(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
assert [i.filename for i in z.infolist()] == ['a.txt', 'b.jpg', 'c.txt']
assert z.read('a.txt', pwd=b'geheim') == open(sys.argv[2], 'rb').read()
assert z.read('b.jpg', pwd=b'geheim') == open(sys.argv[3], 'rb').read()
assert z.comment == b'samen'
)PY";
    EXPECT_EQ(run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(check), archive, a, b}, &out), 0)
        << out.toStdString();

    // Copied again with the usual limit: the offsets stay in their zip64 fields, now small.
    RawZipArchive again;
    const int s = again.openSource(QFile::encodeName(archive).toStdString(), why);
    ASSERT_GE(s, 0) << why;
    for (const RawEntryPlace& place : placesOf(archive))
        ASSERT_TRUE(again.add(s, place, why)) << why;
    ASSERT_TRUE(again.layOut(why)) << why;
    const QString copy = path(QStringLiteral("opnieuw.zip"));
    QFile second(copy);
    ASSERT_TRUE(second.open(QIODevice::WriteOnly));
    ASSERT_TRUE(again.write(second, {}, why)) << why;
    second.close();
    EXPECT_FALSE(readBytes(copy).contains("PK\x06\x06"));
    EXPECT_EQ(run(QStringLiteral("unzip"),
                  {QStringLiteral("-t"), QStringLiteral("-P"), kPassword, copy, QStringLiteral("a.txt"),
                   QStringLiteral("b.jpg")},
                  &out),
              0)
        << out.toStdString();
    EXPECT_EQ(run(QStringLiteral("7z"), {QStringLiteral("t"), QStringLiteral("-p") + kPassword, copy}, &out), 0)
        << out.toStdString();
}

TEST_F(ZipCopy, AKeptEntryKeepsItsNameBytesTimesExtraFieldsAndTheComment)
{
    const QString src = path(QStringLiteral("map"));
    QDir().mkpath(src);
    // A name in Latin-1, which is not UTF-8: zip stores its bytes as they are.
    const QString archive = path(QStringLiteral("doos.zip"));
    {
        const TimeZone made("Europe/Amsterdam");
        ASSERT_EQ(
            shell(QStringLiteral(
                      "cd '%1' && name=\"$(printf 'caf\\351.txt')\" && printf koffie > \"$name\" && "
                      "zip -q -e -P %2 doos.zip \"$name\" && echo commentaar | zip -q -z doos.zip && rm \"$name\"")
                      .arg(tmp.path(), kPassword)),
            0);
    }
    const QByteArray before = readBytes(archive);
    ASSERT_TRUE(before.contains("caf\xe9.txt"));
    writeBytes(src + QStringLiteral("/nieuw.txt"), "nieuw");

    const TimeZone now("Pacific/Auckland");
    QString msg;
    ASSERT_EQ(pack(src, archive, &msg), 0) << msg.toStdString();
    const QByteArray after = readBytes(archive);
    const qsizetype oldCentral = before.indexOf("PK\x01\x02");
    ASSERT_GT(oldCentral, 0);
    EXPECT_TRUE(after.startsWith(before.left(oldCentral))); // the local record, as it was
    const qsizetype recordSize =
        46 + getLe(before, oldCentral + 28, 2) + getLe(before, oldCentral + 30, 2) + getLe(before, oldCentral + 32, 2);
    const auto newCentral = static_cast<qsizetype>(getLe(after, after.lastIndexOf("PK\x05\x06") + 16, 4));
    EXPECT_EQ(after.mid(newCentral, recordSize), before.mid(oldCentral, recordSize)); // offset 0 in both
    const QByteArray comment = before.mid(before.lastIndexOf("PK\x05\x06") + 22);
    EXPECT_TRUE(comment.startsWith("commentaar"));
    EXPECT_TRUE(after.endsWith(comment));
    QByteArray out;
    EXPECT_EQ(run(QStringLiteral("unzip"), {QStringLiteral("-t"), QStringLiteral("-P"), kPassword, archive}, &out), 0)
        << out.toStdString();
    EXPECT_EQ(run(QStringLiteral("7z"), {QStringLiteral("t"), QStringLiteral("-p") + kPassword, archive}, &out), 0)
        << out.toStdString();
}

TEST_F(ZipCopy, ADescriptorThatDisagreesIsCopiedAsItStands)
{
    // A descriptor whose CRC differs from the directory's: the readers go by the directory and
    // read the archive, so the update keeps the entry as it stands.
    const QString src = path(QStringLiteral("map"));
    writeBytes(src + QStringLiteral("/nieuw.txt"), "nieuw");
    const QString file = path(QStringLiteral("a.txt"));
    writeBytes(file, QByteArray(5000, 'a'));
    const QString archive = path(QStringLiteral("doos.zip"));
    ASSERT_EQ(run(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-j"), QStringLiteral("-e"),
                                          QStringLiteral("-P"), kPassword, archive, file}),
              0);
    QByteArray odd = readBytes(archive);
    const qsizetype descriptor = odd.indexOf("PK\x07\x08");
    ASSERT_GT(descriptor, 0);
    odd[descriptor + 4] = static_cast<char>(odd[descriptor + 4] ^ 1); // its CRC
    writeBytes(archive, odd);
    QByteArray out;
    ASSERT_EQ(run(QStringLiteral("unzip"), {QStringLiteral("-t"), QStringLiteral("-P"), kPassword, archive}, &out), 0)
        << out.toStdString();

    QString msg;
    ASSERT_EQ(pack(src, archive, &msg), 0) << msg.toStdString();
    EXPECT_TRUE(readBytes(archive).startsWith(odd.left(odd.indexOf("PK\x01\x02"))));
    EXPECT_EQ(run(QStringLiteral("unzip"), {QStringLiteral("-t"), QStringLiteral("-P"), kPassword, archive}, &out), 0)
        << out.toStdString();
    EXPECT_TRUE(temporaries().isEmpty());
}

TEST_F(ZipCopy, AFullDiskLeavesTheOldArchiveWholeAndSaysSo)
{
    const QString src = path(QStringLiteral("map"));
    writeBytes(src + QStringLiteral("/nieuw.txt"), "nieuw");
    const QString file = path(QStringLiteral("a.jpg"));
    writeBytes(file, QByteArray(3000, 'a'));
    const QString archive = path(QStringLiteral("doos.zip"));
    ASSERT_EQ(run(QStringLiteral("zip"),
                  {QStringLiteral("-q"), QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral(".jpg"),
                   QStringLiteral("-e"), QStringLiteral("-P"), kPassword, archive, file}),
              0);
    const QByteArray before = readBytes(archive);
    struct Limit {
        Limit() { setAtomicWriteLimitForTests(1000); }
        ~Limit() { setAtomicWriteLimitForTests(-1); }
    } limit;
    QString msg;
    EXPECT_EQ(pack(src, archive, &msg), kZipWriteError);
    EXPECT_TRUE(msg.contains(QStringLiteral("de schijf is vol"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("niet veranderd"))) << msg.toStdString();
    EXPECT_EQ(readBytes(archive), before);
    EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(u' ').toStdString();
}

TEST_F(ZipCopy, AFullRealDiskAtTheLastStepLeavesTheOldArchiveWhole)
{
    const QString disk = path(QStringLiteral("klein"));
    if (!mountSmallTmpfs(disk, "256k"))
        GTEST_SKIP() << "no private tmpfs here (needs root)";
    struct Unmount {
        QString folder;
        ~Unmount() { unmountTmpfs(folder); }
    } unmount{disk};
    // The old archive takes more than half the disk: the new entries fit, the whole update not.
    QByteArray photo(150 * 1024, '\0');
    std::uint32_t x = 7;
    for (char& c : photo) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    const QString file = path(QStringLiteral("foto.jpg"));
    writeBytes(file, photo);
    const QString archive = disk + QStringLiteral("/doos.zip");
    ASSERT_EQ(run(QStringLiteral("zip"),
                  {QStringLiteral("-q"), QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral(".jpg"),
                   QStringLiteral("-e"), QStringLiteral("-P"), kPassword, archive, file}),
              0);
    const QByteArray before = readBytes(archive);
    const QString src = path(QStringLiteral("map"));
    writeBytes(src + QStringLiteral("/nieuw.txt"), "nieuw");

    QString msg;
    EXPECT_EQ(pack(src, archive, &msg), kZipWriteError);
    EXPECT_TRUE(msg.contains(QStringLiteral("de schijf is vol"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("niet veranderd"))) << msg.toStdString();
    EXPECT_EQ(readBytes(archive), before);
    EXPECT_EQ(QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("doos.zip")});
}

TEST_F(ZipCopy, AnUpdateIsNeverWrittenThroughALink)
{
    const QString target = path(QStringLiteral("echt.zip"));
    const QString file = path(QStringLiteral("a.txt"));
    writeBytes(file, "a");
    ASSERT_EQ(run(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-j"), target, file}), 0);
    const QByteArray before = readBytes(target);
    const QString link = path(QStringLiteral("doos.zip"));
    ASSERT_TRUE(QFile::link(target, link));
    const QString src = path(QStringLiteral("map"));
    writeBytes(src + QStringLiteral("/nieuw.txt"), "nieuw");

    QString msg;
    EXPECT_EQ(pack(src, link, &msg), kZipWriteError);
    EXPECT_TRUE(msg.contains(QStringLiteral("koppeling"))) << msg.toStdString();
    EXPECT_EQ(readBytes(target), before);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(temporaries().isEmpty());
}

TEST_F(ZipCopy, MoreEntriesThanThePlainEndRecordCounts)
{
    // 70,000 entries: the count goes into the zip64 end record, the plain one says 0xffff.
    std::vector<RawEntry> entries;
    for (int i = 0; i < 70000; ++i)
        entries.push_back({"e" + std::to_string(i), QByteArray::number(i), 0, true});
    const QString archive = path(QStringLiteral("veel.zip"));
    makeArchive(archive, entries);
    const QString src = path(QStringLiteral("map"));
    writeBytes(src + QStringLiteral("/nieuw.txt"), "nieuw");

    QString msg;
    ASSERT_EQ(pack(src, archive, &msg), 0) << msg.toStdString();
    const QByteArray after = readBytes(archive);
    const qsizetype end = after.lastIndexOf("PK\x05\x06");
    EXPECT_EQ(getLe(after, end + 10, 2), 0xffffu);
    EXPECT_EQ(after.count("PK\x06\x06"), 1);
    QByteArray out;
    EXPECT_EQ(run(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive}, &out), 0) << out.right(2000).toStdString();
    const char* check = R"PY(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
names = z.namelist()
assert len(names) == 70001, len(names)
assert names[-1] == 'nieuw.txt' and z.read('e69999') == b'69999' and z.read('nieuw.txt') == b'nieuw'
)PY";
    EXPECT_EQ(run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(check), archive}, &out), 0)
        << out.toStdString();
}

} // namespace
} // namespace lumivex::test
