// Pages, text, colours, line style and the path-ending step.
#include "pdftestutil.h"

namespace lumivex {
namespace {

using namespace pdftest;

TEST(PdfPage, TextInEveryAlignmentAndRotationByteForByte)
{
    TempDir dir;
    const std::string path = dir.path("text.pdf");
    {
        PDFCreator p;
        fix(p);
        p.InitPDFFile(std::string_view(path));
        p.LoadFont("Fnt3", "Courier New", 1);
        p.LoadFontStandard("Fnt4", "Arial", 4);
        EXPECT_EQ(p.StartPage(), 1);
        p.DrawText(100, 700, "Links", "Fnt3", 10);
        p.DrawText(300, 650, "Rechts", "Fnt3", 10, 2);     // 6 × 600 × 10 / 1000 = 36 to the left
        p.DrawText(300, 600, "Midden", "Fnt3", 10, 3);     // half of that
        p.DrawText(300, 550, "Vast", "Fnt4", 10, 2);       // a standard font has no width: not shifted
        p.DrawText(100, 500, "a(b)", "Fnt3", 12, 1, 90);
        p.DrawText(100, 400, "x", "Fnt3", 12, 1, 180);
        p.DrawText(100, 300, "\xC3\xA9\xE2\x82\xAC\xE2\x86\x92", "Fnt3", 12, 3, 45);   // é € →
        p.EndPage();
        p.ClosePDFFile();
    }
    const std::string content =
        "BT\r\n/Fnt3 10 Tf\r\n100 700 Td\r\n(Links) Tj\r\nET\r\n"
        "BT\r\n/Fnt3 10 Tf\r\n264 650 Td\r\n(Rechts) Tj\r\nET\r\n"
        "BT\r\n/Fnt3 10 Tf\r\n282 600 Td\r\n(Midden) Tj\r\nET\r\n"
        "BT\r\n/Fnt4 10 Tf\r\n300 550 Td\r\n(Vast) Tj\r\nET\r\n"
        "BT\r\n/Fnt3 12 Tf\r\n0 1 -1 0 100 500 Tm\r\n(a\\(b\\)) Tj\r\nET\r\n"
        "BT\r\n/Fnt3 12 Tf\r\n-1 0 0 -1 100 400 Tm\r\n(x) Tj\r\nET\r\n"
        "BT\r\n/Fnt3 12 Tf\r\n0.707 0.707 -0.707 0.707 89.2 300 Tm\r\n(\xE9\x80?) Tj\r\nET\r\n";
    ExpectedPdf e;
    e.object(5, courierFontObject("Fnt3", 6));
    e.object(6, courierDescriptorObject());
    e.object(7, "<< /Type /Font /Subtype /Type1 /Name /Fnt4 /BaseFont /Arial,BoldItalic /Encoding /WinAnsiEncoding >>\r\n");
    e.object(8, pageObject(9));
    e.object(9, streamObject(10, content));
    e.object(10, std::to_string(content.size()) + "\r\n");
    const std::string resources = "<<\r/Font <<\r/Fnt3 5 0 R \r/Fnt4 7 0 R \r>>\r/ProcSet [/PDF /Text ]\r>>\r\n";
    EXPECT_EQ(readFile(path), e.finish(resources, pageTree(1, "8 0 R ")));
    expectValidPdf(path);
}

TEST(PdfPage, TurnedTextTakesTheUnroundedAngle)
{
    // sin(0.017453288 × 24.2991) is 0.41149998 when the angle is not rounded to a float first,
    // and prints 0.412; a float angle gives 0.41149995 and 0.411.
    EXPECT_EQ(pageContent([](PDFCreator& p) { p.DrawText(10, 20, "x", "Fnt4", 12, 1, 24.2991f); },
                          [](PDFCreator& p) { p.LoadFontStandard("Fnt4", "Arial"); }),
              "BT\r\n/Fnt4 12 Tf\r\n0.911 0.412 -0.412 0.911 10 20 Tm\r\n(x) Tj\r\nET\r\n");
}

TEST(PdfPage, StreamLengthCountsTheLastLineEnd)
{
    TempDir dir;
    const std::string path = dir.path("grey.pdf");
    {
        PDFCreator p;
        fix(p);
        p.InitPDFFile(std::string_view(path));
        p.StartPage();
        p.SetColorStroke(0);
        p.EndPage();
        p.StartPage();
        p.EndPage();
        p.ClosePDFFile();
    }
    ExpectedPdf e;
    e.object(5, pageObject(6));
    e.object(6, streamObject(7, "0 G\r\n"));
    e.object(7, "5\r\n");
    e.object(8, pageObject(9));
    e.object(9, streamObject(10, ""));
    e.object(10, "0\r\n");
    EXPECT_EQ(readFile(path), e.finish("<<\r/ProcSet [/PDF /Text ]\r>>\r\n", pageTree(2, "5 0 R 8 0 R ")));
    expectValidPdf(path);
}

TEST(PdfPage, ColourOperators)
{
    struct Case {
        bool stroke;
        std::int32_t rgb;
        const char* line;
    } cases[] = {
        {true, 0, "0 G"},          {true, -255, "1 G"},      {true, -128, "0.502 G"},
        {false, 255, "1 0 0 rg"},  {false, 128 * 256 + 255 * 65536, "0 0.502 1 rg"},
        {false, 16777216, "0 0 0 rg"}, {true, 0xFFFFFF, "1 1 1 RG"}, {false, -16777216, "0 0 0 rg"},
        {false, 0, "0 g"},
    };
    for (const auto& c : cases) {
        const std::string content = pageContent([&](PDFCreator& p) {
            if (c.stroke)
                p.SetColorStroke(c.rgb);
            else
                p.SetColorFill(c.rgb);
        });
        EXPECT_EQ(content, std::string(c.line) + "\r\n") << c.rgb;
    }
}

TEST(PdfPage, NegativeColourComponentFailsBeforeWriting)
{
    const std::string content = pageContent([](PDFCreator& p) {
        EXPECT_THROW(p.SetColorFill(-256), PdfError);
        EXPECT_THROW(p.SetColorStroke(-65536), PdfError);
    });
    EXPECT_EQ(content, "");
}

TEST(PdfPage, StateOperatorsAndTheirRanges)
{
    const std::string content = pageContent([](PDFCreator& p) {
        p.SetLineCap(3);
        p.SetLineJoin(-1);
        p.SetMiterLimit(0.5f);
        p.SetTextRenderingMode(3);    // these four write nothing
        p.SetLineCap(2);
        p.SetLineJoin(1);
        p.SetMiterLimit(1);
        p.SetTextRenderingMode(2);
        p.SetWordSpacing(2.5f);
        p.SetCharSpacing(-0.25f);
        p.SetTextHorizontalScaling(50);
        p.SetDash(0);
        p.SetDash(3);
        p.SetDash(2, 1.5f);
        p.SetLineWidth(1);
        p.ScaleMode(3);
        p.SetLineWidth(1);            // 1 mm
        p.SetWordSpacing(1);          // not converted
    });
    EXPECT_EQ(content,
              "2 J\r\n1 j\r\n1 M\r\n2 Tr\r\n2.5 Tw\r\n-0.25 Tc\r\n50 Tz\r\n[ ] 0 d\r\n[3 0] 0 d\r\n[2 1.5] 0 d\r\n"
              "1 w\r\n2.835 w\r\n1 Tw\r\n");
}

TEST(PdfPage, PathEndingOptions)
{
    struct Case {
        std::int32_t options;
        const char* tail;
    } cases[] = {{0, ""}, {1, "S\r\n"}, {2, "h\r\n"}, {3, "h\r\nS\r\n"}, {4, "f\r\n"},
                 {5, "f\r\n"}, {6, "f\r\n"}, {7, "f\r\n"}};
    for (const auto& c : cases) {
        const std::string content = pageContent([&](PDFCreator& p) {
            p.MoveTo(1, 2);
            p.LineTo(3.5f, -4, c.options);
            if (c.options == 0)
                p.LineTo(5, 5);   // the open path goes on and is stroked here
        });
        std::string expected = "1 2 m\r\n3.5 -4 l\r\n" + std::string(c.tail);
        if (c.options == 0)
            expected += "5 5 l\r\nS\r\n";
        EXPECT_EQ(content, expected) << c.options;
    }
}

TEST(PdfPage, TextStateResetsAtEachPage)
{
    TempDir dir;
    PDFCreator p;
    fix(p);
    p.InitPDFFile(std::string_view(dir.path("state.pdf")));
    p.LoadFont("Fnt3", "Courier New");
    EXPECT_EQ(p.Length("abcde", "Fnt3", 10), 0.0f);   // scaling is 0 before the first page
    p.StartPage();
    EXPECT_FLOAT_EQ(p.Length("abcde", "Fnt3", 10), 30.0f);
    p.SetTextHorizontalScaling(50);
    p.SetCharSpacing(1);
    EXPECT_FLOAT_EQ(p.Length("abcde", "Fnt3", 10), 17.5f);
    p.EndPage();
    p.StartPage();
    EXPECT_FLOAT_EQ(p.Length("abcde", "Fnt3", 10), 30.0f);
    p.EndPage();
    p.ClosePDFFile();
    expectValidPdf(dir.path("state.pdf"));
}

} // namespace
} // namespace lumivex
