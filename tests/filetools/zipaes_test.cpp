// WinZip AES entries as 7-Zip writes them: version 2 (AE-2) stores no CRC, and its authentication
// code is checked here instead.
#include "filetools/zipaes.h"
#include "filetools/zipdirectory.h"
#include "filetools/ziplibrary_libzip.h"
#include "support/testutil.h"
#include "ziptestutil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPasswordDigestor>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace lumivex::test {
namespace {

TEST(Pbkdf2Sha1, GivesTheKnownKeys)
{
    struct Case {
        QByteArray password, salt;
        int rounds;
        QByteArray hex;
    };
    const std::vector<Case> cases{
        {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pbkdf2Sha1(c.password, c.salt, c.rounds, int(c.hex.size() / 2)).toHex(), c.hex);
    // The keys of AES-256: four blocks, the last one cut.
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    EXPECT_EQ(pbkdf2Sha1("geheim", salt, 1000, 66),
              QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha1, "geheim", salt, 1000, 66));
}

struct ZipAesTest : ::testing::Test {
    QTemporaryDir tmp;
    FakeDialogs dialogs;
    QString path(const QString& rel) const { return tmp.path() + u'/' + rel; }

    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("7z")).isEmpty())
            GTEST_SKIP() << "7z (p7zip-full) is not installed";
    }

    // Text that deflates, different on every line.
    static QByteArray content(qsizetype size)
    {
        QByteArray b;
        for (int line = 0; b.size() < size; ++line)
            b += "regel " + QByteArray::number(line) + ": " + QByteArray::number(line * 2654435761u, 16) + '\n';
        b.truncate(size);
        return b;
    }

    // The files packed by 7-Zip with AES of this strength ("AES256"), stored or deflated.
    QString sevenZip(const QString& name, const std::map<QString, QByteArray>& files, const char* aes, bool stored)
    {
        const QString src = path(name + QStringLiteral(".bron"));
        QStringList names;
        for (const auto& [file, data] : files) {
            writeBytes(src + u'/' + file, data);
            names << u'\'' + file + u'\'';
        }
        const QString archive = path(name);
        const QString command = QStringLiteral("cd '%1' && 7z a -tzip -mem=%2 -pgeheim %3 '%4' %5 >/dev/null")
                                    .arg(src, QString::fromUtf8(aes), stored ? QStringLiteral("-mx0") : QString(),
                                         archive, names.join(u' '));
        EXPECT_EQ(runTool(QStringLiteral("sh"), {QStringLiteral("-c"), command}), 0) << command.toStdString();
        return archive;
    }

    static ZipDirectory directoryOf(const QString& archive)
    {
        ZipDirectory dir;
        std::string why;
        const int fd = ::open(QFile::encodeName(archive).constData(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        EXPECT_TRUE(readZipDirectory(fd, dir, why)) << why;
        ::close(fd);
        return dir;
    }

    // Unpacks into a fresh folder, or tests only; the result, with the report in *message.
    std::int32_t unpack(const QString& archive, const QString& folder, QString* message, bool testOnly = false,
                        const QString& password = QStringLiteral("geheim"))
    {
        dialogs.inputs = {password, QString()};
        return unzipInto(archive, folder, message, testOnly);
    }
};

struct Kind {
    const char* what;
    const char* aes;
    bool stored;
};
const std::vector<Kind> kKinds{
    {"AES-256 deflated", "AES256", false},
    {"AES-256 stored", "AES256", true},
    {"AES-128 deflated", "AES128", false},
    {"AES-128 stored", "AES128", true},
};

TEST_F(ZipAesTest, SoundArchivesUnpackAndTestWhole)
{
    std::map<QString, QByteArray> files;
    for (const qsizetype size : {0, 5, 19, 20, 3000, 1000003})
        files[QStringLiteral("f%1.txt").arg(size)] = content(size);
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.what);
        const QString name = QString::fromUtf8(k.what).replace(u' ', u'_');
        const QString archive = sevenZip(name + QStringLiteral(".zip"), files, k.aes, k.stored);

        // 7-Zip writes AE-2 (at least from 20 bytes on): the entries libzip alone fails.  It
        // stores what deflate does not make smaller.
        int ae2 = 0;
        for (const CentralEntry& e : directoryOf(archive).entries) {
            SCOPED_TRACE(e.name);
            EXPECT_EQ(e.method, 99);
            if (k.stored || e.size >= 3000) {
                EXPECT_EQ(e.compression, k.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE);
            }
            ae2 += e.crcStored ? 0 : 1;
        }
        EXPECT_GE(ae2, 3);

        QString msg;
        const QString target = path(name + QStringLiteral(".uit"));
        ASSERT_EQ(unpack(archive, target, &msg), 0) << msg.toStdString();
        QStringList expected;
        for (const auto& [file, data] : files) {
            EXPECT_EQ(readBytes(target + u'/' + file), data) << file.toStdString();
            expected << file;
        }
        EXPECT_EQ(treeOf(target), expected);
        EXPECT_EQ(unpack(archive, path(name + QStringLiteral(".test")), &msg, true), 0) << msg.toStdString();
        EXPECT_TRUE(treeOf(path(name + QStringLiteral(".test"))).isEmpty());
        EXPECT_EQ(dialogs.prompts.size(), 2); // once per run
        dialogs.prompts.clear();
    }
}

// One AE-2 entry changed after 7-Zip wrote it: each is refused as damaged, unpacked or tested,
// and nothing of it is written.
TEST_F(ZipAesTest, ATamperedEntryIsRefusedAsDamaged)
{
    const QByteArray plain = content(3000);
    struct Change {
        const char* what;
        // The entry's bytes: [data, code) encrypted, [code, code + 10) its authentication code.
        void (*apply)(QByteArray& bytes, qsizetype local, qsizetype record, qsizetype data, qsizetype code);
    };
    const std::vector<Change> changes{
        {"a bit of the encrypted data", [](QByteArray& b, qsizetype, qsizetype, qsizetype data,
                                           qsizetype code) { b[(data + code) / 2] = char(b[(data + code) / 2] ^ 4); }},
        {"the first encrypted byte",
         [](QByteArray& b, qsizetype, qsizetype, qsizetype data, qsizetype) { b[data] = char(b[data] ^ 0x80); }},
        {"the last encrypted byte",
         [](QByteArray& b, qsizetype, qsizetype, qsizetype, qsizetype code) { b[code - 1] = char(b[code - 1] ^ 1); }},
        {"the authentication code",
         [](QByteArray& b, qsizetype, qsizetype, qsizetype, qsizetype code) { b[code + 9] = char(b[code + 9] ^ 1); }},
        // The code holds, but the declared size is not what comes out.
        {"a size one byte more",
         [](QByteArray& b, qsizetype local, qsizetype record, qsizetype, qsizetype) {
             putLe(b, local + 22, getLe(b, local + 22, 4) + 1, 4);
             putLe(b, record + 24, getLe(b, record + 24, 4) + 1, 4);
         }},
        {"a size one byte less",
         [](QByteArray& b, qsizetype local, qsizetype record, qsizetype, qsizetype) {
             putLe(b, local + 22, getLe(b, local + 22, 4) - 1, 4);
             putLe(b, record + 24, getLe(b, record + 24, 4) - 1, 4);
         }},
    };
    for (const Kind& k : kKinds) {
        const QString name = QString::fromUtf8(k.what).replace(u' ', u'_');
        const QString sound =
            sevenZip(name + QStringLiteral(".zip"), {{QStringLiteral("foto.txt"), plain}}, k.aes, k.stored);
        const ZipDirectory dir = directoryOf(sound);
        ASSERT_EQ(dir.entries.size(), 1u);
        const CentralEntry& e = dir.entries[0];
        ASSERT_FALSE(e.crcStored);
        const qsizetype salt = e.encryption == ZIP_EM_AES_256 ? 16 : 8;
        const qsizetype data = qsizetype(e.local + e.localLength) + salt + 2;
        const qsizetype code = qsizetype(e.dataEnd) - 10;
        for (const Change& c : changes) {
            SCOPED_TRACE(std::string(k.what) + ", " + c.what);
            const QString each = name + u'.' + QString::number(&c - changes.data());
            QByteArray bytes = readBytes(sound);
            c.apply(bytes, qsizetype(e.local), qsizetype(e.record), data, code);
            const QString archive = path(name + QStringLiteral(".kapot.zip"));
            writeBytes(archive, bytes);
            for (const bool testOnly : {false, true}) {
                const QString target = path(each + (testOnly ? QStringLiteral(".test") : QStringLiteral(".uit")));
                QString msg;
                EXPECT_EQ(unpack(archive, target, &msg, testOnly), kUnzipError) << msg.toStdString();
                EXPECT_TRUE(msg.contains(QStringLiteral("foto.txt"))) << msg.toStdString();
                EXPECT_TRUE(msg.contains(QStringLiteral("beschadigd"))) << msg.toStdString();
                EXPECT_FALSE(msg.contains(QStringLiteral("Geen fouten"))) << msg.toStdString();
                EXPECT_TRUE(treeOf(target).isEmpty()) << treeOf(target).join(u' ').toStdString();
            }
        }
    }
}

TEST_F(ZipAesTest, AWrongPasswordIsSaidAsSuch)
{
    const QString archive =
        sevenZip(QStringLiteral("a.zip"), {{QStringLiteral("tekst.txt"), content(3000)}}, "AES256", false);
    for (const bool testOnly : {false, true}) {
        SCOPED_TRACE(testOnly ? "test" : "unpack");
        const QString target = path(testOnly ? QStringLiteral("test") : QStringLiteral("uit"));
        QString msg;
        EXPECT_EQ(unpack(archive, target, &msg, testOnly, QStringLiteral("fout")), kUnzipBadPassword)
            << msg.toStdString();
        EXPECT_TRUE(msg.contains(QStringLiteral("onjuist wachtwoord"))) << msg.toStdString();
        EXPECT_FALSE(msg.contains(QStringLiteral("beschadigd"))) << msg.toStdString();
        EXPECT_TRUE(treeOf(target).isEmpty());
    }
}

} // namespace
} // namespace lumivex::test
