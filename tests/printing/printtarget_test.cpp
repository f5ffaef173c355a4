// The printer object: what a run records, when a document becomes a job, the sinks.
#include "platform/printer.h"
#include "support/testutil.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

using namespace lumivex;
using namespace lumivex::test;

namespace {

QImage solid(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

TEST(PrintTarget, NoDrawingIsNoJobAndEmptyPagesNeverComeOut)
{
    PrintRecorder rec;
    PrintTarget p;
    EXPECT_TRUE(p.endDoc());
    p.newPage();
    p.newPage();
    p.print(QString());
    EXPECT_TRUE(p.endDoc());
    EXPECT_TRUE(rec.documents.empty());

    const QImage pic = solid(4, 3, qRgb(255, 0, 0));
    p.paintPicture(pic, 10, 20, 30, 40);
    p.newPage();
    p.newPage();                       // a break on an empty page adds nothing
    p.line(0, 0, 100, 100);
    p.newPage();                       // the break before the end of the document: no blank page
    ASSERT_TRUE(p.endDoc());
    ASSERT_EQ(rec.documents.size(), 1u);
    ASSERT_EQ(rec.documents[0].pages.size(), 2u);
    const PrintItem& it = rec.documents[0].pages[0].items.at(0);
    EXPECT_EQ(it.kind, PrintItem::Kind::Picture);
    EXPECT_EQ(it.left, 10.0f);
    EXPECT_EQ(it.top, 20.0f);
    EXPECT_EQ(it.width, 30.0f);
    EXPECT_EQ(it.height, 40.0f);
    EXPECT_EQ(it.source, QRectF(0, 0, 4, 3));
    EXPECT_EQ(it.image.cacheKey(), pic.cacheKey()) << "the picture is kept as a shallow copy";
    EXPECT_EQ(rec.documents[0].printer, QStringLiteral("Lumivex Testprinter"));
}

TEST(PrintTarget, AnErrorSubmitsNothingAndTheNextDocumentStartsClean)
{
    PrintRecorder rec;
    rec.names.clear();
    rec.defaultPrinter.clear();
    PrintTarget p;
    p.paintPicture(solid(2, 2, 0), 0, 0, 10, 10);
    EXPECT_TRUE(p.failed());
    EXPECT_EQ(p.error(), noPrinterMessage());
    p.line(0, 0, 5, 5);                // ignored
    EXPECT_FALSE(p.endDoc());
    EXPECT_TRUE(rec.documents.empty());

    rec.names = {QStringLiteral("A")};
    rec.defaultPrinter = QStringLiteral("A");
    rec.failSubmit = true;
    p.line(0, 0, 5, 5);
    EXPECT_FALSE(p.failed()) << "a new document starts without the old error";
    EXPECT_FALSE(p.endDoc());
    EXPECT_TRUE(p.error().contains(QStringLiteral("meldt een fout")));
    EXPECT_TRUE(rec.documents.empty());

    rec.failSubmit = false;
    p.line(0, 0, 5, 5);
    p.killDoc();                        // forgotten: no job
    EXPECT_TRUE(p.endDoc());
    EXPECT_TRUE(rec.documents.empty());
    p.line(0, 0, 5, 5);
    EXPECT_TRUE(p.endDoc());
    EXPECT_EQ(rec.documents.size(), 1u);
}

TEST(PrintTarget, TextsNumbersAndUnits)
{
    PrintRecorder rec;
    PrintTarget p;
    EXPECT_EQ(PrintTarget::numberForm(7), QStringLiteral(" 7 "));
    EXPECT_EQ(PrintTarget::numberForm(2012), QStringLiteral(" 2012 "));
    EXPECT_EQ(PrintTarget::numberForm(-3), QStringLiteral("-3 "));
    EXPECT_EQ(PrintTarget::numberForm(2.5), QStringLiteral(" 2.5 "));
    EXPECT_EQ(PrintTarget::numberForm(0.5), QStringLiteral(" .5 "));

    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(20);
    p.setFontBold(true);
    p.setForeColor(255);
    p.setCurrentX(600);
    p.setCurrentY(900);
    p.printNumber(7);
    EXPECT_EQ(p.currentX(), 0.0);
    EXPECT_GT(p.currentY(), 900 + 20 * 20 * 0.9) << "one line of 20 pt further down";
    p.setCurrentX(100);
    p.print(QStringLiteral("ab"), false);
    EXPECT_GT(p.currentX(), 100.0);

    // Device pixels: 1200 dpi, so 1200 pixels are 1440 twips; the printable corner 300 pixels in.
    p.setScaleMode(kScalePixels);
    p.line(0, 0, 1200, 600, 0);
    EXPECT_EQ(p.deviceCaps(kCapPhysicalOffsetX), 300);
    EXPECT_EQ(p.deviceCaps(kCapPhysicalOffsetY), 300);
    EXPECT_EQ(p.deviceCaps(kCapPhysicalWidth), 9921);   // 210 mm at 1200 dpi
    EXPECT_EQ(p.deviceCaps(kCapLogPixelsX), 1200);
    EXPECT_NEAR(p.scaleWidth(), 9921.26 - 600, 0.01);
    p.setScaleMode(kScaleTwips);
    EXPECT_NEAR(p.scaleHeight(), (14031.5 - 600) * 1.2, 0.1);
    ASSERT_TRUE(p.endDoc());

    const auto& items = rec.documents.at(0).pages.at(0).items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, PrintItem::Kind::Text);
    EXPECT_EQ(items[0].text, QStringLiteral(" 7 "));
    EXPECT_EQ(items[0].left, 600.0f);
    EXPECT_EQ(items[0].top, 900.0f);
    EXPECT_EQ(items[0].fontSize, 20.0f);
    EXPECT_TRUE(items[0].bold);
    EXPECT_EQ(items[0].color, 255);
    EXPECT_EQ(items[2].kind, PrintItem::Kind::Line);
    EXPECT_EQ(items[2].x2, 1440.0f);
    EXPECT_EQ(items[2].y2, 720.0f);
}

TEST(Printers, ListDefaultAndTheProgramsCurrentPrinter)
{
    PrintRecorder rec;
    rec.names = {QStringLiteral("Kantoor"), QStringLiteral("Zolder")};
    rec.defaultPrinter = QStringLiteral("Zolder");
    EXPECT_EQ(Printers::deviceNames(), rec.names);
    EXPECT_EQ(Printers::current(), QStringLiteral("Zolder"));
    EXPECT_FALSE(Printers::makeCurrent(QStringLiteral("kantoor"))) << "names compare exactly";
    EXPECT_EQ(Printers::current(), QStringLiteral("Zolder"));
    EXPECT_TRUE(Printers::makeCurrent(QStringLiteral("Kantoor")));
    EXPECT_EQ(Printers::current(), QStringLiteral("Kantoor"));

    PrintTarget p;
    p.line(0, 0, 1, 1);
    ASSERT_TRUE(p.endDoc());
    EXPECT_EQ(rec.documents.at(0).printer, QStringLiteral("Kantoor"));

    // A current printer that has gone away: the default again.
    rec.names = {QStringLiteral("Zolder")};
    EXPECT_EQ(Printers::current(), QStringLiteral("Zolder"));
}

TEST(PdfSink, QpdfIsCleanAndTheRedBoxIsWhereItBelongs)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("box.pdf"));
    PrintTarget p(makePdfFileSink(pdf));
    p.setTitle(QStringLiteral("Rode doos"));
    // One inch in and one inch down, two inches wide and one inch high.
    p.paintPicture(solid(8, 4, qRgb(255, 0, 0)), 1440, 1440, 2880, 1440);
    p.setCurrentX(1440);
    p.setCurrentY(4320);
    p.print(QStringLiteral("Lumivex"));
    ASSERT_TRUE(p.endDoc()) << qPrintable(p.error());
    ASSERT_TRUE(QFile::exists(pdf));

    QByteArray out, err;
    const int q = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &out, &err);
    if (q == -1)
        GTEST_SKIP() << "qpdf is not installed";
    EXPECT_EQ(q, 0) << out.constData() << err.constData();
    EXPECT_FALSE(out.contains("WARNING")) << out.constData();

    const QString base = dir.filePath(QStringLiteral("page"));
    const int r = runTool(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), pdf, base});
    if (r == -1)
        GTEST_SKIP() << "pdftoppm is not installed";
    ASSERT_EQ(r, 0);
    const QImage page(base + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(595, 842));   // A4 at 72 dpi
    auto isRed = [&](int x, int y) {
        const QRgb c = page.pixel(x, y);
        return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
    };
    // The box covers 72..216 across and 72..144 down.
    EXPECT_TRUE(isRed(73, 73));
    EXPECT_TRUE(isRed(214, 142));
    EXPECT_FALSE(isRed(70, 100));
    EXPECT_FALSE(isRed(218, 100));
    EXPECT_FALSE(isRed(100, 70));
    EXPECT_FALSE(isRed(100, 146));
}

TEST(PdfSink, AFileThatCannotBeWrittenIsAnError)
{
    QTemporaryDir dir;
    PrintTarget p(makePdfFileSink(dir.filePath(QStringLiteral("geen/map/box.pdf"))));
    p.line(0, 0, 100, 100);
    EXPECT_FALSE(p.endDoc());
    EXPECT_FALSE(p.error().isEmpty());
}

} // namespace

namespace {

TEST(PdfSink, ADrawingThatCannotBePlacedIsLeftOutAndTheFileStaysValid)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ver.pdf"));
    PrintTarget p(makePdfFileSink(pdf));
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    p.paintPicture(img, std::numeric_limits<float>::infinity(), 100, 1000, 1000);
    p.line(0, 0, std::numeric_limits<double>::infinity(), 10);
    p.paintPicture(img, 100, 100, 1000, 1000);
    ASSERT_TRUE(p.endDoc());
    QByteArray out;
    const int q = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &out);
    if (q == -1)
        GTEST_SKIP() << "qpdf is not installed";
    EXPECT_EQ(q, 0) << out.constData();
    EXPECT_FALSE(out.contains("WARNING")) << out.constData();
}

} // namespace
