#include "filters/effects_silhouette.h"

#include "filters/support/effects_compare.h"
#include "filters/support/effects_literal.h"

#include <gtest/gtest.h>

namespace lumivex {
namespace {

using test::filled;
using test::pixelAt;
using test::runEffect;

int grey(int v) { return vbRgb(v, v, v); }

TEST(SilhouetteEffect, EvenColourTendsToTwenty)
{
    for (QRgb c : {qRgb(0, 0, 0), qRgb(90, 160, 230)}) {
        auto run = runEffect(filled(2, 12, c), SilhouetteEffect);
        EXPECT_EQ(pixelAt(run.image, 0, 0), grey(25));
        EXPECT_EQ(pixelAt(run.image, 0, 1), grey(19));
        for (int y = 2; y < 12; ++y)
            EXPECT_EQ(pixelAt(run.image, 0, y), grey(20)) << y;
        EXPECT_EQ(pixelAt(run.image, 1, 0), grey(20));  // the running values go on
        ASSERT_EQ(run.calls.size(), 2u);
        EXPECT_EQ(run.calls[1].value, 1);
        EXPECT_EQ(run.calls[1].max, 2);
    }
}

TEST(SilhouetteEffect, BrighteningLightsUpAndDarkeningCutsToZero)
{
    QImage img = filled(1, 20, qRgb(0, 0, 0));
    for (int y = 10; y <= 14; ++y)
        img.setPixel(0, y, qRgb(255, 255, 255));
    auto run = runEffect(img, SilhouetteEffect);
    const int expected[] = {grey(25), grey(19), grey(20), grey(20), grey(20), grey(20), grey(20),
                            grey(20), grey(20), grey(20), grey(148), grey(12), grey(22),
                            vbRgb(19, 19, 20), grey(20), 0, grey(25), grey(19)};
    for (int y = 0; y < 18; ++y)
        EXPECT_EQ(pixelAt(run.image, 0, y), expected[y]) << "row " << y;
}

TEST(SilhouetteEffect, OnePixelBecomesTwentyFive)
{
    auto run = runEffect(filled(1, 1, qRgb(77, 1, 250)), SilhouetteEffect);
    EXPECT_EQ(pixelAt(run.image, 0, 0), grey(25));
}

TEST(SilhouetteEffect, FastMatchesPixelByPixel)
{
    unsigned seed = 60;
    for (const QSize& s : test::compareSizes()) {
        const QImage start = test::seededImage(s.width(), s.height(), seed++);
        EXPECT_TRUE(test::sameRuns(runEffect(start, SilhouetteEffect),
                                   runEffect(start, literal::silhouette)))
            << s.width() << "x" << s.height();
    }
}

} // namespace
} // namespace lumivex
