// The calendars from the print window: the year and month boxes and their messages.
#include "core/algemeen.h"
#include "core/startup.h"
#include "picture/pictureio.h"
#include "platform/printer.h"
#include "printing/afdrukken.h"
#include "printing/calendars.h"
#include "support/testutil.h"

#include <QComboBox>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

class CalendarWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        initPictureReading();
        setCalendarPrinter({});
        algemeen().PrintMarginLeft = 300;
        algemeen().PrintMarginTop = 300;
        picture.fill(qRgb(0, 120, 0));
    }
    std::unique_ptr<Afdrukken> open(int layout)
    {
        auto w = std::make_unique<Afdrukken>(picture, QString(), LayoutFiles(), 0);
        w->VScroll1->setValue(layout);
        return w;
    }

    FakeDialogs dialogs;
    PrintRecorder rec;
    QImage picture{30, 20, QImage::Format_RGB32};
};

TEST_F(CalendarWindow, ARefusedYearOrMonthShowsItsMessageAndPrintsNothing)
{
    auto w = open(17);
    w->Combo1->setEditText(QStringLiteral("12345"));
    w->PrintKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Geef een jaartal van 1 tot en met 9999."));

    w->VScroll1->setValue(19);
    w->Combo1->setEditText(QStringLiteral(" 2012 "));
    w->Combo2->setEditText(QStringLiteral("Maartje"));
    w->PrintKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1], QStringLiteral("Kies een maand uit de lijst."));
    EXPECT_TRUE(rec.documents.empty());

    // A typed month in another letter case prints; so does layout 20 whatever the year box holds.
    w->Combo2->setEditText(QStringLiteral("maart"));
    w->PrintKnop_Click();
    ASSERT_EQ(rec.documents.size(), 1u);
    w->VScroll1->setValue(20);
    w->Combo1->setEditText(QStringLiteral("geen jaar"));
    w->PrintKnop_Click();
    ASSERT_EQ(rec.documents.size(), 2u);
    EXPECT_EQ(dialogs.messages.size(), 2);
}

TEST_F(CalendarWindow, TheYearBoxOpensAtTheCurrentYearAndThatYearPrints)
{
    // Whatever year it is today, the calendar of the year the box shows prints.
    auto w = open(18);
    const std::optional<int> year = calendarYear(w->Combo1->currentText());
    ASSERT_TRUE(year.has_value()) << qPrintable(w->Combo1->currentText());
    w->PrintKnop_Click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_EQ(rec.documents.size(), 1u);
    const auto& items = rec.documents[0].pages.at(0).items;
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].text, PrintTarget::numberForm(*year));
}

} // namespace
