// The number text of the PDF writer, its string escaping, ASCII85 and the Windows-1252 table.
#include "pdftestutil.h"

#include "platform/win1252.h"

#include <clocale>
#include <cstring>

namespace lumivex {
namespace {

struct FloatCase {
    float value;
    const char* text;
};

// Floats are read as their value to seven significant digits, and that decimal is then rounded to
// three places with ties to the even digit.
const FloatCase kFloatCases[] = {
    {595.2f, "595.2"},      {842.0f, "842"},        {0.50196f, "0.502"},  {-12.5f, "-12.5"},
    {0.5f, "0.5"},          {0.0625f, "0.062"},     {2.5f, "2.5"},        {-0.0004f, "0"},
    {1190.5f, "1190.5"},    {28.346457f, "28.346"}, {0.0f, "0"},          {-0.0f, "0"},
    {0.0005f, "0"},         {0.0015f, "0.002"},     {2.0025f, "2.002"},   {2.0035f, "2.004"},
    {12345.678f, "12345.68"}, {16777217.0f, "16777220"}, {1e-7f, "0"},    {0.9996f, "1"},
    {-0.9996f, "-1"},       {999.9999f, "1000"},    {100.0f, "100"},      {1e10f, "10000000000"},
    {0.001f, "0.001"},      {3.3e-7f, "0"},         {-5.5f, "-5.5"},      {7.0710678f, "7.071"},
};

TEST(PdfNumber, FloatsAreRoundedFromTheirSevenDigitValue)
{
    for (const auto& c : kFloatCases)
        EXPECT_EQ(PDFCreator::PdfNumber(c.value), c.text) << "value " << c.value;
}

TEST(PdfNumber, DoublesKeepFifteenDigits)
{
    EXPECT_EQ(PDFCreator::PdfNumber(128 / 255.0), "0.502");
    EXPECT_EQ(PDFCreator::PdfNumber(1.0), "1");
    EXPECT_EQ(PDFCreator::PdfNumber(0.0625), "0.062");
    EXPECT_EQ(PDFCreator::PdfNumber(0.0635), "0.064");   // a tie at fifteen digits: to the even digit
    EXPECT_EQ(PDFCreator::PdfNumber(2.0025), "2.002");   // fifteen digits make it an exact tie
    EXPECT_EQ(PDFCreator::PdfNumber(12345.678), "12345.678");
    EXPECT_EQ(PDFCreator::PdfNumber(-0.0004), "0");
    EXPECT_EQ(PDFCreator::PdfNumber(123456789012.0), "123456789012");
    EXPECT_EQ(PDFCreator::PdfNumber(42), "42");
    EXPECT_EQ(PDFCreator::PdfNumber(-255), "-255");
}

TEST(PdfNumber, OtherDecimalCounts)
{
    EXPECT_EQ(PDFCreator::PdfNumber(2.5f, 0), "2");
    EXPECT_EQ(PDFCreator::PdfNumber(3.5f, 0), "4");
    EXPECT_EQ(PDFCreator::PdfNumber(1.25f, 1), "1.2");
    EXPECT_EQ(PDFCreator::PdfNumber(1.35f, 1), "1.4");
}

TEST(PdfNumber, SameUnderTheDutchLocale)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_ALL, "nl_NL.UTF-8"))
        GTEST_SKIP() << "locale nl_NL.UTF-8 is not installed (scripts/setup.sh generates it)";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5") << "the Dutch locale should use a decimal comma";
    for (const auto& c : kFloatCases)
        EXPECT_EQ(PDFCreator::PdfNumber(c.value), c.text) << "value " << c.value;
    EXPECT_EQ(PDFCreator::PdfNumber(128 / 255.0), "0.502");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(PdfString, EscapesBackslashAndParenthesesOnly)
{
    EXPECT_EQ(PDFCreator::EscapePdfString("a(b)c\\d"), "a\\(b\\)c\\\\d");
    EXPECT_EQ(PDFCreator::EscapePdfString("(senza titolo)"), "\\(senza titolo\\)");
    EXPECT_EQ(PDFCreator::EscapePdfString("x\r<>%"), "x\r<>%");
}

TEST(Ascii85, Examples)
{
    using A = PDFCreatorTestAccess;
    EXPECT_EQ(A::Ascii85Encode({0, 0, 0, 0}), "z~>");
    EXPECT_EQ(A::Ascii85Encode({0, 0}), "!!!~>");
    EXPECT_EQ(A::Ascii85Encode({0, 0, 0, 0, 0}), "z!!~>");
    EXPECT_EQ(A::Ascii85Encode({255, 255, 255, 255}), "s8W-!~>");
    EXPECT_EQ(A::Ascii85Encode({0, 0, 0}), "!!!!~>");
    EXPECT_EQ(A::Ascii85Encode({}), "~>");
    // "Man " is the classic example: 9jqo^
    EXPECT_EQ(A::Ascii85Encode({'M', 'a', 'n', ' ', 's'}), "9jqo^Er~>");
}

TEST(Win1252, OwnTableAndQuestionMarks)
{
    EXPECT_EQ(win1252::fromUtf8("abc"), "abc");
    EXPECT_EQ(win1252::fromUtf8("\xC3\xA9\xC3\xAB"), "\xE9\xEB");          // é ë
    EXPECT_EQ(win1252::fromUtf8("\xE2\x82\xAC"), "\x80");                  // €
    EXPECT_EQ(win1252::fromUtf8("\xE2\x80\x94\xC5\xB8"), "\x97\x9F");      // em dash, Ÿ
    EXPECT_EQ(win1252::fromUtf8("\xC2\xA0"), "\xA0");                      // no-break space
    EXPECT_EQ(win1252::fromUtf8("\xE2\x86\x92"), "?");                     // → is not in the code page
    EXPECT_EQ(win1252::fromUtf8("\xC2\x81"), "?");                         // U+0081 is undefined there
    EXPECT_EQ(win1252::fromUtf8("\xF0\x9F\x98\x80!"), "?!");               // emoji
    EXPECT_EQ(win1252::fromUtf8("a\xFF" "b"), "a?b");                      // broken UTF-8
    EXPECT_EQ(win1252::fromUtf8("\xC3"), "?");                             // cut short
    EXPECT_EQ(win1252::fromUtf8("\xC0\xAF"), "??");                        // overlong
}

} // namespace
} // namespace lumivex
