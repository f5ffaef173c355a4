// The scrolled view of the main window and of the tool windows: its bars, its steps and what
// the view box holds.
#include "controls/scrolledview.h"
#include "platform/picturebox.h"
#include "support/testutil.h"

#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

// A picture of its own for every test (seed 7): the hidden box holds the only copy of its pixels.
QImage seeded(QSize size) { return seededImage(size.width(), size.height(), 7); }

struct ViewParts {
    QWidget window;
    PictureBox* hidden = new PictureBox(&window);
    PictureBox* view = new PictureBox(&window);
    QScrollBar* h = new QScrollBar(Qt::Horizontal, &window);
    QScrollBar* v = new QScrollBar(Qt::Vertical, &window);
    ScrolledView sv;
    ViewParts(QSize pictureSize, QSize viewSize, ScrolledView::Show show = ScrolledView::Show::Block)
        : sv(hidden, view, h, v, show)
    {
        hidden->hide();
        hidden->setImage(seeded(pictureSize));
        view->resize(viewSize);
        view->setBackground(QColor(1, 2, 3));
    }
};

TEST(ScrolledView, BarsFollowThePictureAndTheViewHoldsOnlyItsBlock)
{
    ViewParts p({300, 200}, {100, 50});
    p.h->setValue(7);
    p.sv.scrollPicture();
    EXPECT_EQ(p.h->value(), 0);
    EXPECT_TRUE(p.h->isEnabled());
    EXPECT_EQ(p.h->maximum(), 200);
    EXPECT_EQ(p.v->maximum(), 150);
    EXPECT_EQ(p.view->image().size(), QSize(100, 50));
    p.h->setValue(150);
    p.v->setValue(20);
    EXPECT_EQ(p.view->image().pixel(0, 0), seeded({300, 200}).pixel(150, 20));
    EXPECT_EQ(p.sv.toPicture({5, 6}), QPoint(155, 26));
    // Editing the hidden picture copies nothing and shows only after the next paint.
    const uchar* bits = p.hidden->image().constBits();
    p.hidden->image().setPixel(150, 20, qRgb(9, 9, 9));
    EXPECT_EQ(p.hidden->image().constBits(), bits);
    EXPECT_NE(p.view->image().pixel(0, 0), qRgb(9, 9, 9));
    p.sv.paintViewport();
    EXPECT_EQ(p.view->image().pixel(0, 0), qRgb(9, 9, 9));
}

TEST(ScrolledView, APictureNotLargerThanTheViewDisablesThatBar)
{
    ViewParts p({80, 200}, {100, 50});
    p.sv.scrollPicture();
    EXPECT_FALSE(p.h->isEnabled());
    EXPECT_EQ(p.h->value(), 0);
    EXPECT_TRUE(p.v->isEnabled());
    EXPECT_EQ(p.sv.toPicture({5, 6}), QPoint(5, 6));
    // Beyond the picture the view shows its background.
    EXPECT_EQ(p.view->image().pixel(90, 0), qRgb(1, 2, 3));
}

TEST(ScrolledView, TheWholePictureIsSharedAndShownFromTheBarsPoint)
{
    ViewParts p({300, 200}, {100, 50}, ScrolledView::Show::Whole);
    p.sv.scrollPicture();
    EXPECT_EQ(p.view->image().constBits(), p.hidden->image().constBits());
    EXPECT_EQ(p.h->maximum(), 200);
    for (QScrollBar* bar : {p.h, p.v}) {
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->singleStep(), 1);
        EXPECT_EQ(bar->pageStep(), 1);
    }
    p.h->setValue(150);
    p.v->setValue(20);
    EXPECT_EQ(p.view->offset(), QPoint(150, 20));
    // A picture that fits disables the bar, which keeps its range.
    p.hidden->setImage(seededImage(20, 30, 8));
    p.sv.scrollPicture();
    EXPECT_FALSE(p.h->isEnabled());
    EXPECT_EQ(p.h->value(), 0);
    EXPECT_EQ(p.h->maximum(), 200);
    EXPECT_EQ(p.view->offset(), QPoint(0, 0));
}

} // namespace
} // namespace lumivex::test
