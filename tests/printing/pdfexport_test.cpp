// The PDF export of layouts 1 to 5: the boxes in the file, the one image, the page, the outside
// checkers, and the export as the print window runs it.
#include "core/algemeen.h"
#include "picture/pictureio.h"
#include "core/startup.h"
#include "pdf/pdfcreator.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "printing/afdrukken.h"
#include "printing/pdfexport.h"
#include "support/testutil.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace lumivex;
using namespace lumivex::test;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The image placements of a document: "w  0 0 -h x y cm" lines, in file order.
QStringList cmLines(const QByteArray& pdf)
{
    QStringList out;
    const QString text = QString::fromLatin1(pdf);
    auto it = QRegularExpression(QStringLiteral("([-\\d. ]+) cm\\r/Img1 Do")).globalMatch(text);
    while (it.hasNext())
        out << it.next().captured(1);
    return out;
}

// The "w  0 0 -h x y" text of a box in millimetres, as worked out by hand: mm x 72 / 25.4.
QString expectedCm(double x, double y, double w, double h)
{
    // Three decimals, trailing zeros left off as the writer does.
    auto pt = [](double mm) {
        QString t = QString::number(mm * 72.0 / 25.4, 'f', 3);
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
        return t;
    };
    return pt(w) + QStringLiteral("  0 0 -") + pt(h) + u' ' + pt(x) + u' ' + pt(y);
}

// The bytes of the image object: from its dictionary to the end of its stream.
QByteArray imageObject(const QByteArray& pdf)
{
    const qsizetype a = pdf.indexOf("/Type /XObject");
    const qsizetype b = pdf.indexOf("endstream", a);
    return a < 0 || b < 0 ? QByteArray() : pdf.mid(a, b - a);
}

QImage redPicture(int w = 40, int h = 30)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 0));
    return img;
}

// A document in a file of its own, opened with the title, unit and fonts of the export.
void openAsTheExportDoes(PDFCreator& pdf, const std::string& path)
{
    pdf.Title("Lumivex by Tolvaner");
    pdf.ScaleMode(3);
    pdf.InitPDFFile(path);
    pdf.LoadFont("Fnt1", "Times New Roman", 1);
    pdf.LoadFont("Fnt2", "Arial", 3);
    pdf.LoadFont("Fnt3", "Courier New", 1);
    pdf.LoadFontStandard("Fnt4", "Arial", 4);
}

class PdfLayouts : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("Vakantie")) const
    {
        return dir.path() + u'/' + name + QStringLiteral(".pdf");
    }
    QByteArray write(int layout, const QImage& picture = redPicture())
    {
        const PdfExportResult r = writeLayoutPdf(layout, picture, path());
        EXPECT_TRUE(r.ok) << qPrintable(r.error);
        return readAll(path());
    }
    QTemporaryDir dir;
};

TEST_F(PdfLayouts, PlacesTheBoxesOfTheTable)
{
    // Layout 1 and 5 against the worked values, 2 and 4 from the table, 3 with its two boxes.
    EXPECT_EQ(cmLines(write(1)), QStringList{QStringLiteral("419.528  0 0 -325.984 85.039 765.354")});
    EXPECT_EQ(cmLines(write(5)), QStringList{QStringLiteral("538.583  0 0 -785.197 28.346 813.543")});
    EXPECT_EQ(cmLines(write(2)), QStringList{expectedCm(30, 210, 148, 115)});
    EXPECT_EQ(cmLines(write(4)), QStringList{expectedCm(46, 220, 115, 148)});
    const QStringList three = cmLines(write(3));
    ASSERT_EQ(three.size(), 2);
    EXPECT_EQ(three[0], expectedCm(30, 270, 148, 115));
    EXPECT_EQ(three[1], expectedCm(30, 140, 148, 115));
    // The upper box is 130 mm above the lower one.
    const double upper = three[0].split(u' ', Qt::SkipEmptyParts).last().toDouble();
    const double lower = three[1].split(u' ', Qt::SkipEmptyParts).last().toDouble();
    EXPECT_NEAR((upper - lower) * 25.4 / 72.0, 130.0, 0.001);
}

TEST_F(PdfLayouts, HoldsOneImageTheFourFontsAndAnA4Page)
{
    const QByteArray pdf = write(3);
    EXPECT_TRUE(pdf.startsWith("%PDF-1.3"));
    EXPECT_EQ(pdf.count("/Subtype /Image"), 1);
    EXPECT_TRUE(pdf.contains("/Title (Lumivex by Tolvaner)"));
    for (const char* f : {"/Fnt1", "/Fnt2", "/Fnt3", "/Fnt4"})
        EXPECT_TRUE(pdf.contains(f)) << f;
    EXPECT_TRUE(pdf.contains("/BaseFont /TimesNewRoman"));
    EXPECT_TRUE(pdf.contains("/BaseFont /Arial,BoldItalic"));
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595.2 842]"));
    EXPECT_TRUE(pdf.contains("/CropBox [0 0 595.2 842]"));
    EXPECT_FALSE(pdf.contains("/Rotate"));
    EXPECT_EQ(pdf.count("/Type /Page\r"), 1);
}

TEST_F(PdfLayouts, TheImageIsTheOneTheBmpRouteWrites)
{
    // A picture with a width whose BMP rows need padding, and a different colour per pixel.
    const QImage picture = seededImage(7, 5, 42).convertToFormat(QImage::Format_RGB32);
    const QByteArray viaBuffer = imageObject(write(1, picture));
    ASSERT_FALSE(viaBuffer.isEmpty());

    const QString bmp = dir.path() + QStringLiteral("/route.bmp");
    ASSERT_EQ(writeBmp(picture, bmp), kSaveOk);
    PDFCreator pdf;
    openAsTheExportDoes(pdf, dir.path().toStdString() + "/route.pdf");
    ASSERT_TRUE(pdf.LoadImgFromBMPFile("Img1", bmp.toStdString()));
    pdf.StartPage();
    pdf.EndPage();
    pdf.ClosePDFFile();
    EXPECT_EQ(imageObject(readAll(dir.path() + QStringLiteral("/route.pdf"))), viaBuffer);

    // And the rows are those the BMP reader gives.
    std::vector<std::uint8_t> buf, colour;
    std::int32_t w = 0, h = 0;
    std::uint8_t bpp = 0;
    ASSERT_TRUE(PDFCreator::LeggeBMP(bmp.toStdString(), buf, colour, w, h, bpp));
    EXPECT_EQ(bpp, 24);
    EXPECT_EQ(buf, pictureRowsForPdf(picture));
}

TEST_F(PdfLayouts, PassesTheCheckersWithTheRedBoxWhereItsMillimetresPutIt)
{
    write(1);
    QByteArray out, err;
    const int rc = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path()}, &out, &err);
    if (rc == -1)
        GTEST_SKIP() << "qpdf is not installed";
    EXPECT_EQ(rc, 0) << out.constData() << err.constData();
    EXPECT_FALSE(out.contains("WARNING")) << out.constData();

    QByteArray info;
    ASSERT_EQ(runTool(QStringLiteral("pdfinfo"), {path()}, &info), 0);
    EXPECT_TRUE(QString::fromUtf8(info).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.constData();
    EXPECT_TRUE(info.contains("595.2 x 842 pts")) << info.constData();
    EXPECT_TRUE(info.contains("Lumivex by Tolvaner")) << info.constData();

    const QString prefix = dir.path() + QStringLiteral("/page");
    ASSERT_EQ(runTool(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-singlefile"), path(), prefix}),
              0);
    const QImage page(prefix + QStringLiteral(".ppm"));
    ASSERT_FALSE(page.isNull());
    // 30 mm = 85.04 pt from the left, 27.04 mm = 76.65 pt from the top; 148 x 115 mm.
    const auto red = [&](int x, int y) {
        const QRgb p = page.pixel(x, y);
        return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
    };
    const int left = 85, top = 77, right = 504, bottom = 402;
    EXPECT_FALSE(red(left - 2, 200));
    EXPECT_TRUE(red(left + 2, 200));
    EXPECT_TRUE(red(right - 2, 200));
    EXPECT_FALSE(red(right + 2, 200));
    EXPECT_FALSE(red(300, top - 2));
    EXPECT_TRUE(red(300, top + 2));
    EXPECT_TRUE(red(300, bottom - 2));
    EXPECT_FALSE(red(300, bottom + 2));
}

TEST_F(PdfLayouts, AFailedRunLeavesTheEarlierFileWhole)
{
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier");
    f.close();
    // A picture the writer refuses: wider than a PDF image may be.
    const PdfExportResult wide =
        writeLayoutPdf(1, QImage(PDFCreator::kMaxBmpSide + 1, 1, QImage::Format_RGB32), path());
    EXPECT_FALSE(wide.ok);
    EXPECT_TRUE(wide.error.contains(QStringLiteral("afbeelding"))) << qPrintable(wide.error);
    const PdfExportResult none = writeLayoutPdf(1, QImage(), path());
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(readAll(path()), QByteArray("earlier"));
    // Nothing of the unfinished documents stays beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Vakantie.pdf")});

    const PdfExportResult missing = writeLayoutPdf(1, redPicture(), dir.path() + QStringLiteral("/nee/x.pdf"));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("kan niet worden geschreven"))) << qPrintable(missing.error);
}

TEST_F(PdfLayouts, IsTheDocumentThePdfWriterPutsInAFileOfItsOwn)
{
    // Everything but the moment of writing is the same byte for byte.
    const QImage picture = seededImage(9, 6, 3).convertToFormat(QImage::Format_RGB32);
    const QByteArray exported = write(3, picture);
    PDFCreator pdf;
    openAsTheExportDoes(pdf, dir.path().toStdString() + "/own.pdf");
    ASSERT_TRUE(pdf.LoadImgFromBuffer("Img1", pictureRowsForPdf(picture), {}, 9, 6, 24, 0));
    pdf.StartPage();
    for (const PdfBox& b : pdfLayoutBoxes(3))
        pdf.DrawImg("Img1", b.x, b.y, b.w, b.h);
    pdf.EndPage();
    pdf.ClosePDFFile();
    const auto withoutDate = [](QByteArray bytes) {
        const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9]{14}[-+Z][0-9]{2}'[0-9]{2}'\\)"));
        const QString text = QString::fromLatin1(bytes);
        EXPECT_TRUE(text.contains(date));
        return QString(text).replace(date, QStringLiteral("/CreationDate (D:00000000000000Z00'00')")).toLatin1();
    };
    EXPECT_TRUE(withoutDate(exported) == withoutDate(readAll(dir.path() + QStringLiteral("/own.pdf"))));
}

// Switches the injected full disk off again however a test ends.
struct AtomicWriteLimit {
    explicit AtomicWriteLimit(qint64 bytes) { setAtomicWriteLimitForTests(bytes); }
    ~AtomicWriteLimit() { setAtomicWriteLimitForTests(-1); }
};

// The disk fills before the first byte, inside the first 1 MiB block, and in the last block.
TEST_F(PdfLayouts, AFullDiskLeavesTheEarlierFileWholeAndSaysSo)
{
    const QByteArray earlier = write(1, redPicture(3, 2));
    ASSERT_TRUE(earlier.startsWith("%PDF-1.3"));
    const QImage big = seededImage(700, 520, 5); // more than 1 MiB of rows
    for (const qint64 limit : {qint64(0), qint64(4000), qint64(1 << 20) + 100}) {
        SCOPED_TRACE(limit);
        PdfExportResult r;
        {
            const AtomicWriteLimit full(limit);
            r = writeLayoutPdf(5, big, path());
        }
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(QStringLiteral("De schijf is vol"))) << qPrintable(r.error);
        EXPECT_TRUE(r.error.contains(QStringLiteral("Een eerder bestand met die naam is niet veranderd.")))
            << qPrintable(r.error);
        EXPECT_TRUE(r.error.contains(path())) << qPrintable(r.error);
        EXPECT_TRUE(readAll(path()) == earlier);
        // No temporary file stays beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("Vakantie.pdf")});
    }
    // With room again the same export replaces it.
    const QByteArray replaced = write(5, big);
    EXPECT_GT(replaced.size(), 1 << 20);
    EXPECT_TRUE(replaced.endsWith("%%EOF\r\n"));
}

// A real full disk: this program again on a 64 KiB tmpfs of its own.
constexpr const char* kPdfDiskVariable = "LUMIVEX_PDF_DISK";

TEST(PdfFullDisk, TheEarlierFileStaysWholeOnARealSmallDisk)
{
    const SmallDiskRun run = runOnSmallDisk("64k", kPdfDiskVariable, QStringLiteral("PdfFullDiskInside.*"));
    if (run.skipped)
        GTEST_SKIP() << run.why.toStdString() << "; the injected full disk covers it";
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains("SKIPPED")) << run.output.toStdString();
}

TEST(PdfFullDiskInside, ExportFailsWithTheEarlierFileWhole)
{
    const QString disk = qEnvironmentVariable(kPdfDiskVariable);
    if (disk.isEmpty())
        GTEST_SKIP() << "runs only inside PdfFullDisk.TheEarlierFileStaysWholeOnARealSmallDisk";
    const QString file = disk + QStringLiteral("/Vakantie.pdf");
    ASSERT_TRUE(writeLayoutPdf(1, redPicture(4, 3), file).ok);
    const QByteArray earlier = readAll(file);
    ASSERT_LT(earlier.size(), 32 * 1024);
    const PdfExportResult r = writeLayoutPdf(5, seededImage(200, 150, 8), file); // 90,000 bytes of rows
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("De schijf is vol"))) << qPrintable(r.error);
    EXPECT_TRUE(r.error.contains(QStringLiteral("niet veranderd"))) << qPrintable(r.error);
    EXPECT_TRUE(readAll(file) == earlier);
    EXPECT_EQ(QDir(disk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Vakantie.pdf")});
    EXPECT_EQ(runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}), 0);
}

// ---- the export as the print window runs it ----------------------------------------------

class PdfExportWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        initPictureReading();
        algemeen().OutputFolder = out.path();
        Afdrukken::setPdfExport(&ExportLayoutToPdf);
        before = QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    void TearDown() override { Afdrukken::setPdfExport({}); }

    // Opens the window, chooses the layout and PDF output, types the name and presses Print.
    std::unique_ptr<Afdrukken> exportAs(const QString& name, int layout = 1)
    {
        auto w = std::make_unique<Afdrukken>(redPicture(), QStringLiteral("Eerder"), LayoutFiles{}, 0);
        w->VScroll1->setValue(layout);
        w->Option1[2]->setChecked(true);
        w->Text1->setText(name);
        w->PrintKnop_Click();
        return w;
    }
    QStringList outFiles() const { return QDir(out.path()).entryList(QDir::Files | QDir::Hidden); }
    void expectProgramFolderUnchanged() const
    {
        EXPECT_EQ(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    }

    TempProgramFolder program;
    QTemporaryDir out;
    FakeDialogs dialogs;
    FakeShell shell;
    PrintRecorder rec;
    QStringList before;
};

TEST_F(PdfExportWindow, WritesTheNamedFileAndOpensIt)
{
    auto w = exportAs(QStringLiteral(" Vakantie"), 5);
    const QString file = out.path() + QStringLiteral("/ Vakantie.pdf");
    EXPECT_EQ(shell.opened, QStringList{file});
    EXPECT_EQ(w->pdfName(), QStringLiteral(" Vakantie"));
    EXPECT_EQ(cmLines(readAll(file)), QStringList{QStringLiteral("538.583  0 0 -785.197 28.346 813.543")});
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
    EXPECT_TRUE(rec.documents.empty());
    expectProgramFolderUnchanged();
    EXPECT_EQ(outFiles(), QStringList{QStringLiteral(" Vakantie.pdf")});

    // Again with the same name: the file is replaced, the window stays usable.
    w->VScroll1->setValue(3);
    shell.openResult = false; // no PDF viewer: said, naming the file
    w->PrintKnop_Click();
    EXPECT_EQ(cmLines(readAll(file)).size(), 2);
    EXPECT_EQ(shell.opened.size(), 2);
    EXPECT_EQ(dialogs.messages, QStringList{openFailureText(file)});
}

TEST_F(PdfExportWindow, A3AndChangedMarginsLeaveTheDocumentA4)
{
    auto w = std::make_unique<Afdrukken>(redPicture(), QString(), LayoutFiles{}, 0);
    w->VScroll1->setValue(1);
    w->Formaat[1]->setChecked(true);
    w->Combo3->setEditText(QStringLiteral("90"));
    w->Combo4->setEditText(QStringLiteral("0"));
    w->Option1[2]->setChecked(true);
    w->Text1->setText(QStringLiteral("Groot"));
    w->PrintKnop_Click();
    const QByteArray pdf = readAll(out.path() + QStringLiteral("/Groot.pdf"));
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595.2 842]"));
    EXPECT_EQ(cmLines(pdf), QStringList{QStringLiteral("419.528  0 0 -325.984 85.039 765.354")});
}

TEST_F(PdfExportWindow, BlankAndUnsafeNames)
{
    struct Case {
        const char* name;
        bool message;
    };
    for (const Case c : {Case{"", false}, Case{"   ", false}, Case{"../Vakantie", true}, Case{"a/b", true},
                         Case{".", true}, Case{"..", true}}) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        const auto w = exportAs(QString::fromUtf8(c.name));
        EXPECT_EQ(dialogs.messages.size(), c.message ? 1 : 0);
        EXPECT_TRUE(shell.opened.isEmpty());
        EXPECT_EQ(w->pdfName(), QString()) << "the picture keeps its name";
        EXPECT_TRUE(outFiles().isEmpty());
        EXPECT_FALSE(QFile::exists(out.path() + QStringLiteral("/../Vakantie.pdf")));
    }
    expectProgramFolderUnchanged();
}

TEST_F(PdfExportWindow, AFullDiskIsReportedAndOpensNothing)
{
    auto w = exportAs(QStringLiteral("Vakantie"), 1);
    const QString file = out.path() + QStringLiteral("/Vakantie.pdf");
    const QByteArray earlier = readAll(file);
    ASSERT_TRUE(earlier.startsWith("%PDF-1.3"));
    ASSERT_EQ(shell.opened.size(), 1);
    {
        const AtomicWriteLimit full(1000);
        w->VScroll1->setValue(3);
        w->PrintKnop_Click();
    }
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("De schijf is vol"))) << qPrintable(dialogs.messages[0]);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("niet veranderd"))) << qPrintable(dialogs.messages[0]);
    EXPECT_FALSE(dialogs.messages[0].contains(QStringLiteral("gereed")));
    EXPECT_EQ(shell.opened.size(), 1) << "the earlier file is not opened again";
    EXPECT_TRUE(readAll(file) == earlier);
    EXPECT_EQ(outFiles(), QStringList{QStringLiteral("Vakantie.pdf")});
}

TEST_F(PdfExportWindow, AnOutputFolderThatIsGoneIsReported)
{
    algemeen().OutputFolder = out.path() + QStringLiteral("/weg");
    auto w = exportAs(QStringLiteral("Vakantie"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("kan niet worden geschreven")));
    EXPECT_TRUE(shell.opened.isEmpty());
    // The window is still there and can export once the folder is back.
    ASSERT_TRUE(QDir().mkpath(algemeen().OutputFolder));
    w->PrintKnop_Click();
    EXPECT_EQ(shell.opened.size(), 1);
    expectProgramFolderUnchanged();
}

} // namespace
