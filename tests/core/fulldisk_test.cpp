// Saving on a file system that is really full: a 64 KB tmpfs in a mount namespace of its own.
// The outer test starts this test program again under `unshare -m`, with the tmpfs mounted on
// a temporary folder; the inner test does the work there.
#include "core/algemeen.h"
#include "support/picturefixtures.h"
#include "picture/pictureio.h"
#include "core/plugins.h"
#include "core/settingsfile.h"
#include "core/startup.h"
#include "platform/filelist.h"
#include "support/testutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

constexpr const char* kFullDiskVariable = "LUMIVEX_FULL_DISK";

// Fills the file system of the folder until not one more byte fits.
void fillUp(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder + "/vulling");
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray block(4096, 'v');
    while (::write(fd, block.constData(), block.size()) > 0) {
    }
    while (::write(fd, "v", 1) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    ::close(fd);
}

QStringList temporaries(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".lumivex-*")}, QDir::Files | QDir::Hidden);
}

} // namespace

TEST(FullDisk, NothingIsLostAndTheMessageSaysSo)
{
    const SmallDiskRun run = runOnSmallDisk("64k", kFullDiskVariable, QStringLiteral("FullDiskInside.*"));
    if (run.skipped)
        GTEST_SKIP() << run.why.toStdString() << "; the injected failing writer covers it";
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains("SKIPPED")) << run.output.toStdString();
}

TEST(FullDiskInside, SavesSettingsAndExportFailWithTheOldFilesWhole)
{
    const QString out = qEnvironmentVariable(kFullDiskVariable);
    if (out.isEmpty())
        GTEST_SKIP() << "runs only inside FullDisk.NothingIsLostAndTheMessageSaysSo";
    initPictureReading();
    TempProgramFolder folder;
    const QByteArray player = "#!/bin/sh\necho slideshow\n";
    ASSERT_TRUE(writeBytes(folder.file("Plugins/Slideshow"), player));
    QFile::setPermissions(folder.file("Plugins/Slideshow"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The old files: a BMP of 9,270 bytes, a small JPEG, the settings, an exported slideshow.
    const QByteArray oldBmp = encode(patternImage(55, 41), "BMP");
    ASSERT_EQ(oldBmp.size(), 54 + 168 * 41 + 0);
    const QByteArray oldJpeg = encode(patternImage(20, 20), "JPEG");
    Algemeen settings;
    settings.OutputFolder = out;
    const QByteArray oldIni = settingsfile::serialize(settings);
    ASSERT_TRUE(writeBytes(out + "/oud.bmp", oldBmp));
    ASSERT_TRUE(writeBytes(out + "/oud.jpg", oldJpeg));
    ASSERT_TRUE(writeBytes(out + "/Lumivex.ini", oldIni));
    ASSERT_TRUE(writeBytes(out + "/Slideshow", "old player"));
    ASSERT_TRUE(writeBytes(out + "/Slideshow.lst", "/old/one.jpg\r\n"));
    fillUp(out);

    QString detail;
    EXPECT_EQ(writeBmp(patternImage(300, 200), out + "/oud.bmp", &detail), kSaveWriteFailed);
    EXPECT_TRUE(detail.contains("De schijf is vol")) << detail.toStdString();
    const QString message = saveErrorMessage(false, kSaveWriteFailed, out + "/oud.bmp", detail);
    EXPECT_TRUE(message.contains("De schijf is vol")) << message.toStdString();
    EXPECT_TRUE(message.contains("niet veranderd"));
    EXPECT_EQ(writeJpeg(seededImage(300, 200, 3), out + "/oud.jpg", 90, &detail), kSaveWriteFailed);
    EXPECT_EQ(writeBmp(patternImage(300, 200), out + "/nieuw.bmp"), kSaveWriteFailed);
    settings.CalendarCaption = "Een nieuw onderschrift";
    EXPECT_FALSE(settingsfile::save(out + "/Lumivex.ini", settings));

    QTemporaryDir pictures;
    ASSERT_TRUE(writeBytes(pictures.filePath("a.jpg"), oldJpeg));
    FileList files;
    files.setPattern("*.jpg");
    files.setPath(pictures.path());
    RecordingProgress progress;
    const SlideshowExportResult r = exportSlideshow(out, files, progress, 0);
    EXPECT_FALSE(r.ok);
    const QString said = slideshowExportMessage(r, out);
    EXPECT_TRUE(said.startsWith("Exporteren Slideshow mislukt!")) << said.toStdString();
    EXPECT_TRUE(said.contains("De schijf is vol")) << said.toStdString();
    EXPECT_FALSE(said.contains("gereed"));

    EXPECT_EQ(readBytes(out + "/oud.bmp"), oldBmp);
    EXPECT_EQ(readBytes(out + "/oud.jpg"), oldJpeg);
    EXPECT_EQ(readBytes(out + "/Lumivex.ini"), oldIni);
    EXPECT_EQ(readBytes(out + "/Slideshow"), "old player");
    EXPECT_EQ(readBytes(out + "/Slideshow.lst"), "/old/one.jpg\r\n");
    EXPECT_FALSE(QFileInfo::exists(out + "/nieuw.bmp"));
    EXPECT_EQ(temporaries(out), QStringList());
}
