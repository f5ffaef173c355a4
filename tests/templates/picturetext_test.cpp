#include "picture/picturetext.h"

#include "templates/templatefixture.h"

#include <gtest/gtest.h>

namespace lumivex {
namespace {

QRect inkBounds(const QImage& img, QRgb background)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background)
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST(PictureText, TwipsRoundHalfToEven)
{
    EXPECT_EQ(twipsToPixels(0), 0);
    EXPECT_EQ(twipsToPixels(15), 1);
    EXPECT_EQ(twipsToPixels(112.5), 8);    // 7.5 -> 8
    EXPECT_EQ(twipsToPixels(337.5), 22);   // 22.5 -> 22
    EXPECT_EQ(twipsToPixels(11680), 779);
    EXPECT_EQ(twipsToPixels(-30), -2);
}

TEST(PictureText, PrintDrawsGlyphsBelowAndRightOfThePosition)
{
    QImage img = test::filled(300, 120, qRgb(255, 255, 255));
    img.setDotsPerMeterX(2835);   // 72 dpi: the print sets 96 dpi itself
    img.setDotsPerMeterY(2835);
    PictureText t(&img);
    t.fontName = QStringLiteral("Arial");
    t.fontSize = 28;
    t.foreColor = 0x0000FF;   // red
    t.setPosition(40, 30);
    t.print(QStringLiteral("HHH"));
    EXPECT_EQ(img.dotsPerMeterX(), 3780);
    const QRect ink = inkBounds(img, qRgb(255, 255, 255));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), 30);
    EXPECT_GE(ink.left(), 40);
    EXPECT_LE(ink.left(), 46);
    // 28 points are 37 1/3 pixels at 96 per inch: a capital H is about 0.72 of that high.
    EXPECT_GE(ink.height(), 24);
    EXPECT_LE(ink.height(), 30);
    // Only the glyphs: the background between the letters stays.
    EXPECT_EQ(img.pixel(ink.left() + 1, ink.top() + 2), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(ink.center().x(), ink.top() + 2), qRgb(255, 255, 255));
    // The position moves to the next line.
    EXPECT_EQ(t.currentX, 0);
    EXPECT_NEAR(t.currentY, 30 + t.lineHeight(), 1e-9);
    EXPECT_GT(t.lineHeight(), 37);
}

TEST(PictureText, RecordsEachPrintWithItsState)
{
    QImage img = test::filled(50, 50, qRgb(255, 255, 255));
    std::vector<PictureText::Print> prints;
    PictureText t(&img);
    t.setRecorder(&prints);
    t.fontName = QStringLiteral("Georgia");
    t.fontSize = 40;
    t.bold = true;
    t.italic = true;
    t.foreColor = 0x123456;
    t.setPositionTwips(150, 37.5);
    t.print(QStringLiteral("x"));
    t.print(QString());
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0].text, QStringLiteral("x"));
    EXPECT_EQ(prints[0].x, 10);
    EXPECT_EQ(prints[0].y, 2);   // 2.5 -> 2
    EXPECT_EQ(prints[0].fontName, QStringLiteral("Georgia"));
    EXPECT_EQ(prints[0].fontSize, 40);
    EXPECT_TRUE(prints[0].bold);
    EXPECT_TRUE(prints[0].italic);
    EXPECT_EQ(prints[0].color, 0x123456);
    EXPECT_EQ(prints[1].x, 0);   // the next line
}

TEST(PictureText, BoxesInTwipsIncludeBothCorners)
{
    QImage img = test::filled(20, 10, qRgb(0, 0, 0));
    PictureText t(&img);
    t.fillBoxTwips(15, 15, 45, 30, 0xFFFFFF);
    EXPECT_EQ(img.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(3, 2), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(4, 2), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(3, 3), qRgb(0, 0, 0));
    t.boxOutlineTwips(0, 135, 285, 135, 0x00FF00);   // a box of height zero: one row
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(img.pixel(x, 9), qRgb(0, 255, 0)) << x;
}

} // namespace
} // namespace lumivex
