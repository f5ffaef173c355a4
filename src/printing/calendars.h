#pragma once
// The calendar pages of the print window: two year calendars, a month calendar and a birthday
// page.  Each draws one page on a printer object that the print run has set to twips and
// portrait; none starts a page or ends the document.  Every position is relative to the left
// and top print margins and is never scaled by the paper size.
#include <QImage>
#include <QPointF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace lumivex {

class PrintTarget;
struct CalendarCall;

// ---- the calendar itself ---------------------------------------------------------------------

inline constexpr int kCalendarFirstYear = 1;
inline constexpr int kCalendarLastYear = 9999;

// Gregorian leap year: divisible by 4, except whole centuries not divisible by 400.
bool isLeapYear(int year);
// The weekday of 1 January: 0 Sunday, 1 Monday, ..., 6 Saturday.
int januaryFirstWeekday(int year);
// The days of a month (1 to 12) of a year; 0 for another month number.
int daysInMonth(int year, int month);
// The weekday (0 Sunday) of the first day of a month of a year, counted on from 1 January.
int monthFirstWeekday(int year, int month);

struct CalendarMonth {
    const char* name;    // as the month box lists it: "Januari"
    const char* title;   // right-aligned to nine characters: "  Januari"
    int days;            // February: 28; the calendars take February from the year
};
// CalendarMonthTable: month 1 at index 0.
const std::array<CalendarMonth, 12>& calendarMonthTable();
// WeekdayRow: the column headings, Sunday first.
const std::array<const char*, 7>& weekdayRow();

// The month (1 to 12) a month text names: blanks around it and letter case do not count.
// 0 when it names none.
int calendarMonthNumber(const QString& text);
// The year a year text holds: a whole number from 1 to 9999, blanks around it allowed.
std::optional<int> calendarYear(const QString& text);

QString calendarYearMessage();    // "Geef een jaartal van 1 tot en met 9999."
QString calendarMonthMessage();   // "Kies een maand uit de lijst."

// ---- geometry ------------------------------------------------------------------------------------

// One numbered cell of a month grid: cell k (1 to 42) in column (k - 1) mod 7 (0 Sunday) and row
// (k - 1) div 7.
struct DayCell {
    int day;
    int column;
    int row;
};
// The cells that carry a number, in cell order, for a month starting on firstWeekday.
std::vector<DayCell> dayGrid(int firstWeekday, int days);
// Sunday and Saturday numbers are red, the others grey (colour values r + 256g + 65536b).
int dayNumberColor(int column);

inline constexpr int kMonthBlockWidth = 2310;
inline constexpr int kMonthBlockHeight = 2400;
inline constexpr int kMonthBlockStepX = 2505;
inline constexpr int kMonthBlockStepY = 2580;

// The top-left corners of the twelve month blocks: from first, 2505 across, and a new row
// (2580 down, back to first.x) when x passes limitX.
std::vector<QPointF> monthBlockOrigins(QPointF first, double limitX);

// ---- the pages -------------------------------------------------------------------------------------

// Where a calendar page goes and what it says under its photo.
struct CalendarPlacement {
    double left = 0;     // PrintMarginLeft (may carry a fraction)
    int top = 0;         // PrintMarginTop
    QString caption;     // CalendarCaption
};
// The margins and the caption of the program-wide settings.
CalendarPlacement calendarPlacement();

// Layout 17: the year, the photo, the caption and twelve months four across.
void PrintJaarkalender(PrintTarget& printer, int jaar, const QImage& picture, const CalendarPlacement& at);
// Layout 18: twelve months two across beside four photos, the year between the second and third.
void PrintJaarkalender2(PrintTarget& printer, int jaar, const QImage& picture, const CalendarPlacement& at);
// Layout 19: the year, the photo, the caption and one month as a large grid of day numbers.
// A month text that names no month draws nothing.
void PrintMaandkalender(PrintTarget& printer, int jaar, const QString& month, const QImage& picture,
                        const CalendarPlacement& at);
// Layout 20: a birthday page of one month (February with 29 days), each day with a writing
// line.  A month text that names no month draws nothing.
void PrintVerjaardagsKalender(PrintTarget& printer, const QString& month, const QImage& picture,
                              const CalendarPlacement& at);

// The print run's calendar page: the layout of the call, placed by the program-wide settings.
void printCalendarPage(PrintTarget& printer, const CalendarCall& call, const QImage& picture);

} // namespace lumivex
