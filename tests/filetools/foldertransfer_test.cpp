#include "filetools/foldertransfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "filefixture.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace lumivex;
using namespace lumivex::test;

namespace {

// Every entry below a folder with what it holds: files their bytes, links their target,
// folders "<dir>".  Hidden names included, so remains of a run show.
std::map<QString, QByteArray> snapshot(const QString& root)
{
    std::map<QString, QByteArray> out;
    QDir d(root);
    for (const QFileInfo& fi : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString rel = fi.fileName();
        if (fi.isSymLink()) {
            char buf[512];
            const ssize_t n = ::readlink(QFile::encodeName(fi.filePath()).constData(), buf, sizeof buf);
            out[rel] = "-> " + QByteArray(buf, n > 0 ? int(n) : 0);
        } else if (fi.isDir()) {
            out[rel] = "<dir>";
            for (const auto& [k, v] : snapshot(fi.filePath()))
                out[rel + u'/' + k] = v;
        } else if (fi.isFile()) {
            out[rel] = get(fi.filePath());
        } else {
            out[rel] = "<special>";   // never opened: a FIFO would block
        }
    }
    return out;
}

// The small tree of the tests: Fotos with two files, a nested folder, a link and a FIFO.
struct Tree : ::testing::Test {
    QTemporaryDir tmp;
    QString src, dst;
    void SetUp() override
    {
        src = tmp.filePath("bron/Fotos");
        dst = tmp.filePath("doel");
        put(src + "/a.jpg", "AAAA");
        put(src + "/b.bmp", QByteArray(3000, 'b'));
        put(src + "/sub/c.png", "CC");
        ASSERT_EQ(::symlink("a.jpg", QFile::encodeName(src + "/link.jpg").constData()), 0);
        QDir().mkpath(dst);
        ::chmod(QFile::encodeName(src + "/a.jpg").constData(), 0640);
    }
};

} // namespace

TEST_F(Tree, CopyAndMoveIntoAFreeName)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(src + "/pijp").constData(), 0600), 0);
    const auto before = snapshot(src);
    FolderTransfer t;
    TransferResult r = t.run(src, dst, TransferKind::Copy, 0);
    EXPECT_EQ(r.code, TransferResult::Done) << r.message.toStdString();
    EXPECT_EQ(r.target, dst + "/Fotos");
    EXPECT_EQ(r.skipped, QStringList{"pijp"});
    EXPECT_TRUE(r.message.contains("pijp"));
    auto copied = snapshot(dst + "/Fotos");
    auto expected = before;
    expected.erase("pijp");
    EXPECT_EQ(copied, expected);
    EXPECT_EQ(snapshot(src), before);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(dst + "/Fotos/a.jpg").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(QFileInfo(dst + "/Fotos/a.jpg").lastModified(), QFileInfo(src + "/a.jpg").lastModified());

    // A move on one file system: the folder goes as a whole.
    QFile::remove(src + "/pijp");
    const QString dst2 = tmp.filePath("doel2");
    QDir().mkpath(dst2);
    r = t.run(src, dst2, TransferKind::Move, 0);
    EXPECT_EQ(r.code, TransferResult::Done) << r.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(src));
    EXPECT_EQ(snapshot(dst2 + "/Fotos"), expected);
}

TEST_F(Tree, ExistingTargetFollowsTheFlags)
{
    put(dst + "/Fotos/a.jpg", "OLD");
    put(dst + "/Fotos/eigen.txt", "mine");
    const auto source = snapshot(src);
    struct Case {
        const char* what;
        TransferKind kind;
        int flags;
        bool answer;             // the answer to the one question
        int code;
        const char* landed;      // folder that receives the files
        const char* aJpg;        // what <target>/a.jpg holds afterwards
        int questions;
    } const cases[] = {
        {"question, No", TransferKind::Copy, 0, false, TransferResult::Cancelled, "Fotos", "OLD", 1},
        {"question, Yes", TransferKind::Copy, 0, true, TransferResult::Done, "Fotos", "AAAA", 1},
        {"yes to all", TransferKind::Copy, kTransferNoConfirmation, false, TransferResult::Done, "Fotos", "AAAA", 0},
        {"rename", TransferKind::Copy, kTransferRenameOnCollision, false, TransferResult::Done, "Fotos (2)", "AAAA", 0},
        {"rename + yes", TransferKind::Copy, kTransferRenameOnCollision | kTransferNoConfirmation | kTransferSilent |
                                                  kTransferSimpleProgress, false, TransferResult::Done, "Fotos (2)", "AAAA", 0},
        {"move, yes to all", TransferKind::Move, kTransferNoConfirmation, false, TransferResult::Done, "Fotos", "AAAA", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same two folders.
        QDir(dst).removeRecursively();
        QDir(src).removeRecursively();
        for (const auto& [rel, bytes] : source)
            if (bytes.startsWith("-> "))
                ::symlink(bytes.mid(3).constData(), QFile::encodeName(src + '/' + rel).constData());
            else if (bytes != "<dir>")
                put(src + '/' + rel, bytes);
        put(dst + "/Fotos/a.jpg", "OLD");
        put(dst + "/Fotos/eigen.txt", "mine");
        const auto destBefore = snapshot(dst);

        int questions = 0;
        int replacedCount = -1;
        FolderTransfer::Callbacks cb;
        cb.confirmMerge = [&](const QString&, int replaced) {
            ++questions;
            replacedCount = replaced;
            return c.answer;
        };
        FolderTransfer t;
        const TransferResult r = t.run(src, dst, c.kind, c.flags, cb);
        ASSERT_EQ(r.code, c.code) << r.message.toStdString();
        EXPECT_EQ(questions, c.questions);
        if (questions)
            EXPECT_EQ(replacedCount, 1);   // only a.jpg would be replaced
        const QString target = dst + '/' + c.landed;
        EXPECT_EQ(get(target + "/a.jpg"), c.aJpg);
        EXPECT_EQ(get(dst + "/Fotos/eigen.txt"), "mine");
        if (c.code == TransferResult::Cancelled)
            EXPECT_EQ(snapshot(dst), destBefore);
        else
            EXPECT_EQ(get(target + "/sub/c.png"), "CC");
        if (c.kind == TransferKind::Move && c.code == TransferResult::Done)
            EXPECT_FALSE(QFileInfo::exists(src));
        else
            EXPECT_EQ(snapshot(src), source);
        // No remains of the run beside the files.
        for (const auto& [rel, bytes] : snapshot(dst))
            EXPECT_FALSE(rel.contains(".lumivex-")) << rel.toStdString();
    }
}

TEST_F(Tree, RefusalsChangeNothing)
{
    const auto before = snapshot(tmp.path());
    FolderTransfer t;
    struct Case {
        QString source, destination;
        TransferKind kind;
        const char* says;
    } const cases[] = {
        {"", dst, TransferKind::Copy, "Kies eerst"},
        {src, "", TransferKind::Copy, "Kies eerst"},
        {src, src, TransferKind::Copy, "in de bronmap"},
        {src, src + "/sub", TransferKind::Move, "in de bronmap"},
        {src, tmp.filePath("bron"), TransferKind::Move, "niets verplaatst"},
        {tmp.filePath("nergens"), dst, TransferKind::Copy, "bestaat niet"},
    };
    for (const Case& c : cases) {
        const TransferResult r = t.run(c.source, c.destination, c.kind, 0);
        EXPECT_EQ(r.code, TransferResult::Refused) << c.says;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.says))) << r.message.toStdString();
    }
    EXPECT_EQ(snapshot(tmp.path()), before);

    // Too little room: refused before anything is written.
    FolderTransfer::Io io = t.io();
    io.freeBytes = [](const QString&) { return qint64(100); };
    t.setIo(io);
    const TransferResult r = t.run(src, dst, TransferKind::Copy, 0);
    EXPECT_EQ(r.code, TransferResult::Refused);
    EXPECT_TRUE(r.message.contains("te weinig vrije ruimte"));
    EXPECT_EQ(snapshot(tmp.path()), before);

    // A copy into the source's own parent makes "<name> (2)".
    FolderTransfer plain;
    const TransferResult twin = plain.run(src, tmp.filePath("bron"), TransferKind::Copy, 0);
    EXPECT_EQ(twin.code, TransferResult::Done);
    EXPECT_EQ(twin.target, tmp.filePath("bron/Fotos (2)"));
    EXPECT_EQ(get(twin.target + "/sub/c.png"), "CC");
}

TEST_F(Tree, AFullDiskOrCancelLeavesEverythingAsItWas)
{
    put(dst + "/Fotos/a.jpg", "OLD");
    const auto before = snapshot(tmp.path());
    for (TransferKind kind : {TransferKind::Copy, TransferKind::Move}) {
        // The disk fills up after 2,000 bytes; the move crosses file systems, so it copies too.
        FolderTransfer t;
        FolderTransfer::Io io = t.io();
        auto written = std::make_shared<qint64>(0);
        io.write = [written](int fd, const void* data, size_t size) -> ssize_t {
            if (*written + qint64(size) > 2000) {
                errno = ENOSPC;
                return -1;
            }
            *written += qint64(size);
            return ::write(fd, data, size);
        };
        io.sameFileSystem = [](const QString&, const QString&) { return false; };
        t.setIo(io);
        const TransferResult r = t.run(src, dst, kind, kTransferNoConfirmation);
        EXPECT_EQ(r.code, TransferResult::Failed);
        EXPECT_TRUE(r.message.contains("niets gewijzigd")) << r.message.toStdString();
        EXPECT_FALSE(r.message.contains("gereed"));
        EXPECT_EQ(snapshot(tmp.path()), before);
    }
    // Cancel after the first file.
    FolderTransfer t;
    FolderTransfer::Callbacks cb;
    int files = 0;
    cb.progress = [&](qint64, qint64, const QString&) { return ++files < 2; };
    const TransferResult r = t.run(src, dst, TransferKind::Copy, kTransferRenameOnCollision, cb);
    EXPECT_EQ(r.code, TransferResult::Cancelled);
    EXPECT_EQ(snapshot(tmp.path()), before);
}

// The work begins once, after every question and before anything is written: the first
// progress call says 0 of all bytes with the destination as it was, also for a move by
// rename and a rename that falls back to copying; a cancel there changes nothing.
TEST(FolderTransferOrder, TheWorkBeginsAfterEveryQuestionAndBeforeAnyWrite)
{
    struct Case {
        const char* name;
        TransferKind kind;
        bool existing; // the destination holds Fotos already: the merge question comes first
        bool crossing; // the rename finds another file system
    } const cases[] = {
        {"copy", TransferKind::Copy, false, false},
        {"copy into an existing folder", TransferKind::Copy, true, false},
        {"move by rename", TransferKind::Move, false, false},
        {"move into an existing folder", TransferKind::Move, true, false},
        {"move across file systems", TransferKind::Move, false, true},
    };
    for (const Case& c : cases) {
        for (bool cancel : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (cancel ? ", cancelled at the start" : ""));
            QTemporaryDir tmp;
            const QString src = tmp.filePath("bron/Fotos");
            const QString dst = tmp.filePath("doel");
            put(src + "/a.jpg", "AAAA");
            put(src + "/b.bmp", QByteArray(3000, 'b'));
            put(src + "/sub/c.png", "CC");
            QDir().mkpath(dst);
            const auto source = snapshot(src);
            if (c.existing)
                put(dst + "/Fotos/a.jpg", "OLD");
            const auto before = snapshot(dst);

            std::vector<std::string> calls;
            FolderTransfer::Callbacks cb;
            cb.confirmMerge = [&](const QString&, int) {
                calls.push_back("question");
                return true;
            };
            cb.progress = [&](qint64 done, qint64 total, const QString& file) {
                if (calls.empty() || calls.back() == "question") {
                    EXPECT_EQ(done, 0);
                    EXPECT_EQ(total, 4 + 3000 + 2);
                    EXPECT_TRUE(file.isEmpty());
                    EXPECT_EQ(snapshot(dst), before) << "written before the work began";
                    calls.push_back("begin");
                    return !cancel;
                }
                calls.push_back("file");
                return true;
            };
            FolderTransfer t;
            if (c.crossing) {
                FolderTransfer::Io io = t.io();
                io.rename = [src, real = io.rename](const char* from, const char* to, unsigned flags) {
                    if (QByteArray(from) == QFile::encodeName(src)) {
                        errno = EXDEV;
                        return -1;
                    }
                    return real(from, to, flags);
                };
                t.setIo(io);
            }
            const TransferResult r = t.run(src, dst, c.kind, 0, cb);
            ASSERT_FALSE(calls.empty());
            const auto begins = std::count(calls.begin(), calls.end(), "begin");
            EXPECT_EQ(begins, 1);
            const auto firstBegin = std::find(calls.begin(), calls.end(), "begin");
            EXPECT_EQ(std::find(firstBegin, calls.end(), "question"), calls.end()) << "a question after the start";
            EXPECT_EQ(calls.front() == "question", c.existing);
            if (cancel) {
                EXPECT_EQ(r.code, TransferResult::Cancelled);
                EXPECT_EQ(snapshot(dst), before);
                EXPECT_EQ(snapshot(src), source);
            } else {
                EXPECT_EQ(r.code, TransferResult::Done) << r.message.toStdString();
                EXPECT_EQ(get(dst + "/Fotos/b.bmp"), QByteArray(3000, 'b'));
            }
        }
    }
}

TEST_F(Tree, AMoveAcrossFileSystemsIsCopiedComparedThenDeleted)
{
    // EXDEV through the rename: the engine copies, compares and only then deletes.
    const auto source = snapshot(src);
    FolderTransfer t;
    FolderTransfer::Io io = t.io();
    auto realRename = io.rename;
    int crossings = 0;
    io.rename = [&, realRename](const char* from, const char* to, unsigned flags) {
        if (QByteArray(from) == QFile::encodeName(src)) {
            ++crossings;
            errno = EXDEV;
            return -1;
        }
        return realRename(from, to, flags);
    };
    t.setIo(io);
    const TransferResult r = t.run(src, dst, TransferKind::Move, 0);
    EXPECT_EQ(r.code, TransferResult::Done) << r.message.toStdString();
    EXPECT_EQ(crossings, 1);
    EXPECT_FALSE(QFileInfo::exists(src));
    EXPECT_EQ(snapshot(dst + "/Fotos"), source);

    // For real, where /dev/shm is another file system than the build folder.
    struct stat a, b;
    const QString build = QStringLiteral(LUMIVEX_BUILD_DIR);
    if (::stat("/dev/shm", &a) != 0 || ::stat(QFile::encodeName(build).constData(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "/dev/shm and the build folder are one file system here";
    QTemporaryDir shm(QStringLiteral("/dev/shm/lumivex-test-XXXXXX"));
    QTemporaryDir into(build + "/transfer-XXXXXX");
    ASSERT_TRUE(shm.isValid() && into.isValid());
    put(shm.filePath("Reis/x.jpg"), QByteArray(5000, 'x'));
    put(shm.filePath("Reis/y/z.gif"), "zz");
    FolderTransfer real;
    const TransferResult moved = real.run(shm.filePath("Reis"), into.path(), TransferKind::Move, 0);
    EXPECT_EQ(moved.code, TransferResult::Done) << moved.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(shm.filePath("Reis")));
    EXPECT_EQ(get(into.filePath("Reis/x.jpg")), QByteArray(5000, 'x'));
    EXPECT_EQ(get(into.filePath("Reis/y/z.gif")), "zz");
}
