#include "filetools/renameplan.h"
#include "filetools/renameform.h"

#include "controls/vistabutton.h"
#include "core/mainwindow.h"
#include "core/progressdisplay.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"
#include "support/mainprobe.h"
#include "support/testutil.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "filefixture.h"

using namespace lumivex;
using namespace lumivex::test;

namespace {

QStringList names(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(RenamePlan, NumbersAndExtensions)
{
    for (auto [i, s] : {std::pair{0, "000"}, {9, "009"}, {10, "010"}, {100, "100"}, {998, "998"}})
        EXPECT_EQ(renameNumber(i), s);
    const auto plan = planRenames({"Beeld.JPG", "b.png"}, "Zee");
    EXPECT_EQ(plan[0].to, "Zee-000.JPG");
    EXPECT_EQ(plan[1].to, "Zee-001.png");
    EXPECT_EQ(planRenames({"x.jpg"}, " Foto")[0].to, " Foto-000.jpg");   // not trimmed

    EXPECT_TRUE(renameBaseProblem("Foto", {"a.jpg"}).isEmpty());
    EXPECT_FALSE(renameBaseProblem("a/b", {"a.jpg"}).isEmpty());
    EXPECT_FALSE(renameBaseProblem(QString(QChar(0)), {"a.jpg"}).isEmpty());
    EXPECT_FALSE(renameBaseProblem(".Foto", {"a.jpg"}).isEmpty());
    EXPECT_TRUE(renameBaseProblem(QString(247, u'x'), {"a.jpg"}).isEmpty());   // 247 + 8 = 255 bytes
    EXPECT_FALSE(renameBaseProblem(QString(248, u'x'), {"a.jpg"}).isEmpty());
}

TEST(RenamePlan, ChainsFreedNamesFirstAndNeverReplaces)
{
    QTemporaryDir d;
    put(d.filePath("DSC_1.jpg"), "one");
    put(d.filePath("Foto-000.jpg"), "two");
    put(d.filePath("Foto-001.JPG"), "three");
    std::vector<int> reported;
    const auto outcome = runRenames(d.path(), planRenames({"DSC_1.jpg", "Foto-000.jpg", "Foto-001.JPG"}, "Foto"),
                                    [&](int i) { reported.push_back(i); });
    EXPECT_TRUE(outcome.failed.isEmpty()) << outcome.failed.join('\n').toStdString();
    EXPECT_EQ(get(d.filePath("Foto-000.jpg")), "one");
    EXPECT_EQ(get(d.filePath("Foto-001.jpg")), "two");
    EXPECT_EQ(get(d.filePath("Foto-002.JPG")), "three");
    EXPECT_EQ(names(d.path()).size(), 3);
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 2}));

    // A second run with the same base changes nothing and reports nothing.
    const auto again = runRenames(d.path(), planRenames({"Foto-000.jpg", "Foto-001.jpg", "Foto-002.JPG"}, "Foto"));
    EXPECT_TRUE(again.failed.isEmpty());
    EXPECT_EQ(again.renamed, 3);
    EXPECT_EQ(get(d.filePath("Foto-001.jpg")), "two");
}

TEST(RenamePlan, ATakenTargetKeepsItsFileAndItsNumber)
{
    QTemporaryDir d;
    put(d.filePath("a.jpg"), "a");
    put(d.filePath("b.jpg"), "b");
    put(d.filePath("c.jpg"), "c");
    QDir(d.path()).mkdir("X-001.jpg");   // a folder holds the second target
    const auto outcome = runRenames(d.path(), planRenames({"a.jpg", "b.jpg", "c.jpg"}, "X"));
    ASSERT_EQ(outcome.failed.size(), 1);
    EXPECT_TRUE(outcome.failed[0].startsWith("b.jpg -> X-001.jpg"));
    EXPECT_EQ(get(d.filePath("X-000.jpg")), "a");
    EXPECT_EQ(get(d.filePath("b.jpg")), "b");
    EXPECT_EQ(get(d.filePath("X-002.jpg")), "c");
}

namespace {

struct RenameWindow : ::testing::Test {
    test::TempProgramFolder folder;
    test::FakeDialogs dialogs;
    Main main;
    QTemporaryDir pictures;

    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            put(pictures.filePath(QStringLiteral("p%1.jpg").arg(i, 4, 10, QChar(u'0'))), QByteArray::number(i));
    }
};

} // namespace

TEST_F(RenameWindow, RunRenamesRefillsWithoutExtensionsAndReportsProgress)
{
    fill(3);
    put(pictures.filePath(".verborgen.jpg"), "h");
    ui(main).Check1->setChecked(true);
    RenameForm w(main);
    w.setWait(0);
    EXPECT_EQ(w.Label2->text(), "0 Bestanden");
    w.Dir1->setPath(pictures.path());
    ASSERT_EQ(w.List1->count(), 3) << "dot files are not listed";
    EXPECT_EQ(w.List1->item(0)->text(), "p0000.jpg");
    EXPECT_EQ(w.Label2->text(), "3 Bestanden");

    w.Text1->setText("Foto");
    w.StartKnop_Click();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
    EXPECT_EQ(get(pictures.filePath("Foto-002.jpg")), "2");
    EXPECT_EQ(w.List1->item(0)->text(), "Foto-000");
    EXPECT_EQ(w.Label2->text(), "3 Bestanden");
    EXPECT_EQ(main.progress().percent(), 100);
    EXPECT_EQ(ui(main).BarLabel->text(), "100%");   // drawn, not only kept
    EXPECT_EQ(ui(main).Bar->progressValue(), 100);
    EXPECT_EQ(get(pictures.filePath(".verborgen.jpg")), "h");
}

TEST_F(RenameWindow, ChecksComeInOrderAndRenameNothing)
{
    RenameForm w(main);
    w.setWait(0);
    w.Text1->setText("Foto");
    w.StartKnop_Click();
    EXPECT_EQ(dialogs.messages.value(0), "Geen afbeeldingen in de lijst!");

    fill(1000);
    w.Dir1->setPath(pictures.path());
    w.Text1->setText("   ");
    w.StartKnop_Click();
    EXPECT_EQ(dialogs.messages.value(1), "Het maximum is 999 afbeeldingen!");
    QFile::remove(pictures.filePath("p0999.jpg"));
    w.File1.refresh();
    w.Dir1_Change();
    w.StartKnop_Click();
    EXPECT_EQ(dialogs.messages.value(2), "Geef een naam voor de bestanden!");
    w.Text1->setText(".Foto");
    w.StartKnop_Click();
    EXPECT_TRUE(dialogs.messages.value(3).contains("punt"));
    EXPECT_TRUE(QFile::exists(pictures.filePath("p0000.jpg")));

    // 999 files run up to number 998.
    w.Text1->setText("F");
    w.StartKnop_Click();
    EXPECT_EQ(dialogs.messages.size(), 4);
    EXPECT_EQ(get(pictures.filePath("F-998.jpg")), "998");
}

TEST_F(RenameWindow, HelpPanelFillsAndEmptiesTheBaseName)
{
    RenameForm w(main);
    w.HelpKnop_Click();
    EXPECT_FALSE(w.Pic->isHidden());
    EXPECT_EQ(w.Text1->text(), "Foto");
    EXPECT_FALSE(w.Pic->image().isNull());
    w.HelpKnop_Click();
    EXPECT_TRUE(w.Pic->isHidden());
    EXPECT_EQ(w.Text1->text(), "");
}
