#include "core/algemeen.h"
#include "core/config.h"
#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "mainfixture.h"
#include "support/mainprobe.h"
#include "support/testutil.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

using namespace lumivex;
using lumivex::test::ui;

namespace {

QColor windowColour(QWidget* w) { return w->palette().color(QPalette::Window); }

struct ConfigFixture : test::MainWindowTest {
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Algemeen& a = algemeen();
        a.OutputFolder = "/foto/uit";
        a.BlockSize = 10;
        a.CalendarCaption = "Kalender, 2024";
        a.SlidePauseSeconds = 5;
        a.BackgroundRed = 0;
        a.BackgroundGreen = 128;
        a.BackgroundBlue = 255;
        m->ApplyBackgroundColour();
    }
};

} // namespace

TEST_F(ConfigFixture, LoadShowsTheProgramWideValues)
{
    Config c(m.get());
    EXPECT_EQ(c.objectName(), "Config");
    EXPECT_EQ(c.windowTitle(), " Instellingen");
    EXPECT_EQ(c.size(), QSize(520, 280));
    EXPECT_EQ(c.Text1->text(), "/foto/uit");
    EXPECT_EQ(c.Combo3->currentText(), "10");
    EXPECT_EQ(c.Combo3->count(), 4);
    EXPECT_EQ(c.Text2->text(), "Kalender, 2024");
    EXPECT_EQ(c.PauzeCombo->currentText(), "5");
    EXPECT_EQ(c.PauzeCombo->count(), 10);
    const int parts[3] = {0, 128, 255};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.Cscroll[i]->value(), parts[i]);
        EXPECT_EQ(c.Clabel[i]->text(), QString::number(parts[i]));   // 0 included
        EXPECT_EQ(c.Cscroll[i]->objectName(), QString("Cscroll_%1").arg(i));
    }
    EXPECT_EQ(windowColour(&c), QColor(0, 128, 255));
    EXPECT_EQ(c.Cscroll[1]->geometry(), QRect(342, 110, 96, 20));
    for (QAbstractButton* b : {c.MapKnop, c.ResetKnop, c.CancelKnop, c.ExitKnop}) {
        EXPECT_FALSE(b->text().isEmpty());
    }
    EXPECT_EQ(c.ExitKnop->text(), "Exit");
}

TEST_F(ConfigFixture, AcceptWritesEveryValueAndColoursTheMainWindow)
{
    dialogs.folders.push_back("/nieuwe/map");
    Config c(m.get());
    c.MapKnop_Click();
    EXPECT_EQ(dialogs.prompts.last(), "Selecteer de map voor uw bewerkte afbeeldingen...");
    EXPECT_EQ(c.Text1->text(), "/nieuwe/map");
    EXPECT_EQ(algemeen().OutputFolder, "/foto/uit");   // only on accept

    c.Combo3->setEditText("25");
    c.Text2->setText("");
    c.PauzeCombo->setEditText("7");
    c.Cscroll[0]->setValue(40);
    c.Cscroll[2]->setValue(0);
    EXPECT_EQ(c.Clabel[2]->text(), "0");
    EXPECT_EQ(windowColour(&c), QColor(40, 128, 0));
    EXPECT_EQ(windowColour(m.get()), QColor(0, 128, 255));   // only the dialog previews

    c.ExitKnop_Click();
    const Algemeen& a = algemeen();
    EXPECT_EQ(a.OutputFolder, "/nieuwe/map");
    EXPECT_EQ(a.BlockSize, 25);
    EXPECT_EQ(a.CalendarCaption, "");
    EXPECT_EQ(a.SlidePauseSeconds, 7);
    EXPECT_EQ(a.BackgroundRed, 40);
    EXPECT_EQ(a.BackgroundGreen, 128);
    EXPECT_EQ(a.BackgroundBlue, 0);
    EXPECT_EQ(windowColour(m.get()), QColor(40, 128, 0));
    EXPECT_EQ(windowColour(ui(m).Frame6), QColor(40, 128, 0));
    EXPECT_EQ(c.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ConfigFixture, NumbersAreReadFromTheStartAndRoundedHalfToEven)
{
    struct Case { const char* text; int want; };
    const Case cases[] = {{"7,5", 7}, {"7.5", 8}, {"6.5", 6}, {" 12", 12}, {"255", 255}, {"20 blokjes", 20}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        Config c(m.get());
        c.Combo3->setEditText(k.text);
        c.PauzeCombo->setEditText(k.text);
        c.ExitKnop_Click();
        EXPECT_EQ(algemeen().BlockSize, k.want);
        EXPECT_EQ(algemeen().SlidePauseSeconds, k.want);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ConfigFixture, ABlockSizeOrPauseThatDoesNotFitKeepsTheOldValue)
{
    struct Case { const char* block; const char* pause; int blockMessages; int pauseMessages; };
    const Case cases[] = {
        {"0", "5", 1, 0}, {"300", "256", 1, 1}, {"abc", "-1", 1, 1}, {"-4", "0", 1, 0}, {"1000000000", "99999999999", 1, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.block) + " / " + k.pause);
        dialogs.messages.clear();
        algemeen().BlockSize = 12;
        algemeen().SlidePauseSeconds = 3;
        Config c(m.get());
        c.Combo3->setEditText(k.block);
        c.PauzeCombo->setEditText(k.pause);
        c.Text2->setText("Nieuw");
        c.ExitKnop_Click();
        EXPECT_EQ(algemeen().BlockSize, k.blockMessages ? 12 : QString(k.block).toInt());
        EXPECT_EQ(algemeen().SlidePauseSeconds, k.pauseMessages ? 3 : QString(k.pause).toInt());
        EXPECT_EQ(algemeen().CalendarCaption, "Nieuw");   // the rest is taken
        ASSERT_EQ(dialogs.messages.size(), k.blockMessages + k.pauseMessages);
        if (k.blockMessages) {
            EXPECT_TRUE(dialogs.messages[0].contains("De grootte blijft 12."));
        }
        if (k.pauseMessages) {
            EXPECT_TRUE(dialogs.messages.last().contains("De pauze blijft 3 seconden."));
        }
    }
}

TEST_F(ConfigFixture, CancelAndCloseCopyNothing)
{
    {
        dialogs.folders.push_back("/gekozen");
        Config c(m.get());
        c.Cscroll[0]->setValue(200);
        c.Combo3->setEditText("50");
        c.MapKnop_Click();
        c.CancelKnop_Click();
        EXPECT_EQ(c.result(), QDialog::Rejected);
    }
    {
        Config c(m.get());
        c.Text2->setText("weg");
        c.show();
        c.close();   // the window's close button
    }
    const Algemeen& a = algemeen();
    EXPECT_EQ(a.BackgroundRed, 0);
    EXPECT_EQ(a.BlockSize, 10);
    EXPECT_EQ(a.OutputFolder, "/foto/uit");
    EXPECT_EQ(a.CalendarCaption, "Kalender, 2024");
    EXPECT_EQ(windowColour(m.get()), QColor(0, 128, 255));

    // A cancelled folder chooser leaves the label.
    Config c(m.get());
    c.MapKnop_Click();
    EXPECT_EQ(c.Text1->text(), "/foto/uit");
}

TEST_F(ConfigFixture, ResetChangesTheColourAtOnceEvenWhenCancelled)
{
    Config c(m.get());
    c.Cscroll[1]->setValue(5);
    c.ResetKnop_Click();
    EXPECT_EQ(c.Cscroll[0]->value(), 220);
    EXPECT_EQ(c.Clabel[2]->text(), "190");
    EXPECT_EQ(windowColour(&c), QColor(220, 220, 190));
    c.CancelKnop_Click();
    EXPECT_EQ(algemeen().BackgroundRed, 220);
    EXPECT_EQ(algemeen().BackgroundGreen, 220);
    EXPECT_EQ(algemeen().BackgroundBlue, 190);
    EXPECT_EQ(windowColour(m.get()), QColor(220, 220, 190));
    EXPECT_EQ(windowColour(ui(m).PicFrame), QColor(220, 220, 190));
}

TEST_F(ConfigFixture, MenuAndToolbarOpenTheDialogModally)
{
    int shown = 0;
    auto closeIt = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<Config*>(w); c && c->isVisible()) {
                ++shown;
                c->Combo3->setEditText("8");
                c->ExitKnop->click();   // the hover button's click
            }
    };
    QTimer::singleShot(50, closeIt);
    m->menus().action("ToolsConfig")->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(algemeen().BlockSize, 8);
    QTimer::singleShot(300, closeIt);
    m->Knop_Click(17);
    EXPECT_EQ(shown, 2);
}

TEST_F(ConfigFixture, AFolderOrCaptionWithALineEndIsRefused)
{
    Config c(m.get());
    c.Text1->setText("/foto/een\nlijn");
    c.Text2->setText("Kalender\r2025");
    c.ExitKnop_Click();
    EXPECT_EQ(algemeen().OutputFolder, "/foto/uit");
    EXPECT_EQ(algemeen().CalendarCaption, "Kalender, 2024");
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[0].contains("De map blijft /foto/uit.")) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[1].contains("regeleinde"));
}
