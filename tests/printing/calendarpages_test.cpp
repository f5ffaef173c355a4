// The four calendar pages as the printer receives them through the print run.
#include "core/algemeen.h"
#include "core/startup.h"
#include "picture/pictureio.h"
#include "platform/printer.h"
#include "platform/vb.h"
#include "printing/calendars.h"
#include "printing/printlayouts.h"
#include "support/testutil.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

const int kRed = vbRgb(190, 0, 0);
const int kGrey = vbRgb(100, 100, 100);
const int kBlue = vbRgb(0, 0, 200);
const int kTitle = vbRgb(32, 32, 32);

class CalendarPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QStringLiteral("nl_NL")));
        initPictureReading();
        setCalendarPrinter({});
        algemeen().CalendarCaption = QStringLiteral("Familie Jansen");
        picture.fill(qRgb(255, 0, 0));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    LayoutRunResult run(int layout, const QString& year, const QString& month = QStringLiteral("Januari"),
                        const QString& top = QStringLiteral("30"), bool a3 = false)
    {
        LayoutRequest r;
        r.layout = layout;
        r.a4 = !a3;
        r.a3 = a3;
        r.marginLeftText = QStringLiteral("30");
        r.marginTopText = top;
        r.yearText = year;
        r.monthText = month;
        return printLayout(target, r, picture, files);
    }
    // The drawings of the only page of the last document.
    std::vector<PrintItem> page() const
    {
        EXPECT_FALSE(rec.documents.empty());
        if (rec.documents.empty())
            return {};
        EXPECT_EQ(rec.documents.back().pages.size(), 1u);
        return rec.documents.back().pages.at(0).items;
    }
    static std::vector<PrintItem> ofKind(const std::vector<PrintItem>& items, PrintItem::Kind k)
    {
        std::vector<PrintItem> out;
        for (const PrintItem& it : items)
            if (it.kind == k)
                out.push_back(it);
        return out;
    }
    // The texts drawn at (x, y).
    static std::vector<PrintItem> textsAt(const std::vector<PrintItem>& items, double x, double y)
    {
        std::vector<PrintItem> out;
        for (const PrintItem& it : items)
            if (it.kind == PrintItem::Kind::Text && it.left == static_cast<float>(x) &&
                it.top == static_cast<float>(y))
                out.push_back(it);
        return out;
    }
    static void expectText(const std::vector<PrintItem>& items, double x, double y, const QString& text,
                           float size, int color)
    {
        const std::vector<PrintItem> at = textsAt(items, x, y);
        ASSERT_EQ(at.size(), 1u) << "one text at (" << x << ", " << y << "): " << qPrintable(text);
        EXPECT_EQ(at[0].text, text);
        EXPECT_EQ(at[0].fontSize, size) << qPrintable(text);
        EXPECT_TRUE(at[0].bold) << qPrintable(text);
        EXPECT_EQ(at[0].fontName, QStringLiteral("Arial"));
        EXPECT_EQ(at[0].color, color) << qPrintable(text);
    }
    static int countTexts(const std::vector<PrintItem>& items, float size, int color)
    {
        int n = 0;
        for (const PrintItem& it : items)
            n += it.kind == PrintItem::Kind::Text && it.fontSize == size && it.color == color;
        return n;
    }
    static void expectPicture(const PrintItem& it, double x, double y, double w, double h, const QImage& pic)
    {
        EXPECT_EQ(it.kind, PrintItem::Kind::Picture);
        EXPECT_EQ(it.left, static_cast<float>(x));
        EXPECT_EQ(it.top, static_cast<float>(y));
        EXPECT_EQ(it.width, static_cast<float>(w));
        EXPECT_EQ(it.height, static_cast<float>(h));
        EXPECT_EQ(it.source, QRectF(pic.rect())) << "the whole picture, stretched";
    }
    // The page's only photo.
    void expectOnePhoto(const std::vector<PrintItem>& items, double x, double y, double w, double h) const
    {
        const std::vector<PrintItem> photos = ofKind(items, PrintItem::Kind::Picture);
        ASSERT_EQ(photos.size(), 1u);
        expectPicture(photos[0], x, y, w, h, picture);
    }
    // Every month of a year page, checked against QDate: frames, titles, headings and numbers.
    void expectYearPage(int year, double firstX, double firstY, int across)
    {
        const std::vector<PrintItem> items = page();
        const std::vector<PrintItem> lines = ofKind(items, PrintItem::Kind::Line);
        EXPECT_EQ(lines.size(), 2400u);
        for (const PrintItem& l : lines)
            ASSERT_EQ(l.color, 0) << "every line is black";
        int numbers = 0;
        for (int m = 1; m <= 12; ++m) {
            SCOPED_TRACE(testing::Message() << year << "-" << m);
            const double x = firstX + 2505 * ((m - 1) % across);
            const double y = firstY + 2580 * ((m - 1) / across);
            expectText(items, x + 630, y + 30, QString::fromLatin1(calendarMonthTable()[m - 1].title), 10, kTitle);
            for (int c = 0; c < 7; ++c)
                expectText(items, x + 330 * c + 60, y + 360, QString::fromLatin1(weekdayRow()[c]), 8, kBlue);
            const QDate first(year, m, 1);
            const int firstWeekday = first.dayOfWeek() % 7;
            for (int d = 1; d <= first.daysInMonth(); ++d) {
                const int k = firstWeekday + d, c = (k - 1) % 7, r = (k - 1) / 7;
                expectText(items, x + 330 * c + 30, y + 645 + 300 * r, QStringLiteral(" %1 ").arg(d), 8,
                           c == 0 || c == 6 ? kRed : kGrey);
                ++numbers;
            }
        }
        EXPECT_EQ(countTexts(items, 8, kRed) + countTexts(items, 8, kGrey), numbers);
        EXPECT_EQ(numbers, QDate(year, 12, 31).dayOfYear());
    }

    PrintRecorder rec;
    PrintTarget target;
    QImage picture{40, 30, QImage::Format_RGB32};
    LayoutFiles files;
};

TEST_F(CalendarPages, YearWithOnePhoto)
{
    ASSERT_TRUE(run(17, QStringLiteral("2012")).ok);
    const std::vector<PrintItem> items = page();
    ASSERT_GE(items.size(), 3u);
    // The year first, then the photo and the caption.
    expectText(items, 300 + 4920, 300 + 150, QStringLiteral(" 2012 "), 20, 0);
    EXPECT_EQ(items[0].text, QStringLiteral(" 2012 "));
    expectPicture(items[1], 870, 1080, 9800, 6570, picture);
    expectText(items, 870, 7770, QStringLiteral("Familie Jansen"), 9, 0);
    EXPECT_EQ(ofKind(items, PrintItem::Kind::Picture).size(), 1u);
    // January's frame is the first outline, its four edges in order.
    const std::vector<PrintItem> lines = ofKind(items, PrintItem::Kind::Line);
    const float want[4][4] = {{870, 8220, 3180, 8220}, {3180, 8220, 3180, 10620},
                              {3180, 10620, 870, 10620}, {870, 10620, 870, 8220}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].left, want[i][0]);
        EXPECT_EQ(lines[i].top, want[i][1]);
        EXPECT_EQ(lines[i].x2, want[i][2]);
        EXPECT_EQ(lines[i].y2, want[i][3]);
    }
    // 2012: January in the Sunday column, February on Wednesday, March on Thursday.
    expectText(items, 870 + 30, 8220 + 645, QStringLiteral(" 1 "), 8, kRed);
    expectText(items, 3375 + 990 + 30, 8220 + 645, QStringLiteral(" 1 "), 8, kGrey);
    expectText(items, 3375 + 330 * 3 + 30, 8220 + 645 + 300 * 4, QStringLiteral(" 29 "), 8, kGrey);
    expectText(items, 5880 + 1320 + 30, 8220 + 645, QStringLiteral(" 1 "), 8, kGrey);
    ASSERT_NO_FATAL_FAILURE(expectYearPage(2012, 870, 8220, 4));
}

TEST_F(CalendarPages, YearWithFourPhotos)
{
    ASSERT_TRUE(run(18, QStringLiteral(" 2012 ")).ok);
    const std::vector<PrintItem> items = page();
    expectText(items, 7800, 7950, QStringLiteral(" 2012 "), 20, 0);
    const std::vector<PrintItem> photos = ofKind(items, PrintItem::Kind::Picture);
    ASSERT_EQ(photos.size(), 4u);
    const int tops[] = {210, 4050, 8190, 12030};
    for (int i = 0; i < 4; ++i)
        expectPicture(photos[i], 6000, 300 + tops[i], 5010, 3510, picture);
    EXPECT_EQ(countTexts(items, 9, 0), 0) << "no caption on this page";
    ASSERT_NO_FATAL_FAILURE(expectYearPage(2012, 510, 510, 2));
}

TEST_F(CalendarPages, EveryYearFollowsTheGregorianCalendar)
{
    // January 2011 fills the sixth row; the leap years of the old table; years beyond it.
    for (int year : {2011, 2008, 2016, 2020, 2026, 2000, 1900, 2100, 1, 9999}) {
        SCOPED_TRACE(year);
        rec.documents.clear();
        ASSERT_TRUE(run(17, QString::number(year)).ok);
        ASSERT_NO_FATAL_FAILURE(expectYearPage(year, 870, 8220, 4));
    }
    // January 2011: day 1 in the last column, 30 and 31 in the sixth row.
    rec.documents.clear();
    ASSERT_TRUE(run(17, QStringLiteral("2011")).ok);
    const std::vector<PrintItem> items = page();
    expectText(items, 870 + 1980 + 30, 8220 + 645, QStringLiteral(" 1 "), 8, kRed);
    expectText(items, 870 + 30, 8220 + 645 + 1500, QStringLiteral(" 30 "), 8, kRed);
    expectText(items, 870 + 330 + 30, 8220 + 645 + 1500, QStringLiteral(" 31 "), 8, kGrey);
    // 2026 opens on Thursday; February of 1900 and 2100 has no 29th.
    rec.documents.clear();
    ASSERT_TRUE(run(18, QStringLiteral("2026")).ok);
    expectText(page(), 510 + 1320 + 30, 510 + 645, QStringLiteral(" 1 "), 8, kGrey);
}

TEST_F(CalendarPages, TheCalendarsAreNeverScaledForA3)
{
    ASSERT_TRUE(run(17, QStringLiteral("2012")).ok);
    const std::vector<PrintItem> a4 = page();
    ASSERT_TRUE(run(17, QStringLiteral("2012"), {}, QStringLiteral("30"), true).ok);
    const std::vector<PrintItem> a3 = page();
    ASSERT_EQ(a4.size(), a3.size());
    for (size_t i = 0; i < a4.size(); ++i) {
        EXPECT_EQ(a4[i].left, a3[i].left);
        EXPECT_EQ(a4[i].top, a3[i].top);
    }
}

TEST_F(CalendarPages, MonthOfAYear)
{
    ASSERT_TRUE(run(19, QStringLiteral("2012"), QStringLiteral("Maart")).ok);
    const std::vector<PrintItem> items = page();
    expectText(items, 5220, 450, QStringLiteral(" 2012 "), 20, 0);
    ASSERT_NO_FATAL_FAILURE(expectOnePhoto(items, 930, 1080, 9770, 6570));
    expectText(items, 930, 7800, QStringLiteral("Familie Jansen"), 9, 0);
    expectText(items, 4890, 8010, QStringLiteral("    Maart"), 20, kTitle);
    for (int c = 0; c < 7; ++c)
        expectText(items, 1080 + 1500 * c, 9360, QString::fromLatin1(weekdayRow()[c]), 20, kBlue);
    EXPECT_TRUE(ofKind(items, PrintItem::Kind::Line).empty()) << "the grid has no lines";
    // Day 1 under "Do", day 31 red under "Za" at the end of the fifth row, the sixth row empty.
    expectText(items, 990 + 6000, 10245, QStringLiteral(" 1 "), 20, kGrey);
    expectText(items, 990 + 9000, 10245 + 3960, QStringLiteral(" 31 "), 20, kRed);
    for (int c = 0; c < 7; ++c)
        EXPECT_TRUE(textsAt(items, 990 + 1500 * c, 10245 + 4950).empty());
    EXPECT_EQ(countTexts(items, 20, kRed) + countTexts(items, 20, kGrey), 31);
    for (int d = 1; d <= 31; ++d) {
        const int k = 4 + d, c = (k - 1) % 7, r = (k - 1) / 7;
        expectText(items, 990 + 1500 * c, 10245 + 990 * r, QStringLiteral(" %1 ").arg(d), 20,
                   c == 0 || c == 6 ? kRed : kGrey);
    }

    // Blanks and letter case do not count; March 2011 starts on Tuesday.
    ASSERT_TRUE(run(19, QStringLiteral("2011"), QStringLiteral(" maart ")).ok);
    expectText(page(), 990 + 3000, 10245, QStringLiteral(" 1 "), 20, kGrey);
    expectText(page(), 4890, 8010, QStringLiteral("    Maart"), 20, kTitle);
    // Every month of a year beyond the old table starts where QDate says.
    for (int m = 1; m <= 12; ++m) {
        ASSERT_TRUE(run(19, QStringLiteral("2100"), QString::fromLatin1(calendarMonthTable()[m - 1].name)).ok);
        const int c = QDate(2100, m, 1).dayOfWeek() % 7;
        expectText(page(), 990 + 1500 * c, 10245, QStringLiteral(" 1 "), 20, c == 0 || c == 6 ? kRed : kGrey);
        EXPECT_EQ(countTexts(page(), 20, kRed) + countTexts(page(), 20, kGrey), QDate(2100, m, 1).daysInMonth());
    }
}

TEST_F(CalendarPages, BirthdayPage)
{
    // Any text in the year box: this page takes no year.
    ASSERT_TRUE(run(20, QStringLiteral("geen jaartal"), QStringLiteral("Februari")).ok);
    const std::vector<PrintItem> items = page();
    expectText(items, 5000, 800, QStringLiteral(" Februari"), 20, 0);
    ASSERT_NO_FATAL_FAILURE(expectOnePhoto(items, 900, 1650, 9800, 6600));
    expectText(items, 900, 8370, QStringLiteral("Familie Jansen"), 9, 0);
    const std::vector<PrintItem> lines = ofKind(items, PrintItem::Kind::Line);
    ASSERT_EQ(lines.size(), 29u) << "February always has 29 days here";
    EXPECT_EQ(countTexts(items, 14, 0), 29);
    for (int d = 1; d <= 29; ++d) {
        SCOPED_TRACE(d);
        const double x = d <= 15 ? 900 : 6100;
        const double y = 9000 + 400 * (d <= 15 ? d - 1 : d - 16);
        expectText(items, x, y, QStringLiteral(" %1 ").arg(d), 14, 0);
        const PrintItem& l = lines[d - 1];
        EXPECT_EQ(l.left, static_cast<float>(x + 500));
        EXPECT_EQ(l.x2, static_cast<float>(x + 4600));
        EXPECT_EQ(l.top, static_cast<float>(y + 180));
        EXPECT_EQ(l.y2, static_cast<float>(y + 180));
        EXPECT_EQ(l.color, 0);
    }
    EXPECT_EQ(lines.back().x2, 10400.0f + 300) << "the second column ends at the photo's right edge";

    // "Mei": six blanks before the name, 16 days in the second column.
    ASSERT_TRUE(run(20, QString(), QStringLiteral("Mei")).ok);
    expectText(page(), 5000, 800, QStringLiteral("      Mei"), 20, 0);
    EXPECT_EQ(ofKind(page(), PrintItem::Kind::Line).size(), 31u);
    expectText(page(), 6100, 9000 + 400 * 15, QStringLiteral(" 31 "), 14, 0);
    ASSERT_TRUE(run(20, QString(), QStringLiteral("September")).ok);
    expectText(page(), 5000, 800, QStringLiteral("September"), 20, 0);
}

TEST_F(CalendarPages, BothBirthdayColumnsStartAtTheSameHeightForAnyTopMargin)
{
    for (const char* top : {"0", "100"}) {
        SCOPED_TRACE(top);
        ASSERT_TRUE(run(20, QString(), QStringLiteral("Juli"), QString::fromLatin1(top)).ok);
        const double T = QString::fromLatin1(top).toInt() * 10;
        expectText(page(), 900, T + 8700, QStringLiteral(" 1 "), 14, 0);
        expectText(page(), 6100, T + 8700, QStringLiteral(" 16 "), 14, 0);
        expectText(page(), 5000, T + 500, QStringLiteral("     Juli"), 20, 0);
    }
}

TEST_F(CalendarPages, RefusedYearAndMonthTextsPrintNothing)
{
    for (const char* year : {"0", "10000", "-2012", "2012.5", "twintig", "", "2 012"}) {
        SCOPED_TRACE(year);
        for (int layout : {17, 18, 19}) {
            const LayoutRunResult r = run(layout, QString::fromLatin1(year), QStringLiteral("Maart"));
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.error, calendarYearMessage());
        }
    }
    for (const char* month : {"", "Maartje", "3", "Marzo"}) {
        SCOPED_TRACE(month);
        for (int layout : {19, 20}) {
            const LayoutRunResult r = run(layout, QStringLiteral("2012"), QString::fromLatin1(month));
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.error, calendarMonthMessage());
        }
    }
    EXPECT_TRUE(rec.documents.empty());
    // The year calendars do not read the month box.
    EXPECT_TRUE(run(17, QStringLiteral("2012"), QStringLiteral("onzin")).ok);
    EXPECT_TRUE(run(18, QStringLiteral("9999"), QString()).ok);
    EXPECT_EQ(rec.documents.size(), 2u);
}

TEST_F(CalendarPages, WithoutAPictureTheYearPagesLeaveThePhotoOutTheBirthdayPageStops)
{
    picture = QImage();
    for (int layout : {17, 18, 19}) {
        SCOPED_TRACE(layout);
        rec.documents.clear();
        ASSERT_TRUE(run(layout, QStringLiteral("2012"), QStringLiteral("Mei")).ok);
        EXPECT_TRUE(ofKind(page(), PrintItem::Kind::Picture).empty());
        EXPECT_FALSE(ofKind(page(), PrintItem::Kind::Text).empty());
    }
    rec.documents.clear();
    const LayoutRunResult r = run(20, QString(), QStringLiteral("Mei"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(rec.documents.empty());
}

TEST_F(CalendarPages, AFailingPrinterEndsTheRunWithItsMessage)
{
    rec.names.clear();
    rec.defaultPrinter.clear();
    for (int layout : {17, 18, 19, 20}) {
        const LayoutRunResult r = run(layout, QStringLiteral("2012"), QStringLiteral("Mei"));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, noPrinterMessage());
    }
    EXPECT_TRUE(rec.documents.empty());
}

// ---- to a PDF file ---------------------------------------------------------------------------------

TEST(CalendarPdf, EachKindIsACleanPdfWithThePhotoInItsPlace)
{
    initPictureReading();
    setCalendarPrinter({});
    algemeen().PrintMarginLeft = 300;
    algemeen().PrintMarginTop = 300;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    // The photo of each page in twips, margins included.
    const struct {
        int layout;
        QRect photo;
    } pages[] = {{17, {870, 1080, 9800, 6570}},
                 {18, {6000, 510, 5010, 3510}},
                 {19, {930, 1080, 9770, 6570}},
                 {20, {900, 1650, 9800, 6600}}};
    QTemporaryDir dir;
    for (const auto& p : pages) {
        SCOPED_TRACE(p.layout);
        const QString pdf = dir.filePath(QStringLiteral("kalender%1.pdf").arg(p.layout));
        PrintTarget target(makePdfFileSink(pdf));
        LayoutRequest r;
        r.layout = p.layout;
        r.yearText = QStringLiteral("2012");
        r.monthText = QStringLiteral("Maart");
        const LayoutRunResult res = printLayout(target, r, picture, LayoutFiles());
        ASSERT_TRUE(res.ok) << qPrintable(res.error);
        ASSERT_TRUE(QFile::exists(pdf));

        QByteArray out, err;
        const int q = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &out, &err);
        if (q == -1)
            GTEST_SKIP() << "qpdf is not installed";
        EXPECT_EQ(q, 0) << out.constData() << err.constData();
        EXPECT_FALSE(out.contains("WARNING")) << out.constData();

        // At 144 dpi a pixel is ten twips.
        const QString base = dir.filePath(QStringLiteral("page%1").arg(p.layout));
        const int rc = runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"),
                                                            QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                            pdf, base});
        if (rc == -1)
            GTEST_SKIP() << "pdftoppm is not installed";
        ASSERT_EQ(rc, 0);
        const QImage img(base + QStringLiteral(".png"));
        ASSERT_FALSE(img.isNull());
        EXPECT_LT(img.width(), img.height()) << "an upright page";
        auto red = [&](int x, int y) {
            const QRgb c = img.pixel(x, y);
            return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
        };
        const int x0 = p.photo.left() / 10, y0 = p.photo.top() / 10;
        const int x1 = (p.photo.left() + p.photo.width()) / 10, y1 = (p.photo.top() + p.photo.height()) / 10;
        const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        EXPECT_TRUE(red(x0 + 2, y0 + 2));
        EXPECT_TRUE(red(x1 - 3, y1 - 3));
        EXPECT_FALSE(red(x0 - 3, my));
        EXPECT_FALSE(red(x1 + 2, my));
        EXPECT_FALSE(red(mx, y0 - 3));
        EXPECT_FALSE(red(mx, y1 + 2));
    }
}

} // namespace
