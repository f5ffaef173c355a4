#include "slideshow/flipform.h"

#include "albumtest.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "core/progressdisplay.h"
#include "core/windowids.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"
#include "platform/pixels.h"
#include "slideshow/flipalbum.h"
#include "slideshow/flippages.h"
#include "slideshow/slideshowwindows.h"
#include "slideshow/weboutput.h"
#include "support/mainprobe.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

constexpr int kPale = 250 + 250 * 256 + 200 * 65536;

struct FlipFormFixture : ::testing::Test {
    TempProgramFolder program;
    QTemporaryDir pics;
    FakeDialogs dialogs;
    FakeShell shell;
    std::unique_ptr<Main> main;
    QString album;

    void SetUp() override
    {
        album = program.file("Website/Flippage");
        QDir().mkpath(album + "/xml");
        QDir().mkpath(album + "/js");
        main = std::make_unique<Main>();
    }

    void folderOf(int n)
    {
        const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255), qRgb(240, 200, 0)};
        for (int i = 0; i < n; ++i) {
            QImage img(60, 40, QImage::Format_RGB32);
            img.fill(colours[i % 4]);
            ASSERT_TRUE(img.save(pics.filePath(QStringLiteral("f%1.png").arg(i, 2, 10, QLatin1Char('0')))));
        }
        ASSERT_TRUE(ui(main).Dir1->setPath(pics.path()));
        ASSERT_EQ(ui(main).List1->count(), n);
    }

    QStringList pages() const { return QDir(album + "/pages").entryList(QDir::Files, QDir::Name); }
    QStringList stagedPages() const
    {
        return QDir(flipStagedPages(album + "/pages")).entryList(QDir::Files, QDir::Name);
    }

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

bool showsColour(const QImage& img, QRect area, int colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pointVb(img, x, y) == colour)
                return true;
    return false;
}

} // namespace

TEST_F(FlipFormFixture, OpensWithTheCoverThumbnailOnly)
{
    folderOf(2);
    FlipForm w(*main);
    EXPECT_EQ(w.windowTitle(), " Flippage");
    EXPECT_EQ(w.size(), QSize(588, 306));
    EXPECT_EQ(w.Picture1->geometry(), QRect(15, 16, 175, 225));
    EXPECT_EQ(w.Picture2->geometry(), QRect(192, 16, 175, 225));
    EXPECT_EQ(w.PicR->geometry(), QRect(368, 16, 350, 450));
    EXPECT_EQ(w.UploadKnop->geometry(), QRect(386, 16, 60, 22));
    EXPECT_EQ(w.ExportKnop->geometry(), QRect(508, 240, 60, 22));
    EXPECT_TRUE(w.Picture1->isHidden());
    EXPECT_FALSE(w.Picture2->isHidden());
    EXPECT_TRUE(w.PicL->isHidden());
    EXPECT_TRUE(w.PicR->isHidden());
    EXPECT_FALSE(w.ExportKnop->isEnabled());
    EXPECT_TRUE(w.UploadKnop->isEnabled());
    EXPECT_EQ(w.LabelL->text(), "");
    EXPECT_EQ(w.LabelR->text(), "Pagina 1");
    EXPECT_EQ(w.Label2->text(), "Afbeeldingen uploaden");
    const QStringList lines = w.Label3->text().split("\r\n");
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "1. Klik op de button 'Upload' om de");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[7], "     pixels (Br x H). Uw webbrowser");
    EXPECT_EQ(lines[8], "     moet wel JavaScript toestaan.");
    EXPECT_EQ(lines[9], "     ");
    // "Cover" in pale green, and the holes along the spine.
    const QImage& cover = w.Picture2->image();
    EXPECT_TRUE(showsColour(cover, QRect(55, 40, 100, 40), 190 + 220 * 256 + 190 * 65536));
    EXPECT_FALSE(showsColour(cover, QRect(0, 0, 54, 225), 190 + 220 * 256 + 190 * 65536));
    EXPECT_EQ(pointVb(cover, 6, 10), kPale);
    EXPECT_EQ(pointVb(cover, 3, 214), 0);
    EXPECT_EQ(pointVb(w.Picture1->image(), 167, 22), kPale);
}

TEST_F(FlipFormFixture, UploadFollowsEverySpreadThenExportWritesAndOpensTheAlbum)
{
    folderOf(4);
    FlipForm w(*main);
    struct Seen { bool left, right; QString labelL, labelR; int counter; };
    std::vector<Seen> seen;
    w.setAfterPicture([&](int) {
        seen.push_back({!w.Picture1->isHidden(), !w.Picture2->isHidden(), w.LabelL->text(), w.LabelR->text(),
                        algemeen().ItemCounter});
    });
    w.UploadKnop_Click();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FALSE(seen[0].left);
    EXPECT_TRUE(seen[0].right);
    EXPECT_EQ(seen[0].labelR, "Pagina 1");
    EXPECT_EQ(seen[0].counter, 2);
    EXPECT_TRUE(seen[1].left && seen[1].right);
    EXPECT_EQ(seen[1].labelL, "Pagina 2");
    EXPECT_EQ(seen[1].labelR, "Pagina 3");
    EXPECT_EQ(seen[2].labelL, "Pagina 4");
    EXPECT_EQ(seen[2].labelR, "Pagina 5");
    EXPECT_EQ(seen[2].counter, 6);
    EXPECT_TRUE(seen[3].left);
    EXPECT_FALSE(seen[3].right);
    EXPECT_EQ(seen[3].labelL, "Pagina 6");
    EXPECT_EQ(seen[3].labelR, "");
    EXPECT_EQ(algemeen().ItemCounter, 6);
    EXPECT_EQ(main->progress().percent(), 100);
    EXPECT_EQ(ui(main).BarLabel->text(), "100%");   // drawn, not only kept
    EXPECT_EQ(ui(main).Bar->progressValue(), 100);
    EXPECT_TRUE(w.ExportKnop->isEnabled());
    EXPECT_EQ(w.builtPages(), 6);
    EXPECT_EQ(stagedPages().size(), 6);
    EXPECT_TRUE(pages().isEmpty());   // in place only with the export
    // The back on the left thumbnail with the holes on top; the page itself has none.
    EXPECT_EQ(pointVb(w.Picture1->image(), 167, 10), kPale);
    EXPECT_EQ(pointVb(w.Picture1->image(), 100, 10), 0 + 200 * 256 + 240);
    EXPECT_EQ(pointVb(w.PicL->image(), 334, 20), 0 + 200 * 256 + 240);

    w.ExportKnop_Click();
    EXPECT_EQ(shell.opened, QStringList{album + "/Flippage.htm"});
    EXPECT_EQ(read(album + "/xml/Pages.xml"), flipPageList(6));
    EXPECT_EQ(read(album + "/Flippage.htm"), flipAlbumPage());
    EXPECT_TRUE(QFileInfo::exists(album + "/xml/Pages.xml.js"));
    EXPECT_EQ(pages().size(), 6);
    EXPECT_FALSE(QFileInfo::exists(stagingFolderFor(album + "/pages")));
    shell.openResult = false;   // no browser: said, naming the page
    w.ExportKnop_Click();
    EXPECT_EQ(shell.opened.size(), 2);
    EXPECT_EQ(dialogs.messages, QStringList{openFailureText(album + "/Flippage.htm")});
    EXPECT_EQ(read(album + "/xml/Pages.xml"), flipPageList(6));
    EXPECT_EQ(pages().size(), 6);
}

TEST_F(FlipFormFixture, OnePictureMakesAnAlbumOfCoverAndBack)
{
    folderOf(1);
    FlipForm w(*main);
    w.UploadKnop_Click();
    EXPECT_TRUE(w.Picture1->isHidden());
    EXPECT_TRUE(w.Picture2->isHidden());
    EXPECT_EQ(w.LabelL->text(), "Pagina 2");
    EXPECT_EQ(stagedPages(), (QStringList{"Page-001.jpg", "Page-002.jpg"}));
    w.ExportKnop_Click();
    EXPECT_EQ(read(album + "/xml/Pages.xml"), flipPageList(2));
    EXPECT_EQ(pages(), (QStringList{"Page-001.jpg", "Page-002.jpg"}));
}

TEST_F(FlipFormFixture, ASecondUploadDuringABuildIsRefusedAndCancelClosesAfterThePicture)
{
    folderOf(4);
    FlipForm w(*main);
    w.show();
    int calls = 0;
    w.setAfterPicture([&](int) {
        ++calls;
        w.UploadKnop_Click();   // refused: no build inside the build
        w.CancelKnop_Click();
        w.close();
    });
    w.UploadKnop_Click();
    EXPECT_EQ(calls, 1);
    // The stopped build's page went with the window, the album was never touched.
    EXPECT_TRUE(pages().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(stagingFolderFor(album + "/pages")));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.ExportKnop->isEnabled());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FlipFormFixture, FailuresAreSaidInDutch)
{
    folderOf(3);
    {
        // Closed without Export: the build goes with the window.
        FlipForm w(*main);
        w.UploadKnop_Click();
        ASSERT_EQ(stagedPages().size(), 4);
        w.CancelKnop_Click();
        EXPECT_FALSE(QFileInfo::exists(stagingFolderFor(album + "/pages")));
        EXPECT_TRUE(pages().isEmpty());
    }
    {
        // An unreadable picture: white pages, one message, and Export all the same.
        QFile bad(pics.filePath("f01.png"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write("kapot");
        bad.close();
        FlipForm w(*main);
        w.UploadKnop_Click();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0], "1 afbeelding kon niet worden gelezen (f01.png); haar pagina's zijn wit.");
        EXPECT_TRUE(w.ExportKnop->isEnabled());
    }
    {
        // No xml folder: the export says so and opens nothing.
        QDir(album + "/xml").removeRecursively();
        FlipForm w(*main);
        w.UploadKnop_Click();
        w.ExportKnop_Click();
        ASSERT_EQ(dialogs.messages.size(), 3);
        EXPECT_TRUE(dialogs.messages[2].startsWith("Het album kon niet worden geschreven. De map "));
        EXPECT_TRUE(shell.opened.isEmpty());
        EXPECT_FALSE(w.ExportKnop->isEnabled());   // the build's pages went with the failure
        EXPECT_FALSE(QFileInfo::exists(stagingFolderFor(album + "/pages")));
    }
    {
        // No album folder: nothing is built and Export stays off.
        QDir(album).removeRecursively();
        FlipForm w(*main);
        w.UploadKnop_Click();
        ASSERT_EQ(dialogs.messages.size(), 4);
        EXPECT_TRUE(dialogs.messages[3].startsWith("Er zijn geen pagina's gemaakt. De map ")) <<
            dialogs.messages[3].toStdString();
        EXPECT_FALSE(w.ExportKnop->isEnabled());
        EXPECT_FALSE(QFileInfo::exists(album));
    }
}

TEST_F(FlipFormFixture, AnEmptyListIsRefusedAndTheWindowIsRegistered)
{
    FlipForm w(*main);
    w.UploadKnop_Click();
    EXPECT_EQ(dialogs.messages, QStringList{"Géén afbeeldingen in de lijst!"});
    EXPECT_EQ(dialogs.titles, QStringList{""});
    EXPECT_FALSE(QFileInfo::exists(album + "/pages"));

    EXPECT_FALSE(main->menus().available(WindowId::FlipForm));
    registerSlideshowWindows(*main);
    EXPECT_TRUE(main->menus().available(WindowId::FlipForm));
}

// An export that was ended in the middle of its swap is finished when the window opens: the
// album of that export stands whole, its pages and list agreeing, and nothing is left beside it.
TEST_F(FlipFormFixture, OpeningFinishesAnExportEndedInItsSwap)
{
    folderOf(3);
    QStringList files;
    for (const QString& name : QDir(pics.path()).entryList(QDir::Files, QDir::Name))
        files << pics.filePath(name);
    RecordingProgress progress;
    ASSERT_TRUE(buildFlipPages(files.mid(0, 2), album + "/pages", progress, {}).complete());
    ASSERT_TRUE(writeFlipAlbum(album, 2));
    ASSERT_TRUE(buildFlipPages(files, album + "/pages", progress, {}).complete());
    ASSERT_EQ(runInChild({2, 0, true}, [&] { return writeFlipAlbum(album, 4); }), ChildEnd::Killed);
    EXPECT_EQ(pages().size(), 4);
    EXPECT_EQ(read(album + "/xml/Pages.xml"), flipPageList(2)); // the pages are in, the list is not

    FlipForm w(*main);
    EXPECT_EQ(pages(), (QStringList{"Page-001.jpg", "Page-002.jpg", "Page-003.jpg", "Page-004.jpg"}));
    EXPECT_EQ(read(album + "/xml/Pages.xml"), flipPageList(4));
    EXPECT_TRUE(read(album + "/xml/Pages.xml.js").contains("Page-004.jpg"));
    EXPECT_EQ(read(album + "/Flippage.htm"), flipAlbumPage());
    EXPECT_EQ(stagingLeft(album), QStringList());
}
