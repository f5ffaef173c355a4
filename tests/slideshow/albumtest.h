#pragma once
// What the album tests share: a folder's files as bytes, noise pictures, a file system filled up,
// and a run in a child process that the album's rename hook ends before its nth rename.
#include "slideshow/weboutput.h"
#include "slideshow/webslideshow.h"

#include "support/picturefixtures.h"
#include "support/testutil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace lumivex::test {

// Every file and folder below a folder (hidden ones too) with its bytes, by path below the folder.
inline QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString rel = it.filePath().mid(folder.size() + 1);
        files.insert(rel, it.fileInfo().isDir() ? QByteArray("<map>") : readBytes(it.filePath()));
    }
    return files;
}

// Fills the file system of the folder with "vulling" until nothing fits, then frees `free` bytes.
inline void fillUp(const QString& folder, qint64 free)
{
    const QByteArray path = QFile::encodeName(folder + "/vulling");
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray block(4096, 'v');
    qint64 size = 0;
    for (ssize_t n; (n = ::write(fd, block.constData(), block.size())) > 0;)
        size += n;
    while (::write(fd, "v", 1) > 0)
        ++size;
    EXPECT_EQ(errno, ENOSPC);
    ASSERT_EQ(::ftruncate(fd, std::max<qint64>(0, size - free)), 0);
    ::close(fd);
}

inline void makeRoom(const QString& folder) { QFile::remove(folder + "/vulling"); }

// Noise pictures of 300 x 200 (about 80 KB each as JPEG), as PNG files in the folder.
inline QStringList noisePictures(const QString& folder, int count, unsigned seed)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("r%1-%2.png").arg(seed).arg(i);
        EXPECT_TRUE(seededImage(300, 200, seed * 100 + i).save(folder + u'/' + name));
        names << name;
    }
    return names;
}

// A web album run of a template over the pictures of a folder, W x H, on one worker (no threads
// in a process that forks a child).
inline WebSlideshowJob webAlbumJob(int templateNumber, const QString& folder, const QStringList& pictures, int width,
                                   int height)
{
    WebSlideshowJob job;
    job.templateNumber = templateNumber;
    job.pictureFolder = folder;
    job.pictures = pictures;
    job.widthText = QString::number(width);
    job.heightText = QString::number(height);
    job.maxPictures = webSlideshowMaxPictures(templateNumber);
    job.workers = 1;
    return job;
}

// How a swap's steps go (its renames, and the removal of what it no longer needs): the process
// ended before the `killAt`th step (0: never), `failCount` renames from the `failAt`th step
// failing as on a broken disk (0: none), and whether the file system can trade two entries in
// one step (when not, every exchange is refused as unsupported and not counted).
inline constexpr int kKilledExit = 86;

struct RenamePlan {
    int killAt = 0;
    int failAt = 0;
    bool exchange = true;
    int failCount = 1;
};

// The album's swap hook that follows the plan, counting from its first step.
inline std::function<int(AlbumSwapStep)> swapHookFor(const RenamePlan& plan)
{
    return [plan, steps = 0](AlbumSwapStep step) mutable {
        if (step == AlbumSwapStep::Exchange && !plan.exchange)
            return EINVAL;
        ++steps;
        if (steps == plan.killAt)
            ::_exit(kKilledExit);
        return plan.failAt > 0 && steps >= plan.failAt && steps < plan.failAt + plan.failCount ? EIO : 0;
    };
}

enum class ChildEnd { Killed, Finished, Failed };

// Runs `work` in a forked child with the plan's swap hook, and waits for it.  The child ends
// with kKilledExit at the planned step, and with 0 when work returns true.
inline ChildEnd runInChild(const RenamePlan& plan, const std::function<bool()>& work)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        setAlbumSwapHookForTests(swapHookFor(plan));
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return ChildEnd::Failed;
    return WEXITSTATUS(status) == kKilledExit ? ChildEnd::Killed
           : WEXITSTATUS(status) == 0         ? ChildEnd::Finished
                                              : ChildEnd::Failed;
}

// The hidden entries of a folder that a swap may leave ("" when none).
inline QStringList stagingLeft(const QString& folder)
{
    return QDir(folder).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).filter("lumivex");
}

} // namespace lumivex::test
