// The poster through a real (private) CUPS queue: one upright page per piece, on the chosen
// paper, and the print window printing on the same queue afterwards.
#include "core/algemeen.h"
#include "core/startup.h"
#include "picture/pictureio.h"
#include "platform/printer.h"
#include "printing/posterform.h"
#include "printing/printlayouts.h"
#include "support/cupsqueue.h"
#include "support/testutil.h"

#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace lumivex;
using namespace lumivex::test;

namespace {

QRgb cellColour(int i)
{
    static const QRgb colours[] = {qRgb(230, 30, 30), qRgb(30, 160, 40), qRgb(30, 60, 220), qRgb(240, 200, 20),
                                   qRgb(200, 40, 200), qRgb(20, 200, 200)};
    const QRgb c = colours[i % 6];
    // Each row of the poster a little darker.
    const int k = 40 * (i / 6);
    return qRgb(std::max(qRed(c) - k, 0), std::max(qGreen(c) - k, 0), std::max(qBlue(c) - k, 0));
}

QImage cellPicture(int cols, int rows)
{
    QImage img(cols, rows, QImage::Format_RGB32);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            img.setPixel(x, y, cellColour(y * cols + x));
    return img;
}

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 16 && std::abs(qGreen(a) - qGreen(b)) < 16 &&
           std::abs(qBlue(a) - qBlue(b)) < 16;
}

class PosterQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        CupsTestQueue& q = CupsTestQueue::shared();
        if (!q.available())
            GTEST_SKIP() << "no private print server: " << qPrintable(q.reason());
        if (runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-v")}) == -1 ||
            runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-v")}) == -1)
            GTEST_SKIP() << "pdfinfo or pdftoppm is not installed";
        initPictureReading();
        q.clearJobs();
        Printers::resetCurrent();
        algemeen().PrintMarginLeft = 300;
        algemeen().PrintMarginTop = 300;
    }

    // Prints the poster on a test queue and returns its jobs.
    QStringList printPoster(bool portrait, int paperIndex, int count,
                            const QString& queue = CupsTestQueue::queueName())
    {
        PosterForm w(portrait ? cellPicture(4, 4) : cellPicture(6, 3));
        w.Option1[portrait ? 1 : 0]->setChecked(true);
        w.cmbPaperSize->setCurrentIndex(paperIndex);
        w.cmbPrinter->setCurrentIndex(w.cmbPrinter->findText(queue));
        EXPECT_GT(w.cmbPrinter->currentIndex(), 0);
        w.PrintKnop_Click();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
        EXPECT_EQ(w.result(), QDialog::Accepted);
        return CupsTestQueue::shared().waitForJobs(count);
    }

    static QString info(const QString& pdf)
    {
        QByteArray out;
        runTool(QStringLiteral("pdfinfo"), {pdf}, &out);
        return QString::fromUtf8(out);
    }
    // The colour column of pdfimages -list for every picture of a job.
    static QStringList pictureColours(const QString& pdf)
    {
        QByteArray out;
        runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}, &out);
        QStringList colours;
        // Two lines of heading, then: page num type width height color comp bpc ...
        const QStringList lines = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
        for (qsizetype i = 2; i < lines.size(); ++i) {
            const QStringList cols = lines[i].split(u' ', Qt::SkipEmptyParts);
            if (cols.size() > 5)
                colours << cols[5];
        }
        return colours;
    }
    static QSizeF pageSize(const QString& text)
    {
        const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(text);
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    }
    static int pages(const QString& text)
    {
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    // The job's page at 24 dpi.
    static QImage render(const QString& pdf, const QTemporaryDir& dir, int n)
    {
        const QString base = dir.filePath(QStringLiteral("p%1").arg(n));
        runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("24"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf, base});
        return QImage(base + QStringLiteral(".png"));
    }

    FakeDialogs dialogs;
};

TEST_F(PosterQueue, ALandscapePosterIsEighteenUprightA4JobsAfterALandscapeLayout)
{
    // The print window's landscape layout first: the poster's sheets stay upright all the same.
    LayoutRequest seven;
    seven.layout = 7;
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(printLayout(printer(), seven, red, LayoutFiles{}).ok);
    ASSERT_EQ(CupsTestQueue::shared().waitForJobs(1).size(), 1);
    CupsTestQueue::shared().clearJobs();

    const QStringList jobs = printPoster(false, 1, 18);
    ASSERT_EQ(jobs.size(), 18);
    QTemporaryDir dir;
    for (int i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(i);
        const QString text = info(jobs[i]);
        EXPECT_EQ(pages(text), 1);
        const QSizeF size = pageSize(text);
        EXPECT_NEAR(size.width(), 595.3, 0.6);
        EXPECT_NEAR(size.height(), 841.9, 0.6);
        // At 24 dpi the page is 198 x 281 pixels and the unprintable edge of 18 points is 6 pixels.
        const QImage page = render(jobs[i], dir, i);
        ASSERT_FALSE(page.isNull());
        const QRgb c = cellColour(i);
        for (const QPoint p : {QPoint(8, 8), QPoint(189, 8), QPoint(99, 140), QPoint(8, 272), QPoint(189, 272)})
            EXPECT_TRUE(near(page.pixel(p), c)) << p.x() << "," << p.y() << " " << std::hex << page.pixel(p);
        for (const QPoint p : {QPoint(2, 2), QPoint(195, 140), QPoint(99, 278)})
            EXPECT_TRUE(near(page.pixel(p), qRgb(255, 255, 255))) << p.x() << "," << p.y();
    }

    // The print window prints on the poster's printer next.
    EXPECT_EQ(Printers::current(), CupsTestQueue::queueName());
    CupsTestQueue::shared().clearJobs();
    LayoutRequest one;
    ASSERT_TRUE(printLayout(printer(), one, red, LayoutFiles{}).ok);
    EXPECT_EQ(CupsTestQueue::shared().waitForJobs(1).size(), 1);
}

TEST_F(PosterQueue, ACalendarAndAPosterStayInColourOnAQueueWithoutADescription)
{
    if (runTool(QStringLiteral("pdfimages"), {QStringLiteral("-v")}) == -1)
        GTEST_SKIP() << "pdfimages is not installed";
    CupsTestQueue& q = CupsTestQueue::shared();
    ASSERT_TRUE(Printers::deviceNames().contains(CupsTestQueue::rawQueueName()));
    for (const bool poster : {false, true}) {
        SCOPED_TRACE(poster ? "poster" : "calendar");
        q.clearJobs();
        QStringList jobs;
        if (poster) {
            jobs = printPoster(true, 1, 16, CupsTestQueue::rawQueueName());
            ASSERT_EQ(jobs.size(), 16);
        } else {
            ASSERT_TRUE(Printers::makeCurrent(CupsTestQueue::rawQueueName()));
            setCalendarPrinter({});
            LayoutRequest calendar;
            calendar.layout = 17;
            calendar.yearText = QStringLiteral("2012");
            calendar.monthText = QStringLiteral("Februari");
            ASSERT_TRUE(printLayout(printer(), calendar, cellPicture(4, 4), LayoutFiles{}).ok);
            jobs = q.waitForJobs(1);
            ASSERT_EQ(jobs.size(), 1);
        }
        for (const QString& job : jobs) {
            const QStringList colours = pictureColours(job);
            EXPECT_FALSE(colours.isEmpty()) << qPrintable(job);
            for (const QString& c : colours)
                EXPECT_EQ(c, QStringLiteral("rgb")) << qPrintable(job);
        }
    }
}

TEST_F(PosterQueue, APortraitPosterOnA5IsSixteenA5Pages)
{
    const QStringList jobs = printPoster(true, 0, 16);
    ASSERT_EQ(jobs.size(), 16);
    for (const QString& job : jobs) {
        const QString text = info(job);
        EXPECT_EQ(pages(text), 1);
        const QSizeF size = pageSize(text);
        EXPECT_NEAR(size.width(), 419.5, 0.6) << qPrintable(text);
        EXPECT_NEAR(size.height(), 595.3, 0.6) << qPrintable(text);
    }
}

} // namespace
