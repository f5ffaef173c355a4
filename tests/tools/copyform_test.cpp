#include "tools/copyform.h"

#include "controls/vistabutton.h"
#include "core/mainmenus.h"
#include "platform/picturebox.h"
#include "platform/pixels.h"
#include "platform/vb.h"
#include "passfixture.h"
#include "support/testutil.h"
#include "toolfixture.h"
#include "tools/shapes.h"
#include "tools/toolpicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

QImage grey(const QImage& src)
{
    QImage out = src.copy();
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const int c = pointVb(out, x, y);
            const int g = (c % 256 + (c / 256) % 256 + c / 65536) / 3;
            psetVb(out, x, y, vbRgb(g, g, g));
        }
    return out;
}

// One dab as described: the square (X - S + H, Y - S + V) of side S, pixel by pixel.
void literalDab(QImage& back, const QImage& org, int x, int y, int s, int h, int v)
{
    for (int j = 0; j < s; ++j)
        for (int i = 0; i < s; ++i) {
            const int px = x - s + h + i, py = y - s + v + j;
            if (px >= 0 && py >= 0 && px < back.width() && py < back.height())
                psetVb(back, px, py, pointVb(org, px, py));
        }
}

TEST(BrushSquare, ThePointerSitsJustOutsideTheLowerRightCorner)
{
    EXPECT_EQ(brushSquare(30, 40, 10, 0, 0), QRect(20, 30, 10, 10));
    EXPECT_EQ(brushSquare(30, 40, 10, 100, 7), QRect(120, 37, 10, 10));
    EXPECT_TRUE(brushSquare(30, 40, 0, 0, 0).isEmpty());
    EXPECT_TRUE(brushSquare(30, 40, -3, 0, 0).isEmpty());
}

struct CopyFormTest : ToolTest {
    QImage src = seededImage(700, 500, 31);   // larger than the view both ways
    void SetUp() override
    {
        ToolTest::SetUp();
        setPicture(src);
        ui(m).UndoPic->setImage(QImage(2, 2, QImage::Format_RGB32));
    }
};

TEST_F(CopyFormTest, OpensWithItsStartStatesAndExportsUnchanged)
{
    CopyForm f(*m);
    EXPECT_EQ(f.windowTitle(), " Inkleuren");
    EXPECT_EQ(f.Combo1->count(), 49);
    EXPECT_EQ(f.Combo1->itemText(0), "2");
    EXPECT_EQ(f.Combo1->itemText(48), "50");
    EXPECT_EQ(f.Combo1->currentText(), "10");
    EXPECT_EQ(f.brushSize(), 10);
    EXPECT_EQ(f.Label6->text(), "Grootte van de layer");
    EXPECT_TRUE(f.Label7->text().startsWith("Zorg voor een kleuren afbeelding.\r\nSelecteer de optie Grijswaarden. Beweeg"));
    EXPECT_EQ(f.Check1->text(), "Grijswaarden");
    EXPECT_FALSE(f.Check1->isChecked());
    EXPECT_EQ(f.Pic->size(), QSize(527, 387));
    EXPECT_EQ(f.HScroll->maximum(), 700 - 527);
    EXPECT_EQ(f.VScroll->maximum(), 500 - 387);
    f.HScroll->setValue(40);
    f.ExportKnop_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(ui(m).SlideBackPic->image(), src);
    // An export that keeps no undo copy of its own makes the undo copy the new picture.
    EXPECT_EQ(ui(m).UndoPic->image(), src);
    EXPECT_EQ(ui(m).HScroll->value(), 0);
}

TEST_F(CopyFormTest, BrushSizesAreReadAsTheirLeadingNumber)
{
    CopyForm f(*m);
    const std::pair<const char*, int> cases[] = {{"12.5", 12}, {"13.5", 14}, {"50", 50}, {" 7x", 7}, {"abc", 0}, {"-4", -4}};
    for (const auto& [text, size] : cases) {
        f.Combo1->setEditText(QString::fromLatin1(text));
        EXPECT_EQ(f.brushSize(), size) << text;
    }
    emit f.Combo1->activated(3);
    f.Combo1->setCurrentIndex(3);
    EXPECT_EQ(f.brushSize(), 5);
}

TEST_F(CopyFormTest, GreyThenPaintTheColoursBackAtTheEdgeAndScrolled)
{
    CopyForm f(*m);
    RecordingSink sink;
    f.setProgressSink(&sink);
    f.Check1->click();
    ASSERT_TRUE(f.Check1->isChecked());
    ASSERT_EQ(sink.calls.size(), 500u);
    EXPECT_EQ(sink.calls.back(), std::make_pair(500.0, 500));
    QImage expected = grey(src);
    EXPECT_EQ(f.BackPic->image(), expected);

    // A drag: one square per event, none between them.
    f.Pic_MouseDown(1, 0, 30, 30);
    literalDab(expected, src, 30, 30, 10, 0, 0);
    f.Pic_MouseMove(1, 0, 60, 30);
    literalDab(expected, src, 60, 30, 10, 0, 0);
    EXPECT_TRUE(f.Layer->isVisibleTo(f.Pic));
    EXPECT_EQ(f.Layer->geometry(), QRect(50, 20, 10, 10));
    f.Pic_MouseUp(1, 0, 60, 30);
    EXPECT_FALSE(f.Layer->isVisibleTo(f.Pic));
    // At the top-left edge the square is cut off.
    f.Pic_MouseDown(1, 0, 4, 3);
    literalDab(expected, src, 4, 3, 10, 0, 0);
    f.Pic_MouseUp(1, 0, 4, 3);
    // Scrolled to the far corner: the square lands at the picture position.
    f.HScroll->setValue(f.HScroll->maximum());
    f.VScroll->setValue(f.VScroll->maximum());
    f.Combo1->setEditText(QStringLiteral("50"));
    f.Pic_MouseMove(0, 0, 526, 386);
    EXPECT_EQ(f.Label5->text(), "699 x 499");
    f.Pic_MouseDown(1, 0, 526, 386);
    literalDab(expected, src, 526, 386, 50, 173, 113);
    f.Pic_MouseUp(1, 0, 526, 386);
    EXPECT_EQ(f.BackPic->image(), expected);
    // The view shows the dab.
    EXPECT_EQ(pointVb(f.Pic->image(), 500, 370), pointVb(src, 673, 483));

    // Right button and both buttons paint nothing; the outline shows at the press only.
    f.Pic_MouseDown(2, 0, 300, 300);
    EXPECT_TRUE(f.Layer->isVisibleTo(f.Pic));
    f.Pic_MouseMove(2, 0, 200, 200);
    EXPECT_EQ(f.Layer->geometry(), QRect(250, 250, 50, 50));
    f.Pic_MouseMove(3, 0, 200, 200);
    f.Pic_MouseUp(2, 0, 200, 200);
    EXPECT_EQ(f.BackPic->image(), expected);

    // A size below 1 paints nothing and shows no outline.
    f.Combo1->setEditText(QStringLiteral("0"));
    f.Pic_MouseDown(1, 0, 100, 100);
    EXPECT_FALSE(f.Layer->isVisibleTo(f.Pic));
    EXPECT_EQ(f.BackPic->image(), expected);

    // Unticking gives the colour picture back and resets the view.
    f.Check1->click();
    EXPECT_EQ(f.BackPic->image(), src);
    EXPECT_EQ(f.HScroll->value(), 0);
    f.ExportKnop_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), src);
}

TEST_F(CopyFormTest, PaintingWithoutGreyChangesNothing)
{
    CopyForm f(*m);
    f.Pic_MouseDown(1, 0, 100, 100);
    f.Pic_MouseMove(1, 0, 120, 110);
    f.Pic_MouseUp(1, 0, 120, 110);
    EXPECT_EQ(f.BackPic->image(), src);
}

TEST_F(CopyFormTest, WhileGreyRunsTheBoxExportAndTheBrushAreRefused)
{
    CopyForm f(*m);
    RecordingSink sink;
    f.setProgressSink(&sink);
    sink.actAt = 100;
    sink.action = [&] {
        f.Check1->click();   // would swap the picture under the filter
        f.ExportKnop_Click();
        f.Pic_MouseDown(1, 0, 50, 50);
    };
    f.Check1->click();
    EXPECT_TRUE(f.Check1->isChecked());
    EXPECT_EQ(f.BackPic->image(), grey(src));
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(ui(m).SlideBackPic->image(), src);
}

TEST_F(CopyFormTest, CancelDuringGreyClosesWithoutWritingBack)
{
    CopyForm f(*m);
    f.show();
    RecordingSink sink;
    f.setProgressSink(&sink);
    sink.actAt = 10;
    sink.action = [&] { f.CancelKnop->click(); };
    f.Check1->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(ui(m).SlideBackPic->image(), src);
}

TEST_F(CopyFormTest, OpensFromItsMenuItem)
{
    whenOpen<CopyForm>([](CopyForm& f) { f.CancelKnop_Click(); });
    m->menus().action("Scherm2", 4)->trigger();
    EXPECT_EQ(ui(m).SlideBackPic->image(), src);
}

} // namespace
} // namespace lumivex::test
