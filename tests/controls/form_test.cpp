#include "controls/form.h"
#include "platform/accessibility.h"
#include "controls/vistabutton.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"

#include <QCheckBox>
#include <QFrame>
#include <QToolButton>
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

TEST(FormLayout, ControlsWithoutTextTakeTheCaptionAsTheirAccessibleName)
{
    QWidget window;
    const FormControls c = buildLayout(&window, {
        {"Frame0", ControlKind::SunkenFrame, nullptr, 0, 0, 1500, 1500, QColor(), "Frame0"},
        {"Shape1", ControlKind::Shape, "Frame0", 15, 15, 300, 300},
        {"Label6", ControlKind::Block, "Frame0", 30, 30, 300, 300, QColor(Qt::black), "Achtergrond"},
        {"Dir1", ControlKind::FolderList, nullptr, 1500, 0, 1500, 1500, QColor(), "Mappen"},
        {"Knop_0", ControlKind::ToolButton, nullptr, 3000, 0, 360, 360},
        {"Label1", ControlKind::Label, nullptr, 0, 1500, -1, -1, QColor(), "Breedte"},
    });
    auto* frame = c.get<QFrame>("Frame0");
    EXPECT_EQ(frame->frameShape(), QFrame::StyledPanel);
    EXPECT_EQ(frame->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(frame->accessibleName(), "Frame0");
    EXPECT_EQ(c.get<QFrame>("Shape1")->frameShape(), QFrame::Box);
    EXPECT_EQ(c.get<QFrame>("Shape1")->frameShadow(), QFrame::Plain);
    EXPECT_TRUE(c["Shape1"]->testAttribute(Qt::WA_TransparentForMouseEvents));
    auto* block = c.get<QLabel>("Label6");
    EXPECT_TRUE(block->text().isEmpty());   // a block shows no text
    // Blocks and shapes only decorate: screen readers are not offered them.
    EXPECT_TRUE(isDecorative(block));
    EXPECT_TRUE(isDecorative(c["Shape1"]));
    EXPECT_FALSE(isDecorative(frame));
    EXPECT_EQ(block->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(c.get<FolderList>("Dir1")->accessibleName(), "Mappen");
    EXPECT_TRUE(c.get<QToolButton>("Knop_0")->autoRaise());
    EXPECT_TRUE(c.get<QLabel>("Label1")->accessibleName().isEmpty());   // it shows its caption
}

TEST(FormLayout, AFillWithFacesColoursButtonsAndDropDownListsToo)
{
    QWidget window;
    const QColor back(200, 100, 50);
    const FormControls plain = buildLayout(&window, {{"Combo1", ControlKind::Combo, nullptr, 0, 0, 900, -1, back}});
    const FormControls faced = buildLayout(&window, {{"Combo2", ControlKind::Combo, nullptr, 0, 600, 900, -1, back}},
                                           Units::Twips, Fill::BackgroundAndFaces);
    for (QWidget* w : {plain["Combo1"], faced["Combo2"]}) {
        EXPECT_EQ(w->palette().color(QPalette::Window), back);
        EXPECT_EQ(w->palette().color(QPalette::Base), back);
        EXPECT_TRUE(w->autoFillBackground());
    }
    EXPECT_NE(plain["Combo1"]->palette().color(QPalette::Button), back);
    EXPECT_EQ(faced["Combo2"]->palette().color(QPalette::Button), back);

    QLabel label;
    setControlColours(&label, back, QColor(Qt::white));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(label.palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(label.palette().color(QPalette::Button), back);
}
