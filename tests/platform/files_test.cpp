#include "platform/filelist.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/pump.h"
#include "support/testutil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

namespace {
// The temporary files in a folder, by name.
QStringList temporaries(const QString& folder)
{
    return everything(folder).filter(QRegularExpression(QStringLiteral("^\\.lumivex-tmp-")));
}

// The writer of tests/platform/killedwriter.cpp on a file, stopped in the middle of its write.
bool startWriter(test::PausedProgram& writer, const QString& path, bool ownPidNamespace = false)
{
    return writer.start({QStringLiteral(LUMIVEX_KILLED_WRITER), path}, ownPidNamespace);
}

// Holds an open file description with the lock on a file, as a live writer does.
struct HeldLock {
    int fd = -1;
    explicit HeldLock(const QString& path) : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~HeldLock()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// True when the lock of the file can be taken now (no live writer holds it).
bool lockFree(const QString& path)
{
    const HeldLock probe(path);
    return probe.fd >= 0;
}
} // namespace

TEST(TemporaryFiles, TheNextWriteRemovesWhatAKilledWriterLeft)
{
    QTemporaryDir dir;
    test::PausedProgram killed;
    test::PausedProgram alive;
    ASSERT_TRUE(startWriter(killed, dir.filePath("groot.bin")));
    ASSERT_TRUE(startWriter(alive, dir.filePath("ander.bin")));
    ASSERT_EQ(temporaries(dir.path()).size(), 2);
    killed.kill();

    // This process's first write into the folder: the killed writer's file goes, the live
    // writer's stays.
    EXPECT_TRUE(writeFileAtomically(dir.filePath("a.txt"), QByteArray("a")));
    const QStringList left = temporaries(dir.path());
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(temporaryWriter(left[0].toStdString())->pid, alive.pid());
    EXPECT_GE(QFileInfo(dir.filePath(left[0])).size(), 4 << 20);
    alive.kill();

    // Once per folder: a later write of this process does not look again.
    EXPECT_TRUE(writeFileAtomically(dir.filePath("b.txt"), QByteArray("b")));
    EXPECT_EQ(temporaries(dir.path()), left);
    EXPECT_EQ(everything(dir.path()), (QStringList{left[0], "a.txt", "b.txt"}));
}

// A process id names another process in another pid namespace (there the writer is process 1,
// here process 1 is the system's first process, which started long before).  Its lock is what
// keeps the live writer's temporary file, and what lets a killed one's go.
TEST(TemporaryFiles, AWriterInAnotherPidNamespaceIsToldByItsLock)
{
    QString why;
    if (!test::PausedProgram::pidNamespacesWork(&why))
        GTEST_SKIP() << why.toStdString();
    QTemporaryDir dir;
    test::PausedProgram alive;
    test::PausedProgram killed;
    ASSERT_TRUE(startWriter(alive, dir.filePath("levend.bin"), true));
    const QStringList aliveTemporary = temporaries(dir.path());
    ASSERT_EQ(aliveTemporary.size(), 1);
    ASSERT_TRUE(startWriter(killed, dir.filePath("gestopt.bin"), true));
    QStringList killedTemporary = temporaries(dir.path());
    killedTemporary.removeOne(aliveTemporary[0]);
    ASSERT_EQ(killedTemporary.size(), 1);
    for (const QString& name : temporaries(dir.path()))
        EXPECT_EQ(temporaryWriter(name.toStdString())->pid, 1) << name.toStdString();
    killed.kill();
    // The writer inside ends once unshare has gone; its lock goes with it.
    for (int i = 0; i < 200 && !lockFree(dir.filePath(killedTemporary[0])); ++i)
        ::usleep(50000);
    ASSERT_TRUE(lockFree(dir.filePath(killedTemporary[0])));

    EXPECT_TRUE(writeFileAtomically(dir.filePath("a.txt"), QByteArray("a")));
    EXPECT_EQ(temporaries(dir.path()), aliveTemporary);

    // The live writer's save goes through.
    EXPECT_EQ(alive.finish(), 0);
    EXPECT_TRUE(temporaries(dir.path()).isEmpty());
    EXPECT_EQ(QFileInfo(dir.filePath("levend.bin")).size(), 5 << 20);
    EXPECT_EQ(everything(dir.path()), (QStringList{"a.txt", "levend.bin"}));
}

// The lock outweighs the process id: a locked file stays (with its companions) although its
// writer's id is gone, an unlocked one goes with its companions, and companions whose own
// temporary file is gone go too.
TEST(TemporaryFiles, ALockedTemporaryFileStaysWithItsCompanions)
{
    const std::string host = thisTemporaryWriter().host;
    auto name = [&](const std::string& random) { return ".lumivex-tmp-" + host + "-999999999-5-" + random; };
    const QString locked = QString::fromStdString(name("000000locked"));
    const QString unlocked = QString::fromStdString(name("0000unlocked"));
    const QString missing = QString::fromStdString(name("00000missing"));
    QTemporaryDir dir;
    for (const QString& n : {locked, locked + ".zip", locked + ".zip.Ab12Cd", unlocked, unlocked + ".zip",
                             unlocked + ".zip.Xy34Ef", missing + ".zip.Qr56St"})
        touch(dir.filePath(n));
    const HeldLock hold(dir.filePath(locked));
    ASSERT_GE(hold.fd, 0);

    EXPECT_TRUE(writeFileAtomically(dir.filePath("a.txt"), QByteArray("a")));
    EXPECT_EQ(everything(dir.path()), (QStringList{locked, locked + ".zip", locked + ".zip.Ab12Cd", "a.txt"}));
}

TEST(TemporaryFiles, ATemporaryFileIsLockedAndGoesWithItsCompanions)
{
    QTemporaryDir outside;
    touch(outside.filePath("keep.txt"), "keep");
    QTemporaryDir dir;
    const std::string target = QFile::encodeName(dir.filePath("doel.zip")).toStdString();
    std::string name;
    {
        TemporaryFile temp;
        ASSERT_TRUE(temp.createBeside(target, 0600));
        name = temp.name();
        EXPECT_EQ(temporaryWriter(name), thisTemporaryWriter());
        EXPECT_EQ(temp.path(), QFile::encodeName(dir.filePath(QString::fromStdString(name))).toStdString());
        EXPECT_FALSE(lockFree(QString::fromStdString(temp.path())));
        struct stat st {};
        ASSERT_EQ(::fstat(temp.fd(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);

        // A library writes under a companion name and adds characters of its own.
        const std::string zip = temp.companion("zip");
        EXPECT_EQ(zip, temp.path() + ".zip");
        touch(QString::fromStdString(zip + ".Ab12Cd"));
        ASSERT_EQ(::rename((zip + ".Ab12Cd").c_str(), zip.c_str()), 0);
        // Someone puts a link where another companion goes: it is not followed, nor removed.
        const std::string other = temp.companion("part");
        ASSERT_TRUE(QFile::link(outside.filePath("keep.txt"), QString::fromStdString(other)));
    }
    EXPECT_EQ(everything(dir.path()), QStringList{QString::fromStdString(name) + ".part"});
    EXPECT_EQ(contents(outside.filePath("keep.txt")), "keep");

    // Renamed to its place, the file is left alone; the lock goes with the object.
    TemporaryFile temp;
    ASSERT_TRUE(temp.createBeside(target, 0644));
    ASSERT_EQ(::write(temp.fd(), "zip", 3), 3);
    ASSERT_TRUE(temp.sync());
    ASSERT_EQ(::rename(temp.path().c_str(), target.c_str()), 0);
    EXPECT_FALSE(lockFree(dir.filePath("doel.zip")));
    temp.remove();
    EXPECT_FALSE(temp.isOpen());
    EXPECT_TRUE(lockFree(dir.filePath("doel.zip")));
    EXPECT_EQ(contents(dir.filePath("doel.zip")), "zip");
}

TEST(TemporaryFiles, OnlyTheExactNamesOfStoppedWritersOfThisComputerGo)
{
    const TemporaryWriter me = thisTemporaryWriter();
    ASSERT_GT(me.start, 0u);
    const std::string pid = std::to_string(me.pid);
    const std::string start = std::to_string(me.start);
    const std::string later = std::to_string(me.start + 1);
    const std::string gone = "999999999";   // above any process id the kernel hands out
    auto name = [&](const std::string& host, const std::string& p, const std::string& s,
                    const std::string& random = "0123456789az") {
        return ".lumivex-tmp-" + host + "-" + p + "-" + s + "-" + random;
    };
    struct Case {
        std::string name;
        bool matches;   // follows the pattern exactly
        bool removed;
    };
    const Case cases[] = {
        {name(me.host, pid, start), true, false},                    // this process
        {name(me.host, pid, later), true, true},                     // the same id, a later start
        {name(me.host, gone, "5"), true, true},                      // a process that no longer runs
        {name("ander-" + me.host, gone, "5"), true, false},          // another computer
        {name(me.host, gone, "5") + ".tmp", false, true},            // a suffix, as a library adds one
        {name(me.host, gone, "5") + ".zip.aB3dE9", false, true},     // libzip's six characters after ours
        {name(me.host, pid, start) + ".Ab12Cd", false, false},       // this process's
        {name("ander-" + me.host, gone, "5") + ".Ab12Cd", false, false},   // another computer's
        {name(me.host, gone, "5") + ".tm~", false, false},           // not a suffix of letters and digits
        {name(me.host, gone, "5") + "..tmp", false, false},          // an empty part
        {name(me.host, gone, "5") + ".tmp.", false, false},
        {name(me.host, gone, "5") + "." + std::string(33, 'a'), false, false},   // a suffix too long
        {name(me.host, gone, "5") + "-tmp", false, false},           // more after the pattern
        {name(me.host, gone, "5").substr(1), false, false},          // not hidden
        {name(me.host, gone, "5", "0123456789a"), false, false},     // a short random part
        {name(me.host, gone, "5", "0123456789AZ"), false, false},    // capitals
        {name(me.host, "0" + gone, "5"), false, false},              // a leading zero
        {name(me.host, gone, "-5"), false, false},                   // a sign
        {name(me.host, "0", "5"), false, false},                     // no process
        {name("", gone, "5"), false, false},                         // no host
        {".lumivex-" + gone + ".tmp", false, false},                 // another name of ours
    };
    QTemporaryDir outside;
    touch(outside.filePath("keep.txt"), "keep");
    QTemporaryDir dir;
    for (const Case& c : cases)
        touch(dir.filePath(QString::fromStdString(c.name)), "x");
    // A link and a folder of a stopped writer's name: only regular files go.
    // Nothing is decided through a link: the companion of a link stays too.
    const QString link = QString::fromStdString(name(me.host, gone, "6"));
    const QString folder = QString::fromStdString(name(me.host, gone, "7"));
    const QString linkedCompanion = QString::fromStdString(name(me.host, gone, "8") + ".Ab12Cd");
    ASSERT_TRUE(QFile::link(outside.filePath("keep.txt"), dir.filePath(link)));
    ASSERT_TRUE(QFile::link(outside.filePath("keep.txt"), dir.filePath(linkedCompanion)));
    touch(dir.filePath(link + ".Ab12Cd"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(folder));

    EXPECT_TRUE(writeFileAtomically(dir.filePath("a.txt"), QByteArray("a")));
    for (const Case& c : cases) {
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QString::fromStdString(c.name))), !c.removed) << c.name;
        EXPECT_EQ(temporaryWriter(c.name).has_value(), c.matches) << c.name;
    }
    EXPECT_TRUE(QFileInfo(dir.filePath(link)).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath(linkedCompanion)).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(link + ".Ab12Cd")));
    EXPECT_TRUE(QFileInfo(dir.filePath(folder)).isDir());
    EXPECT_EQ(contents(outside.filePath("keep.txt")), "keep");
    EXPECT_EQ(temporaryWriter(name("ander-" + me.host, gone, "5")),
              (TemporaryWriter{"ander-" + me.host, 999999999, 5}));
    EXPECT_EQ(temporaryWriter(temporaryName(me)), me);
}
