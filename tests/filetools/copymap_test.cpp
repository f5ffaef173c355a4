#include "filetools/copymap.h"
#include "filetools/filetoolwindows.h"

#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "support/mainprobe.h"
#include "support/testutil.h"

#include <QCheckBox>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;

TEST(CopyMapWindow, ChoicesFlagsWarningAndTheRun)
{
    test::FakeDialogs dialogs;
    QTemporaryDir d;
    QDir().mkpath(d.filePath("bron/Map"));
    QDir().mkpath(d.filePath("doel"));
    QFile f(d.filePath("bron/Map/x.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();

    CopyMap w;
    EXPECT_EQ(w.OperationKind, 2);
    EXPECT_EQ(w.GetOperationFlags(), 0);
    for (QCheckBox* c : w.Check1)
        c->setChecked(true);
    EXPECT_EQ(w.GetOperationFlags(), 0x11C);
    for (QCheckBox* c : w.Check1)
        c->setChecked(false);

    dialogs.folders = {d.filePath("bron/Map"), d.filePath("doel"), QString()};
    w.Command1_Click(0);
    w.Command1_Click(1);
    w.Command1_Click(1);   // cancelled: the earlier choice stays
    EXPECT_EQ(w.DestinationFolder, d.filePath("doel"));
    EXPECT_EQ(w.Text2->text(), d.filePath("doel"));
    w.Text1->setText("/getypt/genegeerd");

    w.Check1[4]->setChecked(true);
    dialogs.answers = {MsgAnswer::No};
    w.Command2_Click();
    EXPECT_EQ(dialogs.titles.value(0), "Warning");
    EXPECT_EQ(dialogs.messages.value(0),
              "You have chosen to move or copy the folder and contents of :\r\n" + d.filePath("bron/Map") +
                  "\r\n\r\nto the destination:\r\n" + d.filePath("doel") +
                  "\r\n\r\nAre you sure that you want to proceed with this action?");
    EXPECT_FALSE(QFile::exists(d.filePath("doel/Map")));

    dialogs.answers = {MsgAnswer::Yes};
    w.Check1[0]->setChecked(true);   // no progress window
    w.Command2_Click();
    EXPECT_TRUE(QFile::exists(d.filePath("doel/Map/x.jpg")));
    EXPECT_EQ(w.lastResult().code, TransferResult::Done);
    EXPECT_EQ(dialogs.messages.size(), 2);   // the warning twice, no message after a good run

    w.Option1_Click(1);
    w.Check1[4]->setChecked(false);
    EXPECT_EQ(w.PerformShellAction(d.filePath("bron/Map"), d.filePath("bron")), TransferResult::Refused);
    EXPECT_TRUE(dialogs.messages.last().contains("niets verplaatst"));
}

TEST(FileToolWindows, RegistrationEnablesItemsAndSlots)
{
    test::TempProgramFolder folder;
    Main m;
    registerFileToolWindows(m);
    for (WindowId w : {WindowId::CopyMap, WindowId::RenameForm, WindowId::ZoekForm})
        EXPECT_TRUE(m.menus().available(w)) << windowName(w).toStdString();
    EXPECT_TRUE(m.menus().action("AfbeeldingRenamen")->isEnabled());
    EXPECT_TRUE(test::ui(m).Knop[12]->isEnabled());
    EXPECT_TRUE(test::ui(m).Knop[0]->isEnabled());
}
