#include "controls/vistabutton.h"
#include "platform/clipboard.h"
#include "platform/picturebox.h"
#include "plugins/neon/neoneffect.h"
#include "plugins/neon/neonform.h"
#include "support/testutil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::neon;

namespace {

// The effect of a level, mode and grey flag on a picture, worked through fresh buffers.
QImage neonOf(const QImage& picture, int level, int mode, bool grey)
{
    QImage source = picture.copy();
    QImage work(picture.size(), QImage::Format_RGB32);
    PixelBuffers d{describe(source), describe(work)};
    ApplyNeonFast(d, level, mode, grey);
    return work;
}

struct NeonWindow : ::testing::Test {
    MemoryClipboard board;
    test::FakeDialogs dialogs;
    QImage picture = test::seededImage(40, 30, 4);
    int ended = 0;
    std::unique_ptr<NeonForm> form;

    void open()
    {
        form = std::make_unique<NeonForm>();
        form->endProgram = [this] { ++ended; };
    }
    void SetUp() override
    {
        board.setImage(picture);
        board.sets = 0;
        open();
    }
};

} // namespace

TEST_F(NeonWindow, StartsWithThePictureOfTheClipboardAndTheControlsOfTheWindow)
{
    EXPECT_EQ(form->objectName(), "NeonForm");
    EXPECT_EQ(form->windowTitle(), " Neon Effect");
    EXPECT_EQ(form->size(), QSize(770, 486));
    EXPECT_TRUE(form->hasPicture());
    EXPECT_TRUE(form->PixelsReady);
    EXPECT_EQ(form->BackPic->image(), picture);
    EXPECT_EQ(form->HScroll1->minimum(), 0);
    EXPECT_EQ(form->HScroll1->maximum(), 255);
    EXPECT_EQ(form->HScroll1->value(), 0);
    EXPECT_EQ(form->HScroll1->singleStep(), 1);
    EXPECT_EQ(form->HScroll1->pageStep(), 10);
    EXPECT_EQ(form->InitialLevel, 0);
    ASSERT_EQ(form->Combo1->count(), 3);
    EXPECT_EQ(form->Combo1->itemText(2), "Donkerder");
    EXPECT_EQ(form->Combo1->currentIndex(), 0);
    EXPECT_EQ(form->Check1->text(), "Grijswaarden");
    EXPECT_FALSE(form->Check1->isChecked());
    EXPECT_EQ(form->Label5->text(), "Neon-effect");
    EXPECT_EQ(form->Label3->text(),
              "Verschuif de horizontale scrolbalk voor het gewenste neon-effect.\r\n\r\nKlik dan op de button "
              "Export, vervolgens in het hoofdmenu op Bestand / Invoegen van Klembord.");
    EXPECT_EQ(form->ExportKnop->caption(), "Export");
    EXPECT_EQ(form->Picture1->geometry(), QRect(20, 22, 567, 387));
    // Nothing is put on the clipboard by starting.
    EXPECT_EQ(board.sets, 0);
    EXPECT_EQ(board.clears, 0);
}

TEST_F(NeonWindow, TheLevelTheModeAndTheGreyBoxRedoThePictureAtOnce)
{
    const uchar* shown = form->BackPic->image().constBits();
    form->HScroll1->setValue(37);
    EXPECT_EQ(form->BackPic->image(), neonOf(picture, 37, kNormaal, false));
    form->Combo1->setCurrentIndex(kLichter);
    EXPECT_EQ(form->BackPic->image(), neonOf(picture, 37, kLichter, false));
    form->Check1->setCheckState(Qt::PartiallyChecked);   // greyed counts as ticked
    EXPECT_EQ(form->BackPic->image(), neonOf(picture, 37, kLichter, true));
    // Dragging the thumb gives the same change events, each from the unchanged source.
    form->HScroll1->setSliderDown(true);
    form->HScroll1->setSliderPosition(200);
    EXPECT_EQ(form->BackPic->image(), neonOf(picture, 200, kLichter, true));
    form->HScroll1->setSliderDown(false);
    // Every change writes into the same picture in place.
    EXPECT_EQ(form->BackPic->image().constBits(), shown);
}

TEST_F(NeonWindow, ResetBringsBackThePictureAndTheLevelAndKeepsModeAndGrey)
{
    form->Combo1->setCurrentIndex(kDonkerder);
    form->HScroll1->setValue(90);
    form->ResetKnop_Click();
    EXPECT_EQ(form->HScroll1->value(), 0);
    EXPECT_EQ(form->BackPic->image(), picture);
    EXPECT_TRUE(form->PixelsReady);
    EXPECT_EQ(form->Combo1->currentIndex(), kDonkerder);
    // Reset at the initial level restores the pixels too.
    form->Check1->setChecked(true);
    form->ResetKnop_Click();
    EXPECT_EQ(form->BackPic->image(), picture);
    form->HScroll1->setValue(5);
    EXPECT_EQ(form->BackPic->image(), neonOf(picture, 5, kDonkerder, true));
}

TEST_F(NeonWindow, CancelAndTheCloseBoxLeaveTheClipboardAlone)
{
    form->HScroll1->setValue(50);
    form->CancelKnop_Click();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(board.sets, 0);
    EXPECT_EQ(board.clears, 0);
    EXPECT_EQ(board.picture, picture);

    open();
    form->show();
    form->close();
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(board.sets, 0);
}

TEST_F(NeonWindow, ExportHandsTheResultOverAndEndsWhenAnotherProgramTakesTheClipboard)
{
    form->show();
    form->HScroll1->setValue(120);
    const QImage result = neonOf(picture, 120, kNormaal, false);
    form->ExportKnop_Click();
    EXPECT_EQ(board.clears, 1);
    EXPECT_EQ(board.sets, 1);
    EXPECT_EQ(board.picture, result);
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(ended, 0);   // waits, hidden, while its picture is on the clipboard
    board.takeOwnership(test::seededImage(2, 2, 1));
    EXPECT_EQ(ended, 1);
    board.takeOwnership();
    EXPECT_EQ(ended, 1);
}

TEST_F(NeonWindow, ExportBeforeAnyChangeGivesTheUnchangedPicture)
{
    form->ExportKnop_Click();
    EXPECT_EQ(board.picture, picture);
}

TEST(NeonStart, ATransparentPictureIsFlattenedOntoWhite)
{
    MemoryClipboard board;
    QImage clear(3, 1, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    clear.setPixel(1, 0, qRgba(255, 0, 0, 255));
    board.setImage(clear);
    NeonForm form;
    EXPECT_EQ(form.BackPic->image().format(), QImage::Format_RGB32);
    EXPECT_EQ(form.BackPic->image().pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(form.BackPic->image().pixel(1, 0), qRgb(255, 0, 0));
}

TEST(NeonStart, WithoutAPictureItSaysSoAndLeavesTheClipboardUntouched)
{
    MemoryClipboard board;
    test::FakeDialogs dialogs;
    NeonForm form;
    int ended = 0;
    form.endProgram = [&] { ++ended; };
    EXPECT_FALSE(form.hasPicture());
    EXPECT_FALSE(form.PixelsReady);
    EXPECT_FALSE(startNeon(form));
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Het klembord bevat geen afbeelding."));
    EXPECT_EQ(board.sets, 0);
    EXPECT_EQ(board.clears, 0);
    // A change with no picture does nothing.
    form.HScroll1->setValue(10);
    EXPECT_TRUE(form.BackPic->image().isNull());
}

TEST(NeonHandOver, EndsAtOnceWhereTheClipboardKeepsNoOwner)
{
    MemoryClipboard board;
    int ended = 0;
    handOverPicture(test::seededImage(2, 2, 1), [&] { ++ended; });
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(board.ownsClipboard());
    board.clear();   // nobody owns it now
    EXPECT_EQ(ended, 1);
}
