#include "platform/filelist.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/pump.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lumivex;

namespace {
void touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(Files, FileListMatchesWithoutCaseAndSortsCaselessly)
{
    QTemporaryDir dir;
    for (const char* n : {"b.JPG", "A.png", "c.Gif", "d.bmp", "e.txt", "f.jpeg"})
        touch(dir.filePath(QString::fromLatin1(n)));
    QDir(dir.path()).mkdir(QStringLiteral("sub.jpg"));
    FileList list;
    list.setPattern(QStringLiteral("*.bmp;*.jpg;*.gif;*.png"));
    list.setPath(dir.path());
    EXPECT_EQ(list.items(), (QStringList{"A.png", "b.JPG", "c.Gif", "d.bmp"}));
    EXPECT_EQ(list.fullPath(1), dir.filePath("b.JPG"));
    EXPECT_EQ(list.list(9), QString());
}

TEST(Files, FileExistsOnlyForFiles)
{
    QTemporaryDir dir;
    touch(dir.filePath("a"));
    EXPECT_TRUE(fileExists(dir.filePath("a")));
    EXPECT_FALSE(fileExists(dir.path()));
    EXPECT_FALSE(fileExists(dir.filePath("missing")));
}

TEST(Files, DeleteFolderTreeRemovesEverythingButNeverFollowsLinks)
{
    QTemporaryDir outside;
    touch(outside.filePath("keep.txt"));
    QTemporaryDir dir;
    const QString top = dir.filePath("top");
    QDir().mkpath(top + "/a/b");
    touch(top + "/ro.txt");
    QFile(top + "/ro.txt").setPermissions(QFile::ReadOwner);
    touch(top + "/.hidden");
    touch(top + "/a/b/deep.jpg");
    QFile::link(outside.path(), top + "/a/link-to-outside");
    QFile::link(outside.filePath("keep.txt"), top + "/filelink");
    QString error;
    EXPECT_TRUE(deleteFolderTree(top, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(top));
    EXPECT_TRUE(QFile::exists(outside.filePath("keep.txt")));
}

TEST(Files, DeleteFolderTreeReportsAMissingFolder)
{
    QString error;
    EXPECT_FALSE(deleteFolderTree(QStringLiteral("/nonexistent/lumivex-test"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Files, AtomicWriteKeepsTheOldFileWhenWritingFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.txt");
    touch(path, "old contents");
    EXPECT_FALSE(writeFileAtomically(path, [](QIODevice& d) { d.write("half"); return false; }));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old contents");
    f.close();
    EXPECT_TRUE(writeFileAtomically(path, QByteArray("new")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "new");
    EXPECT_FALSE(writeFileAtomically(dir.filePath("missing/x.txt"), QByteArray("a")));
}

TEST(Paths, UnsafeNamesAreRefused)
{
    for (const char* bad : {"", ".", "..", "a/b", "/etc"})
        EXPECT_FALSE(isSafeName(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(isSafeName(QString(QChar(0)) + "x"));
    for (const char* good : {"Vakantie", "foto's 2026", "...", ".verborgen"})
        EXPECT_TRUE(isSafeName(QString::fromUtf8(good))) << good;
}

TEST(Pump, WaitSecondsIdlesInTheEventLoop)
{
    // Three queued calls and one timer: none runs in a wait of 0, each runs exactly once in a
    // wait that lets the event loop turn.
    QObject context;
    int queued = 0;
    for (int i = 0; i < 3; ++i)
        QMetaObject::invokeMethod(&context, [&] { ++queued; }, Qt::QueuedConnection);
    int ticks = 0;
    QTimer::singleShot(10, &context, [&] { ++ticks; });
    waitSeconds(0);
    EXPECT_EQ(queued, 0);   // no event handled
    EXPECT_EQ(ticks, 0);
    QElapsedTimer clock;
    clock.start();
    waitSeconds(0.2f);
    EXPECT_GE(clock.elapsed(), 195);
    EXPECT_EQ(queued, 3);   // every pending event ran while waiting
    EXPECT_EQ(ticks, 1);    // and the timer that fell due in the wait
}
