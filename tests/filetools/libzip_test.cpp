// The packer and unpacker on libzip, checked with the outside unzip.
#include "filetools/cgunzipfiles.h"
#include "filetools/cgzipfiles.h"
#include "filetools/ziplibrary_libzip.h"
#include "support/testutil.h"
#include "ziptestutil.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace lumivex::test {
namespace {

struct Libzip : ::testing::Test {
    QTemporaryDir tmp;
    FakeDialogs dialogs;
    QString path(const QString& rel) const { return tmp.path() + u'/' + rel; }

    void SetUp() override
    {
        if (!haveUnzip())
            GTEST_SKIP() << "unzip is not installed";
    }

    // Packs folder/*.* into the archive the way the zip window does.
    std::int32_t pack(const QString& folder, const QString& archive, bool recurse = false, QString* message = nullptr)
    {
        CGZipFiles z;
        z.setZipFileName(archive);
        z.setRecurseFolders(recurse);
        z.AddFile(folder + QStringLiteral("/*.*"));
        const std::int32_t r = z.MakeZipFile();
        if (message) *message = z.GetLastMessage();
        return r;
    }
    std::int32_t unpack(const QString& archive, const QString& folder, QString* message = nullptr,
                        void (*setup)(CGUnzipFiles&) = nullptr)
    {
        CGUnzipFiles u;
        u.setZipFileName(archive);
        u.setExtractDir(folder + u'/');
        if (setup) setup(u);
        const std::int32_t r = u.Unzip();
        if (message) *message = u.GetLastMessage();
        return r;
    }
};

TEST_F(Libzip, PacksEveryFileOfTheFolderAndNothingElse)
{
    const QString src = path(QStringLiteral("Foto's"));
    writeBytes(src + QStringLiteral("/café.jpg"), QByteArray(3000, 'j'));
    writeBytes(src + QStringLiteral("/README"), QByteArray(3000, 'r'));
    writeBytes(src + QStringLiteral("/.verborgen"), "x");
    writeBytes(src + QStringLiteral("/sub/b.jpg"), "b");
    ASSERT_EQ(::mkfifo(QFile::encodeName(src + QStringLiteral("/pijp")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(src + QStringLiteral("/café.jpg"), src + QStringLiteral("/link.JPG")));
    ASSERT_TRUE(QFile::link(src + QStringLiteral("/sub"), src + QStringLiteral("/maplink")));
    ASSERT_TRUE(QFile::link(src + QStringLiteral("/weg"), src + QStringLiteral("/dangling")));

    const QString archive = path(QStringLiteral("uit/a.zip"));
    QDir().mkpath(path(QStringLiteral("uit")));
    QString msg;
    ASSERT_EQ(pack(src, archive, false, &msg), 0) << msg.toStdString();
    QByteArray out;
    EXPECT_TRUE(unzipAccepts(archive, &out)) << out.toStdString();
    EXPECT_EQ(unzipNames(archive), (QStringList{QStringLiteral("README"), QStringLiteral("café.jpg"),
                                                QStringLiteral("link.JPG")}));
    EXPECT_EQ(compressionOf(archive, "café.jpg"), ZIP_CM_STORE);
    EXPECT_EQ(compressionOf(archive, "link.JPG"), ZIP_CM_STORE);
    EXPECT_EQ(compressionOf(archive, "README"), ZIP_CM_DEFLATE);
    // No temporary file is left beside the archive.
    EXPECT_EQ(QDir(path(QStringLiteral("uit"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.zip")});

    // With recursion the subfolder comes in under its own name; the link to it is not followed.
    const QString deep = path(QStringLiteral("uit/r.zip"));
    ASSERT_EQ(pack(src, deep, true), 0);
    EXPECT_TRUE(unzipAccepts(deep));
    EXPECT_EQ(unzipNames(deep), (QStringList{QStringLiteral("README"), QStringLiteral("café.jpg"),
                                             QStringLiteral("link.JPG"), QStringLiteral("sub/"),
                                             QStringLiteral("sub/b.jpg")}));
}

TEST_F(Libzip, UnmatchedNamesAreSkippedAndAnEmptyRunFails)
{
    const QString src = path(QStringLiteral("leeg"));
    QDir().mkpath(src);
    writeBytes(src + QStringLiteral("/.alleen-verborgen"), "x");
    QString msg;
    const std::int32_t r = pack(src, path(QStringLiteral("leeg.zip")), false, &msg);
    EXPECT_NE(r, 0);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("leeg.zip"))));

    // A plain file name relative to the root folder, after the placeholder that names nothing.
    writeBytes(src + QStringLiteral("/één.txt"), "1");
    CGZipFiles z;
    z.setZipFileName(path(QStringLiteral("een.zip")));
    z.setRootDirectory(src);
    z.AddFile(QStringLiteral("één.txt"));
    ASSERT_EQ(z.MakeZipFile(), 0) << z.GetLastMessage().toStdString();
    EXPECT_EQ(unzipNames(path(QStringLiteral("een.zip"))), QStringList{QStringLiteral("één.txt")});
}

TEST_F(Libzip, AnExistingArchiveIsUpdatedAndNeverPacksItself)
{
    const QString src = path(QStringLiteral("map"));
    writeBytes(src + QStringLiteral("/a.jpg"), "nieuw");
    writeBytes(src + QStringLiteral("/b.txt"), "bee");
    const QString archive = src + QStringLiteral("/map.zip");
    makeArchive(archive, {{"a.jpg", "oud"}, {"bewaard.txt", "blijft"}});

    ASSERT_EQ(pack(src, archive), 0);
    EXPECT_TRUE(unzipAccepts(archive));
    EXPECT_EQ(unzipNames(archive), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.txt"),
                                                QStringLiteral("bewaard.txt")}));
    const QString out = path(QStringLiteral("uit"));
    QDir().mkpath(out);
    ASSERT_EQ(unpack(archive, out), 0);
    EXPECT_EQ(readBytes(out + QStringLiteral("/a.jpg")), "nieuw");
    EXPECT_EQ(readBytes(out + QStringLiteral("/bewaard.txt")), "blijft");

    // Packing again, with the archive in the packed folder.
    ASSERT_EQ(pack(src, archive), 0);
    EXPECT_FALSE(unzipNames(archive).contains(QStringLiteral("map.zip")));
    EXPECT_EQ(QDir(src).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(Libzip, UpdateJunkFolderNamesAndPermissions)
{
    const QString src = path(QStringLiteral("map"));
    writeBytes(src + QStringLiteral("/oud.txt"), "schijf");
    writeBytes(src + QStringLiteral("/nieuw.txt"), "schijf");
    writeBytes(src + QStringLiteral("/sub/diep.txt"), "diep");
    const QDateTime past = QDateTime::currentDateTime().addDays(-10);
    {
        QFile f(src + QStringLiteral("/oud.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(past, QFileDevice::FileModificationTime);
    }
    // The archive's oud.txt is newer than the file on disk, its nieuw.txt older.
    const QString archive = path(QStringLiteral("a.zip"));
    makeArchive(archive, {{"oud.txt", "archief"}, {"nieuw.txt", "archief"}});
    {
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(archive).constData(), 0, &err);
        ASSERT_NE(za, nullptr);
        zip_file_set_mtime(za, 1, static_cast<time_t>(past.addDays(-5).toSecsSinceEpoch()), 0);
        ASSERT_EQ(zip_close(za), 0);
    }
    ::chmod(QFile::encodeName(archive).constData(), 0640);

    CGZipFiles z;
    z.setZipFileName(archive);
    z.setUpdatingZip(true);
    z.AddFile(src + QStringLiteral("/*.*"));
    ASSERT_EQ(z.MakeZipFile(), 0) << z.GetLastMessage().toStdString();
    const QString out = path(QStringLiteral("uit"));
    QDir().mkpath(out);
    ASSERT_EQ(unpack(archive, out), 0);
    EXPECT_EQ(readBytes(out + QStringLiteral("/oud.txt")), "archief");
    EXPECT_EQ(readBytes(out + QStringLiteral("/nieuw.txt")), "schijf");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(archive).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Junked folder names: the subfolder's file comes in under its bare name.
    const QString flat = path(QStringLiteral("plat.zip"));
    ASSERT_EQ(ZipArchive(2, flat, ZipNameList{std::string("querty"), (src + QStringLiteral("/*.*")).toStdString()},
                         1, 1, 0, 0, QStringLiteral("/"), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
              0);
    EXPECT_EQ(unzipNames(flat), (QStringList{QStringLiteral("diep.txt"), QStringLiteral("nieuw.txt"),
                                             QStringLiteral("oud.txt")}));
    // A new archive takes the usual permissions of a new file.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_EQ(::stat(QFile::encodeName(flat).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
}

TEST_F(Libzip, AnArchiveThatCannotBeUpdatedStaysAsItWas)
{
    const QString src = path(QStringLiteral("map"));
    writeBytes(src + QStringLiteral("/a.jpg"), "a");
    // An entry libzip cannot write (LZMA here) is still kept: its local record is copied as it stands.
    const QString archive = path(QStringLiteral("a.zip"));
    makeArchive(archive, {{"lzma.txt", "alsof lzma", 0, true}});
    QByteArray before = readBytes(archive);
    putLe(before, 8, ZIP_CM_LZMA, 2);
    putLe(before, before.indexOf("PK\x01\x02") + 10, ZIP_CM_LZMA, 2);
    writeBytes(archive, before);
    QString msg;
    ASSERT_EQ(pack(src, archive, false, &msg), 0) << msg.toStdString();
    EXPECT_TRUE(readBytes(archive).startsWith(before.left(before.indexOf("PK\x01\x02"))));
    EXPECT_EQ(compressionOf(archive, "lzma.txt"), ZIP_CM_LZMA);
    EXPECT_EQ(unzipNames(archive), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("lzma.txt")}));

    // A damaged archive (a local header is gone) cannot be copied: the update says so and
    // leaves the archive as it was.
    makeArchive(archive, {{"kapot.txt", "kapot", 0, true}, {"goed.txt", "goed", 0, true}});
    before = readBytes(archive);
    before[0] = 'X';
    writeBytes(archive, before);
    EXPECT_EQ(pack(src, archive, false, &msg), kZipFormatError);
    EXPECT_TRUE(msg.contains(QStringLiteral("beschadigd"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("niet veranderd"))) << msg.toStdString();
    EXPECT_EQ(readBytes(archive), before);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.zip")});

    writeBytes(archive, "dit is geen zip-bestand");
    before = readBytes(archive);
    EXPECT_EQ(pack(src, archive, false, &msg), kZipFormatError);
    EXPECT_EQ(readBytes(archive), before);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.zip")});
}

TEST_F(Libzip, AnUnreadableFileIsNamedAndTheRestPacked)
{
    WithoutReadOverride noRoot;
    const QString src = path(QStringLiteral("map"));
    writeBytes(src + QStringLiteral("/goed.jpg"), "goed");
    writeBytes(src + QStringLiteral("/geheim.jpg"), "geheim");
    ASSERT_TRUE(QFile::setPermissions(src + QStringLiteral("/geheim.jpg"), QFileDevice::Permissions()));
    const int probe = ::open(QFile::encodeName(src + QStringLiteral("/geheim.jpg")).constData(), O_RDONLY);
    if (probe >= 0) {
        ::close(probe);
        GTEST_SKIP() << "this user can read any file";
    }
    QString msg;
    const QString archive = path(QStringLiteral("a.zip"));
    EXPECT_NE(pack(src, archive, false, &msg), 0);
    EXPECT_TRUE(msg.contains(QStringLiteral("geheim.jpg"))) << msg.toStdString();
    EXPECT_TRUE(unzipAccepts(archive));
    EXPECT_EQ(unzipNames(archive), QStringList{QStringLiteral("goed.jpg")});
}

TEST_F(Libzip, AFullDiskLeavesNoArchiveAndTheOldOneWhole)
{
    const QString disk = path(QStringLiteral("klein"));
    if (!mountSmallTmpfs(disk, "256k"))
        GTEST_SKIP() << "no private tmpfs here (needs root)";
    const QString src = path(QStringLiteral("map"));
    QByteArray noise(600 * 1024, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919) ^ (i >> 5));
    writeBytes(src + QStringLiteral("/groot.jpg"), noise);
    const QString archive = disk + QStringLiteral("/a.zip");
    makeArchive(archive, {{"oud.txt", "oud"}});
    const QByteArray before = readBytes(archive);

    QString msg;
    EXPECT_NE(pack(src, archive, false, &msg), 0);
    EXPECT_FALSE(msg.isEmpty());
    EXPECT_EQ(readBytes(archive), before);
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.zip")});

    // Unpacking onto the full disk leaves an existing file as it was.
    const QString big = path(QStringLiteral("groot.zip"));
    makeArchive(big, {{"doel.bin", noise, 0, true}});
    writeBytes(disk + QStringLiteral("/doel.bin"), "origineel");
    EXPECT_NE(unpack(big, disk, &msg), 0);
    EXPECT_EQ(readBytes(disk + QStringLiteral("/doel.bin")), "origineel");
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden).size(), 2);
    unmountTmpfs(disk);
}

TEST_F(Libzip, UnpacksWithSubfoldersAndModificationTimes)
{
    const QString src = path(QStringLiteral("map"));
    writeBytes(src + QStringLiteral("/a.jpg"), "aaa");
    writeBytes(src + QStringLiteral("/sub/deeper/b.txt"), "bbb");
    QFile f(src + QStringLiteral("/a.jpg"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QDateTime when = QDateTime::fromString(QStringLiteral("2020-05-17T10:20:30"), Qt::ISODate);
    f.setFileTime(when, QFileDevice::FileModificationTime);
    f.close();
    const QString archive = path(QStringLiteral("a.zip"));
    ASSERT_EQ(pack(src, archive, true), 0);
    const QString out = path(QStringLiteral("uit"));
    QDir().mkpath(out);
    ASSERT_EQ(unpack(archive, out), 0);
    EXPECT_EQ(treeOf(out), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("sub"), QStringLiteral("sub/deeper"),
                                        QStringLiteral("sub/deeper/b.txt")}));
    EXPECT_EQ(readBytes(out + QStringLiteral("/sub/deeper/b.txt")), "bbb");
    EXPECT_LE(std::abs(QFileInfo(out + QStringLiteral("/a.jpg")).lastModified().secsTo(when)), 2);

    // Without folders everything lands flat; a test run writes nothing.
    const QString flat = path(QStringLiteral("plat"));
    QDir().mkpath(flat);
    ASSERT_EQ(unpack(archive, flat, nullptr, [](CGUnzipFiles& u) { u.setHonorDirectories(false); }), 0);
    EXPECT_EQ(treeOf(flat), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.txt")}));
    const QString test = path(QStringLiteral("test"));
    QDir().mkpath(test);
    QString msg;
    ASSERT_EQ(unpack(archive, test, &msg, [](CGUnzipFiles& u) { u.setTestZip(true); }), 0);
    EXPECT_TRUE(treeOf(test).isEmpty());
    EXPECT_TRUE(msg.contains(QStringLiteral("Geen fouten"))) << msg.toStdString();
}

TEST_F(Libzip, HostileEntriesAreNeverWritten)
{
    struct Case {
        const char* what;
        std::vector<RawEntry> entries;
        const char* named;
    };
    const std::vector<Case> cases{
        {"parent", {{"../x", "evil"}}, "../x"},
        {"absolute", {{"/abs-lumivex-test", "evil"}}, "/abs-lumivex-test"},
        {"inner parent", {{"sub/../../x", "evil"}}, "sub/../../x"},
        {"backslash parent", {{"..\\x", "evil"}}, "..\\x"},
        {"drive letter", {{"C:/x", "evil"}}, "C:/x"},
        {"link then through it", {{"link", "../buiten", S_IFLNK | 0777}, {"link/x", "evil"}}, "link"},
        {"device", {{"dev", "", S_IFCHR | 0644}}, "dev"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir t;
        const QString target = t.path() + QStringLiteral("/doel/binnen");
        QDir().mkpath(target);
        QDir().mkpath(t.path() + QStringLiteral("/doel/buiten"));
        std::vector<RawEntry> entries = c.entries;
        entries.push_back({"ok.txt", "ok"});
        const QString archive = t.path() + QStringLiteral("/h.zip");
        makeArchive(archive, entries);
        QString msg;
        EXPECT_NE(unpack(archive, target, &msg), 0);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.named))) << msg.toStdString();
        // Whatever lands inside the folder (a link entry's name may become a real folder there),
        // nothing lands outside it.
        QStringList outside;
        for (const QString& p : treeOf(t.path()))
            if (!p.startsWith(QStringLiteral("doel/binnen/")))
                outside << p;
        EXPECT_EQ(outside, (QStringList{QStringLiteral("doel"), QStringLiteral("doel/binnen"), QStringLiteral("doel/buiten"),
                                        QStringLiteral("h.zip")}));
        EXPECT_EQ(readBytes(target + QStringLiteral("/ok.txt")), "ok");
        EXPECT_FALSE(QFileInfo(target + QStringLiteral("/link")).isSymLink());
        EXPECT_FALSE(QFile::exists(QStringLiteral("/abs-lumivex-test")));
    }
}

TEST_F(Libzip, NothingIsWrittenThroughALinkInTheTarget)
{
    const QString target = path(QStringLiteral("doel"));
    const QString outside = path(QStringLiteral("buiten"));
    QDir().mkpath(target);
    QDir().mkpath(outside);
    writeBytes(outside + QStringLiteral("/bestand.txt"), "buiten");
    ASSERT_TRUE(QFile::link(outside, target + QStringLiteral("/maplink")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/bestand.txt"), target + QStringLiteral("/filelink.txt")));
    const QString archive = path(QStringLiteral("h.zip"));
    makeArchive(archive, {{"maplink/x.txt", "evil"}, {"filelink.txt", "vervangen"}});
    QString msg;
    EXPECT_NE(unpack(archive, target, &msg), 0);
    EXPECT_TRUE(msg.contains(QStringLiteral("maplink/x.txt"))) << msg.toStdString();
    EXPECT_EQ(treeOf(outside), QStringList{QStringLiteral("bestand.txt")});
    // The link to a file is replaced by the file, the file it pointed at stays.
    EXPECT_EQ(readBytes(outside + QStringLiteral("/bestand.txt")), "buiten");
    EXPECT_FALSE(QFileInfo(target + QStringLiteral("/filelink.txt")).isSymLink());
    EXPECT_EQ(readBytes(target + QStringLiteral("/filelink.txt")), "vervangen");
}

TEST_F(Libzip, ADamagedEntryLeavesTheExistingFileAsItWas)
{
    const QString archive = path(QStringLiteral("kapot.zip"));
    const QByteArray content(5000, 'Q');
    makeArchive(archive, {{"foto.jpg", content, 0, true}, {"goed.txt", "goed"}});
    QByteArray bytes = readBytes(archive);
    const qsizetype at = bytes.indexOf(QByteArray(100, 'Q'));
    ASSERT_GT(at, 0);
    bytes[at + 2500] = 'X';
    writeBytes(archive, bytes);

    const QString target = path(QStringLiteral("doel"));
    writeBytes(target + QStringLiteral("/foto.jpg"), "het origineel");
    QString msg;
    EXPECT_NE(unpack(archive, target, &msg), 0);
    EXPECT_TRUE(msg.contains(QStringLiteral("foto.jpg"))) << msg.toStdString();
    EXPECT_EQ(readBytes(target + QStringLiteral("/foto.jpg")), "het origineel");
    EXPECT_EQ(readBytes(target + QStringLiteral("/goed.txt")), "goed");
    EXPECT_EQ(treeOf(target), (QStringList{QStringLiteral("foto.jpg"), QStringLiteral("goed.txt")}));
}

TEST_F(Libzip, EncryptedEntriesAskForThePassword)
{
    const QString archive = path(QStringLiteral("geheim.zip"));
    makeArchive(archive, {{"a.txt", "eerste", 0, false, "sesam"}, {"b.txt", "tweede", 0, false, "sesam"}});
    const QString target = path(QStringLiteral("doel"));
    writeBytes(target + QStringLiteral("/a.txt"), "origineel");

    // A wrong password, then none: nothing changes and the run says so.
    dialogs.inputs = {QStringLiteral("fout"), QString()};
    QString msg;
    EXPECT_NE(unpack(archive, target, &msg), 0);
    EXPECT_EQ(readBytes(target + QStringLiteral("/a.txt")), "origineel");
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/b.txt")));
    EXPECT_EQ(dialogs.prompts.size(), 2);   // declined once: not asked again for b.txt

    // The right one is asked once and serves every entry.
    dialogs.prompts.clear();
    dialogs.inputs = {QStringLiteral("sesam")};
    EXPECT_EQ(unpack(archive, target, &msg), 0) << msg.toStdString();
    EXPECT_EQ(readBytes(target + QStringLiteral("/a.txt")), "eerste");
    EXPECT_EQ(readBytes(target + QStringLiteral("/b.txt")), "tweede");
    EXPECT_EQ(dialogs.prompts.size(), 1);
}

TEST_F(Libzip, ExistingFilesFollowTheOverwriteOptions)
{
    const QString archive = path(QStringLiteral("a.zip"));
    makeArchive(archive, {{"1.txt", "nieuw1"}, {"2.txt", "nieuw2"}, {"3.txt", "nieuw3"}, {"4.txt", "nieuw4"}});
    auto fresh = [&](const QString& dir) {
        for (int i = 1; i <= 4; ++i)
            writeBytes(dir + QStringLiteral("/%1.txt").arg(i), "oud");
    };
    auto contents = [&](const QString& dir) {
        QList<QByteArray> r;
        for (int i = 1; i <= 4; ++i)
            r << readBytes(dir + QStringLiteral("/%1.txt").arg(i));
        return r;
    };

    const QString never = path(QStringLiteral("nooit"));
    fresh(never);
    EXPECT_EQ(unpack(archive, never, nullptr, [](CGUnzipFiles& u) { u.setOverWriteFiles(false); }), 0);
    EXPECT_EQ(contents(never), (QList<QByteArray>{"oud", "oud", "oud", "oud"}));

    // Yes, No, Cancel: overwrite, leave, leave this and every later one without asking.
    const QString ask = path(QStringLiteral("vraag"));
    fresh(ask);
    dialogs.answers = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    EXPECT_EQ(unpack(archive, ask, nullptr, [](CGUnzipFiles& u) { u.setPromptOverwrite(true); }), 0);
    EXPECT_EQ(contents(ask), (QList<QByteArray>{"nieuw1", "oud", "oud", "oud"}));
    EXPECT_EQ(dialogs.messages.size(), 3);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Overwrite 1.txt?"));

    const QString all = path(QStringLiteral("alles"));
    fresh(all);
    EXPECT_EQ(unpack(archive, all), 0);
    EXPECT_EQ(contents(all), (QList<QByteArray>{"nieuw1", "nieuw2", "nieuw3", "nieuw4"}));
}

TEST_F(Libzip, SafeComponentsAndStoredNames)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(LibzipLibrary::safeComponents("a/./b//c.jpg"), (V{"a", "b", "c.jpg"}));
    EXPECT_EQ(LibzipLibrary::safeComponents("sub\\b.jpg"), (V{"sub", "b.jpg"}));
    EXPECT_EQ(LibzipLibrary::safeComponents("..."), (V{"..."}));
    for (const char* bad : {"../x", "/x", "a/../../x", "a/..", "..\\x", "c:x", "\\\\server\\x", ""})
        EXPECT_TRUE(LibzipLibrary::safeComponents(bad).empty()) << bad;
    EXPECT_TRUE(LibzipLibrary::safeComponents(std::string("a\0b", 3)).empty());
    EXPECT_TRUE(LibzipLibrary::storedByName("x/FOTO.JPEG"));
    EXPECT_TRUE(LibzipLibrary::storedByName("a.Png"));
    EXPECT_TRUE(LibzipLibrary::storedByName("a.gif"));
    EXPECT_TRUE(LibzipLibrary::storedByName("a.zip"));
    EXPECT_FALSE(LibzipLibrary::storedByName("a.bmp"));
    EXPECT_FALSE(LibzipLibrary::storedByName("jpg"));
    EXPECT_FALSE(LibzipLibrary::storedByName("a.jpg/b"));
}

} // namespace
} // namespace lumivex::test

namespace lumivex::test {
namespace {

TEST_F(Libzip, LargeFilesGoInAsZip64)
{
    const QString src = path(QStringLiteral("groot"));
    QDir().mkpath(src);
    {
        QFile f(src + QStringLiteral("/groot.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("begin");
        ASSERT_TRUE(f.resize(qint64(4300) * 1000 * 1000));   // sparse, above 4 GiB
        f.seek(f.size() - 4);
        f.write("eind");
    }
    const QString archive = path(QStringLiteral("groot.zip"));
    QString msg;
    ASSERT_EQ(pack(src, archive, false, &msg), 0) << msg.toStdString();
    QByteArray out;
    EXPECT_TRUE(unzipAccepts(archive, &out)) << out.toStdString();
}

// One stored local entry and n central-directory entries that all point at it.
QByteArray overlappingEntries(int n)
{
    const QByteArray data(1000, 'x');
    std::uint32_t crc = 0xffffffffu;
    for (const char ch : data) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    const QByteArray name = "b0.txt";
    QByteArray zip = "PK\x03\x04" + le(20, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(crc, 4) + le(1000, 4) +
                     le(1000, 4) + le(name.size(), 2) + le(0, 2) + name + data;
    const qsizetype cdAt = zip.size();
    for (int i = 0; i < n; ++i) {
        const QByteArray nm = "b" + QByteArray::number(i) + ".txt";
        zip += "PK\x01\x02" + le(20, 2) + le(20, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(crc, 4) + le(1000, 4) +
               le(1000, 4) + le(nm.size(), 2) + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(0, 4) + nm;
    }
    zip += "PK\x05\x06" + le(0, 2) + le(0, 2) + le(n, 2) + le(n, 2) + le(zip.size() - cdAt, 4) + le(cdAt, 4) + le(0, 2);
    return zip;
}

// Sets the uncompressed size of the only entry of an archive in both its headers.
void setDeclaredSize(const QString& archive, std::uint32_t size)
{
    QByteArray b = readBytes(archive);
    ASSERT_TRUE(b.startsWith("PK\x03\x04"));
    putLe(b, 22, size, 4);
    const qsizetype cd = b.indexOf("PK\x01\x02");
    ASSERT_GT(cd, 0);
    putLe(b, cd + 24, size, 4);
    writeBytes(archive, b);
}

TEST_F(Libzip, HostileArchivesAreRefusedAndTheRestIsWritten)
{
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        QStringList written;
        const char* named;
    };
    const std::vector<Case> cases{
        {"overlapping entries",
         [](const QString& a) { writeBytes(a, overlappingEntries(100)); }, {}, "overlappen"},
        {"ratio bomb",
         [](const QString& a) {
             makeArchive(a, {{"bom.bin", QByteArray(3 << 20, '\0'), 0, false, {}, ZIP_CM_BZIP2}, {"goed.txt", "goed"}});
         },
         {QStringLiteral("goed.txt")}, "bom.bin: geweigerd"},
        {"lying size",
         [](const QString& a) {
             makeArchive(a, {{"leugen.txt", QByteArray(100000, 'a')}});
             setDeclaredSize(a, 10);
         },
         {}, "leugen.txt: beschadigd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString archive = path(QString::fromUtf8(c.what) + QStringLiteral(".zip"));
        c.make(archive);
        const QString target = path(QStringLiteral("doel-") + QString::fromUtf8(c.what));
        QDir().mkpath(target);
        QString msg;
        EXPECT_NE(unpack(archive, target, &msg), 0);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.named))) << msg.toStdString();
        EXPECT_EQ(treeOf(target), c.written);
        EXPECT_NE(unpack(archive, target, &msg, [](CGUnzipFiles& u) { u.setTestZip(true); }), 0);
    }
}

TEST_F(Libzip, AFullDiskStopsTheUnpackingAtTheFirstEntryThatDoesNotFit)
{
    const QString disk = path(QStringLiteral("klein"));
    if (!mountSmallTmpfs(disk, "256k"))
        GTEST_SKIP() << "no private tmpfs here (needs root)";
    QByteArray noise(600 * 1024, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919) ^ (i >> 5));
    const QString archive = path(QStringLiteral("groot.zip"));
    makeArchive(archive, {{"a.txt", noise.left(20000), 0, true}, {"b.bin", noise, 0, true}, {"c.txt", "klein"}});

    QString msg;
    EXPECT_EQ(unpack(archive, disk, &msg), kUnzipDiskFull);
    EXPECT_EQ(msg.count(QStringLiteral("te weinig ruimte")), 1) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("b.bin"))) << msg.toStdString();
    EXPECT_EQ(treeOf(disk), QStringList{QStringLiteral("a.txt")});
    EXPECT_EQ(readBytes(disk + QStringLiteral("/a.txt")), noise.left(20000));
    unmountTmpfs(disk);
}

// What `zipinfo -v` says of an entry's method, encryption and headers.
QStringList zipinfoOf(const QString& archive, const QString& entry)
{
    QByteArray o;
    runTool(QStringLiteral("zipinfo"), {QStringLiteral("-v"), archive, entry}, &o);
    QStringList lines;
    for (const QString& l : QString::fromUtf8(o).split(u'\n'))
        if (l.contains(QStringLiteral("compression method")) || l.contains(QStringLiteral("file security status")) ||
            l.contains(QStringLiteral("extended local header")) || l.contains(QStringLiteral("compressed size")) ||
            l.contains(QStringLiteral("32-bit CRC")))
            lines << l.simplified();
    return lines;
}

QByteArray readWithPassword(const QString& archive, const char* entry, const char* password)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    if (!za) return "<geen archief>";
    QByteArray out;
    if (zip_file_t* zf = zip_fopen_encrypted(za, entry, 0, password)) {
        char buf[4096];
        for (zip_int64_t n; (n = zip_fread(zf, buf, sizeof buf)) > 0;)
            out.append(buf, static_cast<qsizetype>(n));
        zip_fclose(zf);
    }
    zip_discard(za);
    return out;
}

TEST_F(Libzip, AnUpdateCopiesUnchangedEntriesAsTheyAre)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zipinfo")).isEmpty())
        GTEST_SKIP() << "zipinfo is not installed";
    QByteArray text;
    for (int i = 0; i < 300; ++i)
        text += "regel " + QByteArray::number(i) + "\n";
    const QString archive = path(QStringLiteral("a.zip"));
    const std::vector<RawEntry> entries{
        {"plat.txt", text},
        {"bzip2.txt", text, 0, false, {}, ZIP_CM_BZIP2},
        {"aes.txt", text, 0, false, "geheim"},
        {"oud.txt", text, 0, false, "geheim", -1, ZIP_EM_TRAD_PKWARE},
        {"bzip2-aes.txt", text, 0, false, "geheim", ZIP_CM_BZIP2, ZIP_EM_AES_128},
        {"kort.txt", "geheim", 0, false, "geheim"},   // no CRC stored (AE-2)
    };
    makeArchive(archive, entries);
    std::map<std::string, QStringList> before;
    for (const RawEntry& e : entries)
        before[e.name] = zipinfoOf(archive, QString::fromStdString(e.name));

    const QString src = path(QStringLiteral("map"));
    writeBytes(src + QStringLiteral("/nieuw.txt"), "nieuw");
    QString msg;
    ASSERT_EQ(pack(src, archive, false, &msg), 0) << msg.toStdString();
    for (const RawEntry& e : entries) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(zipinfoOf(archive, QString::fromStdString(e.name)), before[e.name]);
        EXPECT_EQ(readWithPassword(archive, e.name.c_str(), e.password.empty() ? nullptr : "geheim"), e.data);
    }
    // Info-ZIP's unzip reads all but AES.
    QByteArray o;
    runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), QStringLiteral("-P"), QStringLiteral("geheim"), archive}, &o);
    for (const char* name : {"plat.txt", "bzip2.txt", "oud.txt", "nieuw.txt"})
        EXPECT_TRUE(QString::fromUtf8(o).contains(QRegularExpression(QStringLiteral("testing: %1 +OK").arg(QString::fromUtf8(name)))))
            << name << "\n" << o.toStdString();
    EXPECT_EQ(unzipNames(archive).size(), 7);
}

} // namespace
} // namespace lumivex::test
