// Printing through a real (private) CUPS queue: what reaches the printer.
#include "core/algemeen.h"
#include "core/startup.h"
#include "picture/pictureio.h"
#include "platform/printer.h"
#include "printing/printlayouts.h"
#include "support/cupsqueue.h"
#include "support/testutil.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

class CupsQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        CupsTestQueue& q = CupsTestQueue::shared();
        if (!q.available())
            GTEST_SKIP() << "no private print server: " << qPrintable(q.reason());
        initPictureReading();
        q.clearJobs();
        startJobs = q.jobCount();
        Printers::resetCurrent();
        algemeen().PrintMarginLeft = 300;
        algemeen().PrintMarginTop = 300;
        picture.fill(qRgb(255, 0, 0));
    }

    LayoutRunResult print(int layout)
    {
        LayoutRequest r;
        r.layout = layout;
        return printLayout(target, r, picture, files);
    }
    // Prints the layout as one job that passes qpdf; its file and pdfinfo's text ("" without pdfinfo).
    void printOneJob(int layout, QString* job, QString* pdfInfo)
    {
        ASSERT_TRUE(print(layout).ok);
        const QStringList jobs = CupsTestQueue::shared().waitForJobs(1);
        ASSERT_EQ(jobs.size(), 1);
        expectClean(jobs[0]);
        *job = jobs[0];
        *pdfInfo = info(jobs[0]);
    }
    // pdfinfo's "Pages:" and "Page size:" of a job.
    static QString info(const QString& pdf)
    {
        QByteArray out;
        if (runTool(QStringLiteral("pdfinfo"), {pdf}, &out) != 0)
            return QString();
        return QString::fromUtf8(out);
    }
    static int pages(const QString& text)
    {
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    static QSizeF pageSize(const QString& text)
    {
        const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(text);
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    }
    static void expectClean(const QString& pdf)
    {
        QByteArray out, err;
        const int rc = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &out, &err);
        if (rc == -1)
            return;   // qpdf is checked with the PDF sink's own test
        EXPECT_EQ(rc, 0) << out.constData() << err.constData();
    }

    PrintTarget target;
    QImage picture{40, 30, QImage::Format_RGB32};
    LayoutFiles files;
    int startJobs = 0;
};

TEST_F(CupsQueue, TheQueueIsListedAndIsTheDefault)
{
    EXPECT_TRUE(Printers::deviceNames().contains(CupsTestQueue::queueName()));
    EXPECT_EQ(Printers::defaultPrinter(), CupsTestQueue::queueName());
    target.setScaleMode(kScalePixels);
    EXPECT_EQ(target.deviceCaps(kCapLogPixelsX), 1200);
    EXPECT_EQ(target.deviceCaps(kCapPhysicalOffsetX), 300) << "18 points at 1200 dpi";
    EXPECT_EQ(target.deviceCaps(kCapPhysicalOffsetY), 300);
}

TEST_F(CupsQueue, LayoutOneIsOneA4PageWithThePictureInFromThePrintableCorner)
{
    QString job, i;
    ASSERT_NO_FATAL_FAILURE(printOneJob(1, &job, &i));
    if (i.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    const QStringList jobs{job};
    EXPECT_EQ(pages(i), 1);
    const QSizeF size = pageSize(i);
    EXPECT_NEAR(size.width(), 595.3, 0.6);
    EXPECT_NEAR(size.height(), 841.9, 0.6);

    // 2025 x 1800 twips = 101.25 x 90 points from the printable corner, which lies 18 points in:
    // at 288 dpi the box starts at (477, 432) and is 1500 x 1125 pixels.
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("p"));
    ASSERT_EQ(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("288"), QStringLiteral("-x"),
                                                   QStringLiteral("460"), QStringLiteral("-y"), QStringLiteral("420"),
                                                   QStringLiteral("-W"), QStringLiteral("1540"), QStringLiteral("-H"),
                                                   QStringLiteral("1160"), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), jobs[0], base}),
              0);
    const QImage crop(base + QStringLiteral(".png"));
    ASSERT_FALSE(crop.isNull());
    auto red = [&](int x, int y) {
        const QRgb c = crop.pixel(x - 460, y - 420);
        return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
    };
    EXPECT_TRUE(red(479, 434));
    EXPECT_TRUE(red(477 + 1497, 432 + 1122));
    EXPECT_FALSE(red(474, 500));
    EXPECT_FALSE(red(600, 429));
    EXPECT_FALSE(red(477 + 1503, 600));
    EXPECT_FALSE(red(600, 432 + 1128));
}

TEST_F(CupsQueue, LayoutSevenIsALandscapePage)
{
    QString job, i;
    ASSERT_NO_FATAL_FAILURE(printOneJob(7, &job, &i));
    if (i.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    const QSizeF size = pageSize(i);
    EXPECT_GT(size.width(), size.height()) << qPrintable(i);
}

TEST_F(CupsQueue, SixtyOnePicturesAreTwoPagesAndAnEmptyListIsNoJob)
{
    QTemporaryDir dir;
    QImage img(12, 9, QImage::Format_RGB32);
    img.fill(qRgb(0, 90, 200));
    files.folder = dir.path();
    for (int n = 0; n < 61; ++n) {
        files.names << QStringLiteral("Foto %1.jpg").arg(n);
        ASSERT_TRUE(img.save(dir.filePath(files.names.back()), "JPEG"));
    }
    QString job, i;
    ASSERT_NO_FATAL_FAILURE(printOneJob(16, &job, &i));
    if (!i.isEmpty())
        EXPECT_EQ(pages(i), 2);

    CupsTestQueue::shared().clearJobs();
    const int before = CupsTestQueue::shared().jobCount();
    files.names.clear();
    const LayoutRunResult r = print(16);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(CupsTestQueue::shared().jobCount(), before) << "no job reached the server";
    EXPECT_TRUE(CupsTestQueue::shared().jobFiles().isEmpty());
}

TEST_F(CupsQueue, ACalendarIsOneUprightA4PageAlsoAfterALandscapeLayout)
{
    setCalendarPrinter({});
    CupsTestQueue& q = CupsTestQueue::shared();
    ASSERT_TRUE(print(7).ok);
    ASSERT_EQ(q.waitForJobs(1).size(), 1);
    for (int layout : {17, 20}) {
        SCOPED_TRACE(layout);
        q.clearJobs();
        LayoutRequest r;
        r.layout = layout;
        r.yearText = QStringLiteral("2012");
        r.monthText = QStringLiteral("Februari");
        ASSERT_TRUE(printLayout(target, r, picture, files).ok);
        const QStringList jobs = q.waitForJobs(1);
        ASSERT_EQ(jobs.size(), 1);
        expectClean(jobs[0]);
        const QString i = info(jobs[0]);
        if (i.isEmpty())
            GTEST_SKIP() << "pdfinfo is not installed";
        EXPECT_EQ(pages(i), 1);
        EXPECT_NEAR(pageSize(i).width(), 595.3, 0.6);
        EXPECT_NEAR(pageSize(i).height(), 841.9, 0.6);
    }
}

} // namespace
