#include "core/editoperations.h"
#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "core/progressdisplay.h"
#include "core/screentint.h"
#include "platform/busy.h"
#include "platform/picturebox.h"
#include "support/mainprobe.h"
#include "support/testutil.h"

#include <QElapsedTimer>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

using namespace lumivex;
using lumivex::test::ui;

namespace {

struct EditFrame : ::testing::Test {
    test::TempProgramFolder folder;
    Main m;
    QImage original = test::seededImage(7, 5, 3);
    void SetUp() override
    {
        ui(m).SlideBackPic->setImage(original);
        ui(m).UndoPic->setImage(test::seededImage(2, 2, 9));
        m.ScrollPicture();
    }
    void TearDown() override { setColourAsker({}); }
};

} // namespace

TEST_F(EditFrame, SubmenuItemsDoNothingAtAll)
{
    ui(m).BarLabel->setText("37%");
    const QImage undoBefore = ui(m).UndoPic->image();
    QElapsedTimer t;
    t.start();
    m.EditConvert_Click(5);
    m.EditConvert_Click(8);
    m.EditConvert_Click(21);
    m.EditConvert2_Click(6);
    EXPECT_LT(t.elapsed(), 150);   // no 0.2-second wait
    EXPECT_EQ(ui(m).SlideBackPic->image(), original);
    EXPECT_EQ(ui(m).UndoPic->image(), undoBefore);
    EXPECT_EQ(ui(m).BarLabel->text(), "37%");
}

TEST_F(EditFrame, CancelledColourDialogChangesNothingButClearsTheBar)
{
    ui(m).BarLabel->setText("55%");
    ui(m).Bar->image().fill(Qt::black);
    bool asked = false;
    setColourAsker([&](bool withSlider) -> std::optional<ColourAnswer> {
        asked = true;
        EXPECT_FALSE(withSlider);
        return std::nullopt;
    });
    m.EditConvert_Click(15);   // "Contour (Input)"
    EXPECT_TRUE(asked);
    EXPECT_EQ(ui(m).SlideBackPic->image(), original);
    EXPECT_EQ(ui(m).UndoPic->image(), original);
    EXPECT_EQ(ui(m).BarLabel->text(), "55%");
    EXPECT_EQ(ui(m).Bar->image().pixel(0, 0), qRgb(150, 190, 150));
    m.EditUndo_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), original);
}

TEST_F(EditFrame, ScreenTintIsACheckerboardWithoutUndoCopy)
{
    QImage two(2, 2, QImage::Format_RGB32);
    two.fill(qRgb(1, 2, 3));
    ui(m).SlideBackPic->setImage(two);
    const QImage undoBefore = ui(m).UndoPic->image();
    m.SchermInkleuren_Click(1);   // "Rood"
    const QImage& r = ui(m).SlideBackPic->image();
    EXPECT_EQ(r.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(r.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(r.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(r.pixel(1, 1), qRgb(1, 2, 3));
    EXPECT_EQ(ui(m).UndoPic->image(), undoBefore);
    EXPECT_EQ(ui(m).BarLabel->text(), "100%");
}

TEST(ScreenTint, ColoursOfTheMenu)
{
    EXPECT_EQ(screenTintColour(1), 255);
    EXPECT_EQ(screenTintColour(8), 120 + 120 * 256 + 120 * 65536);
    EXPECT_EQ(screenTintColour(9), 0);
    EXPECT_EQ(screenTintColour(0), -1);
    EXPECT_EQ(screenTintColour(10), -1);
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::black);
    test::RecordingProgress p;
    screenTint(img, screenTintColour(7), p);
    EXPECT_EQ(img.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(2, 1), qRgb(255, 255, 255));
    ASSERT_EQ(p.calls.size(), 2u);
    EXPECT_EQ(p.calls[1].value, 1);
    EXPECT_EQ(p.calls[1].max, 2);
}

TEST_F(EditFrame, UndoCopiesBackWithoutSwapping)
{
    ui(m).UndoPic->setImage(original);
    ui(m).SlideBackPic->setImage(test::seededImage(4, 4, 5));
    m.EditUndo_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), original);
    m.EditUndo_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), original);
    EXPECT_EQ(ui(m).UndoPic->image(), original);
}

TEST_F(EditFrame, ACommandArrivingWhileOneRunsIsRefused)
{
    BusyGuard running;   // as if a command were pumping messages
    m.SchermInkleuren_Click(1);
    m.EditConvert_Click(1);
    m.EditUndo_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), original);
}

TEST_F(EditFrame, NegativeRunsInTheFullFrameAndUndoBringsItBack)
{
    ui(m).BarLabel->setText("12%");
    QElapsedTimer t;
    t.start();
    m.EditConvert_Click(1);   // "Negative"
    EXPECT_GE(t.elapsed(), 190);   // the 0.2-second wait
    const QImage& r = ui(m).SlideBackPic->image();
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x) {
            const QRgb o = original.pixel(x, y);
            ASSERT_EQ(r.pixel(x, y), qRgb(255 - qRed(o), 255 - qGreen(o), 255 - qBlue(o)));
        }
    EXPECT_EQ(ui(m).UndoPic->image(), original);
    EXPECT_EQ(ui(m).BarLabel->text(), "100%");
    EXPECT_EQ(ui(m).SlidePic->image(), ui(m).SlideBackPic->image());
    m.EditUndo_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), original);
}

TEST_F(EditFrame, ColourCommandsUseTheComposedAnswer)
{
    QImage flat(6, 4, QImage::Format_RGB32);
    flat.fill(qRgb(90, 90, 90));
    ui(m).SlideBackPic->setImage(flat);
    bool sawSlider = true;
    setColourAsker([&](bool withSlider) -> std::optional<ColourAnswer> {
        sawSlider = withSlider;
        return ColourAnswer{300, 0, 0, 0};   // red above 255 counts as 255
    });
    m.EditConvert_Click(15);   // "Contour (Input)"
    EXPECT_FALSE(sawSlider);
    EXPECT_EQ(ui(m).UndoPic->image(), flat);
    EXPECT_EQ(ui(m).BarLabel->text(), "100%");

    ui(m).SlideBackPic->setImage(flat);
    setColourAsker([&](bool withSlider) -> std::optional<ColourAnswer> {
        sawSlider = withSlider;
        return ColourAnswer{0, 0, 0, 100};
    });
    m.EditConvert2_Click(18);   // "Transparant (Input)" asks with the slider
    EXPECT_TRUE(sawSlider);
}

TEST_F(EditFrame, QuarterTurnSwapsTheSizeAndUndoRestoresIt)
{
    ui(m).SlideBackPic->setImage(test::seededImage(640, 480, 4));
    const QImage before = ui(m).SlideBackPic->image();
    m.AfbeeldingRot_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image().size(), QSize(480, 640));
    EXPECT_EQ(ui(m).Label3->text(), "Grootte afbeelding...: 480 x 640 Pixels  /  0.30 Megapixel");
    EXPECT_EQ(ui(m).SlideBackPic->image().pixel(0, 0), before.pixel(639, 0));
    m.EditUndo_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), before);
    EXPECT_EQ(ui(m).Label3->text(), "Grootte afbeelding...: 640 x 480 Pixels  /  0.30 Megapixel");
}

TEST_F(EditFrame, EveryCommandThatReportsProgressEndsWithItsLastValueOnTheBar)
{
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"EditConvert (volledig)", [&] { m.EditConvert_Click(1); }},
        {"EditSwap (kort)", [&] { m.EditSwap_Click(1); }},
        {"DeleteColors", [&] { m.DeleteColors_Click(1); }},
        {"Omklappen", [&] { m.Omklappen_Click(1); }},
        {"AfbeeldingRot", [&] { m.AfbeeldingRot_Click(); }},
        {"SchermInkleuren", [&] { m.SchermInkleuren_Click(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui(m).SlideBackPic->setImage(test::seededImage(40, 300, 2));
        ui(m).BarLabel->setText("-");
        c.run();
        EXPECT_EQ(ui(m).BarLabel->text(), "100%");
        EXPECT_EQ(ui(m).Bar->progressValue(), 100);
    }
}

TEST_F(EditFrame, StampBorderLeavesTheBarAlone)
{
    ui(m).SlideBackPic->setImage(test::seededImage(100, 80, 6));
    ui(m).BarLabel->setText("42%");
    m.PostzegelRand_Click(30);
    EXPECT_EQ(ui(m).BarLabel->text(), "42%");
    EXPECT_EQ(ui(m).SlideBackPic->image().pixel(15, 15), qRgb(220, 220, 220));   // inside the grey band
    EXPECT_EQ(ui(m).UndoPic->image().size(), QSize(100, 80));
}

TEST_F(EditFrame, MenuItemsReachTheirCommands)
{
    m.menus().action("EditConvert", 1)->trigger();   // "Negative"
    EXPECT_NE(ui(m).SlideBackPic->image(), original);
    m.menus().action("EditUndo", -1)->trigger();
    EXPECT_EQ(ui(m).SlideBackPic->image(), original);
    m.menus().action("AfbeeldingHor", -1)->trigger();
    EXPECT_EQ(ui(m).SlideBackPic->image().pixel(0, 0), original.pixel(6, 0));
}

TEST_F(EditFrame, PageCurlWithoutItsOverlaySaysSoAndChangesNothing)
{
    test::FakeDialogs d;
    ui(m).BarLabel->setText("7%");
    m.TurnHoek_Click(1);   // the temporary program folder has no Turnpage.img
    EXPECT_EQ(ui(m).SlideBackPic->image(), original);
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_TRUE(d.messages[0].contains("Turnpage.img"));
}

TEST_F(EditFrame, LaterCommandsCopyIntoTheUndoBufferAndWriteInPlace)
{
    // The first commands: the undo copy shares the picture (at first also with the fixture's
    // original), the command detaches.
    m.EditSwap_Click(1);
    m.EditSwap_Click(3);
    const QImage afterFirst = ui(m).SlideBackPic->image().copy();
    const uchar* undoBuffer = ui(m).UndoPic->image().constBits();
    const uchar* workBuffer = ui(m).SlideBackPic->image().constBits();
    m.EditContrastConvert_Click(2);   // the same size: copied into the undo buffer, filtered in place
    EXPECT_EQ(ui(m).UndoPic->image().constBits(), undoBuffer);
    EXPECT_EQ(ui(m).SlideBackPic->image().constBits(), workBuffer);
    EXPECT_EQ(ui(m).UndoPic->image(), afterFirst);
    EXPECT_NE(ui(m).SlideBackPic->image(), afterFirst);
    m.EditUndo_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), afterFirst);

    // Another size: the undo copy is the turned picture, whatever buffer it had.
    m.AfbeeldingRot_Click();
    const QImage turned = ui(m).SlideBackPic->image().copy();
    ASSERT_EQ(turned.size(), QSize(original.height(), original.width()));
    m.EditSwap_Click(2);
    EXPECT_EQ(ui(m).UndoPic->image(), turned);
    m.EditUndo_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), turned);
}
