// The web album and the flip album rebuilt on a file system that is really full: an 8 MB tmpfs
// in a mount namespace of its own, also after a run that was ended in the middle of its swap.
// The outer test starts this test program again under `unshare -m` with the tmpfs mounted on a
// temporary folder; the inner tests do the work there.
#include "slideshow/flipalbum.h"
#include "slideshow/flippages.h"
#include "slideshow/weboutput.h"
#include "slideshow/webslideshow.h"

#include "albumtest.h"
#include "picture/pictureio.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace lumivex;
using namespace lumivex::test;

namespace {

constexpr const char* kAlbumDiskVariable = "LUMIVEX_ALBUM_DISK";

// The tests that run inside the small disk, whose folder the variable names.
struct AlbumFullDiskInside : ::testing::Test {
    QString disk = qEnvironmentVariable(kAlbumDiskVariable);
    TempProgramFolder program;
    QTemporaryDir pictures;
    RecordingProgress progress;

    void SetUp() override
    {
        if (disk.isEmpty())
            GTEST_SKIP() << "runs only inside AlbumFullDisk.TheOldAlbumStaysWholeAndASecondRunSwapsIn";
        initPictureReading();
    }
};

} // namespace

TEST(AlbumFullDisk, TheOldAlbumStaysWholeAndASecondRunSwapsIn)
{
    // The inner run finds the tmpfs in the variable: this program, again, in a namespace of its own.
    const SmallDiskRun run = runOnSmallDisk("8m", kAlbumDiskVariable, QStringLiteral("AlbumFullDiskInside.*"));
    if (run.skipped)
        GTEST_SKIP() << run.why.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("[  PASSED  ] 3 tests")) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains("SKIPPED")) << run.output.toStdString();
}

TEST_F(AlbumFullDiskInside, WebAlbum)
{
    for (int t : {4, 5})
        ASSERT_TRUE(QDir(program.file("Website")).mkpath(QStringLiteral("Slideshow%1").arg(t)));
    setWebsiteCopyForTests(disk, true); // the album is written below the tmpfs

    struct Case {
        int templateNumber;
        qint64 free;   // bytes left when the rebuild starts
    };
    int seed = 1;
    for (const Case c : {Case{4, 0}, Case{4, 150 << 10}, Case{5, 40 << 10}, Case{5, 300 << 10}}) {
        SCOPED_TRACE(testing::Message() << "template " << c.templateNumber << ", free " << c.free);
        const QString album = disk + QStringLiteral("/Website/Slideshow%1").arg(c.templateNumber);
        WebSlideshowJob job;
        job.templateNumber = c.templateNumber;
        job.pictureFolder = pictures.path();
        job.widthText = QStringLiteral("300");
        job.heightText = QStringLiteral("200");
        job.maxPictures = webSlideshowMaxPictures(c.templateNumber);
        job.pictures = noisePictures(pictures.path(), 3, seed++);
        if (!QFileInfo::exists(album + "/Fotoalbum.htm")) {
            ASSERT_EQ(writeWebSlideshow(job, progress).error, QString());
        }
        const QMap<QString, QByteArray> old = snapshot(album);

        job.pictures = noisePictures(pictures.path(), 10, seed++);
        fillUp(disk, c.free);
        const WebSlideshowResult failed = writeWebSlideshow(job, progress);
        EXPECT_TRUE(failed.error.contains("De schijf is vol")) << failed.error.toStdString();
        EXPECT_TRUE(failed.error.contains("Het album is niet veranderd")) << failed.error.toStdString();
        EXPECT_FALSE(failed.error.contains("Een bestaand bestand")) << failed.error.toStdString();
        EXPECT_FALSE(failed.error.contains("lumivex-nieuw")) << failed.error.toStdString();
        EXPECT_TRUE(failed.page.isEmpty());
        EXPECT_EQ(failed.written, 0);
        EXPECT_TRUE(failed.leftOut.isEmpty());
        EXPECT_TRUE(snapshot(album) == old) << "the old album changed";

        makeRoom(disk);
        const WebSlideshowResult done = writeWebSlideshow(job, progress);
        EXPECT_EQ(done.error, QString());
        EXPECT_EQ(done.written, 10);
        EXPECT_EQ(done.page, album + "/Fotoalbum.htm");
        const QString images = album + u'/' + webSlideshowPictureFolder(c.templateNumber);
        EXPECT_EQ(QDir(images).entryList(QDir::Files).size(), c.templateNumber == 5 ? 20 : 10);
        const QByteArray list = readBytes(album + u'/' + webSlideshowListName(c.templateNumber));
        EXPECT_TRUE(list.contains(webSlideshowPictureName(c.templateNumber, 9).toUtf8()));
        EXPECT_FALSE(list.contains(webSlideshowPictureName(c.templateNumber, 10).toUtf8()));
        EXPECT_EQ(QDir(album).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).filter("lumivex"),
                  QStringList());
    }
    setWebsiteCopyForTests({}, false);
}

TEST_F(AlbumFullDiskInside, FlipAlbum)
{
    const QString album = disk + "/Flippage";
    ASSERT_TRUE(QDir().mkpath(album + "/xml"));
    const QString pages = album + "/pages";
    auto files = [&](int count, unsigned seed) {
        QStringList out;
        for (const QString& name : noisePictures(pictures.path(), count, seed))
            out << pictures.filePath(name);
        return out;
    };
    // The old album: three pictures, four pages.
    ASSERT_TRUE(buildFlipPages(files(3, 50), pages, progress, {}).complete());
    QString error;
    ASSERT_TRUE(writeFlipAlbum(album, 4, &error)) << error.toStdString();

    // A full disk during the build, and during the export of a build that was complete.
    struct Case {
        bool duringExport;
        qint64 free;
    };
    unsigned seed = 60;
    for (const Case c : {Case{false, 0}, Case{false, 200 << 10}, Case{true, 0}}) {
        SCOPED_TRACE(testing::Message() << (c.duringExport ? "export" : "build") << ", free " << c.free);
        const QMap<QString, QByteArray> old = snapshot(album);
        const QStringList pictureFiles = files(6, seed++);
        if (c.duringExport) {
            ASSERT_TRUE(buildFlipPages(pictureFiles, pages, progress, {}).complete());
        }
        fillUp(disk, c.free);
        if (!c.duringExport) {
            const FlipBuildReport r = buildFlipPages(pictureFiles, pages, progress, {});
            EXPECT_FALSE(r.complete());
            ASSERT_FALSE(r.unsaved.isEmpty());
            EXPECT_TRUE(r.unsaved[0].contains("De schijf is vol")) << r.unsaved[0].toStdString();
        }
        EXPECT_FALSE(c.duringExport && writeFlipAlbum(album, 10, &error));
        EXPECT_TRUE(!c.duringExport || error.contains("Het album is niet veranderd")) << error.toStdString();
        EXPECT_TRUE(!c.duringExport || error.contains(QDir::toNativeSeparators(album + "/xml/Pages.xml")))
            << error.toStdString();
        EXPECT_TRUE(snapshot(album) == old) << "the old album changed";
        EXPECT_FALSE(QFileInfo::exists(stagingFolderFor(pages)));

        makeRoom(disk);
        ASSERT_TRUE(buildFlipPages(pictureFiles, pages, progress, {}).complete());
        EXPECT_TRUE(QFileInfo(flipStagedPages(pages)).isDir());   // built, in place only with the export
        EXPECT_TRUE(snapshot(album).contains("pages/Page-001.jpg"));
        ASSERT_TRUE(writeFlipAlbum(album, 10, &error)) << error.toStdString();
        EXPECT_EQ(QDir(pages).entryList(QDir::Files).size(), 10);
        EXPECT_EQ(readBytes(album + "/xml/Pages.xml"), flipPageList(10));
        EXPECT_EQ(readBytes(album + "/Flippage.htm"), flipAlbumPage());
        EXPECT_FALSE(QFileInfo::exists(stagingFolderFor(pages)));
    }
}

// The web album's swap ended between the pictures and the list (in a child), then the next run
// on a full disk: it finishes the swap first, fails on its own pictures and says both; the album
// is the one of the ended run, whole, and a run with room again replaces it.
TEST_F(AlbumFullDiskInside, WebAlbumEndedInItsSwap)
{
    ASSERT_TRUE(QDir(program.file("Website")).mkpath(QStringLiteral("Slideshow5")));
    const WebSlideshowJob oldJob = webAlbumJob(5, pictures.path(), noisePictures(pictures.path(), 4, 70), 300, 200);
    const WebSlideshowJob newJob = webAlbumJob(5, pictures.path(), noisePictures(pictures.path(), 3, 71), 300, 200);
    const WebSlideshowJob nextJob = webAlbumJob(5, pictures.path(), noisePictures(pictures.path(), 10, 72), 300, 200);
    // The new album as a run that is not interrupted leaves it, outside the small disk.
    const QMap<QString, QByteArray> newAlbum = [&] {
        setWebsiteCopyForTests(pictures.path() + "/ref", true);
        EXPECT_EQ(writeWebSlideshow(newJob, progress).error, QString());
        return snapshot(pictures.path() + "/ref/Website/Slideshow5");
    }();

    setWebsiteCopyForTests(disk, true);
    const QString album = disk + QStringLiteral("/Website/Slideshow5");
    ASSERT_EQ(writeWebSlideshow(oldJob, progress).error, QString());
    // Ended before the second rename: the pictures are in, the list is not.
    EXPECT_EQ(runInChild({2, 0, true}, [&] { return writeWebSlideshow(newJob, progress).error.isEmpty(); }),
              ChildEnd::Killed);
    EXPECT_EQ(QDir(album + "/Images").entryList(QDir::Files).size(), 6);
    EXPECT_TRUE(readBytes(album + "/Gallery.xml").contains("Foto-3.jpg"));

    // Full, even when the old album's room (about 350 KB) is free again.
    fillUp(disk, 0);
    const WebSlideshowResult failed = writeWebSlideshow(nextJob, progress);
    EXPECT_TRUE(failed.error.contains("De schijf is vol")) << failed.error.toStdString();
    EXPECT_TRUE(failed.error.endsWith("Het album van de vorige export, die was afgebroken, is eerst afgemaakt; "
                                      "verder is het niet veranderd."))
        << failed.error.toStdString();
    EXPECT_TRUE(failed.page.isEmpty());
    EXPECT_TRUE(snapshot(album) == newAlbum) << "not the ended run's album whole";
    EXPECT_EQ(stagingLeft(album), QStringList());

    makeRoom(disk);
    const WebSlideshowResult done = writeWebSlideshow(nextJob, progress);
    EXPECT_EQ(done.error, QString());
    EXPECT_EQ(QDir(album + "/Images").entryList(QDir::Files).size(), 20);
    EXPECT_TRUE(readBytes(album + "/Gallery.xml").contains("Foto-9.jpg"));
    EXPECT_FALSE(readBytes(album + "/Gallery.xml").contains("Foto-10.jpg"));
    EXPECT_EQ(stagingLeft(album), QStringList());
    setWebsiteCopyForTests({}, false);
}

namespace {

void writeText(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// A staging folder without a manifest (an earlier version of the program swapped without one)
// may hold old items whose places are empty: they go back to their places before the staging
// folder is removed, and an item whose place is taken again is not put over it.
TEST(AlbumStaging, AnInterruptedSwapPutsTheOldAlbumBack)
{
    QTemporaryDir dir;
    const QString album = dir.path() + QStringLiteral("/Slideshow5");
    ASSERT_TRUE(QDir().mkpath(album + QStringLiteral("/xml")));
    const QString staging = lumivex::stagingFolderFor(album + QStringLiteral("/Images"));
    ASSERT_TRUE(QDir().mkpath(staging + QStringLiteral("/oud-Images")));
    ASSERT_TRUE(QDir().mkpath(staging + QStringLiteral("/Images")));
    writeText(staging + QStringLiteral("/oud-Images/1.jpg"), "oude foto");
    writeText(staging + QStringLiteral("/Images/1.jpg"), "nieuwe foto");
    writeText(staging + QStringLiteral("/oud-Fotoalbum.htm"), "oude pagina");
    writeText(staging + QStringLiteral("/oud-xml%2FPages.xml"), "oude lijst");
    writeText(staging + QStringLiteral("/oud-keep.htm"), "oud");
    writeText(album + QStringLiteral("/keep.htm"), "staat er al");
    writeText(staging + QStringLiteral("/oud-..%2Fbuiten.txt"), "nooit buiten de map");

    lumivex::removeStagingFolder(staging);

    EXPECT_EQ(readText(album + QStringLiteral("/Images/1.jpg")), "oude foto");
    EXPECT_EQ(readText(album + QStringLiteral("/Fotoalbum.htm")), "oude pagina");
    EXPECT_EQ(readText(album + QStringLiteral("/xml/Pages.xml")), "oude lijst");
    EXPECT_EQ(readText(album + QStringLiteral("/keep.htm")), "staat er al");
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/buiten.txt")));
    EXPECT_FALSE(QFileInfo::exists(staging));
}
