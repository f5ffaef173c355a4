#include "tools/balloons.h"

#include "controls/scrolledview.h"
#include "controls/vistabutton.h"
#include "core/mainmenus.h"
#include "platform/pixels.h"
#include "platform/vb.h"
#include "tools/palette.h"
#include "tools/pendraw.h"
#include "tools/shapes.h"
#include "tools/toolpicture.h"
#include "accessiblenames.h"
#include "toolfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

constexpr int kWhite = 0xFFFFFF;
const int kFill = vbRgb(230, 230, 0);
const int kBorder = vbRgb(60, 60, 60);

QImage white(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

TEST(BalloonPointer, ArrowGeometry)
{
    // A whole centre: 28 fan strokes from i0 = x - 9 to i1 = x + 18, all into one tip.
    PointerShape s = pointerShape(0, 35, 10, 40);
    ASSERT_EQ(s.strokes.size(), 30u);
    EXPECT_EQ(s.strokes.front().x1, 26);
    EXPECT_EQ(s.strokes.front().y1, 38);
    EXPECT_EQ(s.strokes[27].x1, 53);
    for (std::size_t k = 0; k < 28; ++k) {
        EXPECT_EQ(s.strokes[k].x2, 65) << k;
        EXPECT_EQ(s.strokes[k].y2, 90) << k;
        EXPECT_FALSE(s.strokes[k].border);
    }
    EXPECT_TRUE(s.strokes[28].border);
    EXPECT_EQ(s.strokes[28].x1, 25);
    EXPECT_EQ(s.strokes[28].y1, 39);
    EXPECT_EQ(s.strokes[29].x1, 55);
    EXPECT_EQ(s.strokes[29].x2, 65);
    // An odd width puts the centre on a half: i0 = 26.5 and i1 = 53.5 go to the even
    // neighbours 26 and 54, while the border strokes keep the half.
    s = pointerShape(0, 35.5, 10, 40);
    ASSERT_EQ(s.strokes.size(), 31u);
    EXPECT_EQ(s.strokes.front().x1, 26);
    EXPECT_EQ(s.strokes[28].x1, 54);
    EXPECT_EQ(s.strokes.front().x2, 65);
    EXPECT_EQ(s.strokes[29].x1, 25.5);
    EXPECT_EQ(s.strokes[29].x2, 65.5);
    EXPECT_EQ(s.strokes[30].x1, 55.5);
    // Style 1 leaves the top edge: the tip one pixel right of its border lines' meeting point.
    s = pointerShape(1, 35, 60, 90);
    ASSERT_EQ(s.strokes.size(), 30u);
    EXPECT_EQ(s.strokes.front().x1, 26);
    EXPECT_EQ(s.strokes.front().y1, 62);
    EXPECT_EQ(s.strokes.front().x2, 5);
    EXPECT_EQ(s.strokes[27].x2, 5);
    EXPECT_EQ(s.strokes.front().y2, 10);
    EXPECT_EQ(s.strokes[28].x1, 25);
    EXPECT_EQ(s.strokes[28].y1, 60);
    EXPECT_EQ(s.strokes[28].x2, 4);
    EXPECT_EQ(s.strokes[29].x1, 55);
}

TEST(BalloonPointer, CircleTrails)
{
    const PointerShape below = pointerShape(2, 50, 10, 40);
    ASSERT_EQ(below.circles.size(), 4u);
    EXPECT_TRUE(below.strokes.empty());
    const double expectBelow[4][3] = {{50, 40, 20}, {40, 60, 15}, {40, 76, 10}, {45, 90, 7}};
    const PointerShape above = pointerShape(3, 50, 100, 140);
    const double expectAbove[4][3] = {{50, 100, 20}, {60, 80, 15}, {60, 64, 10}, {55, 50, 7}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(below.circles[i].cx, expectBelow[i][0]);
        EXPECT_EQ(below.circles[i].cy, expectBelow[i][1]);
        EXPECT_EQ(below.circles[i].r, expectBelow[i][2]);
        EXPECT_EQ(above.circles[i].cx, expectAbove[i][0]);
        EXPECT_EQ(above.circles[i].cy, expectAbove[i][1]);
        EXPECT_EQ(above.circles[i].r, expectAbove[i][2]);
    }
}

TEST(BalloonDrawing, OutlineCornersAndFanWithLineWidthOne)
{
    QImage img = white(200, 150);
    BalloonStyle st;
    st.fill = kFill;
    st.border = kBorder;
    st.lineWidth = 1;
    st.cornerSize = 30;
    st.pointerStyle = 0;
    drawBalloon(img, 20, 20, 121, 61, st);   // odd width: centre 70.5
    EXPECT_EQ(pointVb(img, 120, 40), kBorder);
    EXPECT_EQ(pointVb(img, 121, 40), kWhite);
    EXPECT_EQ(pointVb(img, 20, 40), kBorder);
    EXPECT_EQ(pointVb(img, 50, 40), kFill);
    EXPECT_EQ(pointVb(img, 40, 60), kBorder);   // the bottom edge away from the arrow
    EXPECT_EQ(pointVb(img, 75, 60), kFill);     // the fan covers the edge where it joins
    for (QPoint p : {QPoint(20, 20), QPoint(120, 20), QPoint(20, 60), QPoint(120, 60)})
        EXPECT_EQ(pointVb(img, p.x(), p.y()), kWhite) << p.x() << "," << p.y();
    // The fan fills the triangle under the bottom edge, between the two border strokes.
    EXPECT_EQ(pointVb(img, 85, 81), kFill);
    EXPECT_EQ(pointVb(img, 70, 81), kWhite);
    EXPECT_EQ(pointVb(img, 110, 81), kWhite);
    // Nothing above the balloon.
    for (int x = 0; x < 200; ++x)
        ASSERT_EQ(pointVb(img, x, 19), kWhite) << x;
    // The trail of circles: the first sits on the bottom edge, filled inside.
    QImage circles = white(200, 150);
    st.pointerStyle = 2;
    drawBalloon(circles, 20, 20, 121, 61, st);
    EXPECT_EQ(pointVb(circles, 50, 61), kBorder);   // (70.5 -> 70, 61) radius 20
    EXPECT_EQ(pointVb(circles, 51, 61), kFill);
    EXPECT_EQ(pointVb(circles, 70, 65), kFill);
    EXPECT_EQ(pointVb(circles, 66, 118), kBorder);  // (65.5 -> 66, 111) radius 7
    EXPECT_EQ(pointVb(circles, 66, 119), kWhite);
}

struct BalloonsTest : ToolTest {};

TEST_F(BalloonsTest, OpeningState)
{
    setPicture(placePicture(600, 400));
    Balloons f(*m);
    EXPECT_EQ(f.windowTitle(), " Tekst Balloons");
    EXPECT_EQ(f.size(), QSize(620, 380));
    EXPECT_EQ(f.Pic->size(), QSize(341, 241));
    EXPECT_EQ(f.Pic->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(f.Picture1->image(), drawPalette());
    EXPECT_EQ(swatchColour(f.Label4), kFill);
    EXPECT_EQ(swatchColour(f.Label10), kBorder);
    EXPECT_EQ(f.Label7->text(), "Achtergrond");
    EXPECT_EQ(f.Label6->text(), "Grootte ronde hoek(30)");
    EXPECT_EQ(f.Label8->text(), "Lijndikte");
    EXPECT_EQ(f.Combo1->count(), 4);
    EXPECT_EQ(f.Combo1->currentText(), "2");
    EXPECT_TRUE(f.Combo1->isEditable());
    EXPECT_TRUE(f.Option1[0]->isChecked());
    EXPECT_EQ(f.Option1[3]->text(), "Circels linksboven");
    EXPECT_EQ(f.CornerSize, 30);
    EXPECT_EQ(f.PointerStyle, 0);
    EXPECT_EQ(f.Ballon[0].size(), QSize(101, 68));
    EXPECT_EQ(f.Ballon[2].size(), QSize(101, 80));
    EXPECT_EQ(f.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32), f.Ballon[0]);
    EXPECT_TRUE(f.Label9->text().contains("lijndikte.\r\nTeken dan"));
    EXPECT_FALSE(f.Layer->isVisibleTo(&f));
    EXPECT_EQ(f.BackPic->image(), placePicture(600, 400));
    EXPECT_EQ(f.Picture1->toolTip(), " Linkermuisknop is achtergrondkleur, rechter is randkleur. ");
}

TEST_F(BalloonsTest, PicksCornerSizeStyleAndLineWidth)
{
    setPicture(white(400, 300));
    Balloons f(*m);
    f.Picture1_MouseDown(1, 0, 5, 127);
    EXPECT_EQ(swatchColour(f.Label4), vbRgb(255, 0, 0));
    EXPECT_EQ(f.Label7->text(), "255, 0, 0");
    f.Picture1_MouseDown(2, 0, 55, 127);   // any other button: the border
    EXPECT_EQ(swatchColour(f.Label10), vbRgb(255, 0, 255));
    EXPECT_EQ(swatchColour(f.Label4), vbRgb(255, 0, 0));
    EXPECT_EQ(f.Label7->text(), "255, 0, 255");
    f.Picture1_MouseDown(4, 0, 71, 131);   // outside the strips: the box's own colour
    EXPECT_EQ(swatchColour(f.Label10), paletteBackground());
    f.ScrollDikte->setValue(45);
    EXPECT_EQ(f.CornerSize, 45);
    EXPECT_EQ(f.Label6->text(), "Grootte ronde hoek(45)");
    f.Option1[2]->click();
    EXPECT_EQ(f.PointerStyle, 2);
    EXPECT_EQ(f.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32), f.Ballon[2]);
    struct Case {
        const char* text;
        int width;
    } const cases[] = {{"1", 1}, {"4", 4}, {"2.5", 2}, {"3.5", 4}, {"0", 1}, {"-3", 1}, {"abc", 1}, {"7px", 7}};
    for (const Case& c : cases) {
        f.Combo1->setEditText(QString::fromLatin1(c.text));
        EXPECT_EQ(f.lineWidth(), c.width) << c.text;
    }
}

TEST_F(BalloonsTest, AReleaseRightOfAndBelowThePressDrawsTheBalloon)
{
    setPicture(white(400, 300));
    Balloons f(*m);
    f.Combo1->setEditText("1");
    f.Pic_MouseDown(1, 0, 20, 20);
    EXPECT_TRUE(f.Layer->isVisibleTo(&f));
    EXPECT_EQ(f.Layer->geometry(), QRect(20, 20, 0, 0));
    f.Pic_MouseMove(1, 0, 120, 60);
    EXPECT_EQ(f.Layer->geometry(), QRect(20, 20, 101, 41));
    f.Pic_MouseUp(1, 0, 120, 60);
    EXPECT_FALSE(f.Layer->isVisibleTo(&f));
    QImage expected = white(400, 300);
    drawBalloon(expected, 20, 20, 121, 61, f.style());
    EXPECT_EQ(f.BackPic->image(), expected);
    EXPECT_EQ(pointVb(f.BackPic->image(), 120, 40), kBorder);
    EXPECT_EQ(pointVb(f.Pic->image(), 120, 40), kBorder);   // the view shows it at once
}

TEST_F(BalloonsTest, ReleasesThatDrawNothing)
{
    setPicture(white(400, 300));
    Balloons f(*m);
    // A click without moving.
    f.Pic_MouseDown(1, 0, 50, 50);
    f.Pic_MouseUp(1, 0, 50, 50);
    // A drag up and to the left: the band stays one pixel at the press point.
    f.Pic_MouseDown(1, 0, 100, 100);
    f.Pic_MouseMove(1, 0, 60, 70);
    EXPECT_EQ(f.Layer->geometry(), QRect(100, 100, 1, 1));
    f.Pic_MouseUp(1, 0, 60, 70);
    // Dragged right and down, released left of the press point.
    f.Pic_MouseDown(1, 0, 100, 100);
    f.Pic_MouseMove(1, 0, 150, 150);
    f.Pic_MouseMove(1, 0, 90, 150);
    f.Pic_MouseUp(1, 0, 90, 150);
    // Dragged right and down, released above it.
    f.Pic_MouseDown(1, 0, 100, 100);
    f.Pic_MouseMove(1, 0, 150, 150);
    f.Pic_MouseUp(1, 0, 150, 99);
    // The right button shows no band and draws nothing.
    f.Pic_MouseDown(2, 0, 10, 10);
    EXPECT_FALSE(f.Layer->isVisibleTo(&f));
    f.Pic_MouseMove(2, 0, 200, 200);
    f.Pic_MouseUp(2, 0, 200, 200);
    EXPECT_EQ(f.band().startX(), 10);
    EXPECT_EQ(f.BackPic->image(), white(400, 300));
}

TEST_F(BalloonsTest, AScrolledBalloonLandsAtTheBandPlusTheScroll)
{
    setPicture(white(800, 600));
    Balloons f(*m);
    f.HScroll->setValue(100);
    f.VScroll->setValue(50);
    f.Pic_MouseDown(1, 0, 20, 20);
    f.Pic_MouseMove(1, 0, 119, 59);
    f.Pic_MouseUp(1, 0, 119, 59);
    QImage expected = white(800, 600);
    drawBalloon(expected, 120, 70, 220, 110, f.style());
    EXPECT_EQ(f.BackPic->image(), expected);
}

TEST_F(BalloonsTest, RealMouseEventsExportAndCancel)
{
    setPicture(white(400, 300));
    ui(m).UndoPic->setImage(placePicture(5, 5));
    {
        Balloons f(*m);
        f.Pic_MouseDown(1, 0, 20, 20);
        f.Pic_MouseUp(1, 0, 120, 60);
        f.CancelKnop_Click();
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    EXPECT_EQ(ui(m).SlideBackPic->image(), white(400, 300));
    Balloons f(*m);
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(p), f.Pic->mapToGlobal(QPointF(p)), b, held, Qt::NoModifier);
        QApplication::sendEvent(f.Pic, &e);
    };
    send(QEvent::MouseButtonPress, {30, 30}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {130, 90}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(f.Layer->geometry(), QRect(30, 30, 101, 61));
    send(QEvent::MouseButtonRelease, {130, 90}, Qt::LeftButton, Qt::NoButton);
    QImage expected = white(400, 300);
    drawBalloon(expected, 30, 30, 131, 91, f.style());
    EXPECT_EQ(f.BackPic->image(), expected);
    f.ExportKnop_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(ui(m).SlideBackPic->image(), expected);
    // It keeps no undo copy of its own: the undo copy becomes the new picture.
    EXPECT_EQ(ui(m).UndoPic->image(), expected);
}

TEST_F(BalloonsTest, ControlsAndOpening)
{
    {
        Balloons f(*m);
        expectNamed(f, {{"Pic", QAccessible::Graphic}, {"Picture1", QAccessible::Graphic},
                        {"ScrollDikte", QAccessible::ScrollBar}, {"Combo1", QAccessible::ComboBox},
                        {"Option1_1", QAccessible::RadioButton}, {"ExportKnop", QAccessible::Button},
                        {"Label4", QAccessible::StaticText}, {"Image1", QAccessible::Graphic}});
    }
    bool seen = false;
    whenOpen<Balloons>([&](Balloons& f) {
        seen = true;
        f.CancelKnop_Click();
    });
    m->menus().run(WindowId::Balloons);
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace lumivex::test
