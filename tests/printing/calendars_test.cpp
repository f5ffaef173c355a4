// The calendar arithmetic, the month and weekday tables and the geometry of the month grids.
#include "printing/calendars.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace lumivex;

namespace {

TEST(CalendarRules, JanuaryFirstAgreesWithQDateForEveryGregorianYear)
{
    for (int y = 1583; y <= 2400; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(januaryFirstWeekday(y), QDate(y, 1, 1).dayOfWeek() % 7);
        EXPECT_EQ(daysInMonth(y, 2), QDate(y, 2, 1).daysInMonth());
        EXPECT_EQ(isLeapYear(y), QDate::isLeapYear(y));
    }
}

TEST(CalendarRules, TheRulesGiveTheOldYearTableExactly)
{
    // Year, weekday of 1 January (0 Sunday), days of February: 2008 to 2020.
    const int table[13][3] = {{2008, 2, 29}, {2009, 4, 28}, {2010, 5, 28}, {2011, 6, 28}, {2012, 0, 29},
                              {2013, 2, 28}, {2014, 3, 28}, {2015, 4, 28}, {2016, 5, 29}, {2017, 0, 28},
                              {2018, 1, 28}, {2019, 2, 28}, {2020, 3, 29}};
    for (const auto& row : table) {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(januaryFirstWeekday(row[0]), row[1]);
        EXPECT_EQ(daysInMonth(row[0], 2), row[2]);
    }
}

TEST(CalendarRules, YearsOutsideTheOldTable)
{
    EXPECT_EQ(januaryFirstWeekday(2026), 4) << "1 January 2026 is a Thursday";
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2100, 2), 28);
    EXPECT_EQ(januaryFirstWeekday(1), 1) << "the first of the proleptic calendar is a Monday";
    EXPECT_EQ(januaryFirstWeekday(9999), QDate(9999, 1, 1).dayOfWeek() % 7);
    EXPECT_EQ(januaryFirstWeekday(1000), QDate(1000, 1, 1).dayOfWeek() % 7);
}

TEST(CalendarRules, TheFirstWeekdayRunsOnFromMonthToMonth)
{
    // 2012: January on Sunday, February on Wednesday, March on Thursday.
    EXPECT_EQ(monthFirstWeekday(2012, 1), 0);
    EXPECT_EQ(monthFirstWeekday(2012, 2), 3);
    EXPECT_EQ(monthFirstWeekday(2012, 3), 4);
    EXPECT_EQ(monthFirstWeekday(2011, 3), 2) << "a common year starts March a weekday earlier";
    for (int y : {1, 1600, 1900, 2011, 2024, 2100, 9999})
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(monthFirstWeekday(y, m), QDate(y, m, 1).dayOfWeek() % 7) << y << "-" << m;
    EXPECT_EQ(daysInMonth(2012, 0), 0);
    EXPECT_EQ(daysInMonth(2012, 13), 0);
}

TEST(CalendarTables, MonthTitlesAreNineCharactersAndWeekdaysStartOnSunday)
{
    const auto& t = calendarMonthTable();
    EXPECT_STREQ(t[4].title, "      Mei");
    EXPECT_STREQ(t[8].title, "September");
    EXPECT_STREQ(t[0].title, "  Januari");
    int total = 0;
    for (const CalendarMonth& m : t) {
        EXPECT_EQ(QString::fromLatin1(m.title).size(), 9) << m.name;
        EXPECT_EQ(QString::fromLatin1(m.title).trimmed(), QString::fromLatin1(m.name));
        total += m.days;
    }
    EXPECT_EQ(total, 365);
    EXPECT_STREQ(weekdayRow()[0], "Zo");
    EXPECT_STREQ(weekdayRow()[4], "Do");
    EXPECT_STREQ(weekdayRow()[6], "Za");
}

TEST(CalendarTexts, MonthAndYearTexts)
{
    EXPECT_EQ(calendarMonthNumber(QStringLiteral("Maart")), 3);
    EXPECT_EQ(calendarMonthNumber(QStringLiteral(" maart ")), 3);
    EXPECT_EQ(calendarMonthNumber(QStringLiteral("DECEMBER")), 12);
    EXPECT_EQ(calendarMonthNumber(QStringLiteral("Maartje")), 0);
    EXPECT_EQ(calendarMonthNumber(QStringLiteral("")), 0);
    EXPECT_EQ(calendarMonthNumber(QStringLiteral("Mar")), 0);

    struct {
        const char* text;
        int year;   // 0: refused
    } cases[] = {{"2012", 2012}, {" 2026 ", 2026}, {"1", 1},     {"9999", 9999}, {"0800", 800},
                 {"0", 0},       {"10000", 0},     {"-5", 0},    {"2012.5", 0},  {"20 12", 0},
                 {"", 0},        {"twintig", 0},   {"+2012", 0}, {"99999999999999", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<int> y = calendarYear(QString::fromLatin1(c.text));
        if (c.year == 0)
            EXPECT_FALSE(y.has_value());
        else
            EXPECT_EQ(y.value_or(-1), c.year);
    }
}

TEST(CalendarGeometry, DayGridOfJanuary2011FillsTheSixthRow)
{
    // 1 January 2011 is a Saturday: day 1 in the last column of row 0, 30 and 31 in row 5.
    const std::vector<DayCell> g = dayGrid(januaryFirstWeekday(2011), 31);
    ASSERT_EQ(g.size(), 31u);
    EXPECT_EQ(g.front().day, 1);
    EXPECT_EQ(g.front().column, 6);
    EXPECT_EQ(g.front().row, 0);
    EXPECT_EQ(g[29].day, 30);
    EXPECT_EQ(g[29].column, 0);
    EXPECT_EQ(g[29].row, 5);
    EXPECT_EQ(g.back().column, 1);
    EXPECT_EQ(g.back().row, 5);
    // March 2012 starts on Thursday and ends on Saturday of the fifth row.
    const std::vector<DayCell> m = dayGrid(4, 31);
    EXPECT_EQ(m.front().column, 4);
    EXPECT_EQ(m.back().column, 6);
    EXPECT_EQ(m.back().row, 4);
    EXPECT_EQ(dayNumberColor(0), 190);
    EXPECT_EQ(dayNumberColor(6), 190);
    EXPECT_EQ(dayNumberColor(3), 100 + 256 * 100 + 65536 * 100);
}

TEST(CalendarGeometry, BlockOriginsWalkFourByThreeAndTwoBySix)
{
    const double L = 300.5;
    const std::vector<QPointF> a = monthBlockOrigins({L + 570, 300 + 7920}, L + 9700);
    ASSERT_EQ(a.size(), 12u);
    const double xs[] = {570, 3075, 5580, 8085}, ys[] = {7920, 10500, 13080};
    for (int m = 0; m < 12; ++m) {
        EXPECT_DOUBLE_EQ(a[m].x(), L + xs[m % 4]) << m;
        EXPECT_DOUBLE_EQ(a[m].y(), 300 + ys[m / 4]) << m;
    }
    const std::vector<QPointF> b = monthBlockOrigins({L + 210, 300 + 210}, L + 4700);
    const double xs2[] = {210, 2715}, ys2[] = {210, 2790, 5370, 7950, 10530, 13110};
    for (int m = 0; m < 12; ++m) {
        EXPECT_DOUBLE_EQ(b[m].x(), L + xs2[m % 2]) << m;
        EXPECT_DOUBLE_EQ(b[m].y(), 300 + ys2[m / 2]) << m;
    }
}

} // namespace
