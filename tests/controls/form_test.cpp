#include "controls/form.h"
#include "controls/vistabutton.h"
#include "platform/picturebox.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace lumivex;

TEST(FormLayout, TableRowsBecomeNamedControlsInTheirContainers)
{
    QWidget window;
    const FormControls c = buildLayout(&window, {
        {"Frame1", ControlKind::Frame, nullptr, 150, 300, 3000, 1500, QColor(10, 20, 30)},
        {"Label1", ControlKind::Label, "Frame1", 15, 30, 1500, 300, QColor(), "Breedte"},
        {"Check1", ControlKind::CheckBox, nullptr, 3000, 45, -1, 300, QColor(), "Rand"},
        {"Knop", ControlKind::HoverButton, nullptr, 0, 0, 1200, 450, QColor(), "Ok"},
        {"Pic", ControlKind::Picture, "Frame1", 1500, 0, 150, 150},
        {"VScroll1", ControlKind::VScroll, nullptr, 4500, 0, 255, 1500},
    });
    QWidget* frame = c["Frame1"];
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->geometry(), QRect(10, 20, 200, 100));
    EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_TRUE(frame->autoFillBackground());

    auto* label = c.get<QLabel>("Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), frame);
    EXPECT_EQ(label->objectName(), "Label1");
    EXPECT_EQ(label->text(), "Breedte");
    EXPECT_EQ(label->geometry(), QRect(1, 2, 100, 20));

    auto* check = c.get<QCheckBox>("Check1");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->parentWidget(), &window);
    EXPECT_EQ(check->width(), check->sizeHint().width()); // natural width kept
    EXPECT_EQ(check->height(), 20);

    auto* knop = c.get<controls::VistaButton>("Knop");
    ASSERT_NE(knop, nullptr);
    EXPECT_EQ(knop->text(), "Ok");
    EXPECT_NE(c.get<PictureBox>("Pic"), nullptr);
    EXPECT_EQ(c.get<QScrollBar>("VScroll1")->orientation(), Qt::Vertical);
    EXPECT_EQ(c["nothing"], nullptr);
}

TEST(FormLayout, PixelTablesArePlacedAsGiven)
{
    QWidget window;
    const FormControls c = buildLayout(&window, {{"Label2", ControlKind::Label, nullptr, 7, 9, 50, 13}},
                                       Units::Pixels);
    EXPECT_EQ(c["Label2"]->geometry(), QRect(7, 9, 50, 13));
}
