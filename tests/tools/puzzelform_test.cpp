#include "tools/puzzelform.h"

#include "controls/vistabutton.h"
#include "core/mainmenus.h"
#include "filters/jigsaw.h"
#include "toolfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }

QImage white(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

struct PuzzelFormTest : ToolTest {
    void SetUp() override
    {
        ToolTest::SetUp();
        puzzleSettings() = PuzzleSettings{};
        setPicture(white(1000, 800));
        ui(m).UndoPic->setImage(white(3, 3));
    }
};

TEST_F(PuzzelFormTest, OpensWithTheListsAndStartStates)
{
    puzzleSettings().PuzzleBorder = false;
    puzzleSettings().PuzzleLineColour = {255, 255, 255};
    PuzzelForm f(*m);
    EXPECT_EQ(f.windowTitle(), " Legpuzzel");
    EXPECT_EQ(f.Combo1->count(), 37);
    EXPECT_EQ(f.Combo1->itemText(0), "20");
    EXPECT_EQ(f.Combo1->itemText(36), "200");
    EXPECT_EQ(f.Combo1->currentText(), "50");
    EXPECT_EQ(f.Combo2->count(), 3);
    EXPECT_EQ(f.Combo2->currentText(), "1");
    EXPECT_TRUE(f.KleurOption[0]->isChecked());
    EXPECT_TRUE(f.Check1->isChecked());
    EXPECT_EQ(f.OkKnop->caption(), "Ok");
    EXPECT_EQ(f.KleurOption[1]->objectName(), "KleurOption_1");
    // Colour and border start again at each opening.
    EXPECT_TRUE(puzzleSettings().PuzzleBorder);
    EXPECT_EQ(puzzleSettings().PuzzleLineColour.red, 0);
}

TEST_F(PuzzelFormTest, OkRightAfterOpeningDrawsBlackCutsWithABorderAndKeepsTheUndoCopy)
{
    PuzzelForm f(*m);
    f.OkKnop_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const QImage& pic = ui(m).SlideBackPic->image();
    EXPECT_EQ(pic.size(), QSize(1000, 800));
    // 19 pieces across and 15 down: the border from (0, 0) to (951, 751).
    EXPECT_EQ(px(pic, 0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(px(pic, 951, 751), qRgb(0, 0, 0));
    EXPECT_EQ(px(pic, 951, 300), qRgb(0, 0, 0));
    EXPECT_EQ(px(pic, 952, 300), qRgb(255, 255, 255));
    EXPECT_EQ(px(pic, 975, 775), qRgb(255, 255, 255));   // the strip beyond the pieces
    EXPECT_EQ(px(pic, 75, 75), qRgb(255, 255, 255));
    EXPECT_EQ(ui(m).UndoPic->image(), white(1000, 800));
    EXPECT_EQ(puzzleSettings().PuzzlePieceSize, 50);
    EXPECT_EQ(puzzleSettings().PuzzleLineWidth, 1);
    // The main window's undo brings the picture back without cuts.
    m->menus().action("EditUndo")->trigger();
    EXPECT_EQ(ui(m).SlideBackPic->image(), white(1000, 800));
}

TEST_F(PuzzelFormTest, ColoursWidthAndBorderFollowTheChoices)
{
    struct Case {
        int option;
        int width;
        bool border;
        QRgb colour;
    } const cases[] = {
        {1, 2, true, qRgb(160, 160, 160)},
        {2, 3, true, qRgb(255, 255, 255)},
        {0, 1, false, qRgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        QImage start(1000, 800, QImage::Format_RGB32);
        start.fill(qRgb(10, 20, 30));
        setPicture(start);
        PuzzelForm f(*m);
        f.KleurOption[static_cast<std::size_t>(c.option)]->click();
        f.Combo2->setCurrentIndex(c.width - 1);
        if (!c.border)
            f.Check1->click();
        f.OkKnop_Click();
        const QImage& pic = ui(m).SlideBackPic->image();
        const QRgb back = qRgb(10, 20, 30);
        // The border from (1, 1) for widths 2 and 3, from (0, 0) for width 1; none unticked.
        EXPECT_EQ(px(pic, 325, c.width == 1 ? 0 : 1), c.border ? c.colour : back) << c.option;
        EXPECT_EQ(px(pic, 50, 50), c.colour) << c.option;   // a corner of four pieces
        EXPECT_EQ(puzzleSettings().PuzzleLineWidth, c.width);
    }
}

TEST_F(PuzzelFormTest, SizeAndWidthOutliveTheWindowOnlyThroughOk)
{
    {
        PuzzelForm f(*m);
        f.Combo1->setEditText("35");
        f.Combo2->setEditText("2");
        f.OkKnop_Click();
    }
    {
        PuzzelForm f(*m);
        f.Combo1->setEditText("120");
        f.CancelKnop_Click();
    }
    EXPECT_EQ(puzzleSettings().PuzzlePieceSize, 35);
    EXPECT_EQ(puzzleSettings().PuzzleLineWidth, 2);
}

TEST_F(PuzzelFormTest, TypedValuesOutOfRangeAreRefusedBeforeTheUndoCopy)
{
    PuzzelForm f(*m);
    f.show();
    struct Case {
        const char* size;
        const char* width;
    } const cases[] = {{"0", "1"}, {"abc", "1"}, {"40000", "1"}, {"50", "0"}, {"50", "256"}, {"50", "x"}};
    for (const Case& c : cases) {
        f.Combo1->setEditText(QString::fromLatin1(c.size));
        f.Combo2->setEditText(QString::fromLatin1(c.width));
        f.OkKnop_Click();
    }
    EXPECT_EQ(dialogs.messages.size(), 6);
    EXPECT_EQ(dialogs.messages.front(), "Grootte puzzelstukjes: geef een getal van 1 tot 32767.");
    EXPECT_EQ(dialogs.messages.back(), "Dikte lijnen: geef een getal van 1 tot 255.");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(ui(m).UndoPic->image(), white(3, 3));
    EXPECT_EQ(ui(m).SlideBackPic->image(), white(1000, 800));
    // A typed 48.5 rounds half to even.
    f.Combo1->setEditText("48.5");
    f.Combo2->setEditText("1");
    f.OkKnop_Click();
    EXPECT_EQ(puzzleSettings().PuzzlePieceSize, 48);
}

TEST_F(PuzzelFormTest, TheSmallestPiecesAreDrawn)
{
    setPicture(white(300, 200));
    PuzzelForm f(*m);
    f.Combo1->setEditText("1");
    f.OkKnop_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(puzzleSettings().PuzzlePieceSize, 1);
    EXPECT_EQ(px(ui(m).SlideBackPic->image(), 100, 100), qRgb(0, 0, 0));
}

TEST_F(PuzzelFormTest, CancelAndTheCloseCommandLeaveEverythingAlone)
{
    for (int way = 0; way < 2; ++way) {
        PuzzelForm f(*m);
        f.show();
        f.KleurOption[2]->click();
        if (way == 0)
            f.CancelKnop_Click();
        else
            f.close();
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    EXPECT_EQ(ui(m).SlideBackPic->image(), white(1000, 800));
    EXPECT_EQ(ui(m).UndoPic->image(), white(3, 3));
}

TEST_F(PuzzelFormTest, OpensFromTheToolsMenu)
{
    QAction* item = m->menus().action("Scherm2", 1);
    ASSERT_TRUE(item && item->isEnabled());
    bool opened = false;
    whenOpen<PuzzelForm>([&](PuzzelForm& f) {
        opened = true;
        f.CancelKnop_Click();
    });
    item->trigger();
    EXPECT_TRUE(opened);
}

} // namespace
} // namespace lumivex::test
