#include "controls/vistabutton.h"
#include "support/picturefixtures.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"
#include "plugins/resize/resizewindow.h"
#include "support/testutil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::resize;

namespace {

struct ResizeWindow : ::testing::Test {
    test::FakeDialogs dialogs;
    QTemporaryDir dir;
    Main window;

    QString path(const QString& n) const { return dir.filePath(n); }
    void picture(const QString& name, QSize size)
    {
        ASSERT_TRUE(test::seededImage(size.width(), size.height(), 3).save(path(name), "JPEG"));
    }
    // The user picks the folder.
    void chooseFolder() { window.Dir1->setPath(dir.path()); }
};

QImage pixels(const QWidget* box) { return static_cast<const PictureBox*>(box)->image(); }

} // namespace

TEST_F(ResizeWindow, LoadsWithTheControlsListsAndDefaultsOfTheWindow)
{
    EXPECT_EQ(window.objectName(), "Main");
    EXPECT_EQ(window.windowTitle(), "Resize Pictures");
    EXPECT_EQ(window.size(), QSize(540, 360));
    EXPECT_EQ(window.font().family(), "Arial");
    ASSERT_EQ(window.Combo1->count(), 291);
    EXPECT_EQ(window.Combo1->itemText(0), "100");
    EXPECT_EQ(window.Combo1->itemText(290), "3000");
    EXPECT_EQ(window.Combo1->currentText(), "1200");
    EXPECT_EQ(window.Combo2->currentText(), "900");
    ASSERT_EQ(window.Combo3->count(), 17);
    EXPECT_EQ(window.Combo3->itemText(16), "90");
    EXPECT_EQ(window.Combo3->currentText(), "50");
    EXPECT_FALSE(window.Combo1->isEnabled());
    EXPECT_FALSE(window.Combo2->isEnabled());
    EXPECT_TRUE(window.Combo3->isEnabled());
    EXPECT_TRUE(window.Option2->isChecked());
    EXPECT_TRUE(window.Option4->isChecked());
    EXPECT_FALSE(window.Check1->isChecked());
    EXPECT_EQ(window.Check1->text(), "Orginele foto's verwijderen");
    EXPECT_EQ(window.Frame3->title(), " Opslaan als ");
    EXPECT_EQ(window.Option3->parentWidget(), window.Frame3);
    EXPECT_EQ(window.Option3->geometry().topLeft(), QPoint(12, 18));
    EXPECT_EQ(window.Label5->text(), "0 Afbeeldingen");
    EXPECT_EQ(window.Label6->text(), "0 x 0 Pixels");
    EXPECT_EQ(window.Label8->text(), "Beginnen met verkleinen");
    EXPECT_EQ(window.StartKnop->caption(), "Start");
    EXPECT_EQ(window.StartKnop->geometry(), QRect(12, 291, 54, 22));
    EXPECT_TRUE(window.HelpPic->isHidden());
    EXPECT_EQ(window.HelpPic->size(), QSize(372, 269));
    EXPECT_EQ(pixels(window.HelpPic).pixel(371, 268), qRgb(30, 30, 60));
    EXPECT_EQ(pixels(window.Bar).pixel(0, 0), qRgb(0, 64, 0));
    EXPECT_EQ(window.Dir1->path(), QDir::currentPath());
    EXPECT_EQ(window.List1->count(), 0);   // until the folder changes
    // The help panel: shown and hidden again.
    window.HelpKnop_Click();
    EXPECT_FALSE(window.HelpPic->isHidden());
    window.HelpKnop_Click();
    EXPECT_TRUE(window.HelpPic->isHidden());
}

TEST_F(ResizeWindow, TheOptionsEnableTheirComboBoxes)
{
    window.Option1_Click();
    EXPECT_TRUE(window.Combo1->isEnabled());
    EXPECT_TRUE(window.Combo2->isEnabled());
    EXPECT_FALSE(window.Combo3->isEnabled());
    window.Option2_Click();
    EXPECT_FALSE(window.Combo1->isEnabled());
    EXPECT_TRUE(window.Combo3->isEnabled());
}

TEST_F(ResizeWindow, TheFolderFillsTheListAndAClickShowsThePicturesSize)
{
    picture("b.jpg", {1024, 768});
    picture("a.jpg", {16, 8});
    test::writeBytes(path(".hidden.jpg"), "x");
    test::writeBytes(path("c.txt"), "x");
    chooseFolder();
    ASSERT_EQ(window.List1->count(), 2);
    EXPECT_EQ(window.List1->item(0)->text(), "a");
    EXPECT_EQ(window.List1->item(1)->text(), "b");
    EXPECT_EQ(window.Label5->text(), "2 Afbeeldingen");
    window.List1->setCurrentRow(1);
    EXPECT_EQ(window.Label6->text(), "1024 x 768 Pixels");
}

TEST_F(ResizeWindow, StartRunsTheFolderAndRefillsTheList)
{
    picture("a.jpg", {160, 120});
    picture("b.jpg", {40, 20});
    chooseFolder();
    window.StartKnop_Click();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
    EXPECT_EQ(QImageReader(path("000-a.jpg")).size(), QSize(80, 60));
    EXPECT_EQ(QImageReader(path("001-b.jpg")).size(), QSize(20, 10));
    EXPECT_EQ(window.List1->count(), 4);
    EXPECT_EQ(window.Label5->text(), "4 Afbeeldingen");
    // The bar: the last of two pictures draws 1 * 100 \ 2 = 50 percent, 100 pixels.
    EXPECT_EQ(pixels(window.Bar).pixel(100, 10), qRgb(190, 0, 0));
    EXPECT_EQ(pixels(window.Bar).pixel(101, 10), qRgb(0, 64, 0));
    EXPECT_FALSE(window.running());
}

TEST_F(ResizeWindow, AnEmptyListStartsNothing)
{
    picture("a.jpg", {16, 16});
    // The folder holds a picture, but the list stays empty until the folder changes.
    window.File1.setPath(dir.path());
    window.StartKnop_Click();
    EXPECT_FALSE(QFileInfo::exists(path("000-a.jpg")));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ResizeWindow, TheDeleteWarningMustBeAnsweredYes)
{
    picture("a.jpg", {16, 16});
    chooseFolder();
    window.Check1->setChecked(true);
    dialogs.answers = {MsgAnswer::No};
    window.StartKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], "Orginele bestanden worden verwijderd!");
    EXPECT_EQ(dialogs.titles[0], " Delete");
    EXPECT_FALSE(QFileInfo::exists(path("000-a.jpg")));
    EXPECT_TRUE(QFileInfo::exists(path("a.jpg")));

    dialogs.answers = {MsgAnswer::Yes};
    window.StartKnop_Click();
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(path("000-a.jpg")));
    EXPECT_FALSE(QFileInfo::exists(path("a.jpg")));
}

TEST_F(ResizeWindow, SizesThatGiveNoPictureAreRefusedBeforeTheRun)
{
    picture("a.jpg", {16, 16});
    chooseFolder();
    window.Option1->click();
    window.Combo1->setEditText("geen");
    window.StartKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("30000")) << dialogs.messages[0].toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.jpg"}));
    window.Combo1->setEditText("1200");
    window.Combo2->setEditText("40000");
    window.StartKnop_Click();
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.jpg"}));
}

TEST_F(ResizeWindow, PicturesLeftOutAreNamedAtTheEnd)
{
    test::writeBytes(path("kapot.jpg"), "");
    picture("goed.jpg", {16, 16});
    chooseFolder();
    window.StartKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("kapot.jpg: kan niet worden geladen")) << dialogs.messages[0].toStdString();
    EXPECT_FALSE(dialogs.messages[0].contains("goed.jpg"));
    EXPECT_TRUE(QFileInfo::exists(path("000-goed.jpg")));
}

TEST_F(ResizeWindow, NineHundredNinetyNinePicturesRunAndOneThousandAreRefused)
{
    const QByteArray gif = test::makeGif(1, 1, {qRgb(9, 9, 9)}, {0});
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(test::writeBytes(path(QStringLiteral("p%1.gif").arg(i, 4, 10, QLatin1Char('0'))), gif));
    chooseFolder();
    ASSERT_EQ(window.List1->count(), 1000);
    window.StartKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], "Niet meer dan 999 afbeeldingen per keer!");
    EXPECT_EQ(dialogs.titles[0], QString());   // the program's own title
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1000);

    QFile::remove(path("p0999.gif"));
    chooseFolder();
    window.Dir1_Change();
    ASSERT_EQ(window.List1->count(), 999);
    window.Option1->click();
    window.Combo1->setEditText("2");
    window.Combo2->setEditText("2");
    window.StartKnop_Click();
    EXPECT_EQ(dialogs.messages.size(), 1) << dialogs.messages.last().toStdString();
    EXPECT_TRUE(QFileInfo::exists(path("000-p0000.jpg")));
    EXPECT_TRUE(QFileInfo::exists(path("998-p0998.jpg")));
    EXPECT_EQ(QImageReader(path("998-p0998.jpg")).size(), QSize(2, 2));
    EXPECT_EQ(window.List1->count(), 1998);
}

TEST(ResizeHelp, TheHelpPictureIsDrawnOnItsBackground)
{
    const QImage help = helpPicture({372, 269});
    EXPECT_EQ(help.pixel(0, 0), qRgb(30, 30, 60));
    // Some text in the title's colour near its place.
    bool title = false;
    for (int y = 5; y < 35 && !title; ++y)
        for (int x = 7; x < 200 && !title; ++x)
            title = help.pixel(x, y) == qRgb(155, 250, 150);
    EXPECT_TRUE(title);
}
