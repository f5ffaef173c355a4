// The zip window over the real libraries and over the recording one.
#include "core/algemeen.h"
#include "core/mainfixture.h"
#include "core/mainmenus.h"
#include "fakeziplibrary.h"
#include "filetools/filetoolwindows.h"
#include "filetools/zipform.h"
#include "controls/vistabutton.h"
#include "platform/busy.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"
#include "support/mainprobe.h"
#include "ziptestutil.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivex::test {
namespace {

struct ZipWindow : ::testing::Test {
    QTemporaryDir tmp;
    FakeDialogs dialogs;
    QString out;
    QString path(const QString& rel) const { return tmp.path() + u'/' + rel; }

    void SetUp() override
    {
        out = path(QStringLiteral("Afbeeldingen"));
        QDir().mkpath(out);
        algemeen().OutputFolder = out;
    }
    QStringList listed(QListWidget* l) const
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    void expectOkOnlyWithoutTitle() const
    {
        for (size_t i = 0; i < dialogs.messageButtons.size(); ++i) {
            EXPECT_EQ(dialogs.messageButtons[i], MsgButtons::Ok) << dialogs.messages[static_cast<int>(i)].toStdString();
            EXPECT_TRUE(dialogs.titles[static_cast<int>(i)].isEmpty());
        }
    }
};

TEST_F(ZipWindow, OpensOnTheZipPageWithTheTableLayout)
{
    Zipform f;
    EXPECT_EQ(f.objectName(), QStringLiteral("Zipform"));
    EXPECT_EQ(f.size(), QSize(541, 352));
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Afbeeldingen Inpakken (Zippen)"));
    EXPECT_FALSE(f.Frame1->isHidden());
    EXPECT_TRUE(f.Frame2->isHidden());
    EXPECT_TRUE(f.Pic->isHidden());
    EXPECT_TRUE(f.Pic2->isHidden());
    EXPECT_EQ(f.Frame1->geometry(), QRect(8, 2, 520, 280));
    EXPECT_EQ(f.List1->geometry(), QRect(14, 82, 320, 173));
    EXPECT_EQ(f.List1->parentWidget(), f.Frame1);
    EXPECT_EQ(f.Dir1->geometry(), QRect(14, 52, 160, 198));
    EXPECT_EQ(f.Dir1->parentWidget(), f.Frame2);
    EXPECT_EQ(f.ExitKnop->geometry(), QRect(466, 290, 60, 22));
    EXPECT_EQ(f.Label3->text(), QStringLiteral("0 Bestanden"));
    EXPECT_EQ(f.Label4->text(), QStringLiteral("Naam Zip-bestand"));
    EXPECT_EQ(f.AddKnop->caption(), QStringLiteral("Add"));
    EXPECT_EQ(f.ZipKnop->toolTip(), QStringLiteral(" Bestanden Inpakken "));
    EXPECT_EQ(f.List1->palette().color(QPalette::Base), QColor(20, 60, 20));
    EXPECT_EQ(f.List1->palette().color(QPalette::Text), QColor(0, 255, 255));
    EXPECT_EQ(f.File1.pattern(), Zipform::picturePattern());
    EXPECT_EQ(f.List2->count(), 0);

    f.UnzipKnop_Click();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Bestanden Uitpakken (Unzip)"));
    EXPECT_TRUE(f.Frame1->isHidden());
    EXPECT_FALSE(f.Frame2->isHidden());
    EXPECT_EQ(f.File1.pattern(), QStringLiteral("*.zip"));
    f.ZipKnop_Click();
    EXPECT_EQ(f.File1.pattern(), Zipform::picturePattern());
}

TEST_F(ZipWindow, EveryControlHasARoleAndAName)
{
    Zipform f;
    const QList<QWidget*> controls{f.Text1, f.Text2, f.List1, f.List2, f.Drive1, f.Dir1, f.Pic, f.Pic2, f.Image1,
                                   f.Image2, f.AddKnop, f.OkKnop, f.StartKnop, f.ZipKnop, f.UnzipKnop, f.HelpKnop,
                                   f.ExitKnop, f.Label3, f.Label4};
    for (QWidget* w : controls) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr) << w->objectName().toStdString();
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->objectName().toStdString();
        EXPECT_NE(a->role(), QAccessible::NoRole) << w->objectName().toStdString();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.ExitKnop)->text(QAccessible::Name), QStringLiteral("Exit"));
}

TEST_F(ZipWindow, RegistersAsTheToolbarWindow)
{
    TempProgramFolder folder;
    FakeShell shell;
    Main m;
    EXPECT_FALSE(m.menus().available(WindowId::Zipform));
    registerFileToolWindows(m);
    EXPECT_TRUE(m.menus().available(WindowId::Zipform));
    ASSERT_NE(ui(m).Knop[5], nullptr);
    EXPECT_TRUE(ui(m).Knop[5]->isEnabled());
}

TEST_F(ZipWindow, AddListsThePicturesWithTheirTotal)
{
    const QString src = path(QStringLiteral("Foto's"));
    writeBytes(src + QStringLiteral("/a.jpg"), QByteArray(1234000, 'a'));
    writeBytes(src + QStringLiteral("/B.PNG"), QByteArray(567, 'b'));
    writeBytes(src + QStringLiteral("/notities.txt"), "geen afbeelding");
    writeBytes(src + QStringLiteral("/.verborgen.jpg"), "x");
    ASSERT_EQ(::mkfifo(QFile::encodeName(src + QStringLiteral("/pijp.jpg")).constData(), 0644), 0);

    Zipform f;
    dialogs.folders = {QString()};
    f.AddKnop_Click();
    EXPECT_TRUE(f.Text1->text().isEmpty());
    EXPECT_EQ(f.Label3->text(), QStringLiteral("0 Bestanden"));
    EXPECT_EQ(dialogs.prompts.back(), QStringLiteral("Selecteer een Map met afbeeldingen."));

    dialogs.folders = {src};
    f.AddKnop_Click();
    EXPECT_EQ(f.Text1->text(), src);
    EXPECT_EQ(listed(f.List1), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("B.PNG")}));
    EXPECT_EQ(f.Label3->text(), QStringLiteral("2 Bestanden / Grootte 1.234.567 Bytes"));

    const QString empty = path(QStringLiteral("leeg"));
    QDir().mkpath(empty);
    writeBytes(empty + QStringLiteral("/alleen.txt"), "x");
    dialogs.folders = {empty};
    f.AddKnop_Click();
    EXPECT_EQ(f.List1->count(), 0);
    EXPECT_EQ(f.Label3->text(), QStringLiteral("0 Bestanden / Grootte 000 Bytes"));
    dialogs.messages.clear();
    f.Text2->setText(QStringLiteral("x"));
    f.OkKnop_Click();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Geen afbeeldingen in de lijst!\r\nSelecteer een map met afbeeldingen.")});
}

TEST_F(ZipWindow, AnUnreadableFolderIsSaidInDutch)
{
    WithoutReadOverride noRoot;
    const QString src = path(QStringLiteral("dicht"));
    writeBytes(src + QStringLiteral("/a.jpg"), "a");
    ASSERT_TRUE(QFile::setPermissions(src, QFileDevice::Permissions()));
    if (QDir(src).isReadable() && !QDir(src).entryList(QDir::Files).isEmpty()) {
        QFile::setPermissions(src, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "this user can read any folder";
    }
    Zipform f;
    dialogs.folders = {src};
    f.AddKnop_Click();
    QFile::setPermissions(src, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("De map kan niet worden gelezen:\r\n") + src});
    EXPECT_EQ(f.List1->count(), 0);
    expectOkOnlyWithoutTitle();
}

TEST_F(ZipWindow, TotalsAreSixtyFourBit)
{
    const QString src = path(QStringLiteral("groot"));
    QDir().mkpath(src);
    for (int i = 1; i <= 3; ++i) {
        QFile f(src + QStringLiteral("/%1.jpg").arg(i));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(1) << 30));   // sparse
    }
    Zipform f;
    dialogs.folders = {src};
    f.AddKnop_Click();
    EXPECT_EQ(f.Label3->text(), QStringLiteral("3 Bestanden / Grootte 3.221.225.472 Bytes"));
}

TEST_F(ZipWindow, StartPacksEveryFileOfTheShownFolder)
{
    if (!haveUnzip())
        GTEST_SKIP() << "unzip is not installed";
    const QString src = path(QStringLiteral("map"));
    writeBytes(src + QStringLiteral("/café.jpg"), "foto");
    writeBytes(src + QStringLiteral("/leesmij"), "tekst");
    writeBytes(src + QStringLiteral("/.verborgen"), "x");
    writeBytes(src + QStringLiteral("/sub/b.jpg"), "b");
    const QString other = path(QStringLiteral("ander"));
    writeBytes(other + QStringLiteral("/ander.zip"), "x");

    Zipform f;
    // Refused names.
    for (const QString& bad : {QStringLiteral("   "), QString()}) {
        dialogs.messages.clear();
        f.Text2->setText(bad);
        f.OkKnop_Click();
        EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Geef een naam voor het zip-bestand!")});
    }
    dialogs.folders = {src};
    f.AddKnop_Click();
    for (const QString& bad : {QStringLiteral("a/b"), QStringLiteral(".."), QStringLiteral(".")}) {
        dialogs.messages.clear();
        f.Text2->setText(bad);
        f.OkKnop_Click();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Deze naam kan niet"))) << bad.toStdString();
    }
    EXPECT_TRUE(QDir(out).isEmpty());

    // Browsing on the unzip page does not change what the zip page packs.
    f.UnzipKnop_Click();
    f.Dir1->setPath(other);
    EXPECT_EQ(f.List2->count(), 1);
    f.ZipKnop_Click();

    dialogs.messages.clear();
    f.Text2->setText(QStringLiteral(" vakantie "));
    f.OkKnop_Click();
    const QString archive = out + QStringLiteral("/ vakantie .zip");
    ASSERT_EQ(dialogs.messages, QStringList{QStringLiteral("Inpakken succesvol verlopen...\r\nGemaakt in ") + out});
    EXPECT_TRUE(unzipAccepts(archive));
    EXPECT_EQ(unzipNames(archive), (QStringList{QStringLiteral("café.jpg"), QStringLiteral("leesmij")}));
    expectOkOnlyWithoutTitle();
}

TEST_F(ZipWindow, AFailedZipSaysSoAndNeverTheSuccess)
{
    const QString src = path(QStringLiteral("map"));
    writeBytes(src + QStringLiteral("/a.jpg"), "a");
    algemeen().OutputFolder = path(QStringLiteral("bestaat-niet"));
    Zipform f;
    dialogs.folders = {src};
    f.AddKnop_Click();
    f.Text2->setText(QStringLiteral("x"));
    f.OkKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Inpakken is mislukt.\r\n")));
    EXPECT_FALSE(dialogs.messages[0].contains(QStringLiteral("succesvol")));

    FakeZipLibrary lib;
    lib.unloadable = true;
    dialogs.messages.clear();
    f.OkKnop_Click();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("53 / File not found: zip32.dll")});

    dialogs.messages.clear();
    f.Label4->setText(path(QStringLiteral("a.zip")));
    f.StartKnop_Click();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("53 / File not found: unzip32.dll")});

    lib.unloadable = false;
    lib.unzipResult = 11;
    dialogs.messages.clear();
    f.StartKnop_Click();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Uitpakken is mislukt.\r\n")});
    expectOkOnlyWithoutTitle();
}

TEST_F(ZipWindow, StartUnpacksTheClickedArchiveIntoItsFolder)
{
    const QString folder = path(QStringLiteral("archieven"));
    QDir().mkpath(folder);
    makeArchive(folder + QStringLiteral("/b.zip"), {{"foto.jpg", "nieuw"}, {"sub/diep.txt", "diep"}});
    makeArchive(folder + QStringLiteral("/A.zip"), {{"x", "x"}});
    writeBytes(folder + QStringLiteral("/foto.jpg"), "oud");

    Zipform f;
    f.UnzipKnop_Click();
    f.StartKnop_Click();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Zip-bestand selecteren!")});

    f.Dir1->setPath(folder);
    EXPECT_EQ(listed(f.List2), (QStringList{QStringLiteral("A.zip"), QStringLiteral("b.zip")}));
    f.List2->setCurrentRow(1);
    EXPECT_EQ(f.Label4->text(), folder + QStringLiteral("/b.zip"));

    // The zip page's Add points the shared file list elsewhere: the archive's folder still holds.
    f.ZipKnop_Click();
    dialogs.folders = {tmp.path()};
    f.AddKnop_Click();
    f.UnzipKnop_Click();
    f.List2->setCurrentRow(0);
    f.List2->setCurrentRow(1);
    EXPECT_EQ(f.Label4->text(), folder + QStringLiteral("/b.zip"));

    dialogs.messages.clear();
    f.StartKnop_Click();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Uitpakken succesvol verlopen...")});
    EXPECT_EQ(readBytes(folder + QStringLiteral("/foto.jpg")), "nieuw");
    EXPECT_EQ(readBytes(folder + QStringLiteral("/sub/diep.txt")), "diep");
    EXPECT_FALSE(QFile::exists(tmp.path() + QStringLiteral("/foto.jpg")));

    // A damaged archive names what went wrong.
    writeBytes(folder + QStringLiteral("/kapot.zip"), "PK\x03\x04 niets");
    f.Label4->setText(folder + QStringLiteral("/kapot.zip"));
    dialogs.messages.clear();
    f.StartKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Uitpakken is mislukt.\r\nfout: ")))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("kapot.zip: kan het zip-bestand niet openen")))
        << dialogs.messages[0].toStdString();
    expectOkOnlyWithoutTitle();
}

TEST_F(ZipWindow, HelpOpensAndClosesThePanelOfThePageShown)
{
    Zipform f;
    f.HelpKnop_Click();
    ASSERT_FALSE(f.Pic->isHidden());
    const QImage& img = f.Pic->image();
    auto rowsWith = [&](QRgb colour) {
        QList<int> rows;
        for (int y = 0; y < img.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] & 0xFFFFFF) == (colour & 0xFFFFFF)) {
                    rows << y;
                    break;
                }
        }
        return rows;
    };
    const QList<int> yellow = rowsWith(qRgb(220, 250, 20));
    ASSERT_FALSE(yellow.isEmpty());
    EXPECT_GE(yellow.front(), 148);
    EXPECT_LT(yellow.back(), 148 + 16);
    const QList<int> white = rowsWith(qRgb(250, 250, 250));
    ASSERT_FALSE(white.isEmpty());
    EXPECT_GE(white.front(), 5);
    EXPECT_LT(white.back(), 148);
    EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, qRgb(60, 30, 30) & 0xFFFFFF);

    // The unzip page has its own panel; the zip page's stays open meanwhile.
    f.UnzipKnop_Click();
    f.HelpKnop_Click();
    EXPECT_FALSE(f.Pic2->isHidden());
    EXPECT_FALSE(f.Pic->isHidden());
    f.HelpKnop_Click();
    EXPECT_TRUE(f.Pic2->isHidden());
    f.ZipKnop_Click();
    f.HelpKnop_Click();
    EXPECT_TRUE(f.Pic->isHidden());
}

TEST_F(ZipWindow, ASecondRunIsRefusedAndExitWaitsForTheEnd)
{
    FakeZipLibrary lib;
    const QString src = path(QStringLiteral("map"));
    writeBytes(src + QStringLiteral("/a.jpg"), "a");
    Zipform f;
    dialogs.folders = {src};
    f.AddKnop_Click();
    f.Text2->setText(QStringLiteral("x"));

    int nested = 0;
    lib.duringZip = [&](const ZipCallbacks&) {
        EXPECT_TRUE(f.running());
        const size_t before = lib.calls.size();
        f.OkKnop_Click();   // refused while this run is in the library
        f.StartKnop_Click();
        nested += static_cast<int>(lib.calls.size() - before);
        f.ExitKnop_Click();
        EXPECT_TRUE(f.isVisible());   // still open while the run is in the library
        EXPECT_EQ(f.result(), 0);
    };
    f.show();
    f.OkKnop_Click();
    EXPECT_EQ(nested, 0);
    EXPECT_FALSE(f.running());
    EXPECT_FALSE(f.isVisible());   // closed once the run was over
    EXPECT_TRUE(dialogs.messages.last().startsWith(QStringLiteral("Inpakken succesvol verlopen...")));

    // Another command holding the program-wide guard keeps a run out as well.
    lib.calls.clear();
    BusyGuard other;
    f.OkKnop_Click();
    EXPECT_TRUE(lib.calls.empty());
}

} // namespace
} // namespace lumivex::test
