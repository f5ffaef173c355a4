// The temporary files of a zip run, libzip's own included: swept after the run is killed, kept
// while it runs (also in another pid namespace), and the run that is let go on succeeds.
#include "filetools/cgzipfiles.h"
#include "platform/files.h"
#include "support/testutil.h"
#include "ziptestutil.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace lumivex::test {
namespace {

struct ZipTemporaries : ::testing::Test {
    QTemporaryDir tmp;
    QString source;
    QString folder; // where the archive is
    QString archive;

    void SetUp() override
    {
        if (!haveUnzip())
            GTEST_SKIP() << "unzip is not installed";
        source = tmp.path() + QStringLiteral("/foto's");
        folder = tmp.path() + QStringLiteral("/archief");
        archive = folder + QStringLiteral("/fotos.zip");
        // Photos that do not pack small, so that libzip writes for a while.
        std::mt19937 random(42);
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            QByteArray bytes(3 << 20, '\0');
            for (char& c : bytes)
                c = static_cast<char>(random());
            writeBytes(source + u'/' + QLatin1String(name), bytes);
        }
        QDir().mkpath(folder);
        makeArchive(archive, {{"oud.txt", "oud"}});
    }

    QStringList entries() const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    // A zip run that updates the archive, stopped while libzip writes the new one.
    bool startUpdate(PausedProgram& run, bool ownPidNamespace)
    {
        return run.start({QStringLiteral(LUMIVEX_KILLED_ZIPPER), source, archive}, ownPidNamespace);
    }

    // What is beside the archive while the run is stopped: our locked temporary file and
    // libzip's file, which carries our name, ".zip" and six characters of libzip's own.
    void expectTheRunsFiles() const
    {
        const QStringList names = entries();
        ASSERT_EQ(names.size(), 3) << names.join(u' ').toStdString();
        ASSERT_TRUE(names.contains(QStringLiteral("fotos.zip")));
        const QStringList ours =
            names.filter(QRegularExpression(QStringLiteral("^\\.lumivex-tmp-[^.]*-[0-9a-z]{12}$")));
        ASSERT_EQ(ours.size(), 1) << names.join(u' ').toStdString();
        EXPECT_TRUE(temporaryWriter(ours[0].toStdString()));
        const QStringList libzips = names.filter(QRegularExpression(
            QStringLiteral("^") + QRegularExpression::escape(ours[0]) + QStringLiteral("\\.zip\\.[A-Za-z0-9]{6}$")));
        ASSERT_EQ(libzips.size(), 1) << names.join(u' ').toStdString();
        EXPECT_GE(QFileInfo(folder + u'/' + libzips[0]).size(), 1 << 20);
    }

    void expectTheWholeUpdate() const
    {
        EXPECT_TRUE(unzipAccepts(archive));
        EXPECT_EQ(unzipNames(archive), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"),
                                                    QStringLiteral("c.jpg"), QStringLiteral("oud.txt")}));
    }
};

TEST_F(ZipTemporaries, TheNextUpdateSweepsWhatAKilledUpdateLeft)
{
    PausedProgram run;
    ASSERT_TRUE(startUpdate(run, false));
    expectTheRunsFiles();
    run.kill();
    expectTheRunsFiles(); // nothing of it goes by itself
    EXPECT_TRUE(unzipAccepts(archive));
    EXPECT_EQ(unzipNames(archive), QStringList{QStringLiteral("oud.txt")});

    // This process's first update of the archive: the killed run's files go, the update is made.
    CGZipFiles zip;
    zip.setZipFileName(archive);
    zip.AddFile(source + QStringLiteral("/*.*"));
    ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("fotos.zip")});
    expectTheWholeUpdate();
}

// A copy of the program in a process id namespace of its own (a sandbox) updates the archive:
// the sweep of a write beside it here keeps the files it writes, and its update goes through.
TEST_F(ZipTemporaries, ALiveUpdateInAnotherPidNamespaceKeepsItsFilesAndSucceeds)
{
    QString why;
    if (!PausedProgram::pidNamespacesWork(&why))
        GTEST_SKIP() << why.toStdString();
    PausedProgram run;
    ASSERT_TRUE(startUpdate(run, true));
    expectTheRunsFiles();
    const QStringList during = entries();
    for (const QString& name : during)
        if (const auto writer = temporaryWriter(name.toStdString()))
            EXPECT_EQ(writer->pid, 1); // process 1 of its namespace; here the system's first

    ASSERT_TRUE(writeFileAtomically(folder + QStringLiteral("/notitie.txt"), QByteArray("notitie")));
    QStringList expected = during;
    expected << QStringLiteral("notitie.txt");
    expected.sort();
    QStringList now = entries();
    now.sort();
    EXPECT_EQ(now, expected);

    EXPECT_EQ(run.finish(), 0);
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("fotos.zip"), QStringLiteral("notitie.txt")}));
    expectTheWholeUpdate();
}

} // namespace
} // namespace lumivex::test
