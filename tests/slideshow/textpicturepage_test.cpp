#include "slideshow/textpicturepage.h"

#include <QList>
#include <gtest/gtest.h>

using namespace lumivex;

namespace {

// A 200 x 110 picture whose pixel (x, y) is RGB(x, y, 7): the grid equals it.
QImage gradientPicture()
{
    QImage img(200, 110, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb(x, y, 7);
    }
    return img;
}

QList<QByteArray> pageLines(const QByteArray& page) { return page.split('\n'); }

} // namespace

TEST(TextPicturePage, WorkedPageOfThreeLettersOnOrange)
{
    const QImage grid = textPictureGrid(gradientPicture());
    ASSERT_EQ(grid, gradientPicture().convertToFormat(QImage::Format_RGB32));
    const QByteArray page = TextPicturePage(grid, cleanTextPictureText("a b c"), QColor(255, 128, 0));
    EXPECT_EQ(page.size(), 616485);
    const QList<QByteArray> lines = pageLines(page);
    ASSERT_EQ(lines.size(), 125);
    EXPECT_EQ(lines[0], "<html>\r");
    EXPECT_EQ(lines[2], "<title>Lumivex Pagemaker</title>\r");
    EXPECT_EQ(lines[4], "<SCRIPT LANGUAGE=\"JavaScript\">\r");
    EXPECT_EQ(lines[6], "  self.moveTo(0,0)\r");
    EXPECT_EQ(lines[11], "<body bgcolor=\"#FF8000\"><basefont size=1><pre><center>\r");
    EXPECT_TRUE(lines[12].startsWith("<font color=#000007>A</font><font color=#010007>B</font>"));
    EXPECT_TRUE(lines[12].endsWith("<font color=#C70007>B</font>\r"));
    EXPECT_TRUE(lines[13].startsWith("<font color=#000107>C</font>"));
    EXPECT_TRUE(lines[121].startsWith("<font color=#006D07>C</font>"));   // 21800 = 3 * 7266 + 2
    EXPECT_EQ(lines[122], "</pre>\r");
    EXPECT_EQ(lines[123], "</body>\r");
    EXPECT_EQ(lines[124], "</html>");   // no line end after the last line
}

TEST(TextPicturePage, TextCleaningAndCharacterCycle)
{
    EXPECT_EQ(cleanTextPictureText(""), "LUMIVEX");
    EXPECT_EQ(cleanTextPictureText("a b c"), "ABC");
    EXPECT_EQ(cleanTextPictureText("   "), "");   // blanks pass the emptiness test, then vanish
    const QImage grid = textPictureGrid(gradientPicture());
    const QList<QByteArray> lines = pageLines(TextPicturePage(grid, "LUMIVEX", Qt::black));
    // 200 = 28 * 7 + 4: the second row goes on after "LUMI" with "V".
    EXPECT_TRUE(lines[13].startsWith("<font color=#000107>V</font>"));
    EXPECT_EQ(lines[11], "<body bgcolor=\"#000000\"><basefont size=1><pre><center>\r");
}

TEST(TextPicturePage, SizesOfEscapedAndEmptyTexts)
{
    const QImage grid = textPictureGrid(gradientPicture());
    struct Case {
        const char* text;
        qsizetype bytes;
        const char* firstElement;
    } const cases[] = {
        {"", 594485, "<font color=#000007></font>"},            // blanks only: empty elements
        {"<&", 693485, "<font color=#000007>&lt;</font><font color=#010007>&amp;</font>"},
        {"\xC3\xA9", 726485, "<font color=#000007>&#233;</font>"},    // é as typed, not cleaned
        {"\xC3\x89", 726485, "<font color=#000007>&#201;</font>"},    // É
    };
    for (const Case& c : cases) {
        const QByteArray page = TextPicturePage(grid, QString::fromUtf8(c.text), QColor(255, 128, 0));
        EXPECT_EQ(page.size(), c.bytes) << c.text;
        EXPECT_TRUE(pageLines(page)[12].startsWith(c.firstElement)) << c.text;
        for (char b : page)
            ASSERT_LT(static_cast<unsigned char>(b), 128) << "the page is plain ASCII";
    }
    EXPECT_EQ(cleanTextPictureText(QString::fromUtf8("\xC3\xA9")), QString::fromUtf8("\xC3\x89"));
    // A character outside the basic plane is one character of the cycle.
    const QString emoji = QString::fromUcs4(U"\U0001F600A");
    const QList<QByteArray> lines = pageLines(TextPicturePage(grid, emoji, Qt::black));
    EXPECT_TRUE(lines[12].startsWith("<font color=#000007>&#128512;</font><font color=#010007>A</font>"));
}

TEST(TextPicturePage, GridIsTheWholePictureStretched)
{
    QImage big(400, 220, QImage::Format_RGB32);
    big.fill(qRgb(1, 2, 3));
    big.setPixel(1, 1, qRgb(9, 9, 9));   // (2i+1)*400/400 = 1 for i = 0: sampled
    const QImage grid = textPictureGrid(big);
    EXPECT_EQ(grid.size(), QSize(200, 110));
    EXPECT_EQ(grid.pixel(0, 0), qRgb(9, 9, 9));
    EXPECT_EQ(grid.pixel(199, 109), qRgb(1, 2, 3));
}
