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
#include <sys/stat.h>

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

namespace {
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Every entry of a folder, hidden ones too: a temporary file left behind shows here.
QStringList everything(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}
} // namespace

TEST(Files, AtomicWriteFailsWhenAWriteFailsEvenIfTheWriterIgnoresIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lumivex.ini");
    touch(path, "old contents");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    struct Limit {
        Limit() { setAtomicWriteLimitForTests(5); }
        ~Limit() { setAtomicWriteLimitForTests(-1); }
    } limit;
    WriteFailure failure;
    // The writer does not look at what write() returns: the failure is kept all the same.
    EXPECT_FALSE(writeFileAtomically(path, [](QIODevice& d) { d.write("0123456789"); d.write("x"); return true; },
                                     failure));
    EXPECT_EQ(failure.kind, WriteFailure::DiskFull);
    EXPECT_TRUE(failure.text.contains("De schijf is vol")) << failure.text.toStdString();
    QString text;
    EXPECT_FALSE(writeFileAtomically(path, QByteArray("a new text that is too long"), &text));
    EXPECT_TRUE(text.contains("De schijf is vol"));
    EXPECT_FALSE(writeFileAtomically(dir.filePath("new.txt"), QByteArray("a new text that is too long")));
    EXPECT_EQ(contents(path), "old contents");
    EXPECT_EQ(everything(dir.path()), QStringList{"Lumivex.ini"});

    // Within the limit it works, and the replaced file keeps its permissions.
    EXPECT_TRUE(writeFileAtomically(path, QByteArray("new")));
    EXPECT_EQ(contents(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(Files, AtomicWriteNeverGoesThroughALinkOrOverANonFile)
{
    QTemporaryDir outside;
    touch(outside.filePath("target.jpg"), "outside");
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(outside.filePath("target.jpg"), dir.filePath("link.jpg")));
    ASSERT_TRUE(QFile::link(outside.filePath("nothing-yet.jpg"), dir.filePath("dangling.jpg")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.jpg")).constData(), 0600), 0);

    struct Case {
        const char* name;
        WriteFailure::Kind kind;
    };
    for (const Case& c : {Case{"link.jpg", WriteFailure::IsLink}, Case{"dangling.jpg", WriteFailure::IsLink},
                          Case{"folder.jpg", WriteFailure::NotAFile}, Case{"fifo.jpg", WriteFailure::NotAFile}}) {
        WriteFailure failure;
        EXPECT_FALSE(writeFileAtomically(dir.filePath(c.name), [](QIODevice& d) { return d.write("new") == 3; },
                                         failure))
            << c.name;
        EXPECT_EQ(failure.kind, c.kind) << c.name;
        EXPECT_FALSE(failure.text.isEmpty());
    }
    EXPECT_EQ(contents(outside.filePath("target.jpg")), "outside");
    EXPECT_FALSE(QFileInfo::exists(outside.filePath("nothing-yet.jpg")));
    EXPECT_EQ(everything(outside.path()), QStringList{"target.jpg"});
    EXPECT_EQ(everything(dir.path()), (QStringList{"dangling.jpg", "fifo.jpg", "folder.jpg", "link.jpg"}));
}

TEST(Files, AtomicWriteNamesTheRealReason)
{
    QTemporaryDir dir;
    WriteFailure failure;
    auto write = [&](const QString& path) {
        return writeFileAtomically(path, [](QIODevice& d) { return d.write("x") == 1; }, failure);
    };
    // 255 bytes is the longest name; the temporary name never makes it longer.
    EXPECT_TRUE(write(dir.filePath(QString(255, u'a'))));
    EXPECT_FALSE(write(dir.filePath(QString(256, u'a'))));
    EXPECT_EQ(failure.kind, WriteFailure::NameTooLong);
    EXPECT_TRUE(failure.text.contains("te lang"));
    EXPECT_FALSE(write(dir.filePath(QString(128, u'é'))));   // 256 bytes in UTF-8
    EXPECT_EQ(failure.kind, WriteFailure::NameTooLong);

    EXPECT_FALSE(write(dir.filePath("missing/x.txt")));
    EXPECT_EQ(failure.kind, WriteFailure::CannotCreate);
    EXPECT_EQ(failure.text, "De map bestaat niet.");

    // A writer that gives up without a reason of its own.
    EXPECT_FALSE(writeFileAtomically(dir.filePath("y"), [](QIODevice&) { return false; }, failure));
    EXPECT_EQ(failure.kind, WriteFailure::WriterFailed);
    EXPECT_FALSE(failure.text.contains("Unknown"));
    EXPECT_EQ(everything(dir.path()), QStringList{QString(255, u'a')});
}

TEST(Files, ListsShowRegularFilesOnlyAndNoDotFiles)
{
    QTemporaryDir dir;
    touch(dir.filePath("a.jpg"));
    touch(dir.filePath(".verborgen.jpg"));
    touch(dir.filePath("zonderpunt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.jpg")).constData(), 0600), 0);
    QDir(dir.path()).mkdir("map.jpg");
    QDir(dir.path()).mkdir(".verborgen");
    QFile::link(dir.filePath("a.jpg"), dir.filePath("link.jpg"));
    QFile::link(dir.filePath("weg.jpg"), dir.filePath("dangling.jpg"));
    QFile::link("/dev/zero", dir.filePath("zero.jpg"));
    FileList list;
    list.setPattern(QStringLiteral("*.jpg"));
    list.setPath(dir.path());
    EXPECT_EQ(list.items(), (QStringList{"a.jpg", "link.jpg"}));
    list.setPattern(QStringLiteral("*.*"));   // every file name, also one without a point
    EXPECT_EQ(list.items(), (QStringList{"a.jpg", "link.jpg", "zonderpunt"}));
    EXPECT_EQ(subfolders(dir.path()), QStringList{"map.jpg"});
}

TEST(Files, OpenRegularFileNeverOpensAFifoOrDevice)
{
    QTemporaryDir dir;
    touch(dir.filePath("a"), "abc");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
    QFile f;
    EXPECT_EQ(openRegularFile(dir.filePath("a"), f), OpenResult::Opened);
    EXPECT_EQ(f.readAll(), "abc");
    QFile g;
    EXPECT_EQ(openRegularFile(dir.filePath("fifo"), g), OpenResult::NotAFile);   // would block if opened
    EXPECT_EQ(openRegularFile(dir.path(), g), OpenResult::NotAFile);
    EXPECT_EQ(openRegularFile(QStringLiteral("/dev/zero"), g), OpenResult::NotAFile);
    EXPECT_EQ(openRegularFile(dir.filePath("missing"), g), OpenResult::Missing);
    EXPECT_FALSE(g.isOpen());
}
