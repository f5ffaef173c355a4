// Gradient rows, picture copies, the window outline and system colours of the control surface.
#include "controls/surface.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lumivex;
using namespace lumivex::controls;

namespace {

QImage blank(int w, int h, int color = 0)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(vbColorToRgb(color));
    return img;
}

std::vector<int> column(const QImage& img, int x, int y1, int y2)
{
    std::vector<int> out;
    for (int y = y1; y <= y2; ++y)
        out.push_back(pointVb(img, x, y) & 0xFF);
    return out;
}

} // namespace

TEST(GradientFill, RowsStepTowardsTheBottomColourWithoutReachingIt)
{
    // The bands of a 22-pixel-high button: rows 2..9 from 242 towards 235, rows 10..19 from
    // 221 towards 207.
    QImage img = blank(6, 22);
    fillVerticalGradient(img, 1, 2, 5, 10, vbRgb(242, 242, 242), vbRgb(235, 235, 235));
    fillVerticalGradient(img, 1, 10, 5, 20, vbRgb(221, 221, 221), vbRgb(207, 207, 207));
    EXPECT_EQ(column(img, 2, 2, 9), (std::vector<int>{242, 241, 240, 239, 238, 237, 236, 235}));
    EXPECT_EQ(column(img, 2, 10, 19), (std::vector<int>{221, 219, 218, 216, 215, 214, 212, 211, 209, 208}));
    // Right and bottom edges are exclusive; the whole row has one colour.
    EXPECT_EQ(pointVb(img, 0, 5), 0);
    EXPECT_EQ(pointVb(img, 5, 5), 0);
    EXPECT_EQ(pointVb(img, 4, 5), pointVb(img, 1, 5));
    EXPECT_EQ(pointVb(img, 2, 1), 0);
    EXPECT_EQ(pointVb(img, 2, 20), 0);
}

TEST(GradientFill, ChannelsRunIndependentlyAndUpwards)
{
    QImage img = blank(1, 4);
    fillVerticalGradient(img, 0, 0, 1, 4, vbRgb(0, 100, 255), vbRgb(255, 100, 0));
    // red rises by 63.75 a row, blue falls by 63.75 a row (high byte of the 16-bit value).
    EXPECT_EQ(pointVb(img, 0, 0), vbRgb(0, 100, 255));
    EXPECT_EQ(pointVb(img, 0, 1), vbRgb(63, 100, 191));
    EXPECT_EQ(pointVb(img, 0, 2), vbRgb(127, 100, 127));
    EXPECT_EQ(pointVb(img, 0, 3), vbRgb(191, 100, 63));
}

TEST(GradientFill, EmptyOrOutsideRectanglesDrawNothingAndEdgesClip)
{
    QImage img = blank(4, 4);
    fillVerticalGradient(img, 1, 3, 2, 3, 0xFFFFFF, 0xFFFFFF);   // no rows
    fillVerticalGradient(img, 2, 1, 2, 3, 0xFFFFFF, 0xFFFFFF);   // no columns
    fillVerticalGradient(img, 1, 3, 2, 1, 0xFFFFFF, 0xFFFFFF);   // upside down
    EXPECT_EQ(img, blank(4, 4));
    // Partly outside: rows keep their place in the gradient.
    fillVerticalGradient(img, -5, -2, 10, 2, vbRgb(0, 0, 0), vbRgb(0, 0, 200));
    EXPECT_EQ(pointVb(img, 0, 0), vbRgb(0, 0, 100));
    EXPECT_EQ(pointVb(img, 3, 1), vbRgb(0, 0, 150));
    EXPECT_EQ(pointVb(img, 3, 2), 0);
}

TEST(CopyPicture, OpaqueAndTransparentCopiesClipToBothPictures)
{
    QImage src = blank(3, 2);
    const int red = vbRgb(255, 0, 0), green = 0x00FF00, blue = vbRgb(0, 0, 255);
    psetVb(src, 0, 0, red);
    psetVb(src, 1, 0, green);
    psetVb(src, 2, 0, blue);
    psetVb(src, 0, 1, green);
    psetVb(src, 1, 1, red);
    psetVb(src, 2, 1, green);

    const int grey = vbRgb(9, 9, 9);
    QImage opaque = blank(4, 4, grey);
    copyPicture(opaque, 1, 1, src, 0, 0, 3, 2);
    EXPECT_EQ(pointVb(opaque, 2, 1), green);
    EXPECT_EQ(pointVb(opaque, 3, 2), green);
    EXPECT_EQ(pointVb(opaque, 0, 1), grey);

    QImage keyed = blank(4, 4, grey);
    copyPicture(keyed, 1, 1, src, 0, 0, 3, 2, green);
    EXPECT_EQ(pointVb(keyed, 1, 1), red);
    EXPECT_EQ(pointVb(keyed, 2, 1), grey);   // green left out
    EXPECT_EQ(pointVb(keyed, 3, 1), blue);
    EXPECT_EQ(pointVb(keyed, 1, 2), grey);
    EXPECT_EQ(pointVb(keyed, 2, 2), red);

    // Source rectangle partly outside the source, destination partly outside the picture.
    QImage clipped = blank(4, 4, grey);
    copyPicture(clipped, 2, -1, src, 1, 0, 5, 5);
    EXPECT_EQ(pointVb(clipped, 2, 0), red);    // source (1, 1)
    EXPECT_EQ(pointVb(clipped, 3, 0), green);  // source (2, 1)
    EXPECT_EQ(pointVb(clipped, 2, 1), grey);
    QImage untouched = blank(4, 4, grey);
    copyPicture(untouched, 0, 0, src, 0, 0, 0, 2);
    copyPicture(untouched, 0, 0, src, 0, 0, -2, 2);
    EXPECT_EQ(untouched, blank(4, 4, grey));
}

TEST(ButtonOutline, LeavesOutTheFourCornerPixels)
{
    const QRegion r = roundedButtonOutline(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool corner = (x == 0 || x == 4) && (y == 0 || y == 3);
            EXPECT_EQ(r.contains(QPoint(x, y)), !corner) << x << "," << y;
        }
    EXPECT_FALSE(r.contains(QPoint(5, 1)));
    EXPECT_FALSE(r.contains(QPoint(1, 4)));
}

TEST(SystemColours, ButtonFaceAndWindowResolveOrdinaryColoursPass)
{
    EXPECT_EQ(resolveColor(kButtonFaceColor), vbRgb(240, 240, 240));
    EXPECT_EQ(resolveColor(static_cast<int>(0x80000005u)), vbRgb(255, 255, 255));
    EXPECT_EQ(resolveColor(static_cast<int>(0x80000012u)), 0);
    EXPECT_EQ(resolveColor(0x123456), 0x123456);
}
