// The central directory read by hand, and the unpacker refusing what it does not agree with.
// Hostile archives are built here byte by byte; sound ones come from libzip and outside tools.
#include "filetools/ziplibrary_libzip.h"
#include "filetools/zipdirectory.h"
#include "support/testutil.h"
#include "ziptestutil.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

namespace lumivex::test {
namespace {

QByteArray le(std::uint64_t v, int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>((v >> (8 * i)) & 0xff);
    return b;
}

std::uint32_t crcOf(const QByteArray& b)
{
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(b.constData()), static_cast<uInt>(b.size())));
}

QByteArray rawDeflate(const QByteArray& plain)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(plain.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return out;
}

// One entry of a hand-made archive: its packed bytes and what its headers say of it.
struct Item {
    QByteArray name;
    QByteArray packed;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint64_t size = 0; // unpacked, as declared
    std::uint16_t flags = 0;
    QByteArray descriptor = {}; // written after the data
};
Item stored(const QByteArray& name, const QByteArray& data)
{
    return {name, data, 0, crcOf(data), std::uint64_t(data.size())};
}
Item deflated(const QByteArray& name, const QByteArray& plain)
{
    return {name, rawDeflate(plain), 8, crcOf(plain), std::uint64_t(plain.size())};
}

QByteArray localHeader(const Item& it)
{
    return "PK\x03\x04" + le(20, 2) + le(it.flags, 2) + le(it.method, 2) + le(0, 4) + le(it.crc, 4) +
           le(it.packed.size(), 4) + le(it.size, 4) + le(it.name.size(), 2) + le(0, 2) + it.name;
}
// With zip64, the sizes and the offset stand in a zip64 field of the record.
QByteArray centralRecord(const Item& it, std::uint64_t local, const QByteArray& name = {}, QByteArray extra = {},
                         bool zip64 = false)
{
    const QByteArray nm = name.isEmpty() ? it.name : name;
    const std::uint64_t most = 0xffffffff;
    if (zip64)
        extra = le(1, 2) + le(24, 2) + le(it.size, 8) + le(it.packed.size(), 8) + le(local, 8) + extra;
    return "PK\x01\x02" + le(20, 2) + le(zip64 ? 45 : 20, 2) + le(it.flags, 2) + le(it.method, 2) + le(0, 4) +
           le(it.crc, 4) + le(zip64 ? most : it.packed.size(), 4) + le(zip64 ? most : it.size, 4) + le(nm.size(), 2) +
           le(extra.size(), 2) + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(zip64 ? most : local, 4) + nm + extra;
}
QByteArray endRecord(std::uint64_t count, std::uint64_t cdSize, std::uint64_t cdOffset, const QByteArray& comment = {})
{
    return "PK\x05\x06" + le(0, 2) + le(0, 2) + le(count, 2) + le(count, 2) + le(cdSize, 4) + le(cdOffset, 4) +
           le(comment.size(), 2) + comment;
}
QByteArray zip64EndAndLocator(std::uint64_t at, std::uint64_t count, std::uint64_t cdSize, std::uint64_t cdOffset)
{
    return "PK\x06\x06" + le(44, 8) + le(45, 2) + le(45, 2) + le(0, 4) + le(0, 4) + le(count, 8) + le(count, 8) +
           le(cdSize, 8) + le(cdOffset, 8) + "PK\x06\x07" + le(0, 4) + le(at, 8) + le(1, 4);
}

// The local entries one after the other, then their central records.
struct Parts {
    QByteArray locals;
    QByteArray central;
};
Parts partsOf(const std::vector<Item>& items)
{
    Parts p;
    for (const Item& it : items) {
        p.central += centralRecord(it, static_cast<std::uint64_t>(p.locals.size()));
        p.locals += localHeader(it) + it.packed + it.descriptor;
    }
    return p;
}
QByteArray archiveOf(const std::vector<Item>& items, const QByteArray& comment = {})
{
    const Parts p = partsOf(items);
    return p.locals + p.central + endRecord(items.size(), p.central.size(), p.locals.size(), comment);
}

// One stored entry and n central records that all point at it.
QByteArray sharedData(int n, int declared = -1)
{
    const Item a = stored("b0.txt", QByteArray(1000, 'x'));
    QByteArray central;
    for (int i = 0; i < n; ++i)
        central += centralRecord(a, 0, "b" + QByteArray::number(i) + ".txt");
    const QByteArray local = localHeader(a) + a.packed;
    return local + central + endRecord(declared < 0 ? n : declared, central.size(), local.size());
}

struct ZipDirectoryTest : ::testing::Test {
    QTemporaryDir tmp;
    FakeDialogs dialogs;
    QString path(const QString& rel) const { return tmp.path() + u'/' + rel; }

    QString save(const QByteArray& bytes, const QString& name = QStringLiteral("a.zip"))
    {
        const QString p = path(name);
        writeBytes(p, bytes);
        return p;
    }
    // Unpacks into a fresh folder (or tests only); the result, with the report in *message.
    std::int32_t unpack(const QString& archive, const QString& folder, QString* message, bool testOnly = false)
    {
        return unzipInto(archive, folder, message, testOnly);
    }
    static bool read(const QString& archive, ZipDirectory& dir, std::string& why)
    {
        const int fd = ::open(QFile::encodeName(archive).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool ok = readZipDirectory(fd, dir, why);
        ::close(fd);
        return ok;
    }
    // How many entries libzip lists, -1 when it does not open the archive.
    static int libzipCount(const QString& archive)
    {
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
        if (!za)
            return -1;
        const int n = static_cast<int>(zip_get_num_entries(za, 0));
        zip_discard(za);
        return n;
    }
};

TEST_F(ZipDirectoryTest, TheHandMadeArchiveIsSound)
{
    // The hostile archives below change one thing of this one, which every reader accepts.
    const QString archive = save(archiveOf({stored("a.txt", "alfa"), deflated("b.txt", QByteArray(5000, 'b'))}));
    if (haveUnzip()) {
        QByteArray out;
        EXPECT_TRUE(unzipAccepts(archive, &out)) << out.toStdString();
    }
    QString msg;
    ASSERT_EQ(unpack(archive, path(QStringLiteral("uit")), &msg), 0) << msg.toStdString();
    EXPECT_EQ(readBytes(path(QStringLiteral("uit/b.txt"))), QByteArray(5000, 'b'));
}

// Where each piece of an entry lies, for archives that libzip and the outside tools write.
TEST_F(ZipDirectoryTest, ReadsWhatLibzipAndOutsideToolsWriteAsLibzipDoes)
{
    const QString src = path(QStringLiteral("bron"));
    QByteArray noise(3000, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919) ^ (i >> 3));
    writeBytes(src + QStringLiteral("/ruis.bin"), noise);
    writeBytes(src + QStringLiteral("/tekst.txt"), QByteArray(50000, 'h'));
    writeBytes(src + QStringLiteral("/café.txt"), "klein");
    const std::map<QString, QByteArray> contents{{QStringLiteral("ruis.bin"), noise},
                                                 {QStringLiteral("tekst.txt"), QByteArray(50000, 'h')},
                                                 {QStringLiteral("café.txt"), "klein"}};
    auto shell = [&](const QString& command) {
        return runTool(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("cd '%1' && %2").arg(src, command)});
    };
    auto have = [](const char* tool) { return !QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty(); };
    auto viaLibzip = [&](zip_uint16_t encryption, bool storedData) {
        return [=, this](const QString& a) {
            std::vector<RawEntry> entries;
            for (const auto& [name, data] : contents)
                entries.push_back(
                    {name.toStdString(), data, 0, storedData, encryption ? "geheim" : "", -1, encryption});
            makeArchive(a, entries);
            return true;
        };
    };
    struct Case {
        const char* what;
        const char* tool;
        std::function<bool(const QString&)> make;
        bool encrypted = false;
        int descriptorLength = 0; // of every entry
        bool aes = false; // which the outside unzip does not read
        // Unpacked here too; not an entry of a pipe (refused like any special file).
        bool unpacks = true;
    };
    const std::vector<Case> cases{
        {"libzip, deflated", nullptr, viaLibzip(0, false)},
        {"libzip, stored", nullptr, viaLibzip(0, true)},
        {"libzip, AES-256", nullptr, viaLibzip(ZIP_EM_AES_256, false), true, 0, true},
        {"libzip, traditional", nullptr, viaLibzip(ZIP_EM_TRAD_PKWARE, false), true, 16},
        {"zip", "zip", [&](const QString& a) { return shell("zip -q '" + a + "' *") == 0; }},
        {"zip -e", "zip", [&](const QString& a) { return shell("zip -q -e -P geheim '" + a + "' *") == 0; }, true, 16},
        {"zip into a pipe", "zip", [&](const QString& a) { return shell("zip -q - * | cat > '" + a + "'") == 0; },
         false, 16},
        {"zip of a stream", "zip",
         [&](const QString& a) { return shell("cat tekst.txt | zip -q - - | cat > '" + a + "'") == 0; }, false, 24,
         false, false},
        {"7z AES-256", "7z",
         [&](const QString& a) { return shell("7z a -tzip -mem=AES256 -pgeheim '" + a + "' * >/dev/null") == 0; }, true,
         0, true},
        {"7z stored AES-128", "7z",
         [&](const QString& a) {
             return shell("7z a -tzip -mm=Copy -mem=AES128 -pgeheim '" + a + "' * >/dev/null") == 0;
         },
         true, 0, true},
        {"7z ZipCrypto", "7z",
         [&](const QString& a) { return shell("7z a -tzip -mem=ZipCrypto -pgeheim '" + a + "' * >/dev/null") == 0; },
         true},
        {"python zip64", "python3",
         [&](const QString& a) {
             return shell("python3 -c \"import zipfile,sys\nwith zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED) "
                          "as z:\n for n in ['ruis.bin','tekst.txt']:\n  with z.open(n,'w',force_zip64=True) as f: "
                          "f.write(open(n,'rb').read())\" '" +
                          a + "'") == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.tool && !have(c.tool))
            continue; // in scripts/packages.txt; the libzip cases run everywhere
        const QString archive = path(QString::fromUtf8(c.what).replace(u' ', u'_') + QStringLiteral(".zip"));
        ASSERT_TRUE(c.make(archive));
        if (haveUnzip() && !c.aes) {
            QByteArray out;
            int rc = runTool(QStringLiteral("unzip"),
                             {QStringLiteral("-tq"), QStringLiteral("-P"), QStringLiteral("geheim"), archive}, &out);
            EXPECT_EQ(rc, 0) << out.toStdString();
        }
        ZipDirectory dir;
        std::string why;
        ASSERT_TRUE(read(archive, dir, why)) << why;
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
        ASSERT_NE(za, nullptr);
        EXPECT_EQ(differenceFromLibzip(dir, za), "");
        zip_discard(za);
        EXPECT_TRUE(overlappingEntries(dir).empty());

        const QByteArray bytes = readBytes(archive);
        std::uint64_t next = 0;
        for (const CentralEntry& e : dir.entries) {
            SCOPED_TRACE(e.name);
            EXPECT_EQ(QByteArray(dir.recordOf(e).data(), qsizetype(dir.recordOf(e).size())),
                      bytes.mid(qsizetype(e.record), qsizetype(e.recordLength)));
            EXPECT_TRUE(bytes.mid(qsizetype(e.local), 4) == "PK\x03\x04");
            EXPECT_EQ(e.local, next); // every byte before the directory belongs to one entry
            EXPECT_EQ(e.dataEnd - e.local - e.localLength, e.compressedSize);
            EXPECT_EQ(e.encryption != ZIP_EM_NONE, c.encrypted);
            EXPECT_EQ(e.descriptorLength, c.descriptorLength);
            EXPECT_EQ(e.descriptor, c.descriptorLength != 0);
            EXPECT_EQ(e.end, e.dataEnd + e.descriptorLength);
            next = e.end;
        }
        EXPECT_EQ(next, dir.offset);
        EXPECT_EQ(dir.offset + dir.size, dir.zip64 ? dir.zip64EndRecord : dir.endRecord);

        if (!c.unpacks)
            continue;
        // And every entry unpacks to its file.
        dialogs.inputs = {QStringLiteral("geheim")};
        const QString target = archive + QStringLiteral(".uit");
        QString msg;
        EXPECT_EQ(unpack(archive, target, &msg), 0) << msg.toStdString();
        for (const CentralEntry& e : dir.entries) {
            const auto it = contents.find(QString::fromStdString(e.name));
            ASSERT_NE(it, contents.end()) << e.name;
            EXPECT_EQ(readBytes(target + u'/' + QString::fromStdString(e.name)), it->second);
        }
    }
}

// A descriptor of each form, or none where the flag says one follows.
TEST_F(ZipDirectoryTest, DataDescriptorsAreFoundInEachForm)
{
    const QByteArray plain(4000, 'd');
    struct Case {
        const char* what;
        bool signature;
        int width;
        bool there;
        int length;
    };
    const std::vector<Case> cases{
        {"32-bit", false, 4, true, 12},
        {"32-bit with signature", true, 4, true, 16},
        {"64-bit", false, 8, true, 20},
        {"64-bit with signature", true, 8, true, 24},
        {"flag without descriptor", false, 4, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Item it = deflated("d.txt", plain);
        it.flags = 8;
        if (c.there)
            it.descriptor = (c.signature ? QByteArray("PK\x07\x08") : QByteArray()) + le(it.crc, 4) +
                            le(it.packed.size(), c.width) + le(it.size, c.width);
        const QString archive = save(archiveOf({it, stored("na.txt", "erna")}));
        ZipDirectory dir;
        std::string why;
        ASSERT_TRUE(read(archive, dir, why)) << why;
        ASSERT_EQ(dir.entries.size(), 2u);
        EXPECT_TRUE(dir.entries[0].descriptor);
        EXPECT_EQ(dir.entries[0].descriptorLength, c.length);
        EXPECT_EQ(dir.entries[0].end, dir.entries[1].local);
        QString msg;
        EXPECT_EQ(unpack(archive, path(QStringLiteral("uit")), &msg, true), 0) << msg.toStdString();
    }
}

// The zip64 field and the Unicode Path field of a record, read as libzip reads them.
TEST_F(ZipDirectoryTest, ExtraFieldsAreReadAsLibzipReadsThem)
{
    const Item first = stored("eerste.txt", "een");
    const Item it = deflated("caf\xe9.txt", QByteArray(3000, 'c')); // a Latin-1 name
    const std::uint64_t at = localHeader(first).size() + first.packed.size();
    const QByteArray unicode = le(0x7075, 2) + le(5 + 9, 2) + "\x01" + le(crcOf(it.name), 4) + "café.txt";
    const QByteArray wrongCrc = le(0x7075, 2) + le(5 + 9, 2) + "\x01" + le(crcOf(it.name) ^ 1, 4) + "café.txt";
    struct Case {
        const char* what;
        QByteArray record;
        const char* unpackedAs;
    };
    const std::vector<Case> cases{
        {"zip64 sizes and offset", centralRecord(it, at, {}, {}, true), nullptr},
        {"a Unicode Path field", centralRecord(it, at, {}, unicode), "café.txt"},
        {"a Unicode Path field of another name", centralRecord(it, at, {}, wrongCrc), nullptr},
        {"both", centralRecord(it, at, {}, unicode, true), "café.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray locals = localHeader(first) + first.packed + localHeader(it) + it.packed;
        const QByteArray cd = centralRecord(first, 0) + c.record;
        const QString archive = save(locals + cd + endRecord(2, cd.size(), locals.size()));
        ZipDirectory dir;
        std::string why;
        ASSERT_TRUE(read(archive, dir, why)) << why;
        ASSERT_EQ(dir.entries.size(), 2u);
        EXPECT_EQ(dir.entries[1].local, at);
        EXPECT_EQ(dir.entries[1].size, 3000u);
        EXPECT_EQ(dir.entries[1].compressedSize, std::uint64_t(it.packed.size()));
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
        ASSERT_NE(za, nullptr);
        EXPECT_EQ(differenceFromLibzip(dir, za), "");
        zip_discard(za);
        const QString target = path(QStringLiteral("uit"));
        QString msg;
        EXPECT_EQ(unpack(archive, target, &msg), 0) << msg.toStdString();
        if (c.unpackedAs) {
            EXPECT_EQ(readBytes(target + u'/' + QString::fromUtf8(c.unpackedAs)), QByteArray(3000, 'c'));
        }
        QDir(target).removeRecursively();
    }
}

TEST_F(ZipDirectoryTest, HostileDirectoriesAreRefusedBeforeAnythingIsWritten)
{
    // Two entries that overlap: the data of a holds b whole, headers and all, so that each
    // record matches its local header (libzip then takes this directory over a decoy's).
    const Item b = stored("b.txt", QByteArray(1000, 'b'));
    const Item a = stored("a.txt", localHeader(b) + b.packed + "a");
    const QByteArray localA = localHeader(a) + a.packed;
    const QByteArray overlapping = centralRecord(a, 0) + centralRecord(b, localHeader(a).size());
    // A one-entry directory and an end record of its own, at `at`.
    auto decoy = [&](std::uint64_t at) {
        const QByteArray cd = centralRecord(a, 0);
        return cd + endRecord(1, cd.size(), at);
    };
    auto otherSize = [&](std::uint64_t at) {
        Item longer = b;
        longer.size += 1;
        const QByteArray cd = centralRecord(a, 0) + centralRecord(longer, localHeader(a).size());
        return cd + endRecord(2, cd.size(), at);
    };
    auto many = [](int n, std::uint64_t plainCount, bool zip64, std::uint64_t zip64Count) {
        const Item x = stored("x", "x");
        const QByteArray local = localHeader(x) + x.packed;
        QByteArray cd;
        cd.reserve(n * 52);
        for (int i = 0; i < n; ++i)
            cd += centralRecord(x, 0, QByteArray::number(i));
        QByteArray out = local + cd;
        if (zip64)
            out += zip64EndAndLocator(out.size(), zip64Count, cd.size(), local.size());
        return out + endRecord(plainCount, cd.size(), local.size());
    };

    struct Case {
        const char* what;
        QByteArray bytes;
        const char* named;
        int libzipSees; // the entries it lists, -1: it refuses the archive too
    };
    const std::uint64_t realEnd = localA.size() + overlapping.size();
    const std::vector<Case> cases{
        {"a decoy directory in the comment",
         localA + overlapping + endRecord(2, overlapping.size(), localA.size(), decoy(realEnd + 22)), "dubbelzinnig",
         2},
        {"a decoy beside a directory that does not reach its end record",
         localA + overlapping + QByteArray(4, '\0') +
             endRecord(2, overlapping.size(), localA.size(), decoy(realEnd + 4 + 22)),
         "op twee manieren te lezen", 2},
        {"a decoy of the same entries, one of another size",
         localA + overlapping + QByteArray(4, '\0') +
             endRecord(2, overlapping.size(), localA.size(), otherSize(realEnd + 4 + 22)),
         "item 2 (b.txt) heeft twee groottes", 2},
        {"a zip64 end record behind plain values below their maximum",
         localA + overlapping + zip64EndAndLocator(realEnd, 2, overlapping.size(), localA.size()) +
             endRecord(1, centralRecord(a, 0).size(), localA.size()),
         "het zip64-eindrecord en het eindrecord zijn het niet eens", 2},
        {"end records that disagree on where the directory starts",
         localA + overlapping + zip64EndAndLocator(realEnd, 2, overlapping.size(), localA.size()) +
             endRecord(2, overlapping.size(), 1),
         "niet eens", 2},
        {"a zip64 end record that is not where its locator says",
         localA + overlapping + zip64EndAndLocator(realEnd - 8, 2, overlapping.size(), localA.size()) +
             endRecord(0xffff, 0xffffffff, 0xffffffff),
         "het zip64-eindrecord is beschadigd", -1},
        {"a count larger than the directory", localA + overlapping + endRecord(3, overlapping.size(), localA.size()),
         "het eindrecord telt 3 items, de centrale map heeft er 2", -1},
        {"a count smaller than the directory", sharedData(3, 2),
         "het eindrecord telt 2 items, de centrale map heeft er 3", -1},
        {"a 16-bit count of 1 over 65,537 records", many(65537, 1, false, 0),
         "het eindrecord telt 1 item, de centrale map heeft er 65537", 65537},
        {"a count of 1 beside a zip64 count of 65,537", many(65537, 1, true, 65537), "niet eens", 65537},
        {"200,001 records under a 16-bit count", many(200001, 200001 & 0xffff, false, 0),
         "het archief heeft meer dan 200000 items", 200001},
        {"200,001 records in zip64", many(200001, 0xffff, true, 200001), "het archief heeft meer dan 200000 items",
         200001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = save(c.bytes);
        // Where libzip lists entries, the door is real: it would unpack them.
        EXPECT_EQ(libzipCount(archive), c.libzipSees);
        const QString target = path(QStringLiteral("doel"));
        const bool libzipOpens = c.libzipSees >= 0;
        QString msg;
        for (const bool testOnly : {false, true}) {
            // Where libzip itself does not open the archive, it is refused as no zip file at all.
            EXPECT_EQ(unpack(archive, target, &msg, testOnly), libzipOpens ? kUnzipError : kUnzipNoZip);
            if (libzipOpens) {
                EXPECT_TRUE(msg.contains(QStringLiteral(": geweigerd, ")) && msg.contains(QString::fromUtf8(c.named)))
                    << msg.toStdString();
            }
            EXPECT_LT(msg.size(), 1000);
            EXPECT_TRUE(treeOf(target).isEmpty());
        }
        ZipDirectory dir;
        std::string why;
        if (!read(archive, dir, why)) {
            EXPECT_NE(why.find(c.named), std::string::npos) << why;
        }
        QDir(target).removeRecursively();
    }
}

TEST_F(ZipDirectoryTest, ARefusalNamesTwentyEntriesAndCountsTheOthers)
{
    QString msg;
    EXPECT_EQ(unpack(save(sharedData(100)), path(QStringLiteral("doel")), &msg), kUnzipError);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(msg.contains(QStringLiteral("b%1.txt").arg(i))) << i;
    EXPECT_FALSE(msg.contains(QStringLiteral("b20.txt"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("en nog 80 andere overlappen (een zip-bom)"))) << msg.toStdString();

    const std::vector<std::pair<int, std::string>> names{
        {0, ""},
        {1, "n0"},
        {2, "n0 en n1"},
        {3, "n0, n1 en n2"},
        {20, "n0, n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11, n12, n13, n14, n15, n16, n17, n18 en n19"},
        {21,
         "n0, n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11, n12, n13, n14, n15, n16, n17, n18, n19 en nog 1 andere"},
    };
    for (const auto& [n, text] : names) {
        std::vector<std::string> list;
        for (int i = 0; i < n; ++i)
            list.push_back("n" + std::to_string(i));
        EXPECT_EQ(nameSome(list), text) << n;
    }
}

TEST(ZipBombRatio, FractionsAboveTheBoundCount)
{
    constexpr std::uint64_t max = ~std::uint64_t(0);
    const std::vector<std::tuple<std::uint64_t, std::uint64_t, bool>> cases{
        {1048577, 1048, true}, // 1,000.55 : 1
        {2000000, 2000, false}, // exactly 1,000 : 1
        {2000001, 2000, true},        {1048576, 0, false}, // not over the minimum size
        {1048577, 0, true},           {1048577, 1048577, false}, {max, max / 1000, true}, // 615 bytes left over
        {max, max / 1000 + 1, false}, {max, max, false},
    };
    for (const auto& [size, packed, bomb] : cases)
        EXPECT_EQ(beyondBombRatio(size, packed), bomb) << size << " from " << packed;
}

TEST_F(ZipDirectoryTest, EntriesBeyondTheRatioAreRefusedFirstAndTheRestUnpacked)
{
    std::vector<Item> items;
    for (int i = 0; i < 25; ++i) {
        // Declared 1,048,577 bytes from 1,048: refused before their data is read.
        Item bomb{"bom" + QByteArray::number(100 + i) + ".bin", QByteArray(1048, char(i)), 8, 0, 1048577};
        items.push_back(bomb);
    }
    items.push_back(stored("goed.txt", "goed"));
    const QString archive = save(archiveOf(items));
    const QString target = path(QStringLiteral("doel"));
    QString msg;
    EXPECT_EQ(unpack(archive, target, &msg), kUnzipError);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("fout: bom100.bin: geweigerd, uitgepakt is het meer dan 1000 keer")))
        << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("bom119.bin"))) << msg.toStdString();
    EXPECT_FALSE(msg.contains(QStringLiteral("bom120.bin"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("en nog 5 meldingen over andere items"))) << msg.toStdString();
    EXPECT_EQ(treeOf(target), QStringList{QStringLiteral("goed.txt")});
    EXPECT_EQ(readBytes(target + QStringLiteral("/goed.txt")), "goed");
}

TEST_F(ZipDirectoryTest, AnEntryShorterOrLongerThanDeclaredIsDamaged)
{
    const QByteArray plain(100000, 'a');
    struct Case {
        const char* what;
        Item item;
        const char* named;
    };
    Item shortDeflated = deflated("kort.txt", plain);
    shortDeflated.size = 200000;
    Item longDeflated = deflated("kort.txt", plain);
    longDeflated.size = 10;
    Item shortStored = stored("kort.txt", plain);
    shortStored.size = 100001;
    const std::vector<Case> cases{
        {"deflated, shorter", shortDeflated, "kort.txt: beschadigd, het bevat minder dan de opgegeven 200000 bytes"},
        {"deflated, longer", longDeflated, "kort.txt: beschadigd, het bevat meer dan de opgegeven 10 bytes"},
        {"stored, shorter", shortStored, "kort.txt: "}, // libzip's own check
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = save(archiveOf({c.item, stored("goed.txt", "goed")}));
        const QString target = path(QStringLiteral("doel"));
        writeBytes(target + QStringLiteral("/kort.txt"), "het origineel");
        QString msg;
        EXPECT_EQ(unpack(archive, target, &msg), kUnzipError);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.named)) && msg.contains(QStringLiteral("beschadigd")))
            << msg.toStdString();
        EXPECT_EQ(readBytes(target + QStringLiteral("/kort.txt")), "het origineel");
        EXPECT_EQ(treeOf(target), (QStringList{QStringLiteral("goed.txt"), QStringLiteral("kort.txt")}));
        EXPECT_EQ(unpack(archive, target, &msg, true), kUnzipError);
        QDir(target).removeRecursively();
    }
}

} // namespace
} // namespace lumivex::test
