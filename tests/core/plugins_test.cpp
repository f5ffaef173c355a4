#include "core/infolines.h"
#include "support/mainprobe.h"
#include "core/algemeen.h"
#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "core/plugins.h"
#include "platform/clipboard.h"
#include "platform/picturebox.h"
#include "support/testutil.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivex;
using lumivex::test::ui;

namespace {

void writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    f.close();
    if (executable) {
        ASSERT_TRUE(f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser));
    }
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A folder of three pictures (and a file that is no picture).
struct PictureFolder {
    QTemporaryDir dir;
    FileList files;
    PictureFolder()
    {
        for (const char* name : {"c.bmp", "a.jpg", "b.png", "notes.txt"})
            writeFile(dir.path() + '/' + name, "x");
        files.setPattern("*.bmp;*.jpg;*.gif;*.png");
        files.setPath(dir.path());
    }
};

const QByteArray kPlayer = "#!/bin/sh\necho slideshow\n";

} // namespace

TEST(SlideshowList, OneAbsolutePathAndCrLfPerPictureInListOrder)
{
    PictureFolder pics;
    const QString d = pics.dir.path();
    EXPECT_EQ(SlideshowList(pics.files), (d + "/a.jpg\r\n" + d + "/b.png\r\n" + d + "/c.bmp\r\n").toUtf8());
    FileList empty;
    EXPECT_TRUE(SlideshowList(empty).isEmpty());
}

TEST(SlideshowExport, CopiesThePlayerRunnableAndReplacesAnOlderLongerList)
{
    test::TempProgramFolder folder;
    PictureFolder pics;
    writeFile(folder.file("Plugins/Slideshow"), kPlayer, true);
    const QString out = folder.file("Afbeeldingen");
    writeFile(out + "/Slideshow", "old player");
    writeFile(out + "/Slideshow.lst", QByteArray(500, 'z') + "\r\n/old/one.jpg\r\n");

    test::RecordingProgress progress;
    const SlideshowExportResult r = exportSlideshow(out, pics.files, progress, 0);
    ASSERT_TRUE(r.ok) << r.failure.toStdString();
    EXPECT_EQ(readFile(out + "/Slideshow.lst"), SlideshowList(pics.files));
    EXPECT_EQ(readFile(out + "/Slideshow"), kPlayer);
    EXPECT_TRUE(QFileInfo(out + "/Slideshow").isExecutable());
    // The copied player runs.
    QByteArray said;
    EXPECT_EQ(test::runTool(out + "/Slideshow", {}, &said), 0);
    EXPECT_EQ(said, "slideshow\n");

    ASSERT_EQ(progress.calls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(progress.calls[i].value, i);
        EXPECT_EQ(progress.calls[i].max, 2);
    }
    EXPECT_EQ(slideshowExportMessage(r, out), "Exporteren Slideshow gereed!\r\nGemaakt in " + out);
    // No temporary files are left behind.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(SlideshowExport, AFailingStepIsReportedAndLeavesTheOlderListWhole)
{
    test::TempProgramFolder folder;
    PictureFolder pics;
    const QString out = folder.file("Afbeeldingen");
    const QByteArray older = "/old/one.jpg\r\n/old/two.jpg\r\n";
    writeFile(out + "/Slideshow.lst", older);
    test::RecordingProgress progress;

    // The player is not there.
    SlideshowExportResult r = exportSlideshow(out, pics.files, progress, 0);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.failure.contains("Slideshow")) << r.failure.toStdString();
    EXPECT_EQ(readFile(out + "/Slideshow.lst"), older);
    const QString message = slideshowExportMessage(r, out);
    EXPECT_TRUE(message.startsWith("Exporteren Slideshow mislukt!\r\n"));
    EXPECT_FALSE(message.contains("gereed"));

    // The output folder is not there.
    writeFile(folder.file("Plugins/Slideshow"), kPlayer, true);
    r = exportSlideshow(folder.file("Bestaat niet"), pics.files, progress, 0);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.failure.contains("Bestaat niet"));
    EXPECT_FALSE(QFileInfo::exists(folder.file("Bestaat niet")));

    // The list cannot be written (a folder stands in its place).
    QTemporaryDir other;
    ASSERT_TRUE(QDir(other.path()).mkdir("Slideshow.lst"));
    r = exportSlideshow(other.path(), pics.files, progress, 0);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.failure.contains("Slideshow.lst")) << r.failure.toStdString();
    EXPECT_TRUE(progress.calls.empty());
}

TEST(PluginLaunch, StartsAProgramWithOneAndOpensADocument)
{
    test::TempProgramFolder folder;
    test::FakeShell shell;
    EXPECT_FALSE(PluginLaunch(nullptr, "Neon"));
    EXPECT_FALSE(PluginLaunch(nullptr, "Help.pdf"));
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(shell.started.isEmpty());

    writeFile(folder.file("Plugins/Neon"), kPlayer, true);
    writeFile(folder.file("Plugins/Help.pdf"), "%PDF-1.3\n");
    EXPECT_TRUE(PluginLaunch(nullptr, "Neon"));
    EXPECT_TRUE(PluginLaunch(nullptr, "Help.pdf"));
    EXPECT_EQ(shell.started, QStringList({folder.file("Plugins/Neon")}));
    EXPECT_EQ(shell.startArgs.at(0), QStringList({"1"}));
    EXPECT_EQ(shell.opened, QStringList({folder.file("Plugins/Help.pdf")}));
}

namespace {

struct MainWithPlugins : ::testing::Test {
    test::TempProgramFolder folder;
    test::FakeDialogs dialogs;
    test::FakeShell shell;
    MemoryClipboard board;
    std::unique_ptr<Main> m;

    void SetUp() override
    {
        m = std::make_unique<Main>();
        m->setupCommands();
        ui(m).SlideBackPic->setImage(test::seededImage(7, 5, 11));
        ui(m).Label3->setText("Grootte afbeelding...: 7 x 5 Pixels");
    }
};

} // namespace

TEST_F(MainWithPlugins, NeonHandOffPutsTheWorkingPictureOnTheClipboardAndStartsNeon)
{
    writeFile(folder.file("Plugins/Neon"), kPlayer, true);
    board.setImage(test::seededImage(2, 2, 1));
    board.sets = 0;
    m->menus().action("Scherm2", 9)->trigger();
    EXPECT_EQ(board.clears, 1);
    EXPECT_EQ(board.sets, 1);
    EXPECT_EQ(board.picture, ui(m).SlideBackPic->image());
    EXPECT_EQ(shell.started, QStringList({folder.file("Plugins/Neon")}));
    EXPECT_EQ(shell.startArgs.at(0), QStringList({"1"}));

    // Neon gives back its result; the paste takes it as the working picture.
    const QImage neon = test::seededImage(9, 4, 22);
    board.setImage(neon.convertToFormat(QImage::Format_ARGB32));
    m->menus().action("FileClipboard")->trigger();
    EXPECT_EQ(ui(m).SlideBackPic->image(), neon);
    EXPECT_EQ(ui(m).SlideBackPic->image().format(), QImage::Format_RGB32);
    EXPECT_EQ(ui(m).UndoPic->image(), neon);   // a new picture: undo cannot go back past it
    EXPECT_EQ(ui(m).Label3->text(), pictureSizeLine(9, 4));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainWithPlugins, PastingTakesOverThePictureAnotherProgramOwns)
{
    const QImage neon = test::seededImage(6, 3, 5);
    board.setImage(test::seededImage(2, 2, 1));
    int lost = 0;
    QObject::connect(&board, &Clipboard::ownershipLost, [&] { ++lost; });
    board.takeOwnership(neon);   // Neon exported and waits
    EXPECT_EQ(lost, 1);
    board.sets = 0;
    m->FileClipboard_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), neon);
    EXPECT_EQ(board.sets, 1);
    EXPECT_TRUE(board.ownsClipboard());
    EXPECT_EQ(board.picture, neon);
    // Pasting again while the picture is already ours puts nothing new there.
    m->FileClipboard_Click();
    EXPECT_EQ(board.sets, 1);
}

TEST_F(MainWithPlugins, NeonMissingStillHandsThePictureOverButStartsNothing)
{
    m->Scherm2_Click(9);
    EXPECT_EQ(board.picture, ui(m).SlideBackPic->image());
    EXPECT_TRUE(shell.started.isEmpty());
    EXPECT_TRUE(shell.opened.isEmpty());
}

TEST_F(MainWithPlugins, PastingWithoutAPictureLeavesTheWorkingPictureAndSaysSo)
{
    const QImage before = ui(m).SlideBackPic->image();
    board.clear();
    m->FileClipboard_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), before);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Het klembord bevat geen afbeelding."));
}

TEST_F(MainWithPlugins, SlideshowExportFromTheMenuReportsWhatHappened)
{
    PictureFolder pics;
    ui(m).File1.setPattern("*.bmp;*.jpg;*.gif;*.png");
    ui(m).File1.setPath(pics.dir.path());
    for (const QString& n : ui(m).File1.items())
        ui(m).List1->addItem(n);
    const QString out = algemeen().OutputFolder;
    ASSERT_EQ(out, folder.file("Afbeeldingen"));
    writeFile(out + "/Slideshow.lst", "/old/list/that/stays.jpg\r\n");

    // Without the player: the failure is shown, the old list stays.
    m->menus().action("AfbeeldingSlideshow", 2)->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Exporteren Slideshow mislukt!\r\n"));
    EXPECT_EQ(readFile(out + "/Slideshow.lst"), "/old/list/that/stays.jpg\r\n");

    writeFile(folder.file("Plugins/Slideshow"), kPlayer, true);
    m->menus().action("AfbeeldingSlideshow", 2)->trigger();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1], "Exporteren Slideshow gereed!\r\nGemaakt in " + out);
    EXPECT_EQ(dialogs.titles[1], QString());
    EXPECT_EQ(readFile(out + "/Slideshow.lst"), SlideshowList(pics.files));
    EXPECT_TRUE(QFileInfo(out + "/Slideshow").isExecutable());
    EXPECT_EQ(ui(m).BarLabel->text(), "100%");
}

TEST(SlideshowExport, ANameWithALineEndIsLeftOutAndNamed)
{
    test::TempProgramFolder folder;
    PictureFolder pics;
    writeFile(pics.dir.path() + "/twee\nregels.jpg", "x");
    pics.files.refresh();
    ASSERT_EQ(pics.files.listCount(), 4);
    writeFile(folder.file("Plugins/Slideshow"), kPlayer, true);
    const QString out = folder.file("Afbeeldingen");
    test::RecordingProgress progress;
    const SlideshowExportResult r = exportSlideshow(out, pics.files, progress, 0);
    ASSERT_TRUE(r.ok) << r.failure.toStdString();
    const QString d = pics.dir.path();
    EXPECT_EQ(readFile(out + "/Slideshow.lst"), (d + "/a.jpg\r\n" + d + "/b.png\r\n" + d + "/c.bmp\r\n").toUtf8());
    EXPECT_EQ(SlideshowList(pics.files), readFile(out + "/Slideshow.lst"));
    EXPECT_EQ(r.leftOut, QStringList{"twee\nregels.jpg"});
    const QString message = slideshowExportMessage(r, out);
    EXPECT_TRUE(message.contains("Niet in de lijst opgenomen")) << message.toStdString();
    EXPECT_TRUE(message.contains("\"twee\\nregels.jpg\"")) << message.toStdString();
}
