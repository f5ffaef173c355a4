// The main window as a new user meets it: undo after loading another picture, the size line
// after a quarter turn and an undo, the collage panel's first folder, commands that cannot
// open what they should, menu separators and the translated standard dialogs.
#include "controls/form.h"
#include "support/mainprobe.h"
#include "core/workingpicture.h"
#include "core/algemeen.h"
#include "core/config.h"
#include "core/infolines.h"
#include "core/mainmenus.h"
#include "support/picturefixtures.h"
#include "core/saveform.h"
#include "core/startup.h"
#include "picture/pictureio.h"
#include "mainfixture.h"
#include "platform/clipboard.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"
#include "platform/screen.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTranslator>

namespace lumivex::test {
namespace {

struct FirstUse : MainWindowTest {
    QTemporaryDir pics;
    QImage foto2 = patternImage(160, 120);
    QImage foto4 = seededImage(80, 60, 4);

    void SetUp() override
    {
        initPictureReading();
        MainWindowTest::SetUp();
        ASSERT_TRUE(writeBytes(pics.path() + "/foto2.png", encode(foto2, "PNG")));
        ASSERT_TRUE(writeBytes(pics.path() + "/foto4.bmp", encode(foto4, "BMP")));
        ASSERT_TRUE(ui(m).Dir1->setPath(pics.path()));
        ASSERT_EQ(ui(m).List1->count(), 2);
    }
};

TEST_F(FirstUse, UndoNeverBringsBackAnotherFilesPicture)
{
    ui(m).List1->setCurrentRow(0);   // foto2
    ASSERT_EQ(ui(m).SlideBackPic->image(), foto2);
    m->EditConvert_Click(1);      // Negative
    ASSERT_NE(ui(m).SlideBackPic->image(), foto2);

    ui(m).List1->setCurrentRow(1);   // foto4
    ASSERT_EQ(ui(m).SlideBackPic->image(), foto4);
    m->menus().action("EditUndo")->trigger();
    EXPECT_EQ(ui(m).SlideBackPic->image(), foto4);
    EXPECT_EQ(ui(m).Label3->text(), pictureSizeLine(80, 60));
    EXPECT_EQ(m->picture().size(), QSize(80, 60));

    // Within one file undo still works: the filter's undo brings back the loaded picture.
    m->EditConvert_Click(1);
    m->EditUndo_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), foto4);
}

TEST_F(FirstUse, PasteAndCaptureStartTheUndoAfresh)
{
    ui(m).List1->setCurrentRow(0);
    m->EditConvert_Click(1);

    MemoryClipboard board;
    const QImage pasted = seededImage(9, 4, 22);
    board.setImage(pasted);
    m->FileClipboard_Click();
    m->EditUndo_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), pasted);
    EXPECT_EQ(ui(m).Label3->text(), pictureSizeLine(9, 4));

    QImage screen(50, 40, QImage::Format_RGB32);
    screen.fill(qRgb(40, 80, 120));
    FixedScreen fixed(screen, QPoint(500, 500));
    m->SchermAfdruk_Click(1);
    const QImage shot = ui(m).SlideBackPic->image();
    ASSERT_EQ(shot.size(), QSize(50, 40));
    m->EditUndo_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), shot);
    EXPECT_EQ(ui(m).Label3->text(), pictureSizeLine(50, 40));
}

TEST_F(FirstUse, SizeLineFollowsAQuarterTurnAndItsUndo)
{
    ASSERT_TRUE(writeBytes(pics.path() + "/groot.bmp", encode(seededImage(1600, 1200, 7), "BMP")));
    ui(m).Dir1->refresh();
    m->Dir1_Change();
    ui(m).List1->setCurrentRow(ui(m).File1.items().indexOf("groot.bmp"));
    ASSERT_EQ(ui(m).SlideBackPic->image().size(), QSize(1600, 1200));

    m->AfbeeldingRot_Click();
    EXPECT_EQ(ui(m).Label3->text(), "Grootte afbeelding...: 1200 x 1600 Pixels  /  1.9 Megapixel");
    EXPECT_EQ(m->picture().size(), QSize(1200, 1600));
    {
        Saveform f(ui(m).SlideBackPic->image(), algemeen(), m.get());
        EXPECT_EQ(f.windowTitle(), " Afbeelding opslaan (1200 x 1600)");
    }

    m->EditUndo_Click();
    EXPECT_EQ(ui(m).Label3->text(), "Grootte afbeelding...: 1600 x 1200 Pixels  /  1.9 Megapixel");
    Saveform f(ui(m).SlideBackPic->image(), algemeen(), m.get());
    EXPECT_EQ(f.windowTitle(), " Afbeelding opslaan (1600 x 1200)");
}

TEST_F(FirstUse, CollagePanelStartsAtTheFolderTheBrowserShows)
{
    m->Scherm_Click(2);
    EXPECT_EQ(ui(m).Dir2->path(), ui(m).Dir1->path());
    EXPECT_GT(ui(m).Dir2->count(), 0);   // the folder's ancestors at least
    // Choosing the panel again keeps where the user went.
    QTemporaryDir other;
    ASSERT_TRUE(ui(m).Dir2->setPath(other.path()));
    m->Scherm_Click(1);
    m->Scherm_Click(2);
    EXPECT_EQ(ui(m).Dir2->path(), other.path());
}

TEST_F(FirstUse, FailedShellOpenSaysWhatCouldNotBeOpened)
{
    shell.openResult = false;
    m->HelpMeerSoftware_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(commandSettings().moreSoftwareAddress)) << dialogs.messages[0].toStdString();

    ASSERT_TRUE(writeBytes(folder.file("Plugins/Help.pdf"), "%PDF-1.3\n"));
    m->menus().action("HelpHelp")->trigger();
    m->Knop_Click(19);
    ASSERT_EQ(dialogs.messages.size(), 3);
    for (int i : {1, 2})
        EXPECT_TRUE(dialogs.messages[i].contains(folder.file("Plugins/Help.pdf"))) << dialogs.messages[i].toStdString();
    EXPECT_EQ(shell.opened.size(), 3);

    // Opened: nothing said.
    shell.openResult = true;
    m->HelpHelp_Click();
    EXPECT_EQ(dialogs.messages.size(), 3);
}

TEST_F(FirstUse, HelpAndMoreSoftwareSayWhatTheDesktopsOpenerCouldNotOpen)
{
    const QString help = folder.file("Plugins/Help.pdf");
    const QString address = commandSettings().moreSoftwareAddress;
    ASSERT_TRUE(writeBytes(help, "%PDF-1.3\n"));
    FakeOpener opener(3);   // found, but with nothing behind it
    m->HelpHelp_Click();
    ASSERT_TRUE(opener.waitForOpens(1));
    m->HelpMeerSoftware_Click();
    ASSERT_TRUE(opener.waitForOpens(2));
    EXPECT_EQ(opener.opened(), (QStringList{help, address}));
    ASSERT_TRUE(waitForMessages(dialogs, 2));
    EXPECT_EQ(dialogs.messages, (QStringList{openFailureText(help), openFailureText(address)}));
    EXPECT_TRUE(shell.opened.isEmpty()) << "the real shell opened";
}

TEST_F(FirstUse, SeparatorsAreLinesWithoutText)
{
    int separators = 0;
    for (const QString& name : m->menus().controlNames()) {
        QAction* a = m->menus().action(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        if (!a->isSeparator()) {
            EXPECT_NE(a->text(), "-") << name.toStdString();
            continue;
        }
        EXPECT_TRUE(a->text().isEmpty()) << name.toStdString();
        ++separators;
    }
    EXPECT_GE(separators, 9);
    EXPECT_TRUE(m->menus().action("Streep1")->isSeparator());
    EXPECT_TRUE(m->menus().action("Scherm", 6)->isSeparator());
}

TEST(QtTranslations, StandardDialogsSpeakDutchUnderNlNl)
{
    QTranslator* installed = installQtTranslations(QLocale(QStringLiteral("nl_NL")));
    if (!installed)
        GTEST_SKIP() << "Qt's Dutch translations (qt6-translations-l10n) are not installed";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Zoeken in:"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Files of type:"), QStringLiteral("Files of type:"));
    QCoreApplication::removeTranslator(installed);
    delete installed;
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    // A language without translations installs nothing.
    EXPECT_EQ(installQtTranslations(QLocale(QLocale::C)), nullptr);
}

} // namespace
} // namespace lumivex::test

namespace lumivex::test {
namespace {

// The colour a control shows at a point of its own, in a picture of the whole window.
QRgb shownAt(QWidget& window, const QImage& shot, QWidget* control, QPoint at)
{
    return shot.pixel(control->mapTo(&window, at)) | 0xFF000000u;
}

TEST_F(FirstUse, ControlsShowTheirWholeTextOnTheWindowsColour)
{
    // The collage count has room for its number.
    ui(m).Label1->setText("Afbeeldingen : 204");
    EXPECT_GE(ui(m).Label1->width(), ui(m).Label1->sizeHint().width());

    // Check box and option buttons stand on the dialog's own colour.
    Saveform f(QImage(10, 10, QImage::Format_RGB32), algemeen());
    f.show();
    const QImage shot = f.grab().toImage();
    const QRgb back = shot.pixel(2, 2) | 0xFF000000u;
    EXPECT_EQ(back, qRgb(220, 220, 190));
    for (QWidget* w : {static_cast<QWidget*>(f.Check1), static_cast<QWidget*>(f.Option1),
                       static_cast<QWidget*>(f.Option2)})
        EXPECT_EQ(shownAt(f, shot, w, QPoint(w->width() - 2, w->height() / 2)), back) << w->objectName().toStdString();
}

TEST(PathLabel, ShowsALongPathElidedInTheMiddleWithTheWholeAsToolTip)
{
    PathLabel label;
    label.resize(120, 20);
    label.setPath("/kort");
    EXPECT_EQ(label.shownText(), "/kort");
    EXPECT_GT(label.contentsRect().left(), 0);   // an inner margin: the leading "/" is not cut
    const QString longPath = "/home/gebruiker/Afbeeldingen/Vakantie/2026/Zomer/Bewerkte foto's";
    label.setPath(longPath);
    EXPECT_EQ(label.text(), longPath);
    EXPECT_EQ(label.toolTip(), longPath);
    const QString shown = label.shownText();
    EXPECT_TRUE(shown.startsWith("/home")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("foto's")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
}

} // namespace
} // namespace lumivex::test

namespace lumivex::test {
namespace {

TEST_F(FirstUse, ThePictureScrollsByKeyboardAndEmptySlotsTakeNoTabStop)
{
    m->show();
    ui(m).SlideBackPic->setImage(seededImage(1200, 900, 2));
    m->ScrollPicture();
    ASSERT_TRUE(ui(m).HScroll->isEnabled());
    ASSERT_GT(ui(m).HScroll->maximum(), 0);
    EXPECT_NE(ui(m).HScroll->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_NE(ui(m).VScroll->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_EQ(ui(m).HScroll->accessibleName(), "Horizontaal schuiven");
    EXPECT_NE(ui(m).SlidePic->focusPolicy() & Qt::TabFocus, 0);
    const auto press = [](QWidget* w, Qt::Key k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    const int step = ui(m).SlidePic->width() / 20;
    press(ui(m).SlidePic, Qt::Key_Right);
    EXPECT_EQ(ui(m).HScroll->value(), step);
    EXPECT_EQ(ui(m).SlidePic->offset(), QPoint(step, 0));
    press(ui(m).SlidePic, Qt::Key_Down);
    EXPECT_EQ(ui(m).SlidePic->offset(), QPoint(step, ui(m).SlidePic->height() / 20));
    press(ui(m).HScroll, Qt::Key_End);
    EXPECT_EQ(ui(m).HScroll->value(), ui(m).HScroll->maximum());
    press(ui(m).HScroll, Qt::Key_Home);
    EXPECT_EQ(ui(m).HScroll->value(), 0);
    press(ui(m).VScroll, Qt::Key_PageDown);
    EXPECT_EQ(ui(m).VScroll->value(), std::min(ui(m).VScroll->maximum(), ui(m).SlidePic->height() / 20 + ui(m).SlidePic->height()));

    for (int slot : {6, 7, 15, 16, 18}) {
        EXPECT_EQ(ui(m).Knop[slot]->focusPolicy(), Qt::NoFocus) << slot;
        EXPECT_TRUE(ui(m).Knop[slot]->isHidden()) << slot;
    }
    EXPECT_NE(ui(m).Knop[5]->focusPolicy(), Qt::NoFocus);
}

} // namespace
} // namespace lumivex::test

namespace lumivex::test {
namespace {

// The control that the caption labels, as the accessibility bus relates them.
QObject* labelledBy(QWidget* control)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    for (const auto& [other, relation] : a->relations(QAccessible::Label))
        if (relation & QAccessible::Label)
            return other->object();
    return nullptr;
}

TEST_F(FirstUse, BoxesAreTiedToTheirCaptions)
{
    m->Scherm_Click(3);
    ui(m).PPcheck->setChecked(true);
    EXPECT_EQ(labelledBy(ui(m).PPCombo), ui(m).Label15);
    EXPECT_EQ(ui(m).Drive1->accessibleName(), "Station");
    EXPECT_EQ(ui(m).List3->accessibleName(), "Lijsten");

    Config c(m.get());
    c.show();
    EXPECT_EQ(labelledBy(c.Combo3), c.Label6);
    EXPECT_EQ(labelledBy(c.PauzeCombo), c.Label9);
    EXPECT_EQ(labelledBy(c.Text2), c.Label4);
}

} // namespace
} // namespace lumivex::test
