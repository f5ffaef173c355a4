#include "tools/shapes.h"
#include "tools/toolpicture.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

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
