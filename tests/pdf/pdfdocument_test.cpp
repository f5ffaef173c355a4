// The document as a whole: header, fixed objects, cross-reference table, trailer, properties and
// the order in which a document is written.
#include "pdftestutil.h"

#include <filesystem>

namespace lumivex {
namespace {

using namespace pdftest;

TEST(PdfDocument, EmptyDocumentByteForByte)
{
    TempDir dir;
    const std::string path = dir.path("empty.pdf");
    PDFCreator p;
    fix(p);
    p.InitPDFFile(std::string_view(path));
    p.ClosePDFFile();

    const std::string expected =
        "%PDF-1.3\r\n"
        "1 0 obj\r\n"
        "<<\r/Title (\\(senza titolo\\))\r/Author (Lumivex)\r/Creator  (Applicazione di prova)\r"
        "/Producer (PDFCreator van Lumivex)\r/CreationDate (D:20240305140709+01'00')\r>>\r\n"
        "endobj\r\n"
        "2 0 obj\r\n"
        "<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r/Lang (it) \r"
        "/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false >>\r>>\r\n"
        "endobj\r\n"
        "4 0 obj\r\n"
        "<<\r/ProcSet [/PDF /Text ]\r>>\r\n"
        "endobj\r\n"
        "3 0 obj\r\n"
        "<<\r/Type /Pages\r/Count 0\r/MediaBox [0 0 595.2 842]\r/CropBox [0 0 595.2 842]\r\r/Kids [ ]\r"
        "/Resources 4 0 R\r>>\r\n"
        "endobj\r\n"
        "xref\r\n"
        "0 5\r\n"
        "0000000000 65535 f\r\n"
        "0000000010 00000 n\r\n"
        "0000000187 00000 n\r\n"
        "0000000426 00000 n\r\n"
        "0000000379 00000 n\r\n"
        "trailer\r<<\r/Size 5\r/Info 1 0 R\r/Root 2 0 R\r>>\r\n"
        "startxref\r551\r%%EOF\r\n";
    EXPECT_EQ(readFile(path), expected);
    // The builder that the other whole-file tests use agrees with the literal.
    ExpectedPdf built;
    EXPECT_EQ(built.finish("<<\r/ProcSet [/PDF /Text ]\r>>\r\n", pageTree(0, "")), expected);
    expectValidPdf(path);
}

TEST(PdfDocument, OnePageWithoutDrawing)
{
    TempDir dir;
    const std::string path = dir.path("page.pdf");
    PDFCreator p;
    fix(p);
    p.InitPDFFile(std::string_view(path));
    EXPECT_EQ(p.StartPage(), 1);
    p.EndPage();
    EXPECT_EQ(p.Pages(), 1);
    p.ClosePDFFile();

    ExpectedPdf e;
    e.object(5, pageObject(6));
    e.object(6, streamObject(7, ""));
    e.object(7, "0\r\n");
    EXPECT_EQ(readFile(path), e.finish("<<\r/ProcSet [/PDF /Text ]\r>>\r\n", pageTree(1, "5 0 R ")));
    expectValidPdf(path);
}

TEST(PdfDocument, TitleMarginOrientationAndPaper)
{
    TempDir dir;
    const std::string path = dir.path("props.pdf");
    PDFCreator p;
    fix(p);
    p.ScaleMode(3);
    p.PaperSize(1);
    p.Margin(10);
    EXPECT_FLOAT_EQ(p.Margin(), 28.346457f);
    p.ScaleMode(1); // does not convert the margin again
    EXPECT_FLOAT_EQ(p.Margin(), 28.346457f);
    p.Orientation(2);
    p.Title("a(b)c\\d \xE2\x82\xAC \xE2\x86\x92"); // € is in the code page, → is not
    p.InitPDFFile(std::string_view(path));
    p.StartPage();
    p.EndPage();
    p.ClosePDFFile();

    const std::string bytes = readFile(path);
    EXPECT_NE(bytes.find("/Title (a\\(b\\)c\\\\d \x80 ?)\r"), std::string::npos);
    EXPECT_NE(bytes.find(
                  "/MediaBox [0 0 842 1190.5]\r/CropBox [28.346 28.346 813.654 1162.154]\r/Rotate 90\r/Kids [5 0 R  ]"),
              std::string::npos);
    expectValidPdf(path);
}

TEST(PdfDocument, PaperSizes)
{
    PDFCreator p;
    EXPECT_FLOAT_EQ(p.PaperWidth(), 595.2f);
    EXPECT_FLOAT_EQ(p.PaperHeight(), 842.0f);
    p.PaperSize(2);
    EXPECT_FLOAT_EQ(p.PaperWidth(), 612.0f);
    EXPECT_FLOAT_EQ(p.PaperHeight(), 792.0f);
    p.PaperSize(3);
    EXPECT_FLOAT_EQ(p.PaperHeight(), 864.0f);
    p.PaperSize(7); // stored, size unchanged
    EXPECT_EQ(p.PaperSize(), 7);
    EXPECT_FLOAT_EQ(p.PaperWidth(), 612.0f);
    EXPECT_FLOAT_EQ(p.PaperHeight(), 864.0f);
    p.ScaleMode(2);
    p.PaperWidth(8.5f);
    EXPECT_FLOAT_EQ(p.PaperWidth(), 612.0f);
    p.ScaleMode(9);
    p.PaperHeight(5);
    EXPECT_FLOAT_EQ(p.PaperHeight(), 0.0f);
}

TEST(PdfDocument, CreationDateCarriesTheRealOffset)
{
    struct Case {
        int offset;
        const char* text;
    } cases[] = {{60, "D:20240305140709+01'00'"},
                 {120, "D:20240305140709+02'00'"},
                 {-330, "D:20240305140709-05'30'"},
                 {0, "D:20240305140709Z00'00'"}};
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.path("date.pdf");
        PDFCreator p;
        p.setClock([&] {
            PdfDateTime t = fixedTime();
            t.utcOffsetMinutes = c.offset;
            return t;
        });
        p.InitPDFFile(std::string_view(path));
        p.StartPage();
        p.EndPage();
        p.ClosePDFFile();
        EXPECT_NE(readFile(path).find(std::string("/CreationDate (") + c.text + ")\r"), std::string::npos) << c.text;
        expectValidPdf(path);
    }
}

TEST(PdfDocument, MadeFileNameInTheProgramFolder)
{
    TempDir dir;
    PDFCreator p;
    fix(p); // day 5, 14:07:09, digit 7: 51407097 = 0x31068F9
    p.setProgramFolder(dir.root());
    std::string name;
    p.InitPDFFile(name);
    EXPECT_EQ(name, dir.root() + "/~31068F9.pdf");
    p.ClosePDFFile();
    EXPECT_TRUE(std::filesystem::exists(name));
    expectValidPdf(name);
}

TEST(PdfDocument, WrongOrderIsRefused)
{
    TempDir dir;
    auto expectOrder = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const PdfError& e) {
            EXPECT_EQ(e.kind(), PdfError::Kind::Order) << e.what();
        }
    };
    {
        PDFCreator p;
        expectOrder([&] { p.StartPage(); });
        expectOrder([&] { p.ClosePDFFile(); });
        expectOrder([&] { p.MoveTo(1, 1); });
        expectOrder([&] { p.LoadFont("F", "Arial"); });
    }
    const std::string path = dir.path("order.pdf");
    PDFCreator p;
    fix(p);
    p.InitPDFFile(std::string_view(path));
    expectOrder([&] { p.InitPDFFile(std::string_view(dir.path("other.pdf"))); });
    expectOrder([&] { p.EndPage(); });
    expectOrder([&] { p.EndObject(); });
    p.StartPage();
    expectOrder([&] { p.StartPage(); });
    expectOrder([&] { p.LoadFont("F", "Arial"); });
    expectOrder([&] { p.LoadFontStandard("F", "Arial"); });
    expectOrder([&] { p.StartObject("Logo"); });
    expectOrder([&] { p.LoadImgFromBuffer("I", {0, 0, 0}, {}, 1, 1, 24); });
    expectOrder([&] { p.ClosePDFFile(); });
    expectOrder([&] { p.EndObject(); });
    p.EndPage();
    p.StartObject("Logo");
    expectOrder([&] { p.StartPage(); });
    expectOrder([&] { p.StartObject("Other"); });
    expectOrder([&] { p.EndPage(); });
    p.EndObject();
    p.ClosePDFFile();
    expectOrder([&] { p.StartPage(); });
    expectOrder([&] { p.InitPDFFile(std::string_view(path)); });
    EXPECT_FALSE(std::filesystem::exists(dir.path("other.pdf")));
    // The refused calls left nothing behind.
    expectValidPdf(path);
}

TEST(PdfDocument, UnfinishedDocumentLeavesTheOldFileIntact)
{
    TempDir dir;
    const std::string path = dir.path("keep.pdf");
    writeFile(path, "old contents");
    {
        PDFCreator p;
        fix(p);
        p.InitPDFFile(std::string_view(path));
        p.StartPage();
        EXPECT_EQ(readFile(path), "old contents");
    } // never closed
    EXPECT_EQ(readFile(path), "old contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.root()), std::filesystem::directory_iterator()), 1);
    PDFCreator p;
    fix(p);
    p.InitPDFFile(std::string_view(path));
    p.ClosePDFFile();
    EXPECT_EQ(readFile(path).substr(0, 10), "%PDF-1.3\r\n");
    expectValidPdf(path);
}

TEST(PdfDocument, UnwritableFileReachesTheCaller)
{
    PDFCreator p;
    try {
        p.InitPDFFile(std::string_view("/nonexistent-folder/x.pdf"));
        ADD_FAILURE() << "no error";
    } catch (const PdfError& e) {
        EXPECT_EQ(e.kind(), PdfError::Kind::File);
    }
}

// A document of text, shapes, a form object and an image of more than 1 MiB: what each way
// of writing gets.
void writeSampleDocument(PDFCreator& p, bool ascii85, const std::function<void(PDFCreator&)>& open)
{
    fix(p);
    p.EncodeASCII85(ascii85);
    p.Title("Proef \xE2\x82\xAC");
    open(p);
    p.LoadFont("Fnt1", "Courier New", 1);
    std::vector<std::uint8_t> rows(700 * 3 * 520);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<std::uint8_t>(i * 7 + i / 2100);
    ASSERT_TRUE(p.LoadImgFromBuffer("Img1", rows, {}, 700, 520, 24, 0));
    p.StartObject("Kop", 7);
    p.DrawText(50, 800, "Kop (1)", "Fnt1", 12);
    p.EndObject();
    p.StartPage();
    p.DrawImg("Img1", 10, 10, 300, 200);
    p.Rectangle(20, 20, 100, 50, 5, 4);
    p.EndPage();
    p.StartPage();
    p.DrawText(50, 700, "Tweede bladzijde", "Fnt1", 10);
    p.EndPage();
    p.ClosePDFFile();
}

TEST(PdfDocument, ASinkGetsTheBytesOfTheFileInWholeBlocks)
{
    for (const bool ascii85 : {false, true}) {
        SCOPED_TRACE(ascii85 ? "ASCII85" : "raw");
        TempDir dir;
        const std::string path = dir.path("file.pdf");
        {
            PDFCreator p;
            writeSampleDocument(p, ascii85, [&](PDFCreator& w) { w.InitPDFFile(std::string_view(path)); });
        }
        std::string sunk;
        std::vector<std::size_t> calls;
        {
            PDFCreator p;
            writeSampleDocument(p, ascii85, [&](PDFCreator& w) {
                w.InitPDFFile([&](const char* data, std::size_t size) {
                    sunk.append(data, size);
                    calls.push_back(size);
                    return true;
                });
            });
        }
        const std::string file = readFile(path);
        ASSERT_GT(file.size(), std::size_t(1) << 20);
        EXPECT_TRUE(sunk == file) << "sink " << sunk.size() << " bytes, file " << file.size();
        ASSERT_FALSE(calls.empty());
        for (std::size_t i = 0; i + 1 < calls.size(); ++i)
            EXPECT_EQ(calls[i], std::size_t(1) << 20) << "block " << i;
        EXPECT_GT(calls.back(), 0u);
        // Nothing of the sink's document lands in a file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.root()), std::filesystem::directory_iterator()),
                  1);
        expectValidPdf(path);
    }
}

TEST(PdfDocument, AFailingSinkReachesTheCallerAndIsNotCalledAgain)
{
    // The sink gives up on its first, second or (at the close) last block.
    struct Case {
        int failingCall;
        int rows; // of 700 pixels: 520 rows make more than 1 MiB, 10 rows less
        const char* where;
    } cases[] = {{1, 520, "image"}, {2, 1100, "second block"}, {1, 10, "close"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        int calls = 0;
        PDFCreator p;
        fix(p);
        p.InitPDFFile([&](const char*, std::size_t) { return ++calls < c.failingCall; });
        const std::vector<std::uint8_t> rows(700 * 3 * static_cast<std::size_t>(c.rows), 0x55);
        bool thrown = false;
        try {
            p.LoadImgFromBuffer("Img1", rows, {}, 700, c.rows, 24, 0);
            p.StartPage();
            p.EndPage();
            p.ClosePDFFile();
        } catch (const PdfError& e) {
            thrown = true;
            EXPECT_EQ(e.kind(), PdfError::Kind::File);
        }
        EXPECT_TRUE(thrown);
        EXPECT_EQ(calls, c.failingCall);
        if (std::string_view(c.where) != "close") {
            // Later writes that would reach the sink fail as well, without calling it.
            try {
                p.LoadImgFromBuffer("Img2", std::vector<std::uint8_t>(700 * 3 * 520), {}, 700, 520, 24, 0);
                ADD_FAILURE() << "no error";
            } catch (const PdfError& e) {
                EXPECT_EQ(e.kind(), PdfError::Kind::File);
            }
            EXPECT_EQ(calls, c.failingCall);
        }
    }
}

TEST(PdfDocument, ASinkIsOpenedOnce)
{
    PDFCreator p;
    EXPECT_THROW(p.InitPDFFile(PDFCreator::ByteSink{}), PdfError);
    std::string sunk;
    p.InitPDFFile([&](const char* d, std::size_t n) {
        sunk.append(d, n);
        return true;
    });
    try {
        p.InitPDFFile([](const char*, std::size_t) { return true; });
        ADD_FAILURE() << "no error";
    } catch (const PdfError& e) {
        EXPECT_EQ(e.kind(), PdfError::Kind::Order);
    }
    p.ClosePDFFile();
    EXPECT_EQ(sunk.substr(0, 10), "%PDF-1.3\r\n");
    EXPECT_EQ(sunk.substr(sunk.size() - 7), "%%EOF\r\n");
}

TEST(PdfDocument, ObjectNumbersStopAtTheShortLimit)
{
    TempDir dir;
    const std::string path = dir.path("many.pdf");
    PDFCreator p;
    fix(p);
    p.InitPDFFile(std::string_view(path));
    // Each page takes three objects: 10921 pages use the numbers 5 to 32767.
    for (int i = 0; i < 10921; ++i) {
        p.StartPage();
        p.EndPage();
    }
    EXPECT_EQ(PDFCreatorTestAccess::HighestObject(p), 32767);
    try {
        p.StartPage();
        ADD_FAILURE() << "no error";
    } catch (const PdfError& e) {
        EXPECT_EQ(e.kind(), PdfError::Kind::Overflow);
    }
}

} // namespace
} // namespace lumivex
