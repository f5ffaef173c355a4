// The image button: a picture that acts as a button, shown 1:1, without a hover look or focus.
#include "controls/form.h"
#include "controls/imagebutton.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace lumivex::controls {
namespace {

TEST(ImageButton, ShowsItsPictureAndClicksLikeAButton)
{
    QWidget window;
    const FormControls c =
        buildLayout(&window, {{"PauzeKnop_0", ControlKind::ImageButton, nullptr, 150, 300, 300, 300, QColor(), "Korter"}});
    auto* b = c.get<ImageButton>("PauzeKnop_0");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->geometry(), QRect(10, 20, 20, 20));
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(b->testAttribute(Qt::WA_Hover));

    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(QColor(20, 20, 40));
    picture.setPixelColor(3, 4, Qt::white);
    b->setPicture(picture);
    EXPECT_EQ(b->sizeHint(), QSize(20, 20));
    QImage shown(20, 20, QImage::Format_RGB32);
    shown.fill(Qt::black);
    b->render(&shown);
    EXPECT_EQ(shown, picture);

    int clicks = 0;
    QObject::connect(b, &QAbstractButton::clicked, [&] { ++clicks; });
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &press);
    QCoreApplication::sendEvent(b, &release);
    EXPECT_EQ(clicks, 1);

    // Screen readers see a push button by its name, with the press action.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), "Korter");
    ASSERT_NE(a->actionInterface(), nullptr);
    EXPECT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

} // namespace
} // namespace lumivex::controls
