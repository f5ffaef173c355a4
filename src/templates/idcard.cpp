#include "templates/idcard.h"

#include "picture/picturedraw.h"
#include "picture/picturetext.h"
#include "platform/random.h"

namespace lumivex::templates {
namespace {

struct MonthRow {
    const char* name;
    const char* code;
};
constexpr MonthRow kMonths[13] = {
    {"", ""},
    {"Januari", "JAN"}, {"Februari", "FEB"}, {"Maart", "MAR"}, {"April", "APR"},
    {"Mei", "MAY"}, {"Juni", "JUN"}, {"Juli", "JUL"}, {"Augustus", "AUG"},
    {"September", "SEP"}, {"Oktober", "OCT"}, {"November", "NOV"}, {"December", "DEC"},
};

// Field positions in twips: full size and preview, by field number.
struct Place {
    int x, y;
};
constexpr Place kFull[16] = {{0, 0},       {435, 1110},  {4500, 1110}, {435, 1710}, {2820, 2310}, {2820, 2940},
                             {5400, 2940}, {2820, 3525}, {435, 4140},  {2820, 4140}, {4500, 4140}, {435, 4740},
                             {435, 5340},  {4500, 5340}, {0, 0},       {8775, 4230}};
constexpr Place kPreview[16] = {{0, 0},       {270, 630},   {2490, 630},  {270, 975},  {1590, 1320}, {1590, 1665},
                                {3000, 1665}, {1590, 2005}, {270, 2355},  {1590, 2355}, {2520, 2355}, {270, 2700},
                                {270, 3045},  {2490, 3045}, {0, 0},       {4890, 2445}};
constexpr int kGrey = 190 + 256 * 190 + 65536 * 190;

QChar digit() { return QChar(char16_t(int(10 * random::next()) + 48)); }

QString documentNumber()
{
    QString s;
    for (int i = 0; i < 9; ++i) {
        if (int(2 * random::next() + 1) == 1)
            s += QChar(char16_t(int(26 * random::next()) + 65));
        else
            s += digit();
    }
    return s;
}

QString secondNumber()
{
    QString s;
    for (int i = 0; i < 9; ++i)
        s += digit();
    return s;
}

} // namespace

QString monthTable(int month, int column)
{
    if (month < 1 || month > 12 || (column != 1 && column != 2))
        return {};
    return QString::fromLatin1(column == 1 ? kMonths[month].name : kMonths[month].code);
}

QString idCardHeight(const QString& typed)
{
    if (typed.size() == 3)
        return typed.left(1) + u',' + typed.right(2) + QStringLiteral(" m");
    return typed + QStringLiteral(" cm");
}

QString idCardBirthDate(const QString& day, const QString& month, int index)
{
    return day + u' ' + month.left(3).toUpper() + u'/' + monthTable(index + 1, 2);
}

QString idCardDate(const QDate& date)
{
    return QStringLiteral("%1 %2/%3 %4")
        .arg(date.day())
        .arg(monthTable(date.month(), 1).left(3).toUpper(), monthTable(date.month(), 2))
        .arg(date.year(), 4, 10, QChar(u'0'));
}

IdCardTextList IdCardTexts(const IdCardFields& f, const QDate& today)
{
    IdCardTextList t;
    t[1] = f.nationality.trimmed();
    t[2] = documentNumber();
    t[3] = f.surname.trimmed();
    t[4] = f.givenNames.trimmed();
    t[5] = idCardBirthDate(f.day, f.month, f.monthIndex);
    t[6] = f.year;
    t[7] = f.place.trimmed();
    t[8] = idCardHeight(f.height);
    t[9] = f.man ? QStringLiteral("M") : QStringLiteral("V/F");
    t[10] = secondNumber();
    t[11] = f.authority.trimmed();
    t[12] = idCardDate(today);
    // Five years on by the calendar: 29 February becomes 28 February in a common year.
    t[13] = idCardDate(today.addYears(5));
    t[15] = QStringLiteral("NLD");
    return t;
}

void DrawIdCardOn(QImage& canvas, const IdCardTextList& texts, const QImage& photo, IdCardScale scale)
{
    const bool full = scale == IdCardScale::Full;
    const Place* at = full ? kFull : kPreview;
    PictureText pen(&canvas);
    pen.fontName = QStringLiteral("Arial");
    pen.fontSize = full ? 14 : 8;
    pen.bold = !full;
    pen.foreColor = 0;
    for (int i = 1; i <= 13; ++i) {
        if (full)
            pen.bold = i == 3;   // the surname alone is bold at full size
        pen.setPositionTwips(at[i].x, at[i].y);
        pen.print(texts[i]);
    }
    if (!photo.isNull()) {
        const QRect box = full ? QRect(twipsToPixels(7305), twipsToPixels(1440), twipsToPixels(2595), twipsToPixels(3330))
                               : QRect(twipsToPixels(4065), twipsToPixels(825), twipsToPixels(1425), twipsToPixels(1905));
        stretchDrawNearest(canvas, box,
                           photo.format() == QImage::Format_RGB32 ? photo : photo.convertToFormat(QImage::Format_RGB32));
    }
    pen.fontSize = full ? 28 : 16;
    pen.bold = true;
    pen.foreColor = kGrey;
    pen.setPositionTwips(at[15].x, at[15].y);
    pen.print(texts[15]);
}

} // namespace lumivex::templates
