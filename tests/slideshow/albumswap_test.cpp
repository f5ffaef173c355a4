// The flip album and the web album swapped in by a process that is ended before each step of
// the swap in turn (in a forked child), then the next start: the album's window opening, or the
// next run failing on a full disk.  The folder must hold the old album or the new one whole,
// lists and pages agreeing, and nothing hidden beside it.
#include "slideshow/flipalbum.h"
#include "slideshow/flippages.h"
#include "slideshow/weboutput.h"
#include "slideshow/webslideshow.h"

#include "albumtest.h"
#include "picture/pictureio.h"
#include "platform/files.h"

#include <QTemporaryDir>

#include <functional>

using namespace lumivex;
using namespace lumivex::test;

namespace {

// How the swap's steps go, and what the folder held before.
struct SwapCase {
    const char* what;
    RenamePlan plan; // killAt is set by the test, for every step in turn
    int steps; // the steps of the swap, all of which the test cuts in turn
    bool oldAlbum = true;
};

const SwapCase kSwapCases[] = {
    // Four items each, traded or moved out and in; then what is no longer needed is removed.
    {"every item traded in one step", {0, 0, true}, 5},
    {"every item in two steps (no exchange)", {0, 0, false}, 9},
    {"a first export, nothing to replace", {0, 0, true}, 5, false},
    // The failing rename, the manifest turned round, what was done undone, the removal.
    {"the second rename fails and the swap is taken back", {0, 2, true}, 5},
    {"the third rename fails and the swap is taken back in two steps", {0, 3, false}, 7},
};

// After a kill before step n: the new album, unless the swap was already being taken back (a
// rename failed and the manifest was turned round, the step after the failure).
bool expectNew(const RenamePlan& plan, int n) { return plan.failAt == 0 || n <= plan.failAt + 1; }

// Whether a finished child run ended as it should: a swap without a failing rename succeeds; one
// with it fails and says the album is as it was.
bool runEnded(const RenamePlan& plan, bool ok, const QString& error)
{
    return plan.failAt == 0 ? ok : !ok && error.endsWith(QStringLiteral("Het album is niet veranderd."));
}

// An album under the test: how its old album is made (or none) with the new one staged where
// the run needs it, the run that swaps the new one in (in the child), and the next start: the
// window opening, or the next run on a full disk, which checks its own message.
struct AlbumUnderTest {
    QString folder;
    std::function<void(bool oldAlbum)> prepare;
    std::function<bool(const RenamePlan&)> swap;
    std::function<void()> openWindow;
    std::function<void(bool fresh)> nextRunOnAFullDisk;
    QMap<QString, QByteArray> none, oldAlbum, newAlbum; // as runs that are not interrupted leave them
};

// For every case, the swap ended before each of its steps in turn (every rename, and the
// removal), then the next start: the folder holds the new album whole, or the old one where the
// swap was being taken back, and nothing hidden beside it.
void cutEveryStep(const AlbumUnderTest& a)
{
    for (const SwapCase& c : kSwapCases) {
        int killed = 0;
        for (int n = 1; n < 40; ++n) {
            SCOPED_TRACE(testing::Message() << c.what << ", ended before step " << n);
            a.prepare(c.oldAlbum);
            RenamePlan plan = c.plan;
            plan.killAt = n;
            const ChildEnd end = runInChild(plan, [&] { return a.swap(plan); });
            ASSERT_NE(end, ChildEnd::Failed);
            if (end == ChildEnd::Finished) {
                EXPECT_TRUE(snapshot(a.folder) == (c.plan.failAt ? a.oldAlbum : a.newAlbum));
                break;
            }
            killed = n;
            const bool fresh = expectNew(plan, n);
            if (n % 2) {
                a.openWindow();
            } else {
                setAtomicWriteLimitForTests(0);
                a.nextRunOnAFullDisk(fresh);
                setAtomicWriteLimitForTests(-1);
            }
            const QMap<QString, QByteArray>& expected = fresh ? a.newAlbum : c.oldAlbum ? a.oldAlbum : a.none;
            EXPECT_TRUE(snapshot(a.folder) == expected)
                << (fresh ? "not the new album whole" : "not the old album whole");
            EXPECT_EQ(stagingLeft(a.folder), QStringList());
        }
        EXPECT_EQ(killed, c.steps) << c.what;
    }
}

struct AlbumSwapFixture : ::testing::Test {
    TempProgramFolder program;
    QTemporaryDir pictures;
    RecordingProgress progress;

    void SetUp() override { initPictureReading(); }
    void TearDown() override { setAtomicWriteLimitForTests(-1); }

    static void wipe(const QString& folder)
    {
        if (QFileInfo::exists(folder))
            ASSERT_TRUE(deleteFolderTree(folder));
    }
};

} // namespace

// The flip album: 6 pages (4 pictures) replaced by 2 (2 pictures), its pages folder, Pages.xml,
// Pages.xml.js and Flippage.htm swapped.
TEST_F(AlbumSwapFixture, FlipAlbumKilledBeforeEachStep)
{
    const QString album = program.file("Website/Flippage");
    const QString pages = album + "/pages";
    QStringList oldFiles, newFiles;
    for (const QString& name : noisePictures(pictures.path(), 4, 1))
        oldFiles << pictures.filePath(name);
    for (const QString& name : noisePictures(pictures.path(), 2, 2))
        newFiles << pictures.filePath(name);

    auto makeOld = [&](bool oldAlbum) {
        wipe(album);
        ASSERT_TRUE(QDir().mkpath(album + "/xml"));
        if (!oldAlbum)
            return;
        ASSERT_TRUE(buildFlipPages(oldFiles, pages, progress, {}).complete());
        ASSERT_TRUE(writeFlipAlbum(album, 6));
    };
    auto stageNew = [&] { ASSERT_TRUE(buildFlipPages(newFiles, pages, progress, {}).complete()); };

    // The two albums as a run that is not interrupted leaves them.
    makeOld(false);
    const QMap<QString, QByteArray> none = snapshot(album);
    makeOld(true);
    const QMap<QString, QByteArray> oldAlbum = snapshot(album);
    stageNew();
    ASSERT_TRUE(writeFlipAlbum(album, 2));
    const QMap<QString, QByteArray> newAlbum = snapshot(album);
    EXPECT_EQ(QDir(pages).entryList(QDir::Files), (QStringList{"Page-001.jpg", "Page-002.jpg"}));
    EXPECT_EQ(newAlbum.value("xml/Pages.xml"), flipPageList(2));
    EXPECT_TRUE(newAlbum.value("xml/Pages.xml.js").contains("Page-002.jpg"));
    EXPECT_FALSE(newAlbum.value("xml/Pages.xml.js").contains("Page-003.jpg"));
    EXPECT_EQ(oldAlbum.value("xml/Pages.xml"), flipPageList(6));
    EXPECT_TRUE(oldAlbum.contains("pages/Page-006.jpg"));

    cutEveryStep({album,
                  [&](bool old) {
                      makeOld(old);
                      stageNew();
                  },
                  [&](const RenamePlan& plan) {
                      QString error;
                      const bool ok = writeFlipAlbum(album, 2, &error);
                      return runEnded(plan, ok, error);
                  },
                  [] { finishInterruptedFlipAlbum(); },
                  [&](bool fresh) {
                      // The next Upload: nothing of it is written, and it says why.
                      const FlipBuildReport r = buildFlipPages(newFiles, pages, progress, {});
                      EXPECT_FALSE(r.complete());
                      ASSERT_FALSE(r.unsaved.isEmpty());
                      EXPECT_TRUE(r.unsaved[0].contains("De schijf is vol")) << r.unsaved[0].toStdString();
                      EXPECT_EQ(r.earlierExportFinished, fresh);
                  },
                  none, oldAlbum, newAlbum});
}

// The web album of template 5: 3 pictures with their thumbnails replaced by 2; its pictures
// folder, Gallery.xml, Gallery.xml.js and Fotoalbum.htm swapped.
TEST_F(AlbumSwapFixture, WebAlbumKilledBeforeEachStep)
{
    const QString album = program.file("Website/Slideshow5");
    const WebSlideshowJob oldJob = webAlbumJob(5, pictures.path(), noisePictures(pictures.path(), 3, 3), 120, 90);
    const WebSlideshowJob newJob = webAlbumJob(5, pictures.path(), noisePictures(pictures.path(), 2, 4), 120, 90);
    // The next run, which a full disk stops.
    const WebSlideshowJob thirdJob = webAlbumJob(5, pictures.path(), noisePictures(pictures.path(), 1, 5), 120, 90);

    auto makeOld = [&](bool oldAlbum) {
        wipe(album);
        ASSERT_TRUE(QDir().mkpath(album));
        if (oldAlbum)
            ASSERT_EQ(writeWebSlideshow(oldJob, progress).error, QString());
    };
    makeOld(false);
    const QMap<QString, QByteArray> none = snapshot(album);
    makeOld(true);
    const QMap<QString, QByteArray> oldAlbum = snapshot(album);
    ASSERT_EQ(writeWebSlideshow(newJob, progress).error, QString());
    const QMap<QString, QByteArray> newAlbum = snapshot(album);
    EXPECT_EQ(QDir(album + "/Images").entryList(QDir::Files),
              (QStringList{"Foto-0.jpg", "Foto-1.jpg", "Thumbnail-0.jpg", "Thumbnail-1.jpg"}));
    EXPECT_TRUE(newAlbum.value("Gallery.xml").contains("Foto-1.jpg"));
    EXPECT_FALSE(newAlbum.value("Gallery.xml").contains("Foto-2.jpg"));
    EXPECT_TRUE(newAlbum.value("Gallery.xml.js").contains("Foto-1.jpg"));
    EXPECT_FALSE(newAlbum.value("Gallery.xml.js").contains("Foto-2.jpg"));
    EXPECT_TRUE(oldAlbum.contains("Images/Thumbnail-2.jpg"));
    EXPECT_TRUE(oldAlbum.value("Gallery.xml").contains("Foto-2.jpg"));

    cutEveryStep({album, makeOld,
                  [&](const RenamePlan& plan) {
                      const WebSlideshowResult r = writeWebSlideshow(newJob, progress);
                      return runEnded(plan, r.error.isEmpty(), r.error);
                  },
                  [] { finishInterruptedWebSlideshows(); },
                  [&](bool fresh) {
                      const WebSlideshowResult r = writeWebSlideshow(thirdJob, progress);
                      EXPECT_TRUE(r.page.isEmpty());
                      EXPECT_TRUE(r.error.contains("De schijf is vol")) << r.error.toStdString();
                      EXPECT_TRUE(r.error.endsWith(fresh ? "Het album van de vorige export, die was afgebroken, is "
                                                           "eerst afgemaakt; verder is het niet veranderd."
                                                         : "Het album is niet veranderd."))
                          << r.error.toStdString();
                  },
                  none, oldAlbum, newAlbum});

    // Ended while the pictures are written, before there is a manifest: the old album stands,
    // and the next start removes what was staged.
    makeOld(true);
    EXPECT_EQ(runInChild({},
                         [&] {
                             writeWebSlideshow(newJob, progress, [] {
                                 ::_exit(kKilledExit);
                                 return true;
                             });
                             return false;
                         }),
              ChildEnd::Killed);
    EXPECT_FALSE(stagingLeft(album).isEmpty());
    finishInterruptedWebSlideshows();
    EXPECT_TRUE(snapshot(album) == oldAlbum);
}

// A swap whose failed rename cannot be taken back either (the renames fail on): nothing is
// removed, the message says where the rest is, and the next start finishes the swap.
TEST_F(AlbumSwapFixture, ASwapThatCannotBeTakenBackKeepsEverythingForTheNextStart)
{
    const QString album = program.file("Website/Slideshow5");
    ASSERT_TRUE(QDir().mkpath(album));
    WebSlideshowJob job = webAlbumJob(5, pictures.path(), noisePictures(pictures.path(), 3, 6), 120, 90);
    ASSERT_EQ(writeWebSlideshow(job, progress).error, QString());
    job.pictures = job.pictures.mid(0, 1);

    setAlbumSwapHookForTests(swapHookFor({0, 2, true, 2})); // the list's exchange, then the manifest's
    const WebSlideshowResult r = writeWebSlideshow(job, progress);
    setAlbumSwapHookForTests({});
    EXPECT_TRUE(r.page.isEmpty());
    EXPECT_TRUE(r.error.contains(QDir::toNativeSeparators(album + "/Gallery.xml") + " kan niet op zijn plaats"))
        << r.error.toStdString();
    EXPECT_TRUE(r.error.endsWith(QDir::toNativeSeparators(stagingFolderFor(album + "/Images")) + "."))
        << r.error.toStdString();
    EXPECT_FALSE(r.error.contains("niet veranderd")) << r.error.toStdString();
    EXPECT_EQ(stagingLeft(album), QStringList{".Images.lumivex-nieuw"});

    finishInterruptedWebSlideshows();
    EXPECT_EQ(QDir(album + "/Images").entryList(QDir::Files), (QStringList{"Foto-0.jpg", "Thumbnail-0.jpg"}));
    EXPECT_FALSE(readBytes(album + "/Gallery.xml").contains("Foto-1.jpg"));
    EXPECT_FALSE(readBytes(album + "/Gallery.xml.js").contains("Foto-1.jpg"));
    EXPECT_EQ(stagingLeft(album), QStringList());
}

// A manifest that does not hold (damaged, or naming places outside the album) is never acted
// on: nothing is moved or removed, and the next run says why and where everything is.
TEST_F(AlbumSwapFixture, ADamagedManifestMovesNothing)
{
    const QString album = program.file("Website/Slideshow5");
    const QString staging = stagingFolderFor(album + "/Images");
    ASSERT_TRUE(QDir().mkpath(staging + "/Images"));
    for (const QByteArray& manifest :
         {QByteArray("lumivex-wissel 1\r\nmap\t12\t-\t.Images.lumivex-nieuw/Images\t../buiten\t"
                     ".Images.lumivex-nieuw/oud-Images\r\n"),
          QByteArray("iets anders\r\n")}) {
        QFile f(staging + "/lumivex-wissel");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(manifest);
        f.close();
        QString error;
        EXPECT_FALSE(makeStagingFolder(staging, &error));
        EXPECT_TRUE(error.contains("is beschadigd")) << error.toStdString();
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(staging))) << error.toStdString();
        removeStagingFolder(staging);
        EXPECT_TRUE(QFileInfo(staging + "/Images").isDir());
        EXPECT_FALSE(QFileInfo::exists(program.file("Website/buiten")));
    }
}
