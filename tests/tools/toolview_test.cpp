#include "tools/toolview.h"

#include "platform/picturebox.h"
#include "tools/shapes.h"
#include "tools/toolpicture.h"
#include "toolfixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

struct ViewParts {
    QWidget window;
    PictureBox* hidden = new PictureBox(&window);
    ToolPicture* view = new ToolPicture(&window);
    QScrollBar* h = new QScrollBar(Qt::Horizontal, &window);
    QScrollBar* v = new QScrollBar(Qt::Vertical, &window);
    ToolView tv{hidden, view, h, v};
    ViewParts(QSize picture, QSize viewSize)
    {
        hidden->hide();
        hidden->setImage(placePicture(picture.width(), picture.height()));
        view->resize(viewSize);
        view->setBackground(QColor(1, 2, 3));
    }
};

TEST(ToolView, BarsFollowThePictureAndTheViewHoldsOnlyItsBlock)
{
    ViewParts p({300, 200}, {100, 50});
    p.h->setValue(7);
    p.tv.scrollPicture();
    EXPECT_EQ(p.h->value(), 0);
    EXPECT_TRUE(p.h->isEnabled());
    EXPECT_EQ(p.h->maximum(), 200);
    EXPECT_EQ(p.v->maximum(), 150);
    EXPECT_EQ(p.view->image().size(), QSize(100, 50));
    p.h->setValue(150);
    p.v->setValue(20);
    EXPECT_EQ(p.view->image().pixel(0, 0), placePicture(300, 200).pixel(150, 20));
    EXPECT_EQ(p.tv.toPicture({5, 6}), QPoint(155, 26));
    // Editing the hidden picture copies nothing and shows only after the next paint.
    const uchar* bits = p.hidden->image().constBits();
    p.hidden->image().setPixel(150, 20, qRgb(9, 9, 9));
    EXPECT_EQ(p.hidden->image().constBits(), bits);
    EXPECT_NE(p.view->image().pixel(0, 0), qRgb(9, 9, 9));
    p.tv.paintViewport();
    EXPECT_EQ(p.view->image().pixel(0, 0), qRgb(9, 9, 9));
}

TEST(ToolView, APictureNotLargerThanTheViewDisablesThatBar)
{
    ViewParts p({80, 200}, {100, 50});
    p.tv.scrollPicture();
    EXPECT_FALSE(p.h->isEnabled());
    EXPECT_EQ(p.h->value(), 0);
    EXPECT_TRUE(p.v->isEnabled());
    EXPECT_EQ(p.tv.toPicture({5, 6}), QPoint(5, 6));
    // Beyond the picture the view shows its background.
    EXPECT_EQ(p.view->image().pixel(90, 0), qRgb(1, 2, 3));
}

TEST(ToolPicture, MouseArgumentsArePicturePixels)
{
    ToolPicture pic;
    pic.resize(50, 50);
    pic.setOffset({10, 100});
    std::vector<std::array<int, 4>> got;
    QObject::connect(&pic, &ToolPicture::MouseDown, [&](int b, int s, int x, int y) { got.push_back({b, s, x, y}); });
    QObject::connect(&pic, &ToolPicture::MouseMove, [&](int b, int s, int x, int y) { got.push_back({b, s, x, y}); });
    QObject::connect(&pic, &ToolPicture::MouseUp, [&](int b, int s, int x, int y) { got.push_back({b, s, x, y}); });
    auto send = [&](QEvent::Type t, QPointF p, Qt::MouseButton b, Qt::MouseButtons held, Qt::KeyboardModifiers k) {
        QMouseEvent e(t, p, pic.mapToGlobal(p), b, held, k);
        QApplication::sendEvent(&pic, &e);
    };
    send(QEvent::MouseButtonPress, {3.5, 4}, Qt::RightButton, Qt::RightButton | Qt::LeftButton, Qt::ShiftModifier);
    send(QEvent::MouseMove, {-0.5, 4}, Qt::NoButton, Qt::RightButton | Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier);
    send(QEvent::MouseButtonRelease, {3, 4}, Qt::MiddleButton, Qt::RightButton, Qt::NoModifier);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], (std::array<int, 4>{2, 1, 13, 104}));   // the button that changed
    EXPECT_EQ(got[1], (std::array<int, 4>{6, 6, 9, 104}));    // the mask of the held buttons
    EXPECT_EQ(got[2], (std::array<int, 4>{4, 0, 13, 104}));
}

TEST(Shapes, DrawOnlyTheirOutlineAndLetTheMouseThrough)
{
    QWidget parent;
    parent.resize(40, 40);
    ShapeOutline box(&parent, QStringLiteral("Layer"));
    box.setBorderColour(Qt::red);
    box.place(5, 5, 10, 8);
    EXPECT_TRUE(box.testAttribute(Qt::WA_TransparentForMouseEvents));
    QImage shot(40, 40, QImage::Format_RGB32);
    shot.fill(Qt::white);
    box.render(&shot, QPoint(5, 5), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(shot.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(14, 12), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(9, 9), qRgb(255, 255, 255));   // no fill
    LineShape line(&parent, QStringLiteral("Line1"), {2, 30}, {20, 30}, Qt::black);
    EXPECT_EQ(line.geometry(), QRect(QPoint(2, 30), QPoint(20, 30)));
    EXPECT_TRUE(line.testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace
} // namespace lumivex::test
