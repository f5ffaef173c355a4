// Fonts: the built-in metrics, the font objects and the width of a text.
#include "pdftestutil.h"

#include "pdf/fontwidths.h"

namespace lumivex {
namespace {

using namespace pdftest;

// The widths that bind, by code: Times New Roman 1 to 4, Arial regular and italic, Arial bold and
// bold italic, Symbol.
struct Row {
    int code;
    int widths[7];
};
const Row kRows[] = {
    {32, {250, 250, 250, 250, 278, 278, 250}},    {33, {333, 333, 333, 389, 278, 333, 333}},
    {44, {250, 250, 250, 250, 278, 278, 250}},    {46, {250, 250, 250, 250, 278, 278, 250}},
    {48, {500, 500, 500, 500, 556, 556, 500}},    {49, {500, 500, 500, 500, 556, 556, 500}},
    {50, {500, 500, 500, 500, 556, 556, 500}},    {51, {500, 500, 500, 500, 556, 556, 500}},
    {52, {500, 500, 500, 500, 556, 556, 500}},    {53, {500, 500, 500, 500, 556, 556, 500}},
    {54, {500, 500, 500, 500, 556, 556, 500}},    {55, {500, 500, 500, 500, 556, 556, 500}},
    {56, {500, 500, 500, 500, 556, 556, 500}},    {57, {500, 500, 500, 500, 556, 556, 500}},
    {65, {722, 722, 611, 667, 667, 722, 722}},    {73, {333, 389, 333, 389, 278, 278, 333}},
    {77, {889, 944, 833, 889, 833, 833, 889}},    {87, {944, 1000, 833, 889, 944, 944, 768}},
    {97, {444, 500, 500, 500, 556, 556, 631}},    {101, {444, 444, 444, 444, 556, 556, 439}},
    {105, {278, 278, 278, 278, 222, 278, 329}},   {108, {278, 278, 278, 278, 222, 278, 549}},
    {109, {778, 833, 722, 778, 833, 889, 576}},   {119, {722, 722, 667, 667, 722, 778, 686}},
    {128, {500, 500, 500, 500, 556, 556, 600}},   {150, {500, 500, 500, 500, 556, 556, 600}},
    {151, {1000, 1000, 889, 1000, 1000, 1000, 600}}, {160, {250, 250, 250, 250, 278, 278, 600}},
    {196, {722, 722, 611, 667, 667, 722, 768}},   {214, {722, 778, 722, 722, 778, 778, 549}},
    {223, {500, 556, 500, 500, 611, 611, 603}},   {228, {444, 500, 500, 500, 556, 556, 786}},
    {233, {444, 444, 444, 444, 556, 556, 384}},   {235, {444, 444, 444, 444, 556, 556, 384}},
    {246, {500, 500, 500, 500, 556, 611, 384}},   {252, {500, 556, 500, 556, 556, 611, 494}},
    {255, {500, 500, 444, 444, 500, 556, 600}},
};

TEST(FontMetricsTable, GeneratedTableAgreesWithTheBindingRows)
{
    const FontMetrics times[4] = {TimesNewRomanMetrics(1), TimesNewRomanMetrics(2), TimesNewRomanMetrics(3),
                                  TimesNewRomanMetrics(4)};
    for (const auto& r : kRows) {
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(times[s].Widths[r.code], r.widths[s]) << "Times style " << s + 1 << " code " << r.code;
        EXPECT_EQ(fontwidths::kArialRegular[r.code - 32], r.widths[4]) << r.code;
        EXPECT_EQ(ArialMetrics(1).Widths[r.code], r.widths[4]);
        EXPECT_EQ(ArialMetrics(3).Widths[r.code], r.widths[4]);
        EXPECT_EQ(ArialMetrics(2).Widths[r.code], r.widths[5]);
        EXPECT_EQ(ArialMetrics(4).Widths[r.code], r.widths[5]);
        EXPECT_EQ(SymbolMetrics(1).Widths[r.code], r.widths[6]) << "Symbol code " << r.code;
    }
    // The smallest and largest width of each list.
    auto range = [](const FontMetrics& m) {
        int lo = 100000, hi = 0;
        for (int c = m.FirstChar; c <= 255; ++c) {
            lo = std::min(lo, m.Widths[c]);
            hi = std::max(hi, m.Widths[c]);
        }
        return std::pair(lo, hi);
    };
    EXPECT_EQ(range(times[0]), std::pair(180, 1000));
    EXPECT_EQ(range(times[1]), std::pair(220, 1000));
    EXPECT_EQ(range(times[2]), std::pair(214, 1000));
    EXPECT_EQ(range(times[3]), std::pair(220, 1000));
    EXPECT_EQ(range(ArialMetrics(1)), std::pair(191, 1015));
    EXPECT_EQ(range(ArialMetrics(2)), std::pair(238, 1000));
    EXPECT_EQ(range(SymbolMetrics(1)), std::pair(167, 1042));
    // The Symbol codes that hold 600.
    const FontMetrics sym = SymbolMetrics(3);
    for (int c : {30, 31, 240, 255})
        EXPECT_EQ(sym.Widths[c], 600) << c;
    for (int c = 127; c <= 160; ++c)
        EXPECT_EQ(sym.Widths[c], 600) << c;
}

TEST(FontMetricsTable, RecordsAndDescriptors)
{
    for (int s = 1; s <= 4; ++s) {
        const FontMetrics c = CourierNewMetrics(s);
        EXPECT_EQ(c.MissingWidth, 600);
        EXPECT_EQ(c.Widths[31], 0);
        for (int code = 32; code <= 255; ++code)
            EXPECT_EQ(c.Widths[code], 600);
        const FontMetrics sym = SymbolMetrics(s);
        EXPECT_EQ(sym.FirstChar, 30);
        EXPECT_EQ(sym.Widths[29], 0);
        for (const auto& m : {c, sym, TimesNewRomanMetrics(s), ArialMetrics(s)}) {
            EXPECT_NE(m.DescriptorText.back(), ' ');
            EXPECT_NE(m.DescriptorText.find(" /MissingWidth " + std::to_string(m.MissingWidth) + " "),
                      std::string::npos);
        }
    }
    EXPECT_EQ(CourierNewMetrics(1).DescriptorText,
              "/Flags 34 /FontBBox [-250 -300 720 1000] /MissingWidth 600 /StemV 109 /StemH 109 /ItalicAngle 0 "
              "/CapHeight 833 /XHeight 417 /Ascent 833 /Descent -300 /Leading 133 /MaxWidth 600 /AvgWidth 600");
    const FontMetrics tb = TimesNewRomanMetrics(2);
    EXPECT_EQ(tb.BaseFontName, "TimesNewRoman,Bold");
    EXPECT_NE(tb.DescriptorText.find("/FontBBox [-250 -216 1201 1000]"), std::string::npos);
    EXPECT_NE(tb.DescriptorText.find("/MaxWidth 1001"), std::string::npos);
    EXPECT_EQ(ArialMetrics(3).MissingWidth, 259);
    EXPECT_EQ(ArialMetrics(3).Widths, ArialMetrics(1).Widths);
    EXPECT_EQ(ArialMetrics(4).MissingWidth, 311);
    EXPECT_EQ(ArialMetrics(4).Widths, ArialMetrics(2).Widths);
    EXPECT_NE(ArialMetrics(1).DescriptorText.find("/FontBBox [-250 -221 1190 1000]"), std::string::npos);
    EXPECT_NE(SymbolMetrics(1).DescriptorText.find("/AvgWidth 601"), std::string::npos);
    EXPECT_EQ(MetricsForBaseFont("times new roman", 1).BaseFontName, "TimesNewRoman");
    EXPECT_EQ(MetricsForBaseFont("Times New Roman Bold", 2).BaseFontName, "Arial,Bold");
    EXPECT_EQ(MetricsForBaseFont("s Y m bol", 4).BaseFontName, "Symbol,BoldItalic");
    EXPECT_THROW(ArialMetrics(5), std::invalid_argument);
}

TEST(PdfFonts, TrueTypeAndStandardFontObjects)
{
    TempDir dir;
    const std::string path = dir.path("fonts.pdf");
    PDFCreator p;
    fix(p);
    p.InitPDFFile(std::string_view(path));
    p.LoadFont("Fnt1", "Times New Roman", 1);
    p.LoadFont("Fnt2", "Arial", 3);
    p.LoadFont("Fnt3", "Courier New", 1);
    p.LoadFontStandard("Fnt4", "Arial", 4);
    p.LoadFontStandard("Fnt5", "Times New Roman", 3);
    p.LoadFontStandard("Fnt6", "Times New Roman", 7);
    p.LoadFont("Fnt7", "Symbol", 2);
    p.LoadFont("Fnt8", "Helvetica", 2);
    EXPECT_EQ(PDFCreatorTestAccess::FontRegister(p), "<Fnt1>0001;<Fnt2>0002;<Fnt3>0003;<Fnt7>0004;<Fnt8>0005;");
    p.StartPage();
    p.DrawText(10, 10, "Hallo", "Fnt1", 12);
    p.DrawText(10, 30, "abc", "Fnt7", 12);
    p.EndPage();
    p.ClosePDFFile();
    const std::string bytes = readFile(path);
    expectValidPdf(path);

    // Courier New as the third TrueType font: objects 9 and 10.
    EXPECT_NE(bytes.find("9 0 obj\r\n" + courierFontObject("Fnt3", 10) + "endobj\r\n10 0 obj\r\n" +
                         courierDescriptorObject() + "endobj\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("11 0 obj\r\n<< /Type /Font /Subtype /Type1 /Name /Fnt4 /BaseFont /Arial,BoldItalic "
                         "/Encoding /WinAnsiEncoding >>\r\nendobj"),
              std::string::npos);
    EXPECT_NE(bytes.find("/Name /Fnt5 /BaseFont /TimesNewRoman,Italic /Encoding"), std::string::npos);
    EXPECT_NE(bytes.find("/Name /Fnt6 /BaseFont /TimesNewRoman /Encoding"), std::string::npos);
    // Symbol: codes 30 to 255, 14 lines of 16 widths and one of 2.
    const std::size_t sym = bytes.find("/BaseFont /Symbol,Bold\r/FirstChar 30\r/LastChar 255\r");
    ASSERT_NE(sym, std::string::npos);
    const std::size_t widths = bytes.find("/Widths [\r\n", sym) + 11;
    const std::size_t close = bytes.find("] >>\r\n", widths);
    const std::string list = bytes.substr(widths, close - widths);
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 15);
    EXPECT_EQ(list.substr(0, 8), "600 600 ");
    EXPECT_EQ(list.substr(list.size() - 12), "\r\n494 600 \r\n");   // bracerightbt, then 255
    // An unknown family is Arial, here bold.
    EXPECT_NE(bytes.find("/Name /Fnt8\r/BaseFont /Arial,Bold\r/FirstChar 32"), std::string::npos);
    EXPECT_NE(bytes.find("/Font <<\r/Fnt1 5 0 R \r/Fnt2 7 0 R \r/Fnt3 9 0 R \r/Fnt4 11 0 R \r/Fnt5 12 0 R \r"
                         "/Fnt6 13 0 R \r/Fnt7 14 0 R \r/Fnt8 16 0 R \r>>\r"),
              std::string::npos);
}

TEST(PdfFonts, LoadFontRefusesStylesOutsideOneToFour)
{
    TempDir dir;
    const std::string path = dir.path("style.pdf");
    PDFCreator p;
    fix(p);
    p.InitPDFFile(std::string_view(path));
    for (int style : {0, 5, -1}) {
        try {
            p.LoadFont("Bad", "Arial", style);
            ADD_FAILURE() << "no error for style " << style;
        } catch (const PdfError& e) {
            EXPECT_EQ(e.kind(), PdfError::Kind::Argument);
        }
    }
    EXPECT_EQ(PDFCreatorTestAccess::FontRegister(p), "");
    EXPECT_EQ(PDFCreatorTestAccess::FontResourceText(p), "");
    p.ClosePDFFile();
    EXPECT_EQ(readFile(path).find("Bad"), std::string::npos);
    expectValidPdf(path);
}

TEST(PdfFonts, TextWidth)
{
    TempDir dir;
    PDFCreator p;
    fix(p);
    p.InitPDFFile(std::string_view(dir.path("length.pdf")));
    p.LoadFont("Fnt1", "Times New Roman", 1);
    p.LoadFont("Fnt3", "Courier New", 1);
    p.LoadFontStandard("Fnt4", "Arial", 4);
    p.LoadFont("Fnt5", "Symbol", 1);
    p.StartPage();
    EXPECT_FLOAT_EQ(p.Length("Hallo", "Fnt3", 10), 30.0f);
    EXPECT_FLOAT_EQ(p.Length("", "Fnt3", 10), 0.0f);
    EXPECT_FLOAT_EQ(p.Length("a b", "Fnt1", 12), 14.328f);
    EXPECT_FLOAT_EQ(p.Length("a b", "FNT1", 12), 14.328f);
    p.SetWordSpacing(2);
    p.SetCharSpacing(1);
    EXPECT_FLOAT_EQ(p.Length("a b", "Fnt1", 12), 19.328f);
    p.SetTextHorizontalScaling(50);
    EXPECT_FLOAT_EQ(p.Length("a b", "Fnt1", 12), 9.664f);
    p.SetTextHorizontalScaling(100);
    p.SetWordSpacing(0);
    p.SetCharSpacing(0);
    EXPECT_FLOAT_EQ(p.Length("Hallo", "Fnt4", 10), 0.0f);      // standard font
    EXPECT_FLOAT_EQ(p.Length("Hallo", "Nothing", 10), 0.0f);
    // Below FirstChar the MissingWidth counts: a tab in Times (333), code 29 in Symbol (332).
    EXPECT_FLOAT_EQ(p.Length("\t", "Fnt1", 1000), 333.0f);
    EXPECT_FLOAT_EQ(p.Length("\x1D", "Fnt5", 1000), 332.0f);
    EXPECT_FLOAT_EQ(p.Length("\x1E", "Fnt5", 1000), 600.0f);
    // Windows-1252 codes: é (444), € (500) and → as "?" (444).
    EXPECT_FLOAT_EQ(p.Length("\xC3\xA9\xE2\x82\xAC\xE2\x86\x92", "Fnt1", 1000), 444.0f + 500.0f + 444.0f);
    p.ScaleMode(2);
    EXPECT_FLOAT_EQ(p.Length("Hallo", "Fnt3", 72), 3.0f);       // 216 points = 3 inches
    p.EndPage();
    p.ClosePDFFile();
    expectValidPdf(dir.path("length.pdf"));

    // A second font under a name already used is never reached. Its resource entry repeats a key
    // of the /Font dictionary, so this document is left unfinished (and discarded).
    PDFCreator twice;
    fix(twice);
    twice.InitPDFFile(std::string_view(dir.path("twice.pdf")));
    twice.LoadFont("Fnt1", "Times New Roman", 1);
    twice.LoadFont("Fnt1", "Courier New", 1);
    twice.StartPage();
    EXPECT_FLOAT_EQ(twice.Length("a b", "Fnt1", 12), 14.328f);
    EXPECT_EQ(PDFCreatorTestAccess::FontRegister(twice), "<Fnt1>0001;<Fnt1>0002;");
}

TEST(PdfFonts, TextWidthLookupIgnoresTheCaseOfAccentedLetters)
{
    TempDir dir;
    const std::string path = dir.path("accents.pdf");
    PDFCreator p;
    fix(p);
    p.InitPDFFile(std::string_view(path));
    p.LoadFont("Kop\xC3\xA9\xC5\x93\xC3\xBF", "Courier New");   // Kopéœÿ
    p.StartPage();
    EXPECT_FLOAT_EQ(p.Length("abc", "KOP\xC3\x89\xC5\x92\xC5\xB8", 10), 18.0f);   // KOPÉŒŸ
    EXPECT_FLOAT_EQ(p.Length("abc", "kop\xC3\xA9\xC5\x93\xC3\xBF", 10), 18.0f);
    EXPECT_FLOAT_EQ(p.Length("abc", "Kope\xC5\x93\xC3\xBF", 10), 0.0f);   // e is not é
    EXPECT_FLOAT_EQ(p.Length("abc", "Kop\xC3\xA9\xC5\x93\xC3\xB7", 10), 0.0f);   // ÷ has no case
    p.EndPage();
    p.ClosePDFFile();
    expectValidPdf(path);
}

} // namespace
} // namespace lumivex
