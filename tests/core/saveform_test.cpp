#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "support/picturefixtures.h"
#include "picture/pictureio.h"
#include "core/saveform.h"
#include "core/startup.h"
#include "platform/paths.h"
#include "support/testutil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

class SaveDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        initPictureReading();
        settings.OutputFolder = out.path();
    }
    QString file(const QString& name) const { return out.path() + u'/' + name; }
    QStringList files() const { return QDir(out.path()).entryList(QDir::Files); }
    QImage pixmapImage(const QLabel* l) const { return l->pixmap().toImage(); }

    QTemporaryDir out;
    Algemeen settings;
    FakeDialogs dlg;
    QImage picture = patternImage(64, 48);
};

} // namespace

TEST_F(SaveDialog, OpensInItsFirstState)
{
    settings.BackgroundRed = 200;
    settings.BackgroundGreen = 100;
    settings.BackgroundBlue = 50;
    Saveform f(picture, settings);
    EXPECT_EQ(f.windowTitle(), " Afbeelding opslaan (64 x 48)");
    EXPECT_EQ(f.size(), QSize(440, 200));
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(200, 100, 50));
    EXPECT_EQ(f.Text1->text(), "");
    EXPECT_EQ(f.Text1->geometry(), QRect(13, 16, 220, 22));
    EXPECT_EQ(f.Text1->palette().color(QPalette::Base), QColor(255, 255, 155));
    EXPECT_EQ(f.Label1->text(), "Naam van de afbeelding");
    EXPECT_TRUE(f.Check1->isChecked());
    EXPECT_EQ(f.Check1->text(), "Afbeelding opslaan als orginele grootte");
    EXPECT_EQ(f.Label3->text(), "Breedte afbeelding");
    EXPECT_EQ(f.Label4->text(), "Hoogte afbeelding");
    for (QComboBox* c : {f.Combo1, f.Combo2}) {
        ASSERT_EQ(c->count(), 141);
        EXPECT_EQ(c->itemText(0), "400");
        EXPECT_EQ(c->itemText(1), "420");
        EXPECT_EQ(c->itemText(140), "3200");
        EXPECT_TRUE(c->isEditable());
        EXPECT_TRUE(c->isHidden());
        EXPECT_EQ(c->palette().color(QPalette::Base), QColor(190, 190, 230));
    }
    EXPECT_EQ(f.Combo1->currentText(), "1200");
    EXPECT_EQ(f.Combo2->currentText(), "900");
    EXPECT_TRUE(f.Label3->isHidden());
    EXPECT_FALSE(f.Option1->isChecked());
    EXPECT_TRUE(f.Option2->isChecked());
    EXPECT_EQ(f.Option1->text(), "Opslaan als Bmp");
    EXPECT_EQ(f.Option2->text(), "Opslaan als Jpg");
    EXPECT_EQ(f.OkKnop->text(), "Ok");
    EXPECT_EQ(f.CancelKnop->text(), "Cancel");
    for (const char* name : {"Text1", "Check1", "Combo1", "Combo2", "Option1", "Option2", "OkKnop", "CancelKnop"})
        EXPECT_NE(f.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;

    // The traffic light: red for an empty name, green for any other (blanks too).
    EXPECT_EQ(pixmapImage(f.Image1), trafficLight(false).convertToFormat(pixmapImage(f.Image1).format()));
    f.Text1->setText("  ");
    EXPECT_EQ(pixmapImage(f.Image1), pixmapImage(f.Img3));
    f.Text1->clear();
    EXPECT_EQ(pixmapImage(f.Image1), pixmapImage(f.Img1));
    EXPECT_NE(pixmapImage(f.Img1), pixmapImage(f.Img3));
}

TEST_F(SaveDialog, ChosenSizeShowsItsControlsAndCaption)
{
    Saveform f(picture, settings);
    f.Check1->click();
    EXPECT_EQ(f.windowTitle(), " Afbeelding opslaan (1200 x 900)");
    EXPECT_EQ(f.Check1->text(), "Afbeelding opslaan zoals ingegeven");
    EXPECT_FALSE(f.Combo1->isHidden());
    EXPECT_FALSE(f.Label4->isHidden());
    // Typing does not change the caption; picking an item does.
    f.Combo1->setEditText("800");
    EXPECT_EQ(f.windowTitle(), " Afbeelding opslaan (1200 x 900)");
    f.Combo2->setCurrentIndex(5);
    emit f.Combo2->activated(5);
    EXPECT_EQ(f.windowTitle(), " Afbeelding opslaan (800 x 500)");
    f.Check1->click();
    EXPECT_EQ(f.windowTitle(), " Afbeelding opslaan (64 x 48)");
    EXPECT_TRUE(f.Combo2->isHidden());
}

TEST_F(SaveDialog, SavesJpegAndBmpAtOwnAndChosenSize)
{
    {
        Saveform f(picture, settings);
        f.Text1->setText("  zomer ");
        f.OkKnop_Click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.savedPath(), file("zomer.jpg"));
        const QImage back = loadPicture(file("zomer.jpg")).image;
        EXPECT_EQ(back.size(), picture.size());
        EXPECT_EQ(pictureFormatOf(readBytes(file("zomer.jpg"))), "jpeg");
    }
    {
        Saveform f(picture, settings);
        f.Text1->setText("zomer");
        f.Option1->click();
        f.OkKnop_Click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(loadPicture(file("zomer.bmp")).image.convertToFormat(QImage::Format_RGB32), picture);
    }
    {
        // Stretched to the chosen size whatever the proportions: a plain copy of source pixels.
        Saveform f(picture, settings);
        f.Text1->setText("groot");
        f.Option1->click();
        f.Check1->click();
        f.Combo1->setEditText("128");
        f.Combo2->setEditText("24");
        f.OkKnop_Click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        const QImage back = loadPicture(file("groot.bmp")).image.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(back.size(), QSize(128, 24));
        EXPECT_EQ(back.pixel(0, 0), picture.pixel(0, 1));
        EXPECT_EQ(back.pixel(127, 23), picture.pixel(63, 47));
        // Each pixel samples the source at its own centre.
        EXPECT_EQ(back.pixel(2, 2), picture.pixel(1, 5));
        EXPECT_EQ(back.pixel(3, 0), picture.pixel(1, 1));
    }
    {
        Saveform f(picture, settings);
        f.Text1->setText("standaard");
        f.Check1->click();
        f.OkKnop_Click();
        EXPECT_EQ(loadPicture(file("standaard.jpg")).image.size(), QSize(1200, 900));
    }
    EXPECT_TRUE(dlg.messages.isEmpty());
}

// The chosen width and height are the numbers their texts begin with, made whole with a half
// going to the even neighbour.
TEST_F(SaveDialog, ChosenSizeTakesTheLeadingNumberRoundedHalfToEven)
{
    struct Case {
        const char* width;
        const char* height;
        QSize expected;
    };
    const Case cases[] = {
        {"128.5", "24.5", QSize(128, 24)},
        {"129.5", "25.5", QSize(130, 26)},
        {"40 px", "30.7x", QSize(40, 31)},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("maat%1").arg(n++);
        Saveform f(picture, settings);
        f.Text1->setText(name);
        f.Option1->click();
        f.Check1->click();
        f.Combo1->setEditText(QString::fromLatin1(c.width));
        f.Combo2->setEditText(QString::fromLatin1(c.height));
        f.OkKnop_Click();
        EXPECT_EQ(f.result(), QDialog::Accepted) << c.width << " x " << c.height;
        EXPECT_EQ(loadPicture(file(name + ".bmp")).image.size(), c.expected) << c.width << " x " << c.height;
    }
    EXPECT_TRUE(dlg.messages.isEmpty());
}

TEST_F(SaveDialog, EmptyNameDoesNothing)
{
    Saveform f(picture, settings);
    f.Text1->setText("   ");
    f.OkKnop_Click();
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(dlg.messages.isEmpty());
}

TEST_F(SaveDialog, RefusesNamesAndSizesThatDoNotFit)
{
    for (const char* name : {"a/b", "..", ".", "../uit"}) {
        dlg.messages.clear();
        Saveform f(picture, settings);
        f.Text1->setText(QString::fromLatin1(name));
        f.OkKnop_Click();
        EXPECT_NE(f.result(), QDialog::Accepted) << name;
        EXPECT_EQ(dlg.messages.size(), 1) << name;
    }
    for (const char* side : {"0", "-5", "abc", "", "0.4", "30000.6", "30001", "99999999999"}) {
        dlg.messages.clear();
        Saveform f(picture, settings);
        f.Text1->setText("maat");
        f.Check1->click();
        f.Combo2->setEditText(QString::fromLatin1(side));
        f.OkKnop_Click();
        EXPECT_NE(f.result(), QDialog::Accepted) << side;
        ASSERT_EQ(dlg.messages.size(), 1) << side;
        EXPECT_TRUE(dlg.messages[0].contains("30000")) << side;
    }
    EXPECT_TRUE(files().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(out.path() + "/../uit.jpg"));

    // The size lists do not count while the picture keeps its own size.
    Saveform f(picture, settings);
    f.Text1->setText("eigen");
    f.Combo1->setEditText("nul");
    f.OkKnop_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(SaveDialog, AsksBeforeReplacing)
{
    const QByteArray old("old bytes");
    ASSERT_TRUE(writeBytes(file("zee.jpg"), old));
    {
        dlg.answers = {MsgAnswer::No};
        Saveform f(picture, settings);
        f.Text1->setText("zee");
        f.OkKnop_Click();
        ASSERT_EQ(dlg.messages.size(), 1);
        EXPECT_EQ(dlg.messages[0], "Bestand bestaat reeds, overschrijven?");
        EXPECT_EQ(dlg.titles[0], " File exist");
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.Text1->text(), "zee");
        EXPECT_EQ(readBytes(file("zee.jpg")), old);
    }
    {
        dlg.answers = {MsgAnswer::Yes};
        Saveform f(picture, settings);
        f.Text1->setText("zee");
        f.OkKnop_Click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(loadPicture(file("zee.jpg")).image.size(), picture.size());
    }
}

TEST_F(SaveDialog, FailedSaveKeepsTheDialogAndTheOldFile)
{
    {
        // A missing output folder.
        settings.OutputFolder = out.path() + "/weg";
        Saveform f(picture, settings);
        f.Text1->setText("x");
        f.OkKnop_Click();
        EXPECT_NE(f.result(), QDialog::Accepted);
        ASSERT_EQ(dlg.messages.size(), 1);
        EXPECT_TRUE(dlg.messages[0].startsWith("Fout bij opslaan JPG-bestand. GDI+ Error:1")) << dlg.messages[0].toStdString();
        settings.OutputFolder = out.path();
    }

    // A full disk while replacing an existing file: the old file stays byte for byte.
    const QByteArray old = encode(patternImage(4, 4), "BMP");
    ASSERT_TRUE(writeBytes(file("vol.bmp"), old));
    dlg.messages.clear();
    dlg.answers = {MsgAnswer::Yes};
    Saveform f(seededImage(300, 300, 3), settings);
    f.Text1->setText("vol");
    f.Option1->click();
    ASSERT_TRUE(withFileSizeLimit(8192, [&] { f.OkKnop_Click(); }));

    EXPECT_NE(f.result(), QDialog::Accepted);
    ASSERT_EQ(dlg.messages.size(), 2);   // the question, then the failure
    EXPECT_TRUE(dlg.messages[1].startsWith("Fout bij opslaan BMP-bestand. Fout:3")) << dlg.messages[1].toStdString();
    EXPECT_EQ(readBytes(file("vol.bmp")), old);
    EXPECT_EQ(files(), QStringList{"vol.bmp"});
}

TEST_F(SaveDialog, CaptionNamesTheSizeOfThePictureItSaves)
{
    // After a quarter turn the caption names the turned size, and the file gets it.
    const QImage turned = picture.transformed(QTransform().rotate(90));
    Saveform f(turned, settings);
    EXPECT_EQ(f.windowTitle(), " Afbeelding opslaan (48 x 64)");
    f.Text1->setText("gedraaid");
    f.Option1->click();
    f.OkKnop_Click();
    EXPECT_EQ(loadPicture(file("gedraaid.bmp")).image.size(), QSize(48, 64));
}

TEST_F(SaveDialog, CancelWritesNothing)
{
    Saveform f(picture, settings);
    f.Text1->setText("niets");
    f.CancelKnop->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(SaveDialog, ALinkOrALongNameIsRefusedWithTheRealReason)
{
    QTemporaryDir outside;
    const QByteArray target = "the file outside the output folder";
    ASSERT_TRUE(writeBytes(outside.filePath("target.jpg"), target));
    ASSERT_TRUE(QFile::link(outside.filePath("target.jpg"), file("link.jpg")));
    ASSERT_TRUE(QFile::link(outside.filePath("nieuw.jpg"), file("dangling.jpg")));
    struct Case {
        const char* name;
        const char* says;
    };
    for (const Case& c : {Case{"link", "symbolische koppeling"}, Case{"dangling", "symbolische koppeling"}}) {
        dlg.messages.clear();
        dlg.answers = {MsgAnswer::Yes};
        Saveform f(picture, settings);
        f.Text1->setText(c.name);
        f.OkKnop_Click();
        EXPECT_NE(f.result(), QDialog::Accepted) << c.name;
        ASSERT_FALSE(dlg.messages.isEmpty()) << c.name;
        EXPECT_TRUE(dlg.messages.last().contains(c.says)) << dlg.messages.last().toStdString();
    }
    EXPECT_EQ(readBytes(outside.filePath("target.jpg")), target);
    EXPECT_FALSE(QFileInfo::exists(outside.filePath("nieuw.jpg")));

    // 252 letters and ".jpg" make 256 bytes: too long a name, not a full disk.
    dlg.messages.clear();
    Saveform f(picture, settings);
    f.Text1->setText(QString(252, u'a'));
    f.OkKnop_Click();
    ASSERT_EQ(dlg.messages.size(), 1);
    EXPECT_TRUE(dlg.messages[0].contains("De naam is te lang")) << dlg.messages[0].toStdString();
    EXPECT_FALSE(dlg.messages[0].contains("schijf vol"));
}

TEST(OutputFolder, OnlyTheDefaultOutputFolderIsMadeBeforeItsFirstUse)
{
    TempProgramFolder program;
    const QString ownDefault = program.file("Afbeeldingen");
    ASSERT_TRUE(QDir(ownDefault).removeRecursively());
    ASSERT_EQ(defaultOutputFolder(), ownDefault);
    struct Case {
        QString folder;
        bool made;
    };
    for (const Case& c : {Case{program.file("elders"), false}, Case{program.file("elders/diep"), false},
                          Case{QString(), false}, Case{ownDefault + u'/', true}}) {
        SCOPED_TRACE(c.folder.toStdString());
        makeDefaultOutputFolder(c.folder);
        EXPECT_EQ(!c.folder.isEmpty() && QFileInfo(c.folder).isDir(), c.made);
        makeDefaultOutputFolder(c.folder);   // a second time changes nothing
        EXPECT_EQ(!c.folder.isEmpty() && QFileInfo(c.folder).isDir(), c.made);
    }
}

// An installed copy: a program folder the user cannot write, run as an ordinary user whose
// ~/Pictures does not exist yet.  Its first save makes ~/Pictures/Lumivex; a missing folder the
// user chose is still reported with the save's message.
TEST_F(SaveDialog, AnInstalledCopySavesAtOnceIntoItsNewDefaultOutputFolder)
{
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody)
        GTEST_SKIP() << "the tests cannot run as another user";
    QTemporaryDir program;
    QTemporaryDir home;
    ASSERT_TRUE(program.isValid() && home.isValid());
    ASSERT_EQ(chmod(QFile::encodeName(program.path()).constData(), 0555), 0);
    ASSERT_EQ(chown(QFile::encodeName(home.path()).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    const QString expected = home.path() + QStringLiteral("/Pictures/Lumivex");

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The ordinary user: from here on only exit codes speak.
        if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
            _exit(10);
        qputenv("HOME", QFile::encodeName(home.path()));
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_PICTURES_DIR"})
            qunsetenv(v);
        setProgramFolder(program.path());
        if (folderWritable(program.path()) || defaultOutputFolder() != expected)
            _exit(11);
        Algemeen own = settings;
        own.OutputFolder = defaultOutputFolder();
        Saveform first(picture, own);
        first.Text1->setText(QStringLiteral("eerste"));
        first.OkKnop_Click();
        if (first.result() != QDialog::Accepted || !dlg.messages.isEmpty())
            _exit(12);
        if (loadPicture(expected + QStringLiteral("/eerste.jpg")).image.size() != picture.size())
            _exit(13);
        own.OutputFolder = home.path() + QStringLiteral("/weg");
        Saveform chosen(picture, own);
        chosen.Text1->setText(QStringLiteral("tweede"));
        chosen.OkKnop_Click();
        if (chosen.result() == QDialog::Accepted || dlg.messages.size() != 1 ||
            !dlg.messages[0].startsWith(QStringLiteral("Fout bij opslaan JPG-bestand. GDI+ Error:1")) ||
            QFileInfo::exists(own.OutputFolder))
            _exit(14);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 10: no change of user; 11: not an installed copy; 12, 13: the first save failed;
    // 14: a missing folder of the user's own was made or not reported.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(QFileInfo(expected + QStringLiteral("/eerste.jpg")).isFile());
}
