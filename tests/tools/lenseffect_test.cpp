#include "tools/lenseffect.h"

#include "controls/scrolledview.h"
#include "controls/vistabutton.h"
#include "core/mainmenus.h"
#include "filters/flips.h"
#include "platform/picturebox.h"
#include "tools/shapes.h"
#include "tools/toolpicture.h"
#include "accessiblenames.h"
#include "toolfixture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }
QRgb placed(int x, int y) { return qRgb(x % 256, y % 256, (x / 256) + 16 * (y / 256)); }
const QRgb kWhite = qRgb(255, 255, 255);

// Whether the w x h block of img at (x, y) holds the block of src at (sx, sy).
bool blockIs(const QImage& img, int x, int y, const QImage& src, int sx, int sy, int w, int h)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (at(img, x + i, y + j) != at(src, sx + i, sy + j))
                return false;
    return true;
}

TEST(CloneStampModel, StepsRightLeaveATrail)
{
    const QImage original = placePicture(200, 150);
    QImage pic = original;
    CloneStamp s;
    s.take(pic, 10, 10, {31, 21});   // a drag from (10, 10) to (40, 30)
    EXPECT_EQ(s.Pic1.size(), QSize(31, 21));
    s.click(5, 2, pic, {31, 21});
    EXPECT_EQ(s.StampLeft, 12);
    EXPECT_TRUE(blockIs(pic, 12, 10, original, 10, 10, 31, 21));
    EXPECT_TRUE(blockIs(pic, 10, 10, original, 10, 10, 2, 21));   // the selection itself stays
    s.click(5, 2, pic, {31, 21});
    EXPECT_EQ(s.StampLeft, 14);
    EXPECT_TRUE(blockIs(pic, 14, 10, original, 10, 10, 31, 21));
    EXPECT_TRUE(blockIs(pic, 12, 10, original, 10, 10, 2, 21));   // the first stamp where not covered
    EXPECT_EQ(at(pic, 45, 10), placed(45, 10));
    EXPECT_EQ(at(pic, 44, 31), placed(44, 31));
}

TEST(CloneStampModel, DirectionsDeleteAndFlips)
{
    const QImage original = placePicture(200, 150);
    QImage pic = original;
    CloneStamp s;
    s.take(pic, 20, 20, {10, 8});
    s.click(0, 3, pic, {10, 8});
    EXPECT_EQ(s.StampLeft, 17);
    EXPECT_EQ(s.StampTop, 17);
    s.click(0, 3, pic, {10, 8});
    EXPECT_EQ(s.StampLeft, 14);
    EXPECT_EQ(s.StampTop, 14);
    EXPECT_TRUE(blockIs(pic, 14, 14, original, 20, 20, 10, 8));
    // Each of the eight directions moves by the step.
    const int dx[9] = {-1, 0, 1, -1, 0, 1, -1, 0, 1};
    const int dy[9] = {-1, -1, -1, 0, 0, 0, 1, 1, 1};
    for (int i = 0; i < 9; ++i) {
        if (i == 4)
            continue;
        QImage p = original;
        CloneStamp t;
        t.take(p, 50, 60, {5, 5});
        t.click(i, 7, p, {5, 5});
        EXPECT_EQ(t.StampLeft, 50 + 7 * dx[i]) << i;
        EXPECT_EQ(t.StampTop, 60 + 7 * dy[i]) << i;
        EXPECT_TRUE(blockIs(p, 50 + 7 * dx[i], 60 + 7 * dy[i], original, 50, 60, 5, 5)) << i;
    }
    // Delete after a step blanks the last stamp's rectangle only.
    s.click(4, 3, pic, {10, 8});
    EXPECT_EQ(s.StampLeft, 14);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 10; ++i)
            ASSERT_EQ(at(pic, 14 + i, 14 + j), kWhite);
    EXPECT_EQ(at(pic, 28, 26), placed(28, 26));   // the selection outside it and the first stamp
    EXPECT_EQ(at(pic, 24, 22), placed(27, 25));   // the first stamp outside it
    // Two flips: mirrored, then as it was.
    QImage f = original;
    CloneStamp m;
    m.take(f, 30, 40, {6, 4});
    m.click(9, 2, f, {6, 4});
    EXPECT_EQ(at(f, 30, 40), placed(35, 40));
    EXPECT_EQ(at(f, 35, 43), placed(30, 43));
    m.click(9, 2, f, {6, 4});
    EXPECT_TRUE(blockIs(f, 30, 40, original, 30, 40, 6, 4));
    m.click(10, 2, f, {6, 4});
    EXPECT_EQ(at(f, 30, 40), placed(30, 43));
    EXPECT_EQ(m.StampLeft, 30);
}

TEST(CloneStampModel, BeforeAnySelectionTheCopyIsAWhitePatch)
{
    const QImage original = placePicture(100, 100);
    QImage pic = original;
    CloneStamp s;
    EXPECT_EQ(s.Pic1.size(), QSize(55, 55));
    s.click(5, 2, pic, {55, 55});
    for (int j = 0; j < 55; ++j)
        for (int i = 0; i < 55; ++i)
            ASSERT_EQ(at(pic, 2 + i, j), kWhite);
    EXPECT_EQ(at(pic, 1, 0), placed(1, 0));
    EXPECT_EQ(at(pic, 57, 0), placed(57, 0));
    // Stepping past an edge paints nothing there, and a band of zero size nothing at all.
    s.click(0, 10, pic, {55, 55});
    QImage again = pic;
    s.click(1, 10, again, {0, 0});
    EXPECT_EQ(again, pic);
    // A stamp is the copy stretched to the band's current size.
    QImage big = original;
    CloneStamp t;
    t.take(big, 0, 0, {2, 2});
    t.click(5, 10, big, {4, 4});
    EXPECT_EQ(at(big, 10, 0), placed(0, 0));
    EXPECT_EQ(at(big, 11, 1), placed(0, 0));
    EXPECT_EQ(at(big, 12, 3), placed(1, 1));
    // A copy reaching beyond the picture is white there.
    CloneStamp e;
    e.take(original, 95, 95, {10, 10});
    EXPECT_EQ(at(e.Pic1, 4, 4), placed(99, 99));
    EXPECT_EQ(at(e.Pic1, 5, 5), kWhite);
}

struct LenseffectTest : ToolTest {};

TEST_F(LenseffectTest, OpeningStateAndPad)
{
    setPicture(placePicture(800, 600));
    Lenseffect f(*m);
    EXPECT_EQ(f.windowTitle(), " Clone");
    EXPECT_EQ(f.size(), QSize(740, 460));
    EXPECT_EQ(f.Pic->geometry(), QRect(17, 17, 525, 325));
    EXPECT_EQ(f.Label3->geometry(), QRect(10, 10, 540, 340));
    EXPECT_EQ(f.Label4->text(), "Verplaatsing (2) Pixels");
    EXPECT_EQ(f.HScrSize->minimum(), 1);
    EXPECT_EQ(f.HScrSize->maximum(), 10);
    EXPECT_EQ(f.HScrSize->value(), 2);
    EXPECT_TRUE(f.Label8->text().startsWith("Maak met ingedrukte linkermuisknop een rechthoek over het gedeelte van de "
                                            "afbeelding dat u wilt copyeren, druk dan op één van de buttons"));
    EXPECT_TRUE(f.Label8->text().endsWith("verplaatsen, verwijderen, horizontaal of vertikaal te copyeren."));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f.Knop[i]->geometry(), QRect(600 + 32 * (i % 3), 90 + 32 * (i / 3), 30, 30)) << i;
    for (int i = 9; i < 12; ++i)
        EXPECT_EQ(f.Knop[i]->geometry(), QRect(600 + 32 * (i - 9), 216, 30, 30)) << i;
    EXPECT_EQ(f.Knop[9]->caption(), "Hor");
    EXPECT_EQ(f.Knop[10]->caption(), "Ver");
    EXPECT_EQ(f.Knop[11]->caption(), "Res");
    EXPECT_EQ(f.Knop[4]->toolTip(), " Selectie Verwijderen ");
    EXPECT_EQ(f.Knop[11]->toolTip(), " Reset Afbeelding ");
    EXPECT_TRUE(f.Knop[4]->picture().isNull());
    EXPECT_EQ(f.Knop[0]->picture().size(), QSize(24, 24));
    EXPECT_EQ(f.ExportKnop->size(), QSize(60, 22));
    EXPECT_FALSE(f.Layer->isVisibleTo(&f));
    EXPECT_EQ(f.bandSize(), QSize(55, 55));
    EXPECT_EQ(f.BackPic->image(), placePicture(800, 600));
    EXPECT_EQ(f.HScroll->maximum(), 800 - 525);
    f.HScrSize->setValue(7);
    EXPECT_EQ(f.Label4->text(), "Verplaatsing (7) Pixels");
}

TEST_F(LenseffectTest, SelectAndStampThroughTheHandlers)
{
    const QImage original = placePicture(800, 600);
    setPicture(original);
    Lenseffect f(*m);
    f.Pic_MouseDown(1, 0, 10, 10);
    f.Pic_MouseMove(1, 0, 40, 30);
    f.Pic_MouseUp(1, 0, 40, 30);
    EXPECT_TRUE(f.Layer->isVisibleTo(&f));   // the band stays
    EXPECT_EQ(f.Layer->geometry(), QRect(10, 10, 31, 21));
    EXPECT_EQ(f.stamp().Pic1.size(), QSize(31, 21));
    f.Knop_Click(5);
    f.Knop_Click(5);
    EXPECT_TRUE(blockIs(f.BackPic->image(), 14, 10, original, 10, 10, 31, 21));
    EXPECT_TRUE(blockIs(f.BackPic->image(), 12, 10, original, 10, 10, 2, 21));
    EXPECT_TRUE(blockIs(f.Pic->image(), 14, 10, original, 10, 10, 31, 21));   // the view shows it
    // Reset: the working picture again, the position back to the press point, the copy kept.
    f.Knop_Click(9);   // mirrored copy at (14, 10)
    f.HScroll->setValue(3);
    f.Knop_Click(11);
    EXPECT_EQ(f.BackPic->image(), original);
    EXPECT_EQ(f.stamp().StampLeft, 10);
    EXPECT_EQ(f.HScroll->value(), 3);
    EXPECT_EQ(f.Layer->geometry(), QRect(10, 10, 31, 21));
    f.Knop_Click(5);   // the mirrored copy one step from the selection corner
    EXPECT_EQ(at(f.BackPic->image(), 12, 10), placed(40, 10));
}

TEST_F(LenseffectTest, ScrolledSelectionAndReleasesThatTakeNoCopy)
{
    const QImage original = placePicture(800, 600);
    setPicture(original);
    Lenseffect f(*m);
    f.HScroll->setValue(100);
    f.VScroll->setValue(50);
    f.Pic_MouseDown(1, 0, 10, 10);
    f.Pic_MouseMove(1, 0, 19, 14);
    f.Pic_MouseUp(1, 0, 19, 14);
    EXPECT_EQ(f.stamp().StampLeft, 110);
    EXPECT_EQ(f.stamp().StampTop, 60);
    EXPECT_EQ(at(f.stamp().Pic1, 0, 0), placed(110, 60));
    const QImage copy = f.stamp().Pic1;
    // Released left of the press point: no copy, same stamp position, but a new band and reset point.
    f.Pic_MouseDown(1, 0, 200, 200);
    f.Pic_MouseMove(1, 0, 230, 220);
    f.Pic_MouseUp(1, 0, 150, 220);
    EXPECT_EQ(f.stamp().Pic1, copy);
    EXPECT_EQ(f.stamp().StampLeft, 110);
    EXPECT_EQ(f.stamp().OriginLeft, 300);
    EXPECT_EQ(f.bandSize(), QSize(31, 21));
    // A left click without moving: a band of zero size, which paints nothing.
    f.Pic_MouseDown(1, 0, 60, 60);
    f.Pic_MouseUp(1, 0, 60, 60);
    EXPECT_EQ(f.bandSize(), QSize(0, 0));
    const QImage before = f.BackPic->image();
    f.Knop_Click(7);
    EXPECT_EQ(f.BackPic->image(), before);
    EXPECT_EQ(f.stamp().StampTop, 62);
    // The right button moves only the reset point.
    f.Pic_MouseDown(2, 0, 5, 6);
    f.Pic_MouseUp(2, 0, 5, 6);
    EXPECT_EQ(f.stamp().OriginLeft, 105);
    EXPECT_EQ(f.stamp().OriginTop, 56);
    EXPECT_EQ(f.stamp().Pic1, copy);
    EXPECT_EQ(f.bandSize(), QSize(0, 0));
    f.Knop_Click(11);
    EXPECT_EQ(f.stamp().StampLeft, 105);
    EXPECT_EQ(f.stamp().StampTop, 56);
}

TEST_F(LenseffectTest, RealMouseEventsExportAndCancel)
{
    const QImage original = placePicture(300, 200);
    setPicture(original);
    ui(m).UndoPic->setImage(placePicture(5, 5));
    {
        Lenseffect f(*m);
        f.Knop_Click(5);
        f.CancelKnop_Click();
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    EXPECT_EQ(ui(m).SlideBackPic->image(), original);
    Lenseffect f(*m);
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(p), f.Pic->mapToGlobal(QPointF(p)), b, held, Qt::NoModifier);
        QApplication::sendEvent(f.Pic, &e);
    };
    send(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {29, 29}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {29, 29}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(f.Layer->geometry(), QRect(20, 20, 10, 10));
    f.Knop[8]->click();
    EXPECT_TRUE(blockIs(f.BackPic->image(), 22, 22, original, 20, 20, 10, 10));
    const QImage expected = f.BackPic->image();
    f.ExportKnop_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(ui(m).SlideBackPic->image(), expected);
    // It keeps no undo copy of its own: the undo copy becomes the new picture.
    EXPECT_EQ(ui(m).UndoPic->image(), expected);
}

TEST_F(LenseffectTest, ControlsAndOpening)
{
    {
        Lenseffect f(*m);
        expectNamed(f, {{"Pic", QAccessible::Graphic}, {"HScrSize", QAccessible::ScrollBar},
                        {"Knop_0", QAccessible::Button}, {"Knop_4", QAccessible::Button},
                        {"Knop_9", QAccessible::Button}, {"ExportKnop", QAccessible::Button}});
    }
    setPicture(placePicture(50, 40));
    bool seen = false;
    whenOpen<Lenseffect>([&](Lenseffect& f) {
        seen = true;
        f.CancelKnop_Click();
    });
    m->menus().run(WindowId::Lenseffect);
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace lumivex::test
