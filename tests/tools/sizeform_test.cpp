#include "core/infolines.h"
#include "tools/sizeform.h"

#include "controls/vistabutton.h"
#include "core/mainmenus.h"
#include "tools/cropscale.h"
#include "tools/rubberband.h"
#include "tools/shapes.h"
#include "tools/toolpicture.h"
#include "toolfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }

// The picture's own pixel (x, y) of placePicture.
QRgb placed(int x, int y) { return qRgb(x % 256, y % 256, (x / 256) + 16 * (y / 256)); }

TEST(CropScaleModel, ScaledSizes)
{
    struct Case {
        QSize original;
        int v;
        QSize expected;
    } const cases[] = {
        {{800, 600}, 1, {40, 30}},     // 5 %
        {{801, 600}, 30, {1201, 900}}, // 150 %
        {{82, 82}, 30, {122, 122}},    // 4.1 * 30 falls just below 123 in double
        {{800, 600}, 20, {800, 600}},  // 100 % is the received size
        {{10, 19}, 1, {1, 1}},         // 5 % of a tiny picture is still a picture
        {{1, 1}, 30, {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CropScale::scaledSize(c.original, c.v), c.expected) << c.original.width() << " at " << c.v;
}

TEST(CropScaleModel, EachScalingStartsFromTheReceivedPicture)
{
    const QImage pic = placePicture(800, 600);
    CropScale s(pic, {500, 400});
    EXPECT_TRUE(s.crop({10, 20}, {100, 50}).isEmpty());
    EXPECT_EQ(s.result().size(), QSize(100, 50));
    EXPECT_EQ(s.viewSize(), QSize(100, 50));
    // Scaling after a crop discards the crop; the view keeps the crop's size.
    EXPECT_TRUE(s.scale(1).isEmpty());
    EXPECT_EQ(s.result().size(), QSize(40, 30));
    EXPECT_EQ(s.viewSize(), QSize(100, 50));
    // 5 %: pixel i samples the source at its centre, (2i + 1) * 800 / 80.
    EXPECT_EQ(at(s.result(), 0, 0), placed(10, 10));
    EXPECT_EQ(at(s.result(), 39, 29), placed(790, 590));
    // A crop after the scaling cuts the scaled picture.
    EXPECT_TRUE(s.crop({1, 1}, {2, 2}).isEmpty());
    EXPECT_EQ(at(s.result(), 0, 0), placed(30, 30));
    s.reset();
    EXPECT_EQ(s.result(), s.original());
    EXPECT_EQ(s.viewSize(), QSize(500, 400));
    EXPECT_EQ(s.scale(20), QString());
    EXPECT_EQ(s.result(), pic);
}

TEST(CropScaleModel, ACropBeyondThePictureIsGreyThere)
{
    CropScale s(placePicture(50, 40), {30, 30});
    // Larger than the view and beyond the picture's edge: nothing of the picture is lost.
    ASSERT_TRUE(s.crop({-5, 30}, {60, 20}).isEmpty());
    const QImage& r = s.result();
    ASSERT_EQ(r.size(), QSize(60, 20));
    EXPECT_EQ(at(r, 0, 0), CropScale::kViewGrey);
    EXPECT_EQ(at(r, 5, 0), placed(0, 30));
    EXPECT_EQ(at(r, 54, 9), placed(49, 39));
    EXPECT_EQ(at(r, 55, 9), CropScale::kViewGrey);
    EXPECT_EQ(at(r, 10, 10), CropScale::kViewGrey);
}

TEST(CropScaleModel, APictureThatCannotBeMadeLeavesTheResultAsItWas)
{
    CropScale s(placePicture(50, 40), {30, 30});
    const QString error = s.crop({0, 0}, {1 << 20, 1 << 20});
    EXPECT_TRUE(error.startsWith("Er is niet genoeg geheugen voor een afbeelding van 1048576 x 1048576 pixels."));
    EXPECT_EQ(s.result(), s.original());
    EXPECT_EQ(s.viewSize(), QSize(30, 30));
}

TEST(CropScaleModel, FixedSides)
{
    EXPECT_EQ(CropScale::fixedSide("400"), 400);
    EXPECT_EQ(CropScale::fixedSide(" 12abc"), 12);
    EXPECT_EQ(CropScale::fixedSide("30000"), 30000);
    for (const char* bad : {"0", "-3", "abc", "", "30001", "12.5"})
        EXPECT_FALSE(CropScale::fixedSide(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(RubberBandModel, GrowsOnlyRightAndDownFromThePressPoint)
{
    RubberBand band;
    band.press(1, 10, 20);
    EXPECT_EQ(band.startX(), 10);
    EXPECT_EQ(band.startY(), 20);
    EXPECT_TRUE(band.visible());
    EXPECT_EQ(band.outline(), QRect(10, 20, 0, 0));   // a click without moving
    band.move(1, 10, 20);
    EXPECT_EQ(band.outline(), QRect(10, 20, 1, 1));   // back at the press point
    band.move(1, 110, 70);
    EXPECT_EQ(band.outline(), QRect(10, 20, 101, 51));
    band.move(1, 3, 5);                              // up and to the left
    EXPECT_EQ(band.outline(), QRect(10, 20, 1, 1));
    EXPECT_FALSE(band.move(2, 200, 200));            // only the left button alone drags
    EXPECT_FALSE(band.move(3, 200, 200));
    EXPECT_EQ(band.outline(), QRect(10, 20, 1, 1));
    band.release();
    EXPECT_FALSE(band.visible());
    // Any button stores the press point; only the left one shows the band; y rounds half to even.
    band.press(2, 7.5, 2.5);
    EXPECT_FALSE(band.visible());
    EXPECT_EQ(band.startY(), 2);
}

struct SizeFormTest : ToolTest {
    void SetUp() override
    {
        ToolTest::SetUp();
        setPicture(placePicture(800, 600));
        ui(m).UndoPic->setImage(placePicture(5, 5));
        ui(m).Label3->setText("old size");
    }
};

TEST_F(SizeFormTest, OpensWithTheReceivedPicture)
{
    SizeForm f(*m);
    EXPECT_EQ(f.objectName(), "SizeForm");
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.Label7->text(), "Grootte van de afbeelding : 800 x 600 Pixels");
    EXPECT_EQ(f.Label9->text(), "Grootte : 100%");
    EXPECT_EQ(f.ProcentScroll->value(), 20);
    EXPECT_FALSE(f.Text1->isEnabled());
    EXPECT_EQ(f.Text1->text(), "400");
    EXPECT_EQ(f.Text2->text(), "300");
    EXPECT_FALSE(f.Layer->isVisibleTo(&f));
    EXPECT_EQ(f.Layer->borderColour(), QColor(Qt::white));
    EXPECT_TRUE(f.Layer->testAttribute(Qt::WA_TransparentForMouseEvents));
    for (const char* name : {"Frame1", "Frame2", "Frame3", "Frame4", "ProcentScroll", "Check1", "Text1", "Text2",
                             "Label13", "ResetKnop", "OkKnop", "CancelKnop", "Label7", "Label14", "Pic1", "Shape1"})
        EXPECT_NE(f.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_NE(qobject_cast<controls::VistaButton*>(f.OkKnop), nullptr);
    EXPECT_EQ(f.OkKnop->caption(), "Export");
    // The view shows the result 1:1 from its corner and holds no more than it shows.
    const QImage& shown = f.Pic1->image();
    EXPECT_LE(shown.width(), f.Pic1->width());
    EXPECT_EQ(at(shown, 3, 4), placed(3, 4));
}

TEST_F(SizeFormTest, TheBarRunsFrom150PercentAtItsLeftEnd)
{
    SizeForm f(*m);
    EXPECT_TRUE(f.ProcentScroll->invertedAppearance());
    f.ProcentScroll->setValue(f.ProcentScroll->minimum());   // the right end
    EXPECT_EQ(f.Label9->text(), "Grootte : 5%");
    EXPECT_EQ(f.Label7->text(), "Grootte van de afbeelding : 40 x 30 Pixels");
    EXPECT_EQ(f.state().result().size(), QSize(40, 30));
    f.ProcentScroll->setValue(30);
    EXPECT_EQ(f.Label9->text(), "Grootte : 150%");
    EXPECT_EQ(f.state().result().size(), QSize(1200, 900));
    // The arrow keys move the thumb the way they point.
    f.ProcentScroll->setValue(20);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(f.ProcentScroll, &right);
    EXPECT_EQ(f.ProcentScroll->value(), 19);
}

TEST_F(SizeFormTest, BandCropAndReadOuts)
{
    SizeForm f(*m);
    f.Pic1_MouseDown(1, 0, 10, 20);
    EXPECT_TRUE(f.Layer->isVisibleTo(&f));
    EXPECT_EQ(f.Layer->geometry(), QRect(10, 20, 0, 0));
    f.Pic1_MouseMove(1, 0, 5, 8);
    EXPECT_EQ(f.Label13->text(), "Size -5 x -12 Pixels");
    EXPECT_EQ(f.Layer->geometry(), QRect(10, 20, 1, 1));
    f.Pic1_MouseMove(1, 0, 110, 70);
    EXPECT_EQ(f.Label13->text(), "Size 100 x 50 Pixels");
    EXPECT_EQ(f.Layer->geometry(), QRect(10, 20, 101, 51));
    EXPECT_EQ(f.selectionWidth(), 1500);
    EXPECT_EQ(f.selectionHeight(), 750);
    f.Pic1_MouseUp(1, 0, 110, 70);
    EXPECT_FALSE(f.Layer->isVisibleTo(&f));
    const QImage& r = f.state().result();
    ASSERT_EQ(r.size(), QSize(100, 50));
    EXPECT_EQ(at(r, 0, 0), placed(10, 20));
    EXPECT_EQ(at(r, 99, 49), placed(109, 69));
    EXPECT_EQ(f.Pic1->size(), QSize(100, 50));
    EXPECT_EQ(f.Label7->text(), "Grootte van de afbeelding : 100 x 50 Pixels");
    f.Pic1_MouseMove(0, 0, 7, 9);
    EXPECT_EQ(f.Label13->text(), "Co\u00f6r. 7 x 9 Pixels");
}

TEST_F(SizeFormTest, ClicksAndOtherButtonsCropNothing)
{
    SizeForm f(*m);
    const QImage before = f.state().result();
    f.Pic1_MouseDown(1, 0, 10, 20);
    f.Pic1_MouseUp(1, 0, 10, 20);           // a click without moving
    f.Pic1_MouseDown(1, 0, 50, 50);
    f.Pic1_MouseMove(1, 0, 20, 30);
    f.Pic1_MouseUp(1, 0, 20, 30);           // released up and to the left
    f.Pic1_MouseDown(2, 0, 10, 20);
    f.Pic1_MouseUp(2, 0, 60, 60);           // the right button
    f.Pic1_MouseDown(4, 0, 10, 20);
    f.Pic1_MouseUp(4, 0, 60, 60);           // the middle button
    EXPECT_EQ(f.state().result(), before);
    EXPECT_EQ(f.Label7->text(), "Grootte van de afbeelding : 800 x 600 Pixels");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SizeFormTest, FixedSizeFollowsThePointerAndCropsOnRelease)
{
    SizeForm f(*m);
    f.Check1->click();
    EXPECT_TRUE(f.Text1->isEnabled());
    f.Pic1_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(f.Layer->geometry(), QRect(0, 0, 400, 300));
    f.Pic1_MouseMove(1, 0, 10, 20);
    EXPECT_EQ(f.Layer->geometry(), QRect(10, 20, 400, 300));
    f.Pic1_MouseUp(1, 0, 10, 20);
    const QImage& r = f.state().result();
    ASSERT_EQ(r.size(), QSize(400, 300));
    EXPECT_EQ(at(r, 0, 0), placed(10, 20));
    EXPECT_EQ(at(r, 399, 299), placed(409, 319));
    // A click without moving crops at once from the click point; what lies beyond is grey.
    f.Pic1_MouseDown(1, 0, 300, 250);
    f.Pic1_MouseUp(1, 0, 300, 250);
    ASSERT_EQ(f.state().result().size(), QSize(400, 300));
    EXPECT_EQ(at(f.state().result(), 0, 0), placed(310, 270));
    EXPECT_EQ(at(f.state().result(), 100, 0), CropScale::kViewGrey);
}

TEST_F(SizeFormTest, AFixedSizeOutOfRangeCropsNothingAndSaysSo)
{
    SizeForm f(*m);
    f.Check1->click();
    for (const char* bad : {"0", "abc", "40000", "2.5"}) {
        f.Text1->setText(QString::fromLatin1(bad));
        f.Pic1_MouseDown(1, 0, 10, 20);
        f.Pic1_MouseUp(1, 0, 10, 20);
        EXPECT_EQ(f.state().result().size(), QSize(800, 600)) << bad;
    }
    ASSERT_EQ(dialogs.messages.size(), 4);
    EXPECT_EQ(dialogs.messages.front(), "Vaste afmeting: geef een breedte en hoogte van 1 tot 30000 pixels.");
}

TEST_F(SizeFormTest, ResetGivesBackTheReceivedPicture)
{
    SizeForm f(*m);
    f.ProcentScroll->setValue(7);
    f.Pic1_MouseDown(1, 0, 1, 1);
    f.Pic1_MouseUp(1, 0, 30, 30);
    f.ProcentScroll->setValue(25);   // the view keeps the crop's size
    EXPECT_EQ(f.Pic1->size(), QSize(29, 29));
    EXPECT_EQ(f.state().result().size(), QSize(1000, 750));
    f.ResetKnop_Click();
    EXPECT_EQ(f.state().result(), f.state().original());
    EXPECT_EQ(f.ProcentScroll->value(), 20);
    EXPECT_EQ(f.Label9->text(), "Grootte : 100%");
    EXPECT_EQ(f.Label7->text(), "Grootte van de afbeelding : 800 x 600 Pixels");
    EXPECT_GT(f.Pic1->width(), 29);
}

TEST_F(SizeFormTest, ExportWritesTheResultAndScrollsTheMainViewBack)
{
    ui(m).HScroll->setValue(ui(m).HScroll->maximum());
    SizeForm f(*m);
    f.Pic1_MouseDown(1, 0, 10, 20);
    f.Pic1_MouseMove(1, 0, 110, 70);
    f.Pic1_MouseUp(1, 0, 110, 70);
    f.OkKnop_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(ui(m).SlideBackPic->image().size(), QSize(100, 50));
    EXPECT_EQ(at(ui(m).SlideBackPic->image(), 0, 0), placed(10, 20));
    EXPECT_EQ(ui(m).Label3->text(), pictureSizeLine(100, 50));
    EXPECT_EQ(ui(m).HScroll->value(), 0);
    EXPECT_EQ(ui(m).VScroll->value(), 0);
    // No undo copy of its own: undo stays on the result, never on an older picture.
    EXPECT_EQ(ui(m).UndoPic->image(), ui(m).SlideBackPic->image());
}

TEST_F(SizeFormTest, ExportWithoutChangeWritesThePictureBack)
{
    SizeForm f(*m);
    f.OkKnop_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), placePicture(800, 600));
    EXPECT_EQ(ui(m).Label3->text(), pictureSizeLine(800, 600));
}

TEST_F(SizeFormTest, CancelEscapeAndTheCloseCommandChangeNothing)
{
    const QImage undo = ui(m).UndoPic->image();
    for (int way = 0; way < 3; ++way) {
        SizeForm f(*m);
        f.ProcentScroll->setValue(3);
        f.show();
        if (way == 0) {
            f.CancelKnop_Click();
        } else if (way == 1) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&f, &esc);
        } else {
            f.close();
        }
        EXPECT_EQ(f.result(), QDialog::Rejected) << way;
        EXPECT_FALSE(f.isVisible()) << way;
    }
    EXPECT_EQ(ui(m).SlideBackPic->image(), placePicture(800, 600));
    EXPECT_EQ(ui(m).UndoPic->image(), undo);
    EXPECT_EQ(ui(m).Label3->text(), "old size");
}

TEST_F(SizeFormTest, WithoutAPictureNothingIsWrittenBack)
{
    ui(m).SlideBackPic->setImage(QImage());
    SizeForm f(*m);
    f.ProcentScroll->setValue(3);
    f.Pic1_MouseDown(1, 0, 1, 1);
    f.Pic1_MouseUp(1, 0, 20, 20);
    EXPECT_EQ(f.state().result().size(), QSize(19, 19));   // grey, beyond the missing picture
    f.ResetKnop_Click();
    f.OkKnop_Click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_TRUE(ui(m).SlideBackPic->image().isNull());
    EXPECT_EQ(ui(m).Label3->text(), "old size");
}

TEST_F(SizeFormTest, RealMouseEventsOnTheView)
{
    SizeForm f(*m);
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(p), f.Pic1->mapToGlobal(QPointF(p)), b, held, Qt::NoModifier);
        QApplication::sendEvent(f.Pic1, &e);
    };
    send(QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {60, 45}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(f.Layer->geometry(), QRect(10, 20, 51, 26));
    send(QEvent::MouseMove, {110, 70}, Qt::NoButton, Qt::LeftButton | Qt::RightButton);   // mask 3: no drag
    EXPECT_EQ(f.Layer->geometry(), QRect(10, 20, 51, 26));
    send(QEvent::MouseMove, {110, 70}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {110, 70}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(f.state().result().size(), QSize(100, 50));
    EXPECT_EQ(at(f.state().result(), 99, 49), placed(109, 69));
}

TEST_F(SizeFormTest, OpensFromTheMenuAndTheToolbar)
{
    ASSERT_TRUE(m->menus().action("AfbeeldingBijknippen")->isEnabled());
    ASSERT_TRUE(ui(m).Knop[11]->isEnabled());
    int opened = 0;
    for (int way = 0; way < 2; ++way) {
        whenOpen<SizeForm>([&](SizeForm& f) {
            ++opened;
            f.ProcentScroll->setValue(1);
            f.OkKnop_Click();
        });
        if (way == 0)
            m->menus().action("AfbeeldingBijknippen")->trigger();
        else
            ui(m).Knop[11]->click();
    }
    EXPECT_EQ(opened, 2);
    // Two exports at 5 %: 800 -> 40 -> 2.
    EXPECT_EQ(ui(m).SlideBackPic->image().size(), QSize(2, 1));
}

} // namespace
} // namespace lumivex::test
