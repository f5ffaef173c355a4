#include "controls/captionroom.h"
#include "controls/form.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace lumivex;

namespace {

struct GrowCase {
    const char* what;
    QRect box;
    int extra;
    int alignment;
    std::vector<QRect> others;
    QRect expected;   // empty: no room
};

} // namespace

TEST(CaptionRoom, ABoxGrowsIntoFreeRoomOnly)
{
    const QRect room(0, 0, 200, 100);
    const QRect box(20, 10, 100, 20);
    const std::vector<GrowCase> cases{
        {"fits already", box, 0, Qt::AlignLeft, {}, box},
        {"left aligned: to the right", box, 30, Qt::AlignLeft, {QRect(160, 10, 30, 20)}, QRect(20, 10, 130, 20)},
        {"right aligned: to the left", box, 15, Qt::AlignRight, {}, QRect(5, 10, 115, 20)},
        {"centred: both ways", box, 11, Qt::AlignHCenter, {}, QRect(15, 10, 111, 20)},
        {"a neighbour in the way", box, 50, Qt::AlignLeft, {QRect(150, 15, 30, 20)}, QRect()},
        {"a neighbour above or below", box, 50, Qt::AlignLeft, {QRect(130, 30, 30, 20)}, QRect(20, 10, 150, 20)},
        {"past the container", box, 81, Qt::AlignLeft, {}, QRect()},
        {"inside the block behind it", box, 40, Qt::AlignLeft, {QRect(10, 5, 160, 30)}, QRect(20, 10, 140, 20)},
        {"past the block behind it", box, 60, Qt::AlignLeft, {QRect(10, 5, 160, 30)}, QRect()},
        {"over more of a control it touches", box, 20, Qt::AlignLeft, {QRect(110, 0, 40, 15)}, QRect()},
    };
    for (const GrowCase& c : cases)
        EXPECT_EQ(grownBox(c.box, c.extra, c.alignment, room, c.others), c.expected) << c.what;
}

TEST(CaptionRoom, ACutCaptionGrowsWrapsOrTakesThePartsFontWhenShown)
{
    QWidget window;
    window.resize(300, 200);
    const char* caption = "Een bijschrift dat langer is dan zijn vak";
    const FormControls c = buildLayout(&window, {
        // Free room to its right.
        {"Vrij", ControlKind::Label, nullptr, 0, 0, 60, 20, QColor(), caption},
        // A neighbour to its right, and height for the lines.
        {"Hoog", ControlKind::Label, nullptr, 0, 30, 120, 60, QColor(), caption},
        {"Buur", ControlKind::Label, nullptr, 130, 30, 60, 20, QColor(), "Buur"},
        // Neither: a neighbour and a single line.
        {"Vast", ControlKind::CheckBox, nullptr, 0, 100, 120, 20, QColor(), caption},
        {"Buur2", ControlKind::Label, nullptr, 130, 100, 60, 20, QColor(), "Buur"},
    }, Units::Pixels);
    QFont system(QStringLiteral("DejaVu Sans"));
    system.setPointSize(9);
    c["Vast"]->setFont(system);
    window.show();

    auto* free = c.get<QLabel>("Vrij");
    EXPECT_EQ(free->pos(), QPoint(0, 0));
    EXPECT_GT(free->width(), 60);
    EXPECT_FALSE(free->wordWrap());
    auto* high = c.get<QLabel>("Hoog");
    EXPECT_EQ(high->geometry(), QRect(0, 30, 120, 60));
    EXPECT_TRUE(high->wordWrap());
    auto* fixed = c.get<QCheckBox>("Vast");
    EXPECT_EQ(fixed->geometry(), QRect(0, 100, 120, 20));
    for (const char* name : {"Vrij", "Hoog", "Buur", "Buur2"})
        EXPECT_TRUE(captionSpace(c[name]).fits()) << name;
    // Too long even in Arial: it keeps the font it had.
    EXPECT_FALSE(captionSpace(fixed).fits());
    EXPECT_EQ(QFontInfo(fixed->font()).family(), QFontInfo(system).family());

    // A caption set while shown gets its room too; one that fits leaves its box as it is.
    auto* neighbour = c.get<QLabel>("Buur2");
    neighbour->setText(QStringLiteral("Buur met meer tekst"));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(captionSpace(neighbour).fits());
    EXPECT_EQ(c["Buur"]->geometry(), QRect(130, 30, 60, 20));
}

TEST(CaptionRoom, ACaptionInTheSystemsFontTakesTheMetricCompatibleOne)
{
    QWidget window;
    window.resize(200, 60);
    const FormControls c = buildLayout(&window, {
        {"Tekst", ControlKind::Text, nullptr, 0, 0, 180, 20, QColor(), "Lotte (9) is niet bang voor de juf"},
        {"Rand", ControlKind::CheckBox, nullptr, 0, 30, 135, 20, QColor(), "Rand om afbeeldingen"},
        {"Buur", ControlKind::Label, nullptr, 140, 30, 50, 20, QColor(), "Buur"},
    }, Units::Pixels);
    QFont system(QStringLiteral("DejaVu Sans"));
    system.setPointSize(9);
    window.setFont(system);
    window.show();

    for (const char* name : {"Tekst", "Rand"}) {
        EXPECT_TRUE(captionSpace(c[name]).fits()) << name;
        EXPECT_EQ(QFontInfo(c[name]->font()).family(), QFontInfo(QFont(QStringLiteral("Arial"))).family()) << name;
        EXPECT_EQ(c[name]->font().pointSize(), 8) << name;
    }
    EXPECT_EQ(c["Rand"]->geometry(), QRect(0, 30, 135, 20));
    EXPECT_EQ(QFontInfo(c["Buur"]->font()).family(), QFontInfo(system).family());
}

TEST(CaptionRoom, ABoxGrowsTallerDownwardsOrElseUpwards)
{
    const QRect room(0, 0, 200, 100);
    const QRect box(20, 40, 100, 12);
    const std::vector<GrowCase> cases{
        {"high enough", box, 0, 0, {}, box},
        {"downwards, its top kept", box, 3, 0, {QRect(20, 58, 100, 12)}, QRect(20, 40, 100, 15)},
        {"a control right below: upwards", box, 3, 0, {QRect(20, 53, 100, 12)}, QRect(20, 37, 100, 15)},
        {"the container's bottom: upwards", QRect(20, 86, 100, 12), 4, 0, {}, QRect(20, 82, 100, 16)},
        {"controls below and above", box, 3, 0, {QRect(20, 53, 100, 12), QRect(20, 27, 100, 12)}, QRect()},
        {"inside the block behind it", box, 3, 0, {QRect(10, 35, 160, 30)}, QRect(20, 40, 100, 15)},
    };
    for (const GrowCase& c : cases)
        EXPECT_EQ(tallerBox(c.box, c.extra, room, c.others), c.expected) << c.what;
}

// Check boxes, options and labels placed lower than their font and the style's box or circle
// get that height when shown, their tops kept: from a table, placed by hand, and placed while
// the window shows.
TEST(CaptionRoom, ACaptionLowerThanItsFontOrBoxGetsItsHeightWithItsTopKept)
{
    QWidget window;
    window.resize(300, 200);
    const FormControls c = buildLayout(
        &window,
        {
            {"Option1", ControlKind::Option, nullptr, 150, 270, 3300, 180, QColor(),
             "Move Source Folder to Destination"},
            {"Check1", ControlKind::CheckBox, nullptr, 150, 540, 3300, 180, QColor(), "Don't prompt for confirmation"},
            {"Label1", ControlKind::Label, nullptr, 150, 810, 3300, 135, QColor(), "dialog target"},
        });
    auto* byHand = new QCheckBox(QStringLiteral("Prompt me before do it!"), &window);
    placeTwips(byHand, 150, 1080, 3300, 180);
    window.show();
    auto* late = new QCheckBox(QStringLiteral("Rename file if target name already exists"), &window);
    late->show();
    placeTwips(late, 150, 1350, 3300, 180);

    for (QWidget* w :
         {c["Option1"], c["Check1"], c["Label1"], static_cast<QWidget*>(byHand), static_cast<QWidget*>(late)}) {
        SCOPED_TRACE(w->objectName().toStdString() + " " + w->metaObject()->className());
        QStyleOption opt;
        opt.initFrom(w);
        int needs = w->fontMetrics().height();
        if (qobject_cast<QCheckBox*>(w))
            needs = std::max(needs, w->style()->pixelMetric(QStyle::PM_IndicatorHeight, &opt, w));
        if (qobject_cast<QRadioButton*>(w))
            needs = std::max(needs, w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &opt, w));
        EXPECT_TRUE(captionSpace(w).fits());
        EXPECT_GE(w->height(), needs);
        EXPECT_GT(needs, 12); // the twips gave less
    }
    EXPECT_EQ(c["Option1"]->y(), 18);
    EXPECT_EQ(c["Check1"]->y(), 36);
    EXPECT_EQ(c["Label1"]->y(), 54);
    EXPECT_EQ(byHand->y(), 72);
    EXPECT_EQ(late->y(), 90);
}
