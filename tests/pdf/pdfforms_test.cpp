// Form objects: written once, drawn by name and on the pages their options choose.
#include "pdftestutil.h"

namespace lumivex {
namespace {

using namespace pdftest;

TEST(PdfForms, FormObjectOnChosenPagesByteForByte)
{
    TempDir dir;
    const std::string path = dir.path("forms.pdf");
    {
        PDFCreator p;
        fix(p);
        p.InitPDFFile(std::string_view(path));
        p.StartObject("Logo", 12);      // odd pages from page 3
        p.Rectangle(10, 10, 20, 20);
        p.EndObject();
        p.StartObject("Rand", 2);       // even pages
        p.EndObject();
        for (int page = 1; page <= 3; ++page) {
            p.StartPage();
            if (page == 1)
                p.DrawObject("Rand");
            p.EndPage();
        }
        p.ClosePDFFile();
    }
    const std::string formHead = "<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /";
    const std::string box = "\r/BBox [0 0 595.2 842]\r/Matrix [1 0 0 1 0 0]\r/Length ";
    const std::string logo = "n\r\n10 10 20 20 re\r\nS\r\n";
    ExpectedPdf e;
    e.object(5, formHead + "Logo" + box + "6 0 R >>\rstream\r\n" + logo + "endstream\r\n");
    e.object(6, std::to_string(logo.size()) + "\r\n");
    e.object(7, formHead + "Rand" + box + "8 0 R >>\rstream\r\nendstream\r\n");
    e.object(8, "0\r\n");
    e.object(9, pageObject(10));
    e.object(10, streamObject(11, "/Rand Do\r\n"));
    e.object(11, "10\r\n");
    e.object(12, pageObject(13));
    e.object(13, streamObject(14, "/Rand Do\r\n"));
    e.object(14, "10\r\n");
    e.object(15, pageObject(16));
    e.object(16, streamObject(17, "/Logo Do\r\n"));
    e.object(17, "10\r\n");
    const std::string resources = "<<\r/ProcSet [/PDF /Text ]\r/XObject <<\r\r/Logo 5 0 R \r/Rand 7 0 R \r>>\r>>\r\n";
    EXPECT_EQ(readFile(path), e.finish(resources, pageTree(3, "9 0 R 12 0 R 15 0 R ")));
    expectValidPdf(path);
}

TEST(PdfForms, PageSetsOfTheOptionBits)
{
    // For each option value, the pages 1 to 6 on which StartPage draws the form.
    struct Case {
        std::int32_t options;
        const char* pages;
    } cases[] = {{0, "......"}, {1, "......"}, {8, "......"}, {2, ".X.X.X"}, {3, ".X.X.X"}, {10, ".X.X.X"},
                 {4, "X.X.X."}, {5, "X.X.X."}, {12, "..X.X."}, {13, "..X.X."}, {6, "XXXXXX"},
                 {7, "XXXXXX"}, {15, "XXXXXX"}, {14, ".XXXXX"}};
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.path("sets.pdf");
        PDFCreator p;
        fix(p);
        p.InitPDFFile(std::string_view(path));
        p.StartObject("F", c.options);
        p.EndObject();
        p.ScaleMode(1);
        std::string drawn;
        for (int page = 1; page <= 6; ++page) {
            p.StartPage();
            p.EndPage();
        }
        p.ClosePDFFile();
        const std::string bytes = readFile(path);
        // Page k's stream is object 7 + 3k - 2; a drawn form makes its first line "/F Do".
        for (int page = 1; page <= 6; ++page) {
            const std::string head = std::to_string(7 + 3 * (page - 1) + 1) + " 0 obj\r\n<< /Length ";
            const std::size_t at = bytes.find(head);
            const std::size_t data = bytes.find("stream\r\n", at) + 8;
            drawn += bytes.compare(data, 7, "/F Do\r\n") == 0 ? 'X' : '.';
        }
        EXPECT_EQ(drawn, c.pages) << "options " << c.options;
        expectValidPdf(path);
    }
}

TEST(PdfForms, TwoFittingFormsInRegistrationOrderAndMargin)
{
    const std::string content = pageContent([](PDFCreator&) {},
                                            [](PDFCreator& p) {
                                                p.StartObject("B", 7);
                                                p.EndObject();
                                                p.StartObject("A", 4);
                                                p.EndObject();
                                            });
    EXPECT_EQ(content, "/B Do\r\n/A Do\r\n");

    TempDir dir;
    PDFCreator p;
    fix(p);
    p.Margin(10);
    p.InitPDFFile(std::string_view(dir.path("margin.pdf")));
    p.StartObject("M");
    p.EndObject();
    p.ClosePDFFile();
    const std::string bytes = readFile(dir.path("margin.pdf"));
    EXPECT_NE(bytes.find("/BBox [10 10 585.2 832]"), std::string::npos);
    EXPECT_NE(bytes.find("/CropBox [10 10 585.2 832]"), std::string::npos);
    expectValidPdf(dir.path("margin.pdf"));
}

} // namespace
} // namespace lumivex
