#include "tools/tekstform.h"

#include "controls/scrolledview.h"
#include "controls/vistabutton.h"
#include "core/mainmenus.h"
#include "picture/picturetext.h"
#include "platform/picturebox.h"
#include "platform/vb.h"
#include "tools/palette.h"
#include "tools/textprint.h"
#include "tools/toolpicture.h"
#include "accessiblenames.h"
#include "toolfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

QImage white(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The bounding box of the pixels in which a and b differ (empty when none).
QRect changedBox(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) | 0xFF000000u) != (b.pixel(x, y) | 0xFF000000u))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

TEST(TextPrint, OutlineGrowsThePrintByTwoPixelsOnEverySide)
{
    TextStyle style;
    style.size = 20;
    style.colour = vbRgb(255, 0, 0);
    QImage plain = white(300, 100);
    printText(plain, style, 40, 30, QStringLiteral("Abc"));
    const QRect p = changedBox(white(300, 100), plain);
    ASSERT_FALSE(p.isEmpty());
    const QSize cell = floatingTextSize(style, QStringLiteral("Abc"));
    EXPECT_TRUE(QRect(QPoint(40, 30), cell).contains(p));
    QImage outlined = white(300, 100);
    printOutlined(outlined, style, 40, 30, QStringLiteral("Abc"));
    EXPECT_EQ(changedBox(white(300, 100), outlined), p.adjusted(-2, -2, 2, 2));
    // The last print is in the colour, on top: where the plain print is fully red, so is this one.
    int solid = 0;
    for (int y = p.top(); y <= p.bottom(); ++y)
        for (int x = p.left(); x <= p.right(); ++x)
            if ((plain.pixel(x, y) | 0xFF000000u) == qRgb(255, 0, 0)) {
                ++solid;
                ASSERT_EQ(outlined.pixel(x, y) | 0xFF000000u, qRgb(255, 0, 0)) << x << "," << y;
            }
    EXPECT_GT(solid, 0);
    // Black outlined black is the plain text two pixels bolder.
    style.colour = 0;
    QImage black = white(300, 100);
    printOutlined(black, style, 40, 30, QStringLiteral("Abc"));
    EXPECT_EQ(changedBox(white(300, 100), black), p.adjusted(-2, -2, 2, 2));
    // Nothing of an empty text.
    QImage none = white(300, 100);
    printOutlined(none, style, 40, 30, QString());
    EXPECT_EQ(none, white(300, 100));
    EXPECT_EQ(floatingTextSize(style, QString()).width(), 0);
}

TEST(TextPrint, SizesAsTyped)
{
    struct Case {
        const char* text;
        double size;
    } const cases[] = {{"16", 16}, {"10.5", 10.5}, {"0", 1}, {"-4", 1}, {"abc", 1}, {"", 1}, {"24pt", 24}};
    for (const Case& c : cases)
        EXPECT_EQ(fontSizeFromText(QString::fromLatin1(c.text)), c.size) << c.text;
    // A size of 16 points is 21 1/3 pixels at 96 per inch: a 32-point line is about twice as high.
    TextStyle a;
    a.size = 16;
    TextStyle b;
    b.size = 32;
    const double ratio = double(floatingTextSize(b, "Abc").height()) / floatingTextSize(a, "Abc").height();
    EXPECT_NEAR(ratio, 2.0, 0.15);
    // The print sizes at 96 per inch whatever resolution the picture carries, and leaves it.
    QImage at72 = white(300, 100);
    at72.setDotsPerMeterX(2835);
    at72.setDotsPerMeterY(2835);
    QImage at96 = white(300, 100);
    printText(at72, a, 10, 10, QStringLiteral("Abc"));
    printText(at96, a, 10, 10, QStringLiteral("Abc"));
    EXPECT_EQ(at72.dotsPerMeterX(), 2835);
    EXPECT_EQ(at72.dotsPerMeterY(), 2835);
    EXPECT_EQ(changedBox(white(300, 100), at72), changedBox(white(300, 100), at96));
    // A font that is not installed gets the nearest one: it still prints.
    TextStyle missing;
    missing.fontName = QStringLiteral("Geen Bestaand Lettertype");
    QImage img = white(200, 60);
    printText(img, missing, 5, 5, QStringLiteral("Abc"));
    EXPECT_NE(img, white(200, 60));
}

struct TekstFormTest : ToolTest {};

TEST_F(TekstFormTest, OpeningState)
{
    setPicture(placePicture(800, 600));
    TekstForm f(*m);
    EXPECT_EQ(f.windowTitle(), " Tekst op Afbeelding");
    EXPECT_EQ(f.size(), QSize(800, 500));
    EXPECT_EQ(f.Pic->size(), QSize(527, 380));
    EXPECT_EQ(f.Text1->text(), "Plaats hier uw tekst");
    EXPECT_EQ(f.ListFonts->currentText(), "Arial");
    EXPECT_EQ(f.ListFonts->count(), QFontDatabase::families().size());
    for (int i = 1; i < f.ListFonts->count(); ++i)
        ASSERT_LE(f.ListFonts->itemText(i - 1).compare(f.ListFonts->itemText(i), Qt::CaseInsensitive), 0);
    EXPECT_EQ(f.Combo1->count(), 37);
    EXPECT_EQ(f.Combo1->itemText(0), "8");
    EXPECT_EQ(f.Combo1->itemText(36), "80");
    EXPECT_EQ(f.Combo1->currentText(), "16");
    EXPECT_EQ(f.Label11->text(), "Abc");
    EXPECT_EQ(f.Label11->font().family(), "Arial");
    EXPECT_EQ(f.Label11->font().pointSizeF(), 16);
    EXPECT_EQ(f.Check1[0]->text(), "Schuinschrift");
    EXPECT_EQ(f.Check1[3]->text(), "Schaduwrand");
    EXPECT_EQ(swatchColour(f.Label9), 0);
    EXPECT_TRUE(f.Label10->text().startsWith("Plaats met ingedrukte linker muisknop de tekst zoals hierboven "
                                             "ingegeven over de afbeelding heen. Klik op de rechter muisknop"));
    EXPECT_FALSE(f.Layer->isVisibleTo(&f));
    EXPECT_EQ(f.BackPic->image(), placePicture(800, 600));
    EXPECT_EQ(f.UndoPic, placePicture(800, 600));
    EXPECT_FALSE(f.HScroll1[0]->hasTracking());
}

TEST_F(TekstFormTest, SampleFollowsTheControls)
{
    TekstForm f(*m);
    f.ListFonts->setEditText("Courier New");
    EXPECT_EQ(f.Label11->font().family(), "Courier New");
    f.Combo1->setEditText("40");
    EXPECT_EQ(f.Label11->font().pointSizeF(), 40);
    f.Combo1->setEditText("x");
    EXPECT_EQ(f.Label11->font().pointSizeF(), 1);
    f.Check1[0]->click();
    f.Check1[2]->click();
    f.Check1[3]->click();   // the outline does not show in the sample
    EXPECT_TRUE(f.Label11->font().italic());
    EXPECT_TRUE(f.Label11->font().bold());
    EXPECT_FALSE(f.Label11->font().underline());
    f.HScroll1[0]->setValue(10);
    f.HScroll1[2]->setValue(200);
    EXPECT_EQ(swatchColour(f.Label9), vbRgb(10, 0, 200));
    EXPECT_EQ(f.Label11->palette().color(QPalette::WindowText), QColor(10, 0, 200));
    // The placeholder is emptied by a click; other text is left alone.
    f.Text1_Click();
    EXPECT_EQ(f.Text1->text(), "");
    f.Text1->setText("Hallo");
    f.Text1_Click();
    EXPECT_EQ(f.Text1->text(), "Hallo");
}

TEST_F(TekstFormTest, TheTextLandsWhereTheFloatingCopyWas)
{
    for (const QPoint scroll : {QPoint(0, 0), QPoint(120, 45)}) {
        setPicture(white(900, 700));
        TekstForm f(*m);
        f.HScroll->setValue(scroll.x());
        f.VScroll->setValue(scroll.y());
        f.HScroll1[0]->setValue(255);
        f.Pic_MouseDown(1, 0, 200, 150);
        EXPECT_TRUE(f.Layer->isVisibleTo(&f));
        const QSize cell = floatingTextSize(f.textStyle(), f.Text1->text());
        EXPECT_EQ(f.Layer->size(), cell);
        EXPECT_EQ(f.Layer->pos(), QPoint(200 - cell.width() - 5, 150 - cell.height() - 5));
        f.Pic_MouseMove(1, 0, 300, 250);
        // The floating copy draws the text as the print will.
        QImage shown = white(cell.width(), cell.height());
        f.Layer->render(&shown);
        QImage printed = white(cell.width(), cell.height());
        printText(printed, f.textStyle(), 0, 0, f.Text1->text());
        EXPECT_EQ(changedBox(white(cell.width(), cell.height()), shown),
                  changedBox(white(cell.width(), cell.height()), printed));
        EXPECT_EQ(f.Label4->text(), QStringLiteral("%1, %2 (x,y)").arg(300 + scroll.x()).arg(250 + scroll.y()));
        const QRect floating = f.Layer->geometry().translated(scroll);
        f.Pic_MouseUp(1, 0, 300, 250);
        EXPECT_FALSE(f.Layer->isVisibleTo(&f));
        const QRect changed = changedBox(white(900, 700), f.BackPic->image());
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_TRUE(floating.contains(changed)) << scroll.x();
        EXPECT_EQ(f.UndoPic, white(900, 700));
        // The view shows the print at once.
        EXPECT_NE(f.Pic->image().copy(floating.translated(-scroll)),
                  white(900, 700).copy(floating));
        // With the outline the changed pixels reach two pixels further on every side.
        f.Pic_MouseUp(2, 0, 0, 0);
        EXPECT_EQ(f.BackPic->image(), white(900, 700));
        f.Check1[3]->click();
        f.Pic_MouseDown(1, 0, 300, 250);
        f.Pic_MouseUp(1, 0, 300, 250);
        EXPECT_EQ(changedBox(white(900, 700), f.BackPic->image()), changed.adjusted(-2, -2, 2, 2));
    }
}

TEST_F(TekstFormTest, EmptyDropsAndTheRightClickUndo)
{
    setPicture(white(600, 400));
    TekstForm f(*m);
    // A right click before any print gives the picture as it was loaded.
    f.Pic_MouseUp(2, 0, 10, 10);
    EXPECT_EQ(f.BackPic->image(), white(600, 400));
    // The placeholder is printed when the text box was never clicked.
    f.Pic_MouseDown(1, 0, 300, 200);
    f.Pic_MouseUp(1, 0, 300, 200);
    const QImage first = f.BackPic->image();
    EXPECT_NE(first, white(600, 400));
    // An empty drop prints nothing but replaces the undo copy.
    f.Text1->clear();
    f.Pic_MouseDown(1, 0, 100, 100);
    f.Pic_MouseUp(1, 0, 100, 100);
    EXPECT_EQ(f.BackPic->image(), first);
    EXPECT_EQ(f.UndoPic, first);
    f.Pic_MouseUp(2, 0, 0, 0);
    EXPECT_EQ(f.BackPic->image(), first);
    // One level: two right clicks give the same picture.
    f.Text1->setText("Nog een");
    f.Pic_MouseDown(1, 0, 200, 300);
    f.Pic_MouseUp(1, 0, 200, 300);
    EXPECT_NE(f.BackPic->image(), first);
    f.Pic_MouseUp(2, 0, 0, 0);
    EXPECT_EQ(f.BackPic->image(), first);
    f.Pic_MouseUp(2, 0, 0, 0);
    EXPECT_EQ(f.BackPic->image(), first);
    // The middle button does nothing.
    f.Pic_MouseDown(4, 0, 200, 300);
    f.Pic_MouseUp(4, 0, 200, 300);
    EXPECT_EQ(f.BackPic->image(), first);
    // A drop near the top-left corner starts outside the picture and is clipped.
    f.Pic_MouseDown(1, 0, 3, 3);
    f.Pic_MouseUp(1, 0, 3, 3);
    EXPECT_EQ(f.BackPic->image(), first);
}

TEST_F(TekstFormTest, RealMouseEventsExportAndCancel)
{
    setPicture(white(600, 400));
    ui(m).UndoPic->setImage(placePicture(5, 5));
    {
        TekstForm f(*m);
        f.Pic_MouseDown(1, 0, 300, 200);
        f.Pic_MouseUp(1, 0, 300, 200);
        f.CancelKnop_Click();
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    EXPECT_EQ(ui(m).SlideBackPic->image(), white(600, 400));
    TekstForm f(*m);
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(p), f.Pic->mapToGlobal(QPointF(p)), b, held, Qt::NoModifier);
        QApplication::sendEvent(f.Pic, &e);
    };
    send(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {350, 250}, Qt::NoButton, Qt::LeftButton);
    const QRect floating = f.Layer->geometry();
    send(QEvent::MouseButtonRelease, {350, 250}, Qt::LeftButton, Qt::NoButton);
    const QRect changed = changedBox(white(600, 400), f.BackPic->image());
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(floating.contains(changed));
    const QImage expected = f.BackPic->image();
    f.ExportKnop_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(ui(m).SlideBackPic->image(), expected);
    // It keeps no undo copy of its own: the undo copy becomes the new picture.
    EXPECT_EQ(ui(m).UndoPic->image(), expected);
}

TEST_F(TekstFormTest, ControlsAndOpening)
{
    {
        TekstForm f(*m);
        expectNamed(f, {{"Pic", QAccessible::Graphic}, {"Text1", QAccessible::EditableText},
                        {"ListFonts", QAccessible::ComboBox}, {"Combo1", QAccessible::ComboBox},
                        {"Check1_1", QAccessible::CheckBox}, {"HScroll1_2", QAccessible::ScrollBar},
                        {"Label9", QAccessible::StaticText}, {"ExportKnop", QAccessible::Button}});
    }
    bool seen = false;
    whenOpen<TekstForm>([&](TekstForm& f) {
        seen = true;
        f.CancelKnop_Click();
    });
    m->menus().run(WindowId::TekstForm);
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace lumivex::test
