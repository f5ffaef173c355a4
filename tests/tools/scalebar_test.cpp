#include "tools/mosaic.h"
#include "tools/sizeform.h"

#include "toolfixture.h"

#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace lumivex::test {
namespace {

// Where the style puts a part of the bar, as the bar itself asks for it.
QRect partOf(const QScrollBar& bar, QStyle::SubControl part)
{
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.subControls = QStyle::SC_None;
    opt.activeSubControls = QStyle::SC_None;
    opt.orientation = bar.orientation();
    if (bar.orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = bar.sliderPosition();
    opt.sliderValue = bar.value();
    opt.singleStep = bar.singleStep();
    opt.pageStep = bar.pageStep();
    opt.upsideDown = bar.invertedAppearance() != (bar.layoutDirection() == Qt::RightToLeft);
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, &bar);
}

void mouse(QScrollBar& bar, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(at), bar.mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&bar, &e);
}

void click(QScrollBar& bar, QStyle::SubControl part)
{
    const QPoint at = partOf(bar, part).center();
    mouse(bar, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(bar, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void key(QScrollBar& bar, Qt::Key k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&bar, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(&bar, &release);
}

// One notch of the wheel: y < 0 is the wheel turned towards the user, x < 0 tilted to the right.
void wheel(QScrollBar& bar, QPoint angle)
{
    const QPoint at = bar.rect().center();
    QWheelEvent e(at, bar.mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&bar, &e);
}

void drag(QScrollBar& bar, int dx)
{
    const QPoint from = partOf(bar, QStyle::SC_ScrollBarSlider).center();
    mouse(bar, QEvent::MouseButtonPress, from, Qt::LeftButton);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(dx, 0)), bar.mapToGlobal(QPointF(from + QPoint(dx, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &move);
    mouse(bar, QEvent::MouseButtonRelease, from + QPoint(dx, 0), Qt::NoButton);
}

enum class Way { Right, Left };

struct Input {
    const char* name;
    std::function<void(QScrollBar&)> give;
    Way thumb;
};

const Input kInputs[] = {
    {"the right arrow", [](QScrollBar& b) { click(b, QStyle::SC_ScrollBarAddLine); }, Way::Right},
    {"the left arrow", [](QScrollBar& b) { click(b, QStyle::SC_ScrollBarSubLine); }, Way::Left},
    {"a click right of the thumb", [](QScrollBar& b) { click(b, QStyle::SC_ScrollBarAddPage); }, Way::Right},
    {"a click left of the thumb", [](QScrollBar& b) { click(b, QStyle::SC_ScrollBarSubPage); }, Way::Left},
    {"Right", [](QScrollBar& b) { key(b, Qt::Key_Right); }, Way::Right},
    {"Left", [](QScrollBar& b) { key(b, Qt::Key_Left); }, Way::Left},
    {"Down", [](QScrollBar& b) { key(b, Qt::Key_Down); }, Way::Right},
    {"Up", [](QScrollBar& b) { key(b, Qt::Key_Up); }, Way::Left},
    {"Page Down", [](QScrollBar& b) { key(b, Qt::Key_PageDown); }, Way::Right},
    {"Page Up", [](QScrollBar& b) { key(b, Qt::Key_PageUp); }, Way::Left},
    {"the wheel towards the user",
     [](QScrollBar& b) {
         wheel(b, {0, -120});
     },
     Way::Right},
    {"the wheel away from the user",
     [](QScrollBar& b) {
         wheel(b, {0, 120});
     },
     Way::Left},
    {"the wheel tilted right",
     [](QScrollBar& b) {
         wheel(b, {-120, 0});
     },
     Way::Right},
};

struct Window {
    const char* name;
    int leftEnd;
    QString percentAt19; // the window's scale read-out one step right of 100 %
};

struct ScaleBarTest : ToolTest {
    void SetUp() override
    {
        ToolTest::SetUp();
        setPicture(placePicture(200, 100));
    }

    // Every input from 20: one step towards the end it points to, the thumb with it, and the
    // window's scale follows the value.
    void expectEveryInput(QScrollBar& bar, QLabel& readOut, const Window& w)
    {
        EXPECT_EQ(bar.minimum(), 1);
        EXPECT_EQ(bar.maximum(), w.leftEnd);
        EXPECT_TRUE(bar.focusPolicy() & Qt::ClickFocus) << "the keys must be reachable";
        EXPECT_TRUE(bar.focusPolicy() & Qt::TabFocus);
        for (const Input& in : kInputs) {
            bar.setValue(20);
            const int thumb = partOf(bar, QStyle::SC_ScrollBarSlider).center().x();
            in.give(bar);
            const int after = partOf(bar, QStyle::SC_ScrollBarSlider).center().x();
            if (in.thumb == Way::Right) {
                EXPECT_EQ(bar.value(), 19) << w.name << ": " << in.name;
                EXPECT_GT(after, thumb) << w.name << ": " << in.name;
                EXPECT_EQ(readOut.text(), w.percentAt19) << w.name << ": " << in.name;
            } else {
                EXPECT_EQ(bar.value(), 21) << w.name << ": " << in.name;
                EXPECT_LT(after, thumb) << w.name << ": " << in.name;
            }
        }
        // A drag follows the pointer.
        bar.setValue(20);
        const int thumb = partOf(bar, QStyle::SC_ScrollBarSlider).center().x();
        drag(bar, 20);
        EXPECT_LT(bar.value(), 20) << w.name;
        EXPECT_GT(partOf(bar, QStyle::SC_ScrollBarSlider).center().x(), thumb) << w.name;
        // Home and End: the ends they name on the screen.
        bar.setValue(20);
        key(bar, Qt::Key_Home);
        EXPECT_EQ(bar.value(), w.leftEnd) << w.name;
        EXPECT_EQ(partOf(bar, QStyle::SC_ScrollBarSlider).left(), partOf(bar, QStyle::SC_ScrollBarSubLine).right() + 1)
            << w.name;
        key(bar, Qt::Key_End);
        EXPECT_EQ(bar.value(), 1) << w.name;
        // The ends hold: no input runs past them.
        click(bar, QStyle::SC_ScrollBarAddLine);
        key(bar, Qt::Key_Right);
        EXPECT_EQ(bar.value(), 1) << w.name;
        bar.setValue(w.leftEnd);
        click(bar, QStyle::SC_ScrollBarSubLine);
        wheel(bar, {0, 120});
        EXPECT_EQ(bar.value(), w.leftEnd) << w.name;
    }
};

TEST_F(ScaleBarTest, TheCropWindowsBarFollowsEveryInputTheWayItPoints)
{
    SizeForm f(*m);
    ASSERT_EQ(f.ProcentScroll->value(), 20);
    expectEveryInput(*f.ProcentScroll, *f.Label9, {"SizeForm", 30, "Grootte : 95%"});
}

TEST_F(ScaleBarTest, TheMosaicWindowsBarFollowsEveryInputTheWayItPoints)
{
    Mosaic f(*m);
    ASSERT_EQ(f.ProcentScroll->value(), 20);
    expectEveryInput(*f.ProcentScroll, *f.Label9, {"Mosaic", 28, "95%"});
}

} // namespace
} // namespace lumivex::test
