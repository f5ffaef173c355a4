#include "slideshow/img2htm.h"

#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "core/progressdisplay.h"
#include "core/windowids.h"
#include "core/workingpicture.h"
#include "platform/picturebox.h"
#include "slideshow/slideshowwindows.h"
#include "support/mainprobe.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

struct Img2HtmFixture : ::testing::Test {
    TempProgramFolder folder;
    FakeDialogs dialogs;
    FakeShell shell;
    Main main;

    void SetUp() override
    {
        algemeen().OutputFolder = folder.file("Afbeeldingen");
        QDir().mkpath(algemeen().OutputFolder);
        main.picture().setName(QString());
        QImage img(200, 110, QImage::Format_RGB32);
        for (int y = 0; y < 110; ++y)
            for (int x = 0; x < 200; ++x)
                img.setPixel(x, y, qRgb(x, y, 7));
        ui(main).SlideBackPic->setImage(img);
    }

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(Img2HtmFixture, StartWritesThePageOpensItAndEndsAtHundredPercent)
{
    Img2Htm w(main);
    w.setWaits(0, 0);
    EXPECT_EQ(w.Text1->text(), "Default");
    EXPECT_EQ(main.picture().name(), "Default");
    EXPECT_EQ(w.Text4->text(), "LUMIVEX");

    w.HScroll1[0]->setValue(255);
    w.HScroll1[1]->setValue(128);
    EXPECT_EQ(w.swatchColour(), QColor(255, 128, 0));   // the swatch follows the bars

    w.Text4->setText("a b c");
    w.StartKnop_Click();
    EXPECT_EQ(w.Text4->text(), "ABC");
    const QString page = algemeen().OutputFolder + "/Default.htm";
    const QByteArray bytes = read(page);
    EXPECT_EQ(bytes.size(), 616485);
    EXPECT_TRUE(bytes.contains("<body bgcolor=\"#FF8000\">"));
    EXPECT_EQ(shell.opened, QStringList{page});
    EXPECT_EQ(main.progress().percent(), 100);
    EXPECT_EQ(ui(main).BarLabel->text(), "100%");   // drawn, not only kept
    EXPECT_EQ(ui(main).Bar->progressValue(), 100);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // A second run with another text replaces the page.
    w.Text4->setText("x");
    shell.openResult = false;   // no browser: said, naming the page
    w.StartKnop_Click();
    EXPECT_EQ(read(page).size(), 616485);
    EXPECT_TRUE(read(page).contains(">X</font>"));
    EXPECT_EQ(shell.opened.size(), 2);
    EXPECT_EQ(dialogs.messages, QStringList{openFailureText(page)});
}

TEST_F(Img2HtmFixture, RefusedNamesAndMissingFolderWriteAndOpenNothing)
{
    main.picture().setName("vakantie");
    Img2Htm w(main);
    w.setWaits(0, 0);
    EXPECT_EQ(w.Text1->text(), "vakantie");
    for (const char* name : {"", ".", "..", "a/b"}) {
        w.Text1->setText(name);
        w.StartKnop_Click();
    }
    EXPECT_EQ(dialogs.messages.size(), 4);
    EXPECT_EQ(dialogs.messages.value(0), "Geef een geldige bestandsnaam op.");
    EXPECT_TRUE(QDir(algemeen().OutputFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    w.Text1->setText("pagina");
    algemeen().OutputFolder = folder.file("bestaat-niet");
    w.StartKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 5);
    EXPECT_TRUE(dialogs.messages.last().contains("bestaat niet"));
    EXPECT_FALSE(QFile::exists(folder.file("bestaat-niet/pagina.htm")));
    EXPECT_TRUE(shell.opened.isEmpty());
}

TEST_F(Img2HtmFixture, AFailedWriteSaysSoAndOpensNothing)
{
    Img2Htm w(main);
    w.setWaits(0, 0);
    w.Text1->setText("oud");
    // A folder stands where the page goes: the page cannot replace it.
    const QString page = algemeen().OutputFolder + "/oud.htm";
    ASSERT_TRUE(QDir().mkpath(page + "/binnen"));
    w.StartKnop_Click();
    EXPECT_TRUE(QFileInfo(page + "/binnen").isDir());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("kon niet worden geschreven")) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(w.StartKnop->isEnabled());
    EXPECT_EQ(QDir(algemeen().OutputFolder).entryList(QDir::Files | QDir::Hidden).size(), 0);   // no temporary left
}

TEST_F(Img2HtmFixture, NoSecondRunWhileOneIsWritingAndExitWaits)
{
    Img2Htm w(main);
    w.setWaits(0.001f, 0);
    bool sawButtonsDisabled = false;
    int secondRuns = 0;
    // While the run pumps, a click on Start or Exit must not start or end anything.
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, &w, [&] {
        if (w.running()) {
            sawButtonsDisabled = !w.StartKnop->isEnabled() && !w.ExitKnop->isEnabled();
            w.StartKnop_Click();
            ++secondRuns;
            w.ExitKnop_Click();
        }
    });
    probe.start(0);
    w.show();
    w.StartKnop_Click();
    probe.stop();
    EXPECT_GT(secondRuns, 0);
    EXPECT_TRUE(sawButtonsDisabled);
    EXPECT_EQ(shell.opened.size(), 1);
    EXPECT_FALSE(w.isVisible());   // the Exit pressed during the run closed it afterwards
}

TEST(SlideshowWindows, RegistrationEnablesTheMenuItem)
{
    TempProgramFolder folder;
    Main m;
    EXPECT_FALSE(m.menus().available(WindowId::Img2Htm));
    registerSlideshowWindows(m);
    EXPECT_TRUE(m.menus().available(WindowId::Img2Htm));
    EXPECT_TRUE(m.menus().action("AfbeeldingNaarHtml")->isEnabled());
}
