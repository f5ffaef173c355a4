// The zip library bridge and the two zip classes over a recording library.
#include "fakeziplibrary.h"
#include "filetools/cgunzipfiles.h"
#include "filetools/cgzipfiles.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lumivex::test {
namespace {

struct Bridge : ::testing::Test {
    FakeZipLibrary lib;
    FakeDialogs dialogs;
};

TEST_F(Bridge, ZipRunFillsTheRecordsAndPassesThePlaceholderFirst)
{
    CGZipFiles z;
    z.setZipFileName(QStringLiteral("/out/Foto's.zip"));
    z.setRecurseFolders(true);
    z.setUpdatingZip(true);
    z.setRootDirectory(QStringLiteral("/home/Anna/Mixed"));
    z.AddFile(QStringLiteral("/pics/*.*"));
    lib.zipResult = 7;
    EXPECT_EQ(z.MakeZipFile(), 7);

    EXPECT_EQ(lib.calls, (std::vector<std::string>{"ZpInit", "ZpSetOptions", "ZpArchive"}));
    EXPECT_EQ(lib.zipCount, 2);
    EXPECT_EQ(lib.zipArchive, "/out/Foto's.zip");
    EXPECT_EQ(*lib.zipNames[0], "querty");
    EXPECT_EQ(*lib.zipNames[1], "/pics/*.*");
    for (size_t i = 2; i < lib.zipNames.size(); ++i)
        EXPECT_FALSE(lib.zipNames[i]) << i;

    const ZipOptions& o = lib.zipOptions;
    EXPECT_EQ(o.recurse, 1);
    EXPECT_EQ(o.update, 1);
    EXPECT_EQ(o.junkFolderNames, 0);
    EXPECT_EQ(o.freshen, 0);
    EXPECT_EQ(o.encrypt, 0);
    EXPECT_EQ(o.systemAndHidden, 0);
    EXPECT_EQ(o.level, 0);
    EXPECT_FALSE(o.date);
    // The root goes on as given, not upper-cased.
    EXPECT_EQ(*o.rootFolder, "/home/Anna/Mixed");

    EXPECT_EQ(lib.zipCallbacks.print, &ZipPrintCallback);
    EXPECT_EQ(lib.zipCallbacks.password, &ZipPasswordCallback);
    EXPECT_EQ(lib.zipCallbacks.comment, &ZipCommentCallback);
    EXPECT_EQ(lib.zipCallbacks.fourth, nullptr);
}

TEST_F(Bridge, HundredEntriesPassWholeAndTheHundredAndFirstFails)
{
    CGZipFiles z;
    for (int i = 1; i < 100; ++i)
        z.AddFile(QStringLiteral("/f/%1.jpg").arg(i));
    EXPECT_EQ(z.ZipFileCount(), 99);
    EXPECT_EQ(z.MakeZipFile(), 0);
    EXPECT_EQ(lib.zipCount, 100);
    EXPECT_EQ(*lib.zipNames[99], "/f/99.jpg");

    z.AddFile(QStringLiteral("/f/100.jpg"));
    lib.calls.clear();
    try {
        z.MakeZipFile();
        FAIL() << "no error";
    } catch (const ZipError& e) {
        EXPECT_EQ(e.number, 9);
        EXPECT_EQ(e.source, QStringLiteral("CGZipFiles::MakeZipFile"));
        EXPECT_EQ(e.description, QStringLiteral("Subscript out of range"));
    }
    EXPECT_TRUE(lib.calls.empty());
}

TEST_F(Bridge, ZipListKeysIgnoreCase)
{
    CGZipFiles z;
    EXPECT_EQ(z.ZipFileCount(), 0);
    EXPECT_TRUE(z.ZipFileName().isEmpty());
    EXPECT_EQ(z.RootDirectory(), QStringLiteral("/"));
    EXPECT_FALSE(z.RecurseFolders() || z.Encrypted() || z.IncludeSystemFiles() || z.UpdatingZip());

    z.AddFile(QStringLiteral("/a/B.jpg"));
    for (const char* again : {"/a/B.jpg", "/A/b.JPG", "QUERTY"}) {
        try {
            z.AddFile(QString::fromLatin1(again));
            FAIL() << again;
        } catch (const ZipError& e) {
            EXPECT_EQ(e.number, -2147219503);
            EXPECT_EQ(e.source, QStringLiteral("CGZip::AddFile"));
            EXPECT_EQ(e.description, QStringLiteral("File is already in Zip List"));
        }
    }
    EXPECT_EQ(z.ZipFileCount(), 1);
    z.RemoveFile(QStringLiteral("Querty"));
    EXPECT_EQ(z.ZipFileCount(), 0);
    try {
        z.RemoveFile(QStringLiteral("/nothing"));
        FAIL();
    } catch (const ZipError& e) {
        EXPECT_EQ(e.number, -2147219502);
        EXPECT_EQ(e.source, QStringLiteral("CGZip::RemoveFile"));
        EXPECT_EQ(e.description, QStringLiteral("File is not in Zip List"));
    }
    // Stored only: encryption and system files never reach the library.
    z.setEncrypted(true);
    z.setIncludeSystemFiles(true);
    EXPECT_TRUE(z.Encrypted() && z.IncludeSystemFiles());
    z.MakeZipFile();
    EXPECT_EQ(lib.zipOptions.encrypt, 0);
    EXPECT_EQ(lib.zipOptions.systemAndHidden, 0);
}

TEST_F(Bridge, UnzipRunFillsTheRecords)
{
    CGUnzipFiles u;
    EXPECT_EQ(u.MessageLevel(), 2);
    EXPECT_TRUE(u.HonorDirectories() && u.OverWriteFiles() && u.CaseSensitive());
    EXPECT_FALSE(u.ExtractNewer() || u.SpaceToUnderScore() || u.PromptOverwrite() || u.WriteToStdOut() ||
                 u.TestZip() || u.ExtractOnlyNewer() || u.DisplayComment() || u.ConvertCRtoCRLF() || u.Verbose());
    EXPECT_EQ(u.ExtractList(), 0);
    EXPECT_EQ(u.Privilege(), 0);
    EXPECT_TRUE(u.ZipFileName().isEmpty() && u.ExtractDir().isEmpty());

    u.setZipFileName(QStringLiteral("/z/a.zip"));
    u.setExtractDir(QStringLiteral("/z/"));
    u.setPromptOverwrite(true);
    u.setExtractList(-3);
    lib.unzipResult = 11;
    EXPECT_EQ(u.Unzip(), 11);
    EXPECT_EQ(lib.calls, (std::vector<std::string>{"UzpVersion2", "Wiz_SingleEntryUnzip"}));
    const UnzipOptions& o = lib.unzipOptions;
    EXPECT_EQ(*o.zipFile, "/z/a.zip");
    EXPECT_EQ(*o.extractDir, "/z/");
    EXPECT_EQ(o.PromptOverwrite, 1);
    EXPECT_EQ(o.MessageLevel, 2);
    EXPECT_EQ(o.ExtractList, -3);
    EXPECT_EQ(o.HonorDirectories, 1);
    EXPECT_EQ(o.OverWriteFiles, 1);
    EXPECT_EQ(o.CaseSensitive, 1);
    EXPECT_EQ(o.TestZip, 0);
    EXPECT_EQ(lib.unzipIncludeCount, 0);
    EXPECT_EQ(lib.unzipExcludeCount, 0);
    EXPECT_FALSE(lib.unzipInclude[0]);
    EXPECT_EQ(lib.unzipCallbacks.print, &UnzipPrintCallback);
    EXPECT_EQ(lib.unzipCallbacks.sound, nullptr);
    EXPECT_EQ(lib.unzipCallbacks.replace, &UnzipReplaceCallback);
    EXPECT_EQ(lib.unzipCallbacks.password, &UnzipPasswordCallback);
    EXPECT_EQ(lib.unzipCallbacks.message, &UnzipMessageCallback);
    EXPECT_EQ(lib.unzipCallbacks.service, &UnzipServiceCallback);
    EXPECT_EQ(lib.version.structLength, 64u);
    EXPECT_EQ(lib.version.betaLevel, std::string(9, ' '));
    EXPECT_EQ(lib.version.date, std::string(19, ' '));

    // Arguments replace the properties only when they are not empty.
    u.Unzip(QStringLiteral("/y/b.zip"), {});
    EXPECT_EQ(*lib.unzipOptions.zipFile, "/y/b.zip");
    EXPECT_EQ(*lib.unzipOptions.extractDir, "/z/");
    EXPECT_EQ(u.ZipFileName(), QStringLiteral("/y/b.zip"));
}

TEST_F(Bridge, SixteenBitValuesOverflow)
{
    for (int which = 0; which < 3; ++which) {
        CGUnzipFiles u;
        if (which == 0) u.setMessageLevel(40000);
        if (which == 1) u.setExtractList(-32769);
        if (which == 2) u.setPrivilege(32768);
        try {
            u.Unzip();
            FAIL() << which;
        } catch (const ZipError& e) {
            EXPECT_EQ(e.number, 6);
            EXPECT_EQ(e.source, QStringLiteral("CGUnZipFiles::Unzip"));
            EXPECT_EQ(e.description, QStringLiteral("Overflow"));
        }
    }
    EXPECT_TRUE(lib.calls.empty());
}

TEST_F(Bridge, UnloadableLibrariesRaiseWithTheSourcesOfEachLevel)
{
    lib.unloadable = true;
    try {
        UnzipArchive(QStringLiteral("a.zip"), QStringLiteral("/"), 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0);
        FAIL();
    } catch (const ZipError& e) {
        EXPECT_EQ(e.number, 53);
        EXPECT_EQ(e.source, QStringLiteral("CodeModule::VBUnzip"));
        EXPECT_EQ(e.description, QStringLiteral("File not found: unzip32.dll"));
    }
    try {
        CGUnzipFiles().Unzip();
        FAIL();
    } catch (const ZipError& e) {
        EXPECT_EQ(e.number, 53);
        EXPECT_EQ(e.source, QStringLiteral("CGUnZipFiles::Unzip"));
    }
    try {
        CGZipFiles().MakeZipFile();
        FAIL() << "a zip run without its library never gives a result";
    } catch (const ZipError& e) {
        EXPECT_EQ(e.number, 53);
        EXPECT_EQ(e.source, QStringLiteral("CGZipFiles::MakeZipFile"));
        EXPECT_EQ(e.description, QStringLiteral("File not found: zip32.dll"));
    }
}

TEST_F(Bridge, PrintPiecesAreCutAsTheLibraryInterfaceSays)
{
    // A run in which the library prints nothing leaves the text empty.
    lib.duringZip = [](const ZipCallbacks&) {};
    CGZipFiles z;
    z.MakeZipFile();
    EXPECT_TRUE(z.GetLastMessage().isEmpty());

    // Zip pieces: positions 0 to length inclusive, at most 4097, stopping at a NUL.
    std::string big(5000, 'x');
    lib.duringZip = [&](const ZipCallbacks& c) {
        c.print("abcdef", 2);          // "abc"
        c.print("gh\0ij", 4);          // "gh"
        c.print(big.c_str(), 10000);   // 4097 x
    };
    z.MakeZipFile();
    EXPECT_EQ(z.GetLastMessage(), QStringLiteral("abcgh") + QString(4097, u'x'));

    // Unzip pieces: positions 0 to length - 1; one starting with a line feed becomes CR LF.
    std::string huge(40000, 'y');
    lib.duringUnzip = [&](UnzipCallbacks& c) {
        c.print("abcdef", 3);    // "abc"
        c.print("\n", 1);        // CR LF
        c.print("\nmore", 5);    // CR LF alone
        c.print("é", 2);         // UTF-8 through
        c.print(huge.c_str(), 50000);
    };
    CGUnzipFiles u;
    u.Unzip();
    EXPECT_EQ(u.GetLastMessage(), QStringLiteral("abc\r\n\r\né") + QString(32801, u'y'));
    // Each run starts afresh.
    lib.duringUnzip = {};
    u.Unzip();
    EXPECT_TRUE(u.GetLastMessage().isEmpty());
}

TEST_F(Bridge, ZipPasswordAndCommentCallbacksChangeNothing)
{
    char buf[8] = "keep";
    EXPECT_EQ(ZipPasswordCallback(buf, 8, "p", "n"), 1);
    EXPECT_STREQ(buf, "keep");
    EXPECT_EQ(ZipCommentCallback(buf), buf);
    EXPECT_STREQ(buf, "keep");
    EXPECT_EQ(UnzipServiceCallback("a", 5), 0);
}

TEST_F(Bridge, OverwriteQuestionAnswers)
{
    const std::vector<std::pair<MsgAnswer, int>> table{
        {MsgAnswer::Yes, 102}, {MsgAnswer::No, 100}, {MsgAnswer::Cancel, 104}, {MsgAnswer::Ok, 102}};
    for (const auto& [answer, code] : table) {
        dialogs.answers.push_back(answer);
        EXPECT_EQ(UnzipReplaceCallback("map/café.jpg"), code);
    }
    ASSERT_EQ(dialogs.messages.size(), 4);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Overwrite map/café.jpg?"));
    EXPECT_EQ(dialogs.titles[0], QStringLiteral("VBUnZip32 - File Already Exists!"));
}

TEST_F(Bridge, DeclinedPasswordHoldsForTheRunOnly)
{
    std::vector<int> results;
    std::vector<std::string> given;
    lib.duringUnzip = [&](UnzipCallbacks& c) {
        for (int i = 0; i < 3; ++i) {
            char buf[257];
            std::memset(buf, 'Z', sizeof buf);
            results.push_back(c.password(buf, 6, "Enter password: ", "a.jpg"));
            given.push_back(results.back() == 0 ? std::string(buf) : std::string());
        }
    };
    dialogs.inputs = {QString(), QStringLiteral("never asked")};
    CGUnzipFiles u;
    u.Unzip();
    EXPECT_EQ(results, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(dialogs.prompts.size(), 1);
    EXPECT_EQ(PasswordDeclined(), 1);

    // The next run asks again; a long answer is cut to size - 1 characters and a NUL.
    results.clear();
    given.clear();
    dialogs.inputs = {QStringLiteral("geheim123"), QStringLiteral("kort"), std::nullopt};
    u.Unzip();
    EXPECT_EQ(results, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(given[0], "gehei");
    EXPECT_EQ(given[1], "kort");
    EXPECT_EQ(dialogs.prompts.size(), 4);
    EXPECT_EQ(dialogs.prompts.back(), QStringLiteral("Please Enter The Password!"));
}

} // namespace
} // namespace lumivex::test
