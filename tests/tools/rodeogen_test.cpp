#include "tools/rodeogen.h"

#include "controls/scrolledview.h"
#include "controls/vistabutton.h"
#include "core/mainmenus.h"
#include "platform/pixels.h"
#include "platform/vb.h"
#include "tools/palette.h"
#include "tools/shapes.h"
#include "tools/toolpicture.h"
#include "accessiblenames.h"
#include "toolfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

QImage grey(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(200, 200, 200));
    return img;
}

TEST(EyeRings, ShadesDropByTwiceTheRadiusAndStayDropped)
{
    QImage img = grey(120, 120);
    RingShade shade{200, 200, 200};
    const int fill = vbRgb(120, 0, 0);
    paintEyeRings(img, 60, 60, 50, fill, shade);
    EXPECT_EQ(shade.red, 0);
    EXPECT_EQ(shade.blue, 0);
    const int expected[] = {150, 102, 56, 12, 0, 0};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(pointVb(img, 60 + 25 - k, 60), vbRgb(expected[k], expected[k], expected[k])) << k;
    EXPECT_EQ(pointVb(img, 60, 60), fill);
    EXPECT_EQ(pointVb(img, 86, 60), vbRgb(200, 200, 200));
    EXPECT_EQ(pointVb(img, 60, 35), vbRgb(150, 150, 150));
    // A second press starts from the lowered components: all black.
    RingShade second{shade};
    QImage again = grey(120, 120);
    paintEyeRings(again, 60, 60, 50, fill, second);
    EXPECT_EQ(pointVb(again, 85, 60), 0);
    // An odd diameter starts at the even neighbour of its half: 25.5 gives 26.
    RingShade odd{200, 0, 0};
    QImage o = grey(120, 120);
    paintEyeRings(o, 60, 60, 51, fill, odd);
    EXPECT_EQ(pointVb(o, 86, 60), vbRgb(148, 0, 0));
}

TEST(EyeDisc, PlainDiscOfHalfTheDiameter)
{
    QImage img = grey(100, 100);
    paintEyeDisc(img, 25, 25, 50, 0x0000FF);
    EXPECT_EQ(pointVb(img, 0, 25), 0x0000FF);
    EXPECT_EQ(pointVb(img, 25, 0), 0x0000FF);
    EXPECT_EQ(pointVb(img, 50, 25), 0x0000FF);
    EXPECT_EQ(pointVb(img, 51, 25), vbRgb(200, 200, 200));
    EXPECT_EQ(pointVb(img, 0, 0), vbRgb(200, 200, 200));
}

struct RodeogenTest : ToolTest {};

TEST_F(RodeogenTest, OpeningState)
{
    setPicture(placePicture(600, 400));
    Rodeogen f(*m);
    EXPECT_EQ(f.windowTitle(), " Rode Ogen");
    EXPECT_EQ(f.size(), QSize(620, 380));
    EXPECT_EQ(f.Pic->size(), QSize(341, 241));
    EXPECT_EQ(f.Picture1->image(), drawPalette());
    EXPECT_EQ(f.Picture1->size(), QSize(72, 132));
    EXPECT_EQ(f.Label7->text(), "Kleurenpalet");
    EXPECT_EQ(f.Label6->text(), "Grootte Oogcircel (50)");
    EXPECT_EQ(f.Label13->text(), "0, 0, 0");
    EXPECT_EQ(f.Label11->text(), "Oogkleur wijzigen in...");
    EXPECT_EQ(f.Label8->text(), "Huidige Oogkleur");
    EXPECT_EQ(f.Label12->text(), "Wijzigen");
    EXPECT_EQ(f.Check1->text(), "Circulair");
    EXPECT_FALSE(f.Check1->isChecked());
    EXPECT_EQ(f.WijzigKnop->caption(), "Change");
    EXPECT_EQ(swatchColour(f.Label10), vbRgb(120, 0, 0));
    EXPECT_EQ(swatchColour(f.Label4), vbRgb(250, 0, 0));
    EXPECT_EQ(f.Layer->geometry(), QRect(48, 36, 50, 50));
    EXPECT_TRUE(f.Layer->isVisibleTo(&f));
    EXPECT_EQ(f.EyeDiameter, 50);
    EXPECT_EQ(f.ScrollDiameter->minimum(), 20);
    EXPECT_EQ(f.ScrollDiameter->maximum(), 100);
    EXPECT_TRUE(f.Label9->text().startsWith("Selecteer met de muis het midden van het oog"));
    EXPECT_TRUE(f.Label9->text().contains(".\r\nKlik op een kleur"));
    EXPECT_EQ(f.BackPic->image(), placePicture(600, 400));
    EXPECT_EQ(f.HScroll->maximum(), 600 - 341);
    EXPECT_EQ(f.VScroll->maximum(), 400 - 241);
}

TEST_F(RodeogenTest, ChangeBeforeAnyClickPaintsAtTheTopLeftCorner)
{
    setPicture(grey(300, 200));
    Rodeogen f(*m);
    f.WijzigKnop_Click();
    const QImage& b = f.BackPic->image();
    EXPECT_EQ(pointVb(b, 0, 25), vbRgb(120, 0, 0));
    EXPECT_EQ(pointVb(b, 25, 0), vbRgb(120, 0, 0));
    EXPECT_EQ(pointVb(b, 0, 0), vbRgb(200, 200, 200));
    EXPECT_EQ(f.Layer->geometry(), QRect(48, 36, 50, 50));   // the marker stays at its start place
    // The view shows the disc at once.
    EXPECT_EQ(pointVb(f.Pic->image(), 25, 25), vbRgb(120, 0, 0));
    // Rings before any palette pick: black outlines around the fill.
    f.ResetKnop_Click();
    f.Check1->setChecked(true);
    f.WijzigKnop_Click();
    EXPECT_EQ(pointVb(f.BackPic->image(), 50, 25), 0);
    EXPECT_EQ(pointVb(f.BackPic->image(), 25, 25), vbRgb(120, 0, 0));
}

TEST_F(RodeogenTest, ClickReadsThePictureAndCentresTheMarkerWithTheScroll)
{
    setPicture(placePicture(600, 400));
    Rodeogen f(*m);
    f.HScroll->setValue(10);
    f.VScroll->setValue(5);
    f.Pic_MouseDown(2, 0, 100, 80);   // any button
    EXPECT_EQ(f.Label13->text(), "110, 85, 0");
    EXPECT_EQ(swatchColour(f.Label4), vbRgb(110, 85, 0));
    EXPECT_EQ(f.Layer->geometry(), QRect(75, 55, 50, 50));
    EXPECT_FLOAT_EQ(f.EyeLeft, 85);
    EXPECT_FLOAT_EQ(f.EyeTop, 60);
    // A click on the marker's own red outline reads the picture under it.
    f.Pic_MouseDown(1, 0, 75, 80);
    EXPECT_EQ(f.Label13->text(), "85, 85, 0");
    // A palette pick (any button) sets the eye colour and the shading components.
    f.Picture1_MouseDown(2, 0, 55, 127);
    EXPECT_EQ(swatchColour(f.Label10), vbRgb(255, 0, 255));
    EXPECT_EQ(f.Label7->text(), "255, 0, 255");
    EXPECT_EQ(f.Pick.red, 255);
    EXPECT_EQ(f.Pick.green, 0);
    EXPECT_EQ(f.Pick.blue, 255);
    // A new diameter grows the marker from its top-left corner; the disc follows its centre.
    f.Pic_MouseDown(1, 0, 100, 80);
    f.ScrollDiameter->setValue(60);
    EXPECT_EQ(f.Label6->text(), "Grootte Oogcircel (60)");
    EXPECT_EQ(f.Layer->geometry(), QRect(75, 55, 60, 60));
    f.WijzigKnop_Click();
    const QImage& b = f.BackPic->image();
    EXPECT_EQ(pointVb(b, 115, 90), vbRgb(255, 0, 255));   // centre (85 + 30, 60 + 30)
    EXPECT_EQ(pointVb(b, 145, 90), vbRgb(255, 0, 255));
    EXPECT_EQ(pointVb(b, 146, 90), rgbToVbColor(placePicture(600, 400).pixel(146, 90)));
    // Reset takes the working picture again and keeps everything else.
    f.ResetKnop_Click();
    EXPECT_EQ(f.BackPic->image(), placePicture(600, 400));
    EXPECT_EQ(f.HScroll->value(), 10);
    EXPECT_EQ(f.Layer->geometry(), QRect(75, 55, 60, 60));
    EXPECT_EQ(swatchColour(f.Label10), vbRgb(255, 0, 255));
    EXPECT_FLOAT_EQ(f.EyeLeft, 85);
}

TEST_F(RodeogenTest, ExportWritesTheCopyWithoutUndoAndCancelWritesNothing)
{
    setPicture(grey(300, 200));
    ui(m).UndoPic->setImage(placePicture(5, 5));
    {
        Rodeogen f(*m);
        f.WijzigKnop_Click();
        f.CancelKnop_Click();
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    EXPECT_EQ(ui(m).SlideBackPic->image(), grey(300, 200));
    Rodeogen f(*m);
    f.HScroll->setValue(0);
    f.WijzigKnop_Click();
    const QImage expected = f.BackPic->image();
    f.ExportKnop_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(ui(m).SlideBackPic->image(), expected);
    // It keeps no undo copy of its own: the undo copy becomes the new picture.
    EXPECT_EQ(ui(m).UndoPic->image(), expected);
}

TEST_F(RodeogenTest, RealMouseEventsOnTheViewAndThePalette)
{
    setPicture(placePicture(600, 400));
    Rodeogen f(*m);
    auto press = [](QWidget* w, QPoint p, Qt::MouseButton b) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), w->mapToGlobal(QPointF(p)), b, b, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    press(f.Pic, {40, 30}, Qt::RightButton);
    EXPECT_EQ(f.Label13->text(), "40, 30, 0");
    EXPECT_EQ(f.Layer->geometry(), QRect(15, 5, 50, 50));
    press(f.Picture1, {15, 0}, Qt::LeftButton);
    EXPECT_EQ(f.Label7->text(), "0, 1, 0");
}

TEST_F(RodeogenTest, ControlsHaveRolesAndNames)
{
    Rodeogen f(*m);
    expectNamed(f, {{"Pic", QAccessible::Graphic}, {"Picture1", QAccessible::Graphic},
                    {"ScrollDiameter", QAccessible::ScrollBar}, {"Check1", QAccessible::CheckBox},
                    {"WijzigKnop", QAccessible::Button}, {"ResetKnop", QAccessible::Button},
                    {"ExportKnop", QAccessible::Button}, {"Label10", QAccessible::StaticText}});
}

TEST_F(RodeogenTest, OpensFromTheToolsMenu)
{
    setPicture(grey(50, 40));
    bool seen = false;
    whenOpen<Rodeogen>([&](Rodeogen& f) {
        seen = true;
        f.CancelKnop_Click();
    });
    m->menus().run(WindowId::Rodeogen);
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace lumivex::test
