#include "core/algemeen.h"
#include "support/mainprobe.h"
#include "core/workingpicture.h"
#include "core/infolines.h"
#include "core/mainwindow.h"
#include "support/picturefixtures.h"
#include "core/startup.h"
#include "picture/pictureio.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"
#include "support/testutil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

QStringList listTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

class Browser : public ::testing::Test {
protected:
    void SetUp() override { initPictureReading(); }
    QString file(const QString& name) const { return pics.path() + u'/' + name; }
    TempProgramFolder program;
    QTemporaryDir pics;
    FakeDialogs dlg;
};

} // namespace

TEST(InfoLines, DigitGroupingAndMegapixels)
{
    struct Case {
        qint64 n;
        const char* grouped;
        const char* mega;
    };
    for (const Case& c : {Case{0, "000", ""}, Case{12, "012", ""}, Case{999, "999", ""}, Case{1000, "1.000", ""},
                          Case{99'856, "99.856", ""}, Case{99'999, "99.999", ""},
                          Case{100'000, "100.000", "0.10 Megapixel"}, Case{786'432, "786.432", "0.78 Megapixel"},
                          Case{999'999, "999.999", "0.99 Megapixel"}, Case{1'000'000, "1.000.000", "1.0 Megapixel"},
                          Case{3'145'728, "3.145.728", "3.1 Megapixel"}, Case{9'999'999, "9.999.999", "9.9 Megapixel"},
                          Case{10'000'000, "10.000.000", "10.0 Megapixel"},
                          Case{12'000'000, "12.000.000", "12.0 Megapixel"},
                          Case{99'999'999, "99.999.999", "99.9 Megapixel"},
                          Case{100'000'000, "100.000.000", ""}}) {
        EXPECT_EQ(groupedDigits3(c.n), QString::fromLatin1(c.grouped)) << c.n;
        EXPECT_EQ(megapixelText(c.n), QString::fromLatin1(c.mega)) << c.n;
    }
}

TEST(InfoLines, Texts)
{
    EXPECT_EQ(pictureSizeLine(1024, 768), "Grootte afbeelding...: 1024 x 768 Pixels  /  0.78 Megapixel");
    EXPECT_EQ(pictureSizeLine(4000, 3000), "Grootte afbeelding...: 4000 x 3000 Pixels  /  12.0 Megapixel");
    EXPECT_EQ(pictureSizeLine(316, 316), "Grootte afbeelding...: 316 x 316 Pixels  /  ");
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(pictureDateLine(when, 12), "Datum afbeelding.....: 05-03-2024 14:07:09  /  012 Bytes");
    EXPECT_EQ(pictureDateLine(when, 1234567), "Datum afbeelding.....: 05-03-2024 14:07:09  /  1.234.567 Bytes");
    EXPECT_EQ(pictureFileLine("/a/Zee.jpg"), "Bestand...................: /a/Zee.jpg");
    EXPECT_EQ(pictureCountText(12), "12 Afbeelding(en)");
    EXPECT_EQ(pictureListText("Zee.jpg", false), "Zee");
    EXPECT_EQ(pictureListText("Zee.jpg", true), "Zee.jpg");
    EXPECT_EQ(listTipText("Zee"), " Zee ");
    EXPECT_EQ(shortestNumber(1024), "1024");
    EXPECT_EQ(shortestNumber(1365.5), "1365,5");
    const QString screen = screenInfoText(96, 1920, 1080);
    EXPECT_EQ(screen.split("\r\n"),
              QStringList({"Schermresolutie... : 96 Dpi (Dots / Inch)", "Schermgrootte..... : 1920 x 1080 Pixels",
                           QString(42, u'-'), "Is de Schermresolutie ongelijk als 96 Dpi,",
                           "kijk dan onder Help voor het wijzigen", "van de Schermresolutie voor de versies",
                           "Windows XP en Windows 7."}));
}

TEST_F(Browser, StartUpListsTheProgramFolderWithoutExtensions)
{
    ASSERT_TRUE(writeBytes(program.file("Zee.jpg"), encode(patternImage(8, 8), "JPEG")));
    ASSERT_TRUE(writeBytes(program.file("lees.txt"), "tekst"));
    Main m;
    EXPECT_EQ(listTexts(ui(m).List1), QStringList{"Zee"});
    EXPECT_EQ(ui(m).Label32->text(), "0 Afbeeldingen");
    EXPECT_TRUE(algemeen().ShowExtensions);
    ASSERT_GT(ui(m).Drive1->count(), 0);
    EXPECT_EQ(ui(m).Drive1->itemText(0), "/");
    EXPECT_TRUE(program.path().startsWith(ui(m).Drive1->currentText()));
    ASSERT_NE(ui(m).FileInfo, nullptr);
    EXPECT_FALSE(ui(m).FileInfo->isEnabled());
    EXPECT_EQ(ui(m).FileInfo->text(), "Gegevens");
    ASSERT_NE(ui(m).FileMapMaken, nullptr);
    EXPECT_EQ(ui(m).FileMap[1]->text(), "Map Aanmaken");
    EXPECT_TRUE(ui(m).FileMap[1]->isVisible());
    EXPECT_EQ(ui(m).FileMap[2]->text(), "Map Verwijderen");
    EXPECT_FALSE(ui(m).FileMap[2]->isVisible());
}

TEST_F(Browser, FolderChangeListsPicturesWithoutRegardToCase)
{
    for (const char* name : {"b.PNG", "A.jpg", "c.Bmp", "d.gif", "E.GIF", "f.txt", "g.jpeg", "h.jpg.bak"})
        ASSERT_TRUE(writeBytes(file(QString::fromLatin1(name)), "x"));
    ASSERT_TRUE(QDir(pics.path()).mkdir("map.jpg"));
    ASSERT_TRUE(QDir(pics.path()).mkdir("leeg"));
    Main m;
    ASSERT_TRUE(ui(m).Dir1->setPath(pics.path()));
    EXPECT_EQ(ui(m).File1.path(), pics.path());
    EXPECT_EQ(listTexts(ui(m).List1), QStringList({"A.jpg", "b.PNG", "c.Bmp", "d.gif", "E.GIF"}));
    EXPECT_EQ(ui(m).Label32->text(), "5 Afbeelding(en)");

    // The box sets the setting; the list shows it from the next change of folder on.
    ui(m).Check1->setChecked(false);
    EXPECT_FALSE(algemeen().ShowExtensions);
    EXPECT_EQ(ui(m).List1->item(0)->text(), "A.jpg");
    ASSERT_TRUE(ui(m).Dir1->setPath(pics.path() + "/leeg"));
    EXPECT_EQ(ui(m).List1->count(), 0);
    EXPECT_EQ(ui(m).Label32->text(), "0 Afbeelding(en)");
    ASSERT_TRUE(ui(m).Dir1->setPath(pics.path()));
    EXPECT_EQ(listTexts(ui(m).List1), QStringList({"A", "b", "c", "d", "E"}));
    ui(m).Check1->setChecked(true);
    EXPECT_TRUE(algemeen().ShowExtensions);

    // The drive list moves the folder list; a folder that cannot be read leaves it.
    ui(m).Drive1->setCurrentIndex(0);
    m.Drive1_Change();
    EXPECT_EQ(ui(m).Dir1->path(), "/");
    EXPECT_FALSE(ui(m).Dir1->setPath(pics.path() + "/bestaat-niet"));
    EXPECT_EQ(ui(m).Dir1->path(), "/");
}

TEST_F(Browser, ClickLoadsThePictureAndFillsTheInfoLines)
{
    const QImage photo = patternImage(1024, 768);
    ASSERT_TRUE(writeBytes(file("Zee.jpg"), encode(photo, "PNG")));   // a PNG named .jpg
    Main m;
    ui(m).Check1->setChecked(false);
    ASSERT_TRUE(ui(m).Dir1->setPath(pics.path()));
    ASSERT_EQ(listTexts(ui(m).List1), QStringList{"Zee"});
    ui(m).List1->setCurrentRow(0);

    const WorkingPicture& current = m.picture();
    EXPECT_EQ(current.path(), file("Zee.jpg"));
    EXPECT_EQ(current.name(), "Zee");
    EXPECT_EQ(current.size(), QSize(1024, 768));
    EXPECT_EQ(ui(m).SlideBackPic->image(), photo);
    EXPECT_EQ(ui(m).Image1->image(), photo);
    EXPECT_EQ(ui(m).Label3->text(), "Grootte afbeelding...: 1024 x 768 Pixels  /  0.78 Megapixel");
    const QFileInfo info(file("Zee.jpg"));
    EXPECT_EQ(ui(m).Label4->text(), "Datum afbeelding.....: " + generalDate(info.lastModified()) + "  /  " +
                                    groupedDigits3(info.size()) + " Bytes");
    EXPECT_EQ(ui(m).Label5->text(), "Bestand...................: " + file("Zee.jpg"));
    EXPECT_TRUE(ui(m).FileInfo->isEnabled());
    EXPECT_TRUE(dlg.messages.isEmpty());
}

TEST_F(Browser, PictureThatCannotBeLoadedChangesNothing)
{
    const QByteArray jpeg = encode(patternImage(40, 30), "JPEG");
    ASSERT_TRUE(writeBytes(file("a-goed.png"), encode(patternImage(20, 10), "PNG")));
    ASSERT_TRUE(writeBytes(file("b-leeg.jpg"), QByteArray()));
    ASSERT_TRUE(writeBytes(file("c-kapot.jpg"), jpeg.left(jpeg.size() / 2)));
    ASSERT_TRUE(writeBytes(file("d-reus.bmp"), bmpHeaderOnly(100000, 100000)));
    ASSERT_TRUE(writeBytes(file("e-tekst.gif"), "GIF? nee"));
    Main m;
    ASSERT_TRUE(ui(m).Dir1->setPath(pics.path()));
    ASSERT_EQ(ui(m).List1->count(), 5);
    ui(m).List1->setCurrentRow(0);
    ASSERT_EQ(ui(m).SlideBackPic->image().size(), QSize(20, 10));
    ui(m).UndoPic->setImage(patternImage(3, 3));

    const QImage picture = ui(m).SlideBackPic->image();
    const QImage undo = ui(m).UndoPic->image();
    const QStringList lines{ui(m).Label3->text(), ui(m).Label4->text(), ui(m).Label5->text()};
    const QString path = m.picture().path();
    for (int row = 1; row < 5; ++row) {
        dlg.messages.clear();
        ui(m).List1->setCurrentRow(row);
        ASSERT_EQ(dlg.messages.size(), 1) << row;
        EXPECT_TRUE(dlg.messages[0].contains(ui(m).File1.list(row))) << dlg.messages[0].toStdString();
        EXPECT_EQ(ui(m).SlideBackPic->image(), picture) << row;
        EXPECT_EQ(ui(m).UndoPic->image(), undo) << row;
        EXPECT_EQ(QStringList({ui(m).Label3->text(), ui(m).Label4->text(), ui(m).Label5->text()}), lines) << row;
        EXPECT_EQ(m.picture().path(), path) << row;
    }
    EXPECT_TRUE(dlg.messages[0].contains("geen afbeelding"));
}

TEST_F(Browser, ToolTipNamesTheRowUnderThePointer)
{
    for (const char* name : {"een.jpg", "twee.jpg"})
        ASSERT_TRUE(writeBytes(file(QString::fromLatin1(name)), "x"));
    Main m;
    m.Scherm_Click(1);
    m.show();
    ASSERT_TRUE(ui(m).Dir1->setPath(pics.path()));
    const int y1 = ui(m).List1->visualItemRect(ui(m).List1->item(1)).center().y();
    m.List1_MouseMove(y1);
    EXPECT_EQ(ui(m).List1->toolTip(), " twee.jpg ");
    m.List1_MouseMove(ui(m).List1->viewport()->height() - 2);
    EXPECT_EQ(ui(m).List1->toolTip(), "(empty)");
}

TEST_F(Browser, NewFolderFromThePopup)
{
    Main m;
    ASSERT_TRUE(ui(m).Dir1->setPath(pics.path()));
    auto subfolderCount = [&] { return QDir(pics.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };

    dlg.inputs = {QString("   "), std::nullopt};
    m.FileMap_Click(1);
    m.FileMap_Click(1);
    EXPECT_EQ(subfolderCount(), 0);
    EXPECT_TRUE(dlg.messages.isEmpty());
    EXPECT_EQ(dlg.prompts.value(0), "Geef een naam voor de nieuwe map...");

    dlg.inputs = {QString("Vakantie 2024")};
    m.FileMap_Click(1);
    EXPECT_TRUE(QFileInfo(file("Vakantie 2024")).isDir());
    EXPECT_EQ(ui(m).Dir1->path(), pics.path());
    bool shown = false;
    for (int i = 0; i < ui(m).Dir1->count(); ++i)
        shown |= ui(m).Dir1->item(i)->text().trimmed() == "Vakantie 2024";
    EXPECT_TRUE(shown);

    // Names that would reach outside the folder are refused; an existing name is reported.
    for (const char* bad : {"..", ".", "a/b", "../uit"}) {
        dlg.messages.clear();
        dlg.inputs = {QString::fromLatin1(bad)};
        m.FileMap_Click(1);
        EXPECT_EQ(dlg.messages.size(), 1) << bad;
    }
    EXPECT_EQ(subfolderCount(), 1);
    EXPECT_FALSE(QFileInfo(pics.path() + "/../uit").exists());
    dlg.messages.clear();
    dlg.inputs = {QString("Vakantie 2024")};
    m.FileMap_Click(1);
    ASSERT_EQ(dlg.messages.size(), 1);
    EXPECT_TRUE(dlg.messages[0].contains("bestaat al"));

    // A folder that cannot be made (its parent has gone) is reported.
    ASSERT_TRUE(ui(m).Dir1->setPath(file("Vakantie 2024")));
    ASSERT_TRUE(QDir(file("Vakantie 2024")).removeRecursively());
    dlg.messages.clear();
    dlg.inputs = {QString("Nieuw")};
    m.FileMap_Click(1);
    ASSERT_EQ(dlg.messages.size(), 1);
    EXPECT_TRUE(dlg.messages[0].contains("kan niet worden aangemaakt"));
}

TEST_F(Browser, RightButtonOnTheFolderListOpensThePopup)
{
    Main m;
    m.Scherm_Click(1);
    m.show();
    QWidget* target = ui(m).Dir1->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    EXPECT_TRUE(ui(m).FileMapMaken->isVisible());
    ui(m).FileMapMaken->hide();
}

TEST_F(Browser, ScreenMessageAndPropertiesError)
{
    Main m;
    m.DpiScreen_Click();
    ASSERT_EQ(dlg.messages.size(), 1);
    EXPECT_EQ(dlg.titles[0], " Beeldscherm");
    const QStringList lines = dlg.messages[0].split("\r\n");
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith("Schermresolutie... : ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(" Dpi (Dots / Inch)"));
    EXPECT_TRUE(lines[1].startsWith("Schermgrootte..... : "));

    // Nothing chosen in the list: the properties cannot be shown.
    m.FileInfo_Click();
    ASSERT_EQ(dlg.messages.size(), 2);
    EXPECT_EQ(dlg.messages[1], "Error");
}
