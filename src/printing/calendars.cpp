#include "printing/calendars.h"

#include "core/algemeen.h"
#include "platform/printer.h"
#include "platform/vb.h"
#include "printing/printlayouts.h"

namespace lumivex {

// ---- the calendar itself ---------------------------------------------------------------------

namespace {

// x mod 7 in 0 to 6, also for negative x.
int mod7(long long x)
{
    const long long r = x % 7;
    return static_cast<int>(r < 0 ? r + 7 : r);
}

long long floorDiv(long long a, long long b)
{
    const long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

const std::array<CalendarMonth, 12> kMonths = {{
    {"Januari", "  Januari", 31},
    {"Februari", " Februari", 28},
    {"Maart", "    Maart", 31},
    {"April", "    April", 30},
    {"Mei", "      Mei", 31},
    {"Juni", "     Juni", 30},
    {"Juli", "     Juli", 31},
    {"Augustus", " Augustus", 31},
    {"September", "September", 30},
    {"Oktober", "  Oktober", 31},
    {"November", " November", 30},
    {"December", " December", 31},
}};

const std::array<const char*, 7> kWeekdays = {"Zo", "Ma", "Di", "Wo", "Do", "Vr", "Za"};

constexpr int kBlack = 0;
const int kTitleColor = vbRgb(32, 32, 32);
const int kHeadingColor = vbRgb(0, 0, 200);
const int kWeekendColor = vbRgb(190, 0, 0);
const int kWeekdayColor = vbRgb(100, 100, 100);

} // namespace

bool isLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int januaryFirstWeekday(int year)
{
    // Day 1 of year 1 was a Monday; every year moves it on by 365 days, a leap year by one more.
    const long long y = static_cast<long long>(year) - 1;
    const long long leapDays = floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400);
    return mod7(1 + y * 365 + leapDays);
}

int daysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    if (month == 2)
        return isLeapYear(year) ? 29 : 28;
    return kMonths[month - 1].days;
}

int monthFirstWeekday(int year, int month)
{
    int w = januaryFirstWeekday(year);
    for (int m = 1; m < month && m <= 12; ++m)
        w = (w + daysInMonth(year, m)) % 7;
    return w;
}

const std::array<CalendarMonth, 12>& calendarMonthTable()
{
    return kMonths;
}

const std::array<const char*, 7>& weekdayRow()
{
    return kWeekdays;
}

int calendarMonthNumber(const QString& text)
{
    const QString t = text.trimmed();
    for (int m = 0; m < 12; ++m)
        if (t.compare(QLatin1String(kMonths[m].name), Qt::CaseInsensitive) == 0)
            return m + 1;
    return 0;
}

std::optional<int> calendarYear(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    int year = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        year = year * 10 + (c.unicode() - u'0');
    }
    if (year < kCalendarFirstYear || year > kCalendarLastYear)
        return std::nullopt;
    return year;
}

QString calendarYearMessage()
{
    return QStringLiteral("Geef een jaartal van 1 tot en met 9999.");
}

QString calendarMonthMessage()
{
    return QStringLiteral("Kies een maand uit de lijst.");
}

// ---- geometry ------------------------------------------------------------------------------------

std::vector<DayCell> dayGrid(int firstWeekday, int days)
{
    std::vector<DayCell> cells;
    for (int k = 1; k <= 42; ++k)
        if (k > firstWeekday && k <= firstWeekday + days)
            cells.push_back({k - firstWeekday, (k - 1) % 7, (k - 1) / 7});
    return cells;
}

int dayNumberColor(int column)
{
    return column == 0 || column == 6 ? kWeekendColor : kWeekdayColor;
}

std::vector<QPointF> monthBlockOrigins(QPointF first, double limitX)
{
    std::vector<QPointF> origins;
    double x = first.x(), y = first.y();
    for (int m = 0; m < 12; ++m) {
        origins.emplace_back(x, y);
        x += kMonthBlockStepX;
        if (x > limitX) {
            x = first.x();
            y += kMonthBlockStepY;
        }
    }
    return origins;
}

// ---- the pages -------------------------------------------------------------------------------------

CalendarPlacement calendarPlacement()
{
    const Algemeen& g = algemeen();
    return {g.PrintMarginLeft, g.PrintMarginTop, g.CalendarCaption};
}

namespace {

// The outline of a rectangle as four separate black lines: top, right, bottom, left.  Cells
// that share an edge draw it twice.
void PrintBox(PrintTarget& printer, double x1, double y1, double x2, double y2)
{
    printer.line(x1, y1, x2, y1, kBlack);
    printer.line(x2, y1, x2, y2, kBlack);
    printer.line(x2, y2, x1, y2, kBlack);
    printer.line(x1, y2, x1, y1, kBlack);
}

void textAt(PrintTarget& printer, double x, double y, const QString& text)
{
    printer.setCurrentX(x);
    printer.setCurrentY(y);
    printer.print(text);
}

void numberAt(PrintTarget& printer, double x, double y, int number)
{
    printer.setCurrentX(x);
    printer.setCurrentY(y);
    printer.printNumber(number);
}

// Arial bold at 20 points in black, and the year at its place.  False when the printer failed,
// which ends the page: the run then reports it.
bool yearHeading(PrintTarget& printer, int jaar, double x, double y)
{
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontBold(true);
    printer.setFontSize(20);
    printer.setForeColor(kBlack);
    numberAt(printer, x, y, jaar);
    return !printer.failed();
}

// The whole working picture stretched into its box.  A page that can go on without its photo
// leaves the box empty when there is no picture.
void photo(PrintTarget& printer, const QImage& picture, double x, double y, double w, double h)
{
    if (picture.isNull())
        return;
    printer.paintPicture(picture, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                         static_cast<float>(h));
}

void caption(PrintTarget& printer, const CalendarPlacement& at, double x, double y)
{
    printer.setFontSize(9);
    textAt(printer, x, y, at.caption);
}

// One month: its frame, title, weekday cells and headings, day cells and numbers.
void monthBlock(PrintTarget& printer, QPointF origin, int month, int firstWeekday, int days)
{
    const double x = origin.x(), y = origin.y();
    PrintBox(printer, x, y, x + kMonthBlockWidth, y + kMonthBlockHeight);
    printer.setFontSize(10);
    printer.setForeColor(kTitleColor);
    textAt(printer, x + 630, y + 30, QString::fromLatin1(calendarMonthTable()[month - 1].title));
    for (int c = 0; c < 7; ++c) {
        PrintBox(printer, x + 330 * c, y + 300, x + 330 * c + 330, y + 600);
        printer.setFontSize(8);
        printer.setForeColor(kHeadingColor);
        textAt(printer, x + 330 * c + 60, y + 360, QString::fromLatin1(weekdayRow()[c]));
    }
    for (int k = 0; k < 42; ++k) {
        const int c = k % 7, r = k / 7;
        PrintBox(printer, x + 330 * c, y + 600 + 300 * r, x + 330 * c + 330, y + 900 + 300 * r);
    }
    for (const DayCell& d : dayGrid(firstWeekday, days)) {
        printer.setForeColor(dayNumberColor(d.column));
        numberAt(printer, x + 330 * d.column + 30, y + 645 + 300 * d.row, d.day);
    }
}

void twelveMonths(PrintTarget& printer, int jaar, QPointF first, double limitX)
{
    const std::vector<QPointF> origins = monthBlockOrigins(first, limitX);
    int firstWeekday = januaryFirstWeekday(jaar);
    for (int m = 1; m <= 12; ++m) {
        const int days = daysInMonth(jaar, m);
        monthBlock(printer, origins[m - 1], m, firstWeekday, days);
        firstWeekday = (firstWeekday + days) % 7;
    }
}

} // namespace

void PrintJaarkalender(PrintTarget& printer, int jaar, const QImage& picture, const CalendarPlacement& at)
{
    const double L = at.left, T = at.top;
    if (!yearHeading(printer, jaar, L + 4920, T + 150))
        return;
    photo(printer, picture, L + 570, T + 780, 9800, 6570);
    caption(printer, at, L + 570, T + 7470);
    twelveMonths(printer, jaar, {L + 570, T + 7920}, L + 9700);
}

void PrintJaarkalender2(PrintTarget& printer, int jaar, const QImage& picture, const CalendarPlacement& at)
{
    const double L = at.left, T = at.top;
    if (!yearHeading(printer, jaar, L + 7500, T + 7650))
        return;
    for (int top : {210, 4050, 8190, 12030})
        photo(printer, picture, L + 5700, T + top, 5010, 3510);
    twelveMonths(printer, jaar, {L + 210, T + 210}, L + 4700);
}

void PrintMaandkalender(PrintTarget& printer, int jaar, const QString& month, const QImage& picture,
                        const CalendarPlacement& at)
{
    const int m = calendarMonthNumber(month);
    if (m == 0)
        return;
    const double L = at.left, T = at.top;
    if (!yearHeading(printer, jaar, L + 4920, T + 150))
        return;
    photo(printer, picture, L + 630, T + 780, 9770, 6570);
    caption(printer, at, L + 630, T + 7500);
    printer.setFontSize(20);
    printer.setForeColor(kTitleColor);
    textAt(printer, L + 4590, T + 7710, QString::fromLatin1(calendarMonthTable()[m - 1].title));
    printer.setForeColor(kHeadingColor);
    for (int c = 0; c < 7; ++c)
        textAt(printer, L + 780 + 1500 * c, T + 9060, QString::fromLatin1(weekdayRow()[c]));
    for (const DayCell& d : dayGrid(monthFirstWeekday(jaar, m), daysInMonth(jaar, m))) {
        printer.setForeColor(dayNumberColor(d.column));
        numberAt(printer, L + 690 + 1500 * d.column, T + 9945 + 990 * d.row, d.day);
    }
}

void PrintVerjaardagsKalender(PrintTarget& printer, const QString& month, const QImage& picture,
                              const CalendarPlacement& at)
{
    const int m = calendarMonthNumber(month);
    if (m == 0)
        return;
    const double L = at.left, T = at.top;
    // Any failure on this page ends it: the run reports it and prints nothing.
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontBold(true);
    printer.setFontSize(20);
    printer.setForeColor(kBlack);
    textAt(printer, L + 4700, T + 500, QString::fromLatin1(calendarMonthTable()[m - 1].title));
    if (printer.failed())
        return;
    printer.paintPicture(picture, static_cast<float>(L + 600), static_cast<float>(T + 1350), 9800, 6600);
    if (printer.failed())
        return;
    caption(printer, at, L + 600, T + 8070);
    printer.setFontSize(14);
    // February always has its 29th: the page serves every year.
    const int days = m == 2 ? 29 : calendarMonthTable()[m - 1].days;
    for (int d = 1; d <= days && !printer.failed(); ++d) {
        const double x = d <= 15 ? L + 600 : L + 5800;
        const double y = T + 8700 + 400 * (d <= 15 ? d - 1 : d - 16);
        numberAt(printer, x, y, d);
        printer.line(x + 500, y + 180, x + 4600, y + 180);
    }
}

void printCalendarPage(PrintTarget& printer, const CalendarCall& call, const QImage& picture)
{
    const CalendarPlacement at = calendarPlacement();
    switch (call.layout) {
    case 17: PrintJaarkalender(printer, call.year, picture, at); break;
    case 18: PrintJaarkalender2(printer, call.year, picture, at); break;
    case 19: PrintMaandkalender(printer, call.year, call.month, picture, at); break;
    case 20: PrintVerjaardagsKalender(printer, call.month, picture, at); break;
    default: break;
    }
}

} // namespace lumivex
