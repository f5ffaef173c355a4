// The photo layouts and the contact sheet as the printer receives them.
#include "core/algemeen.h"
#include "core/startup.h"
#include "picture/batchpool.h"
#include "picture/pictureio.h"
#include "platform/printer.h"
#include "printing/printlayouts.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

struct Box {
    double left, top, width, height;
};

class Layouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        initPictureReading();
        algemeen().PrintMarginLeft = 300;
        algemeen().PrintMarginTop = 300;
        picture.fill(qRgb(200, 10, 10));
    }
    void TearDown() override { setCalendarPrinter({}); }

    LayoutRunResult run(int layout, bool a3 = false, const QString& left = QStringLiteral("30"),
                        const QString& top = QStringLiteral("30"))
    {
        LayoutRequest r;
        r.layout = layout;
        r.a4 = !a3;
        r.a3 = a3;
        r.marginLeftText = left;
        r.marginTopText = top;
        r.yearText = QStringLiteral("2012");
        r.monthText = QStringLiteral("Maart");
        return printLayout(target, r, picture, files);
    }
    // The boxes of the only page of the only document.
    std::vector<PrintItem> onePage() const
    {
        EXPECT_EQ(rec.documents.size(), 1u);
        if (rec.documents.size() != 1)
            return {};
        EXPECT_EQ(rec.documents[0].pages.size(), 1u);
        return rec.documents[0].pages.at(0).items;
    }
    static void expectBoxes(const std::vector<PrintItem>& items, const std::vector<Box>& want)
    {
        ASSERT_EQ(items.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "box " << i);
            EXPECT_EQ(items[i].kind, PrintItem::Kind::Picture);
            EXPECT_EQ(items[i].left, static_cast<float>(want[i].left));
            EXPECT_EQ(items[i].top, static_cast<float>(want[i].top));
            EXPECT_EQ(items[i].width, static_cast<float>(want[i].width));
            EXPECT_EQ(items[i].height, static_cast<float>(want[i].height));
        }
    }
    void makeFiles(int count, QStringList broken = {})
    {
        QImage img(16, 12, QImage::Format_RGB32);
        img.fill(qRgb(20, 120, 200));
        files.folder = dir.path();
        files.names.clear();
        for (int i = 1; i <= count; ++i) {
            const QString name = QStringLiteral("Foto %1.jpg").arg(i, 3, 10, QLatin1Char('0'));
            if (broken.contains(name)) {
                QFile f(dir.filePath(name));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("dit is geen afbeelding");
            } else {
                ASSERT_TRUE(img.save(dir.filePath(name), "JPEG"));
            }
            files.names << name;
        }
    }

    PrintRecorder rec;
    PrintTarget target;
    QImage picture{40, 30, QImage::Format_RGB32};
    QTemporaryDir dir;
    LayoutFiles files;
};

TEST_F(Layouts, LayoutOneOnA4AndA3)
{
    ASSERT_TRUE(run(1).ok);
    expectBoxes(onePage(), {{2025, 1800, 7500, 5625}});
    EXPECT_EQ(onePage().at(0).image.cacheKey(), picture.cacheKey());

    rec.documents.clear();
    ASSERT_TRUE(run(1, true).ok);
    const auto items = onePage();
    expectBoxes(items, {{2936.25, 2610, 10875, 5625 * 1.45f}});
}

TEST_F(Layouts, PassPhotosOfLayoutNineOnA3)
{
    ASSERT_TRUE(run(9, true).ok);
    const auto items = onePage();
    ASSERT_EQ(items.size(), 14u);
    const float f = 1.45f;
    // Two columns, six rows, every position scaled once.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const double x = 300 + (i % 2) * 2220, y = 300 + (i / 2) * 2655;
        EXPECT_EQ(items[i].left, static_cast<float>(x * f));
        EXPECT_EQ(items[i].top, static_cast<float>(y * f));
        EXPECT_EQ(items[i].width, 2005 * f);
        EXPECT_EQ(items[i].height, 2585 * f);
    }
    EXPECT_EQ(items[1].left, 3654.0f);
    EXPECT_EQ(items[1].width, 2907.25f);
    EXPECT_EQ(items[11].top, 19683.75f);
    EXPECT_EQ(items[12].left, 6851.25f);
    EXPECT_LT(items[1].left + items[1].width, items[12].left);
    EXPECT_EQ(items[13].top, static_cast<float>(8280 * static_cast<double>(f)));

    rec.documents.clear();
    ASSERT_TRUE(run(9).ok);
    const auto a4 = onePage();
    EXPECT_EQ(a4[12].left, 4725.0f);
    EXPECT_EQ(a4[12].top, 300.0f);
    EXPECT_EQ(a4[13].top, 8280.0f);
    EXPECT_EQ(a4[12].width, 6510.0f);
}

TEST_F(Layouts, LayoutTenWithAWideLeftMarginHoldsFourARow)
{
    ASSERT_TRUE(run(10).ok);
    auto items = onePage();
    ASSERT_EQ(items.size(), 30u);
    EXPECT_EQ(items[4].left, 9180.0f);
    EXPECT_EQ(items[5].left, 300.0f);
    EXPECT_EQ(items[29].top, 13575.0f);

    rec.documents.clear();
    ASSERT_TRUE(run(10, false, QStringLiteral("120")).ok);
    items = onePage();
    ASSERT_EQ(items.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].left, static_cast<float>(1200 + (i % 4) * 2220));
        EXPECT_EQ(items[i].top, static_cast<float>(300 + (i / 4) * 2655));
    }
    EXPECT_EQ(items[29].top, 300.0f + 7 * 2655) << "the 30 photos take 8 rows";
}

TEST_F(Layouts, LayoutsTwelveAndThirteen)
{
    ASSERT_TRUE(run(12).ok);
    expectBoxes(onePage(), {{900, 2400, 4650, 3600}, {900, 6450, 4650, 3600}, {900, 10500, 4650, 3600},
                            {6000, 2400, 4650, 3600}, {6000, 6450, 4650, 3600}, {6000, 10500, 4650, 3600}});
    rec.documents.clear();
    ASSERT_TRUE(run(13).ok);
    expectBoxes(onePage(), {{600, 600, 4800, 3600}, {2400, 4410, 4800, 3600}, {4200, 8220, 4800, 3600},
                            {6000, 12030, 4800, 3600}});
}

TEST_F(Layouts, EveryLayoutPrintsOnItsOwnOrientation)
{
    // The calendars draw through their hook; here one line stands for their page.
    setCalendarPrinter([](PrintTarget& p, const CalendarCall& call, const QImage&) {
        EXPECT_EQ(p.orientation(), kOrientationPortrait);
        EXPECT_EQ(p.scaleMode(), kScaleTwips);
        EXPECT_EQ(algemeen().PrintMarginLeft, 300);
        if (call.layout <= 19)
            EXPECT_EQ(call.year, 2012);
        if (call.layout >= 19)
            EXPECT_EQ(call.month, QStringLiteral("Maart"));
        p.line(0, 0, 100, 100);
    });
    makeFiles(1);
    for (int n : {7, 1, 6, 2, 8, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16, 8, 17, 7, 18, 19, 20}) {
        SCOPED_TRACE(n);
        rec.documents.clear();
        ASSERT_TRUE(run(n).ok);
        ASSERT_EQ(rec.documents.size(), 1u);
        const bool landscape = n >= 6 && n <= 8;
        EXPECT_EQ(rec.documents[0].setup.orientation, landscape ? kOrientationLandscape : kOrientationPortrait);
        EXPECT_EQ(rec.documents[0].setup.paperSize, kPaperPrinterDefault) << "the paper is never set";
    }
}

TEST_F(Layouts, MarginsAreStoredAsTheyAreRead)
{
    ASSERT_TRUE(run(1, false, QStringLiteral(" 45.5x"), QStringLiteral("60.25")).ok);
    EXPECT_EQ(algemeen().PrintMarginLeft, 455.0);
    EXPECT_EQ(algemeen().PrintMarginTop, 602) << "602.5 rounds to the even 602";
    ASSERT_TRUE(run(1, false, QStringLiteral("abc"), QStringLiteral("60.35")).ok);
    EXPECT_EQ(algemeen().PrintMarginLeft, 0.0);
    EXPECT_EQ(algemeen().PrintMarginTop, 604);
    EXPECT_EQ(rec.documents.back().pages[0].items[0].left, 1725.0f);
}

TEST_F(Layouts, AYearThatIsNoNumberEndsTheRunWithoutAJob)
{
    bool called = false;
    setCalendarPrinter([&](PrintTarget&, const CalendarCall&, const QImage&) { called = true; });
    LayoutRequest r;
    r.layout = 17;
    r.yearText = QStringLiteral("twintig");
    const LayoutRunResult res = printLayout(target, r, picture, files);
    EXPECT_FALSE(res.ok);
    EXPECT_FALSE(res.error.isEmpty());
    EXPECT_FALSE(called);
    EXPECT_TRUE(rec.documents.empty());
    r.layout = 20;   // the birthday calendar takes no year
    r.monthText = QStringLiteral("Mei");
    EXPECT_TRUE(printLayout(target, r, picture, files).ok);
    EXPECT_TRUE(called);
}

TEST_F(Layouts, NoPrinterShowsWhyAndSubmitsNothing)
{
    rec.names.clear();
    rec.defaultPrinter.clear();
    const LayoutRunResult res = run(3);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.error, noPrinterMessage());
    EXPECT_TRUE(rec.documents.empty());
    rec.names = {QStringLiteral("P")};
    rec.defaultPrinter = QStringLiteral("P");
    ASSERT_TRUE(run(1).ok);
    expectBoxes(onePage(), {{2025, 1800, 7500, 5625}}) ;
}

TEST_F(Layouts, ContactSheetOfSixtyAndSixtyOnePictures)
{
    makeFiles(61);
    files.names.removeLast();
    ASSERT_TRUE(run(16, true).ok) << "the A3 option does not scale the sheet";
    ASSERT_EQ(rec.documents.size(), 1u);
    ASSERT_EQ(rec.documents[0].pages.size(), 1u) << "no blank second page";
    const auto& items = rec.documents[0].pages[0].items;
    ASSERT_EQ(items.size(), 120u);
    // Six a row, ten rows; each caption 60 twips below its picture, without its extension.
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        const PrintItem& pic = items[2 * i];
        const PrintItem& cap = items[2 * i + 1];
        EXPECT_EQ(pic.kind, PrintItem::Kind::Picture);
        EXPECT_EQ(pic.left, 300.0f + (i % 6) * 1890);
        EXPECT_EQ(pic.top, 300.0f + (i / 6) * 1590);
        EXPECT_EQ(pic.width, 1650.0f);
        EXPECT_EQ(pic.height, 1200.0f);
        EXPECT_LE(pic.image.width(), contactCellPixels().width());
        EXPECT_EQ(cap.kind, PrintItem::Kind::Text);
        EXPECT_EQ(cap.left, pic.left);
        EXPECT_EQ(cap.top, pic.top + 1260);
        EXPECT_EQ(cap.text, QStringLiteral("Foto %1").arg(i + 1, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(cap.fontName, QStringLiteral("Arial"));
        EXPECT_EQ(cap.fontSize, 5.0f);
        EXPECT_EQ(cap.color, 0);
    }
    EXPECT_EQ(items[118].top, 14610.0f);

    rec.documents.clear();
    makeFiles(61);
    ASSERT_TRUE(run(16).ok);
    ASSERT_EQ(rec.documents.at(0).pages.size(), 2u);
    const auto& second = rec.documents[0].pages[1].items;
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].left, 300.0f);
    EXPECT_EQ(second[0].top, 300.0f);
}

TEST_F(Layouts, ContactSheetOverThreePagesWithAWideMargin)
{
    makeFiles(101);
    ASSERT_TRUE(run(16, false, QStringLiteral("100")).ok);
    // Five a row (the sixth would start at 10450), ten rows: 50 a page.
    ASSERT_EQ(rec.documents.at(0).pages.size(), 3u);
    const auto& first = rec.documents[0].pages[0].items;
    EXPECT_EQ(first.size(), 100u);
    EXPECT_EQ(first[8].left, 1000.0f + 4 * 1890);
    EXPECT_EQ(first[10].left, 1000.0f);
    EXPECT_EQ(rec.documents[0].pages[2].items.size(), 2u);
}

TEST_F(Layouts, ABrokenFileLeavesItsCellEmptyAndIsCounted)
{
    makeFiles(3, {QStringLiteral("Foto 002.jpg")});
    // A PNG file reads like the others.
    QImage png(10, 10, QImage::Format_ARGB32);
    png.fill(qRgba(0, 200, 0, 255));
    ASSERT_TRUE(png.save(dir.filePath(QStringLiteral("Plaatje.png")), "PNG"));
    files.names << QStringLiteral("Plaatje.png") << QStringLiteral("abc");
    const LayoutRunResult res = run(16);
    ASSERT_TRUE(res.ok);
    EXPECT_EQ(res.unreadable, QStringList({QStringLiteral("Foto 002.jpg"), QStringLiteral("abc")}));
    const auto items = onePage();
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].kind, PrintItem::Kind::Picture);
    EXPECT_EQ(items[1].text, QStringLiteral("Foto 001"));
    EXPECT_EQ(items[2].kind, PrintItem::Kind::Text) << "no picture in the broken file's cell";
    EXPECT_EQ(items[2].text, QStringLiteral("Foto 002"));
    EXPECT_EQ(items[2].left, 2190.0f);
    EXPECT_EQ(items[3].kind, PrintItem::Kind::Picture);
    EXPECT_EQ(items[3].left, 4080.0f);
    EXPECT_EQ(items[5].kind, PrintItem::Kind::Picture);
    EXPECT_EQ(items[5].image.pixel(5, 5), qRgb(0, 200, 0));
    EXPECT_EQ(items[6].text, QStringLiteral("Plaatje"));
    // "abc" is too short for a caption without its extension: its cell stays empty.
}

TEST_F(Layouts, AnEmptyListIsNoJob)
{
    files.folder = dir.path();
    const LayoutRunResult res = run(16);
    EXPECT_TRUE(res.ok);
    EXPECT_EQ(res.pages, 0);
    EXPECT_TRUE(rec.documents.empty());
}

TEST_F(Layouts, AStoppedContactSheetPrintsNothing)
{
    makeFiles(5);
    int pumps = 0;
    LayoutRequest r;
    r.layout = 16;
    const LayoutRunResult res = printLayout(target, r, picture, files, [&] { return ++pumps < 3; });
    EXPECT_TRUE(res.cancelled);
    EXPECT_EQ(pumps, 3);
    EXPECT_TRUE(rec.documents.empty());
    EXPECT_FALSE(target.documentOpen());
}

TEST(LayoutTable, NamesAndLimits)
{
    EXPECT_EQ(layoutName(16, 0), QStringLiteral("Alle 0 afbeeldingen uit de lijst"));
    EXPECT_EQ(layoutName(16, 123), QStringLiteral("Alle 123 afbeeldingen uit de lijst"));
    EXPECT_EQ(layoutName(9, 5), QStringLiteral("2 grote foto's en 12 kleine pasfoto's"));
    EXPECT_EQ(layoutName(20, 5), QStringLiteral("Maandkalender met foto"));
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(layoutName(n, 1).isEmpty());
        EXPECT_EQ(layoutAllowsA3(n), n <= 15);
        EXPECT_EQ(layoutAllowsPdf(n), n <= 5);
        EXPECT_EQ(builtInPreview(n).isNull(), n < 16);
    }
    // Black frames around the photo areas of the calendar samples, corners included.
    const struct {
        int layout;
        QRect area;
    } frames[] = {{17, QRect(QPoint(10, 12), QPoint(135, 97))},   {18, QRect(QPoint(76, 5), QPoint(141, 51))},
                  {18, QRect(QPoint(76, 55), QPoint(141, 100))},  {18, QRect(QPoint(76, 108), QPoint(141, 154))},
                  {18, QRect(QPoint(76, 159), QPoint(141, 204))}, {19, QRect(QPoint(10, 12), QPoint(139, 102))},
                  {20, QRect(QPoint(10, 21), QPoint(138, 107))}};
    for (const auto& fr : frames) {
        SCOPED_TRACE(fr.layout);
        const QImage img = builtInPreview(fr.layout);
        for (QPoint c : {fr.area.topLeft(), fr.area.topRight(), fr.area.bottomLeft(), fr.area.bottomRight(),
                         QPoint(fr.area.center().x(), fr.area.top())})
            EXPECT_EQ(img.pixel(c), qRgb(0, 0, 0)) << c.x() << "," << c.y();
        EXPECT_NE(img.pixel(fr.area.topLeft() + QPoint(1, 1)), qRgb(0, 0, 0));
        EXPECT_NE(img.pixel(fr.area.topLeft() - QPoint(1, 1)), qRgb(0, 0, 0));
    }
    EXPECT_EQ(builtInPreview(16).size(), QSize(150, 211));
    EXPECT_EQ(builtInPreview(17).size(), QSize(150, 210));
}

} // namespace

namespace {

TEST(LayoutJob, ThirtyPassPhotosOfOnePictureAreOneImageInTheJob)
{
    initPictureReading();
    algemeen().PrintMarginLeft = 300;
    algemeen().PrintMarginTop = 300;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pasfoto.pdf"));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(qRgb(30, 140, 60));
    PrintTarget target(makePdfFileSink(pdf));
    LayoutRequest r;
    r.layout = 10;
    ASSERT_TRUE(printLayout(target, r, picture, {}).ok);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.count("/Subtype /Image"), 1);
}

} // namespace

// The contact sheet's cells are decoded on the workers: four workers print what one prints, with
// a broken file in the middle and with a stop after the third cell.
TEST_F(Layouts, FourWorkersPrintTheContactSheetOneWorkerPrints)
{
    makeFiles(7, {QStringLiteral("Foto 004.jpg")});
    const auto printed = [&](int workers, int stopAfter) {
        setBatchWorkers(workers);
        rec.documents.clear();
        int pumps = 0;
        LayoutRequest r;
        r.layout = 16;
        const LayoutRunResult res =
            printLayout(target, r, picture, files, [&] { return stopAfter == 0 || ++pumps < stopAfter; });
        setBatchWorkers(0);
        QStringList items{QStringLiteral("unreadable %1, cancelled %2").arg(res.unreadable.join(u','))
                              .arg(res.cancelled)};
        for (const PrintDocument& d : rec.documents)
            for (const PrintPage& p : d.pages)
                for (const PrintItem& i : p.items)
                    items << QStringLiteral("%1 %2,%3 %4x%5 %6 %7")
                                 .arg(int(i.kind)).arg(i.left).arg(i.top).arg(i.width).arg(i.height).arg(i.text)
                                 .arg(i.image.isNull() ? QString() : QString::number(qHashBits(i.image.constBits(),
                                                                                               i.image.sizeInBytes())));
        return items;
    };
    for (int stopAfter : {0, 3}) {
        SCOPED_TRACE(stopAfter);
        const QStringList one = printed(1, stopAfter);
        EXPECT_EQ(printed(4, stopAfter), one);
    }
}
