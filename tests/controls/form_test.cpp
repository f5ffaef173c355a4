#include "controls/form.h"
#include "platform/accessibility.h"
#include "controls/vistabutton.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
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

TEST(FormLayout, AFillWithFacesColoursButtonsToo)
{
    QWidget window;
    const QColor back(200, 100, 50);
    const FormControls plain = buildLayout(&window, {{"Combo1", ControlKind::Combo, nullptr, 0, 0, 900, -1, back},
                                                     {"Knop1", ControlKind::Button, nullptr, 0, 300, 900, 300, back}});
    const FormControls faced = buildLayout(&window,
                                           {{"Combo2", ControlKind::Combo, nullptr, 0, 600, 900, -1, back},
                                            {"Knop2", ControlKind::Button, nullptr, 0, 900, 900, 300, back}},
                                           Units::Twips, Fill::BackgroundAndFaces);
    for (QWidget* w : {plain["Combo1"], faced["Combo2"], plain["Knop1"], faced["Knop2"]}) {
        EXPECT_EQ(w->palette().color(QPalette::Window), back);
        EXPECT_EQ(w->palette().color(QPalette::Base), back);
        EXPECT_TRUE(w->autoFillBackground());
    }
    // A drop-down list shows its text on its face: the face is its background.
    EXPECT_EQ(plain["Combo1"]->palette().color(QPalette::Button), back);
    EXPECT_EQ(faced["Combo2"]->palette().color(QPalette::Button), back);
    EXPECT_NE(plain["Knop1"]->palette().color(QPalette::Button), back);
    EXPECT_EQ(faced["Knop2"]->palette().color(QPalette::Button), back);

    QLabel label;
    setControlColours(&label, back, QColor(40, 0, 0));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(40, 0, 0));
    EXPECT_EQ(label.palette().color(QPalette::Text), QColor(40, 0, 0));
    EXPECT_EQ(label.palette().color(QPalette::Button), back);
}

namespace {

// The enabled text colours of a control against the backgrounds they are drawn on.
double windowTextContrast(const QWidget* w, QPalette::ColorGroup group = QPalette::Active)
{
    return contrastRatio(w->palette().color(group, QPalette::WindowText), w->palette().color(group, QPalette::Window));
}
double faceTextContrast(const QWidget* w)
{
    return contrastRatio(w->palette().color(QPalette::ButtonText), w->palette().color(QPalette::Button));
}
double boxTextContrast(const QWidget* w)
{
    return contrastRatio(w->palette().color(QPalette::Text), w->palette().color(QPalette::Base));
}

struct ColourCase {
    const char* what;
    QColor background;
    QColor text; // given through setControlText after the background; invalid: none
    QColor expected; // the label's text as it is drawn
};

} // namespace

// A text colour is set with its background, on the control: kept where it reads, black or
// white where it would not.
TEST(FormColours, ATextAndItsBackgroundAreSetTogetherAndRead)
{
    const ColourCase cases[] = {
        {"the style's text on a dark background", QColor(30, 30, 50), QColor(), Qt::white},
        {"the style's text on a light background", QColor(220, 220, 190), QColor(), Qt::black},
        {"a given dark grey on the light background it was chosen for", QColor(220, 220, 190), QColor(64, 64, 64),
         QColor(64, 64, 64)},
        {"a given dark grey on a dark background the user chose", QColor(30, 30, 50), QColor(64, 64, 64), Qt::white},
        {"a given dark grey on middle grey", QColor(128, 128, 128), QColor(64, 64, 64), Qt::black},
        {"a given light text on its dark background", QColor(30, 30, 50), QColor(230, 230, 250), QColor(230, 230, 250)},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* label = new QLabel(QStringLiteral("Breedte"), &window);
        setControlBackground(&window, c.background);
        if (c.text.isValid())
            setControlText(label, c.text);
        EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText), c.expected);
        EXPECT_EQ(label->palette().color(QPalette::Inactive, QPalette::WindowText), c.expected);
        EXPECT_GE(windowTextContrast(label), kReadableContrast);
        // The disabled look stays the style's.
        EXPECT_NE(label->palette().color(QPalette::Disabled, QPalette::WindowText), c.expected);
    }
}

// The rename window's drive box: its background (30, 30, 50) and light text (230, 230, 250)
// both on its face, where a drop-down list draws its text; the other ways a window colours a
// drop-down list keep it readable too.
TEST(FormColours, ADropDownListShowsItsTextOnItsOwnBackground)
{
    QWidget window;
    const QColor dark(30, 30, 50);
    const QColor light(230, 230, 250);
    const FormControls c = buildLayout(&window, {{"Drive1", ControlKind::Combo, nullptr, 210, 240, 2400, -1, dark}});
    setControlText(c["Drive1"], light, {QPalette::Text, QPalette::WindowText, QPalette::ButtonText});
    const QPalette& p = c["Drive1"]->palette();
    EXPECT_EQ(p.color(QPalette::Button), dark);
    EXPECT_EQ(p.color(QPalette::ButtonText), light);
    EXPECT_EQ(p.color(QPalette::Base), dark);
    EXPECT_EQ(p.color(QPalette::Text), light);

    // Only the colour behind its list, then only its face: each text reads on its own.
    QComboBox box(&window);
    setControlBase(&box, dark);
    EXPECT_GE(boxTextContrast(&box), kReadableContrast);
    setControlFace(&box, QColor(90, 90, 40));
    EXPECT_GE(faceTextContrast(&box), kReadableContrast);
    EXPECT_GE(boxTextContrast(&box), kReadableContrast);
}

// A control with a background of its own keeps its text readable when the window's colour
// changes later (the user's choice of the program-wide background): the two were set together
// on the control, and the window's own texts follow the window's colour.
TEST(FormColours, AControlsColoursTravelTogetherWhenTheWindowIsRecoloured)
{
    QWidget window;
    setControlBackground(&window, QColor(220, 220, 190));
    auto* box = new QLineEdit(QStringLiteral("Foto"), &window);
    setControlBase(box, QColor(255, 255, 155));
    auto* label = new QLabel(QStringLiteral("Naam"), &window);
    for (const QColor& chosen : {QColor(30, 30, 50), QColor(128, 128, 128), QColor(Qt::white)}) {
        SCOPED_TRACE(chosen.name().toStdString());
        setControlBackground(&window, chosen);
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 255, 155));
        EXPECT_GE(boxTextContrast(box), kReadableContrast);
        EXPECT_EQ(label->palette().color(QPalette::Window), chosen);
        EXPECT_GE(windowTextContrast(label), kReadableContrast);
        EXPECT_GE(windowTextContrast(label, QPalette::Inactive), kReadableContrast);
    }
}

// A label on a coloured block behind it (an earlier row that fills its background) takes its
// text colour against the block, not against the window under both.
TEST(FormColours, ALabelOnABlockReadsOnTheBlock)
{
    QWidget window;
    setControlBackground(&window, QColor(220, 220, 190));
    const FormControls c = buildLayout(
        &window,
        {
            {"Label3", ControlKind::Block, nullptr, 150, 240, 6000, 375, QColor(30, 30, 50)},
            {"Label7", ControlKind::Label, nullptr, 300, 300, 3000, 285, QColor(), "Grootte van de afbeelding"},
            {"Label9", ControlKind::Label, nullptr, 300, 900, 3000, 285, QColor(), "Grootte : 100%"},
        });
    for (const char* name : {"Label7", "Label9"})
        setControlText(c[name], QColor(230, 230, 250));
    EXPECT_EQ(c["Label7"]->palette().color(QPalette::WindowText), QColor(230, 230, 250));
    EXPECT_EQ(c["Label9"]->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// A design's own dim pair stays as given; a shape's line keeps its colour on any fill.
TEST(FormColours, ADesignsOwnColoursAndAShapesLineStayAsGiven)
{
    QWidget window;
    const FormControls c =
        buildLayout(&window, {
                                 {"MenuPic", ControlKind::Frame, nullptr, 105, 75, 14685, 510, QColor(130, 130, 0)},
                                 {"KlokLabel", ControlKind::Label, "MenuPic", 13140, 15, -1, -1, QColor(), "00:00:00"},
                                 {"Shape1", ControlKind::Shape, nullptr, 0, 900, 1410, 1830, QColor(200, 200, 170)},
                             });
    setDesignedText(c["KlokLabel"], QColor(90, 90, 0), {QPalette::WindowText});
    setControlText(c["Shape1"], QColor(110, 110, 80));
    EXPECT_EQ(c["KlokLabel"]->palette().color(QPalette::WindowText), QColor(90, 90, 0));
    EXPECT_EQ(c["Shape1"]->palette().color(QPalette::WindowText), QColor(110, 110, 80));
    setControlBackground(c["Shape1"], QColor(20, 20, 40));
    EXPECT_EQ(c["Shape1"]->palette().color(QPalette::WindowText), QColor(110, 110, 80));
    setControlBackground(c["KlokLabel"], QColor(20, 20, 40));
    EXPECT_EQ(c["KlokLabel"]->palette().color(QPalette::WindowText), QColor(90, 90, 0));
}

// Selected rows of a list and of a folder list keep their text readable on the selection.
TEST(FormColours, SelectedRowsReadOnTheirSelection)
{
    QWidget window;
    const FormControls c =
        buildLayout(&window, {
                                 {"List1", ControlKind::List, nullptr, 0, 0, 1500, 1500, QColor(20, 60, 20)},
                                 {"Dir1", ControlKind::FolderList, nullptr, 1500, 0, 1500, 1500},
                             });
    FolderList byHand(&window);
    for (QWidget* w : {c["List1"], c["Dir1"], static_cast<QWidget*>(&byHand)})
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            EXPECT_GE(contrastRatio(w->palette().color(group, QPalette::HighlightedText),
                                    w->palette().color(group, QPalette::Highlight)),
                      kReadableContrast);
}
