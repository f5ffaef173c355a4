// The transition effects: their plans (steps and paint calls), the renderer's pixels, the
// incremental painting against the full repaint, and the driver's pumps and stops.
#include "slideshow/transitions.h"

#include "platform/picturebox.h"

#include <gtest/gtest.h>

#include <set>

namespace lumivex {
namespace {

// ---- plans -----------------------------------------------------------------------------

struct PlanCase {
    int effect, W, H;
    std::size_t steps;
    int firstI, lastI;
    std::size_t callsPerStep;
    bool pumpBefore = false;
    bool complete = false;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << "effect " << c.effect << " at " << c.W << "x" << c.H; }

class Plans : public ::testing::TestWithParam<PlanCase> {};

TEST_P(Plans, StepsCallsAndPumpPosition)
{
    const PlanCase& c = GetParam();
    const TransitionPlan plan = transitionPlan(c.effect, c.W, c.H);
    ASSERT_EQ(plan.steps.size(), c.steps);
    EXPECT_EQ(plan.pumpBefore, c.pumpBefore);
    EXPECT_EQ(plan.completeAtEnd, c.complete);
    if (c.steps == 0)
        return;
    EXPECT_EQ(plan.steps.front().i, c.firstI);
    EXPECT_EQ(plan.steps.back().i, c.lastI);
    for (const TransitionStep& s : plan.steps)
        ASSERT_EQ(s.calls.size(), c.callsPerStep) << "at i = " << s.i;
}

// Every effect on a 1000 x 700 slide (W/2 rounded 500, H/2 rounded 350), then the edge cases.
const PlanCase kPlanCases[] = {
    {1, 1000, 700, 249, 8, 1000, 1},
    {2, 1000, 700, 28, 8, 683, 1},
    {3, 1000, 700, 28, 8, 683, 1},
    {4, 1000, 700, 35, 8, 348, 2},
    {5, 1000, 700, 40, 8, 983, 1},
    {6, 1000, 700, 40, 8, 983, 1},
    {7, 1000, 700, 50, 8, 498, 2},
    {8, 1000, 700, 28, 8, 683, 1},
    {9, 1000, 700, 28, 8, 683, 1},
    {10, 1000, 700, 35, 8, 348, 2},
    {11, 1000, 700, 249, 8, 1000, 3},
    {12, 1000, 700, 166, 8, 998, 1},
    {13, 1000, 700, 125, 8, 1000, 2},
    {14, 1000, 700, 125, 8, 1000, 2},
    {15, 1000, 700, 125, 8, 1000, 2},
    {16, 1000, 700, 124, 8, 500, 4},
    {17, 1000, 700, 124, 8, 500, 4},
    {18, 1000, 700, 124, 8, 500, 4},
    {19, 1000, 700, 124, 8, 500, 4, false, true},
    {20, 1000, 700, 174, 8, 700, 4},
    {21, 1000, 700, 400, 1, 400, 3},    // N = 2.5 rounded to even
    {22, 1000, 700, 400, 1, 400, 3},    // N = 1.75 rounded
    {23, 1000, 700, 174, 8, 700, 1},
    {24, 1000, 700, 87, 8, 696, 1},
    {25, 1000, 700, 86, 8, 348, 2},
    {26, 1000, 700, 40, 8, 983, 1},
    {27, 1000, 700, 40, 8, 983, 1},
    {28, 1000, 700, 50, 8, 498, 2},
    {29, 1000, 700, 124, 8, 500, 2},
    {30, 1000, 700, 124, 8, 500, 2, false, true},
    {31, 1000, 700, 86, 8, 348, 2, false, true},
    {32, 1000, 700, 249, 8, 1000, 1},
    {33, 1000, 700, 125, 8, 1000, 1},
    {34, 1000, 700, 125, 8, 1000, 1},
    {35, 1000, 700, 125, 8, 1000, 1},
    {36, 1000, 700, 83, 8, 992, 1},
    {37, 1000, 700, 50, 8, 498, 4},
    {38, 1000, 700, 50, 8, 988, 1, true},
    {39, 1000, 700, 50, 8, 988, 1, true},
    {40, 1000, 700, 50, 8, 988, 1, true},
    {41, 1000, 700, 83, 8, 992, 1},
    {42, 1000, 700, 83, 8, 992, 1},
    {43, 1000, 700, 83, 8, 992, 1},
    {44, 1000, 700, 83, 8, 992, 1},
    // A wipe may stop short of the far edge.
    {1, 1283, 700, 319, 8, 1280, 1},
    {1, 1280, 700, 319, 8, 1280, 1},
    {4, 1000, 701, 35, 8, 348, 2},      // 350.5 rounded to 350
    {21, 1400, 700, 400, 1, 400, 5},    // N = 3.5 rounded to 4
    {24, 1000, 100, 12, 8, 96, 1},
    // Odd widths: the half-width loop ends at the even neighbour of W/2.
    {28, 1007, 700, 50, 8, 498, 2},
    {29, 1007, 700, 125, 8, 504, 2},
    {30, 1007, 700, 125, 8, 504, 2, false, true},
    {37, 1007, 700, 50, 8, 498, 4},
    {28, 1005, 700, 50, 8, 498, 2},
    {29, 1005, 700, 124, 8, 500, 2},
    {30, 1005, 700, 124, 8, 500, 2, false, true},
    {37, 1005, 700, 50, 8, 498, 4},
    // The smallest slides: 15 is the first width whose half rounds to 8.
    {16, 15, 700, 1, 8, 8, 4},
    {25, 1000, 15, 1, 8, 8, 2},
    // The blinds always paint.
    {21, 7, 7, 400, 1, 400, 1},
    {22, 7, 7, 400, 1, 400, 1},
    // 0, and numbers outside 1 to 44: the whole slide in one step.
    {0, 1000, 700, 1, 0, 0, 1},
    {45, 1000, 700, 1, 0, 0, 1},
    {-3, 1000, 700, 1, 0, 0, 1},
};
INSTANTIATE_TEST_SUITE_P(AllEffects, Plans, ::testing::ValuesIn(kPlanCases));

TEST(TransitionPlan, NoStepBelowTheSmallestLoopEnd)
{
    // Loops to W (or H) below 8, and loops to W/2 (or H/2) rounded below 8 (W or H below 15).
    const std::set<int> byWidth{1, 5, 6, 11, 12, 13, 14, 15, 26, 27, 32, 33, 34, 35, 36, 38, 39, 40, 41, 42, 43, 44};
    const std::set<int> byHeight{2, 3, 8, 9, 20, 23, 24};
    const std::set<int> byHalfWidth{7, 16, 17, 18, 19, 28, 29, 30, 37};
    const std::set<int> byHalfHeight{4, 10, 25, 31};
    for (int e = 1; e <= 44; ++e) {
        SCOPED_TRACE(e);
        const std::size_t narrow = transitionPlan(e, 7, 700).steps.size();
        const std::size_t low = transitionPlan(e, 1000, 7).steps.size();
        const std::size_t halfNarrow = transitionPlan(e, 14, 700).steps.size();
        const std::size_t halfLow = transitionPlan(e, 1000, 14).steps.size();
        EXPECT_EQ(narrow == 0, byWidth.count(e) || byHalfWidth.count(e));
        EXPECT_EQ(low == 0, byHeight.count(e) || byHalfHeight.count(e));
        EXPECT_EQ(halfNarrow == 0, byHalfWidth.count(e) > 0);
        EXPECT_EQ(halfLow == 0, byHalfHeight.count(e) > 0);
    }
}

TEST(TransitionPlan, CallsOfTheEdgeCases)
{
    // Effect 1 paints (0, 0, i, H) from (0, 0, i, H): "full" is the slide's height.
    const TransitionPlan wipe = transitionPlan(1, 1283, 700);
    EXPECT_EQ(wipe.steps.back().calls[0], (PaintCall{{0, 0, 1280, 700}, {0, 0, 1280, 700}}));
    EXPECT_EQ(coveredPixels(wipe.steps.back().calls[0].dst, {1283, 700}), QRect(0, 0, 1280, 700));

    // Effect 4 at H = 701 anchors both bands at 350.5.
    const TransitionPlan bands = transitionPlan(4, 1000, 701);
    EXPECT_EQ(bands.steps.back().calls[0], (PaintCall{{0, 350.5, 1000, 348}, {0, 350.5, 1000, 350.5}}));
    EXPECT_EQ(bands.steps.back().calls[1], (PaintCall{{0, 350.5, 1000, -348}, {0, 350.5, 1000, -350.5}}));

    // Effect 20: the third column starts at W/2 - 2, the fourth at 3W/4 - 12; the 12 rightmost
    // columns are never painted.
    const TransitionPlan columns = transitionPlan(20, 1000, 700);
    EXPECT_EQ(columns.steps[0].calls[2].dst, (SlideRect{498, 0, 250, 8}));
    EXPECT_EQ(columns.steps[0].calls[3].dst, (SlideRect{738, 700, 250, -8}));
    int rightmost = -1;
    for (const TransitionStep& s : columns.steps)
        for (const PaintCall& c : s.calls)
            rightmost = std::max(rightmost, coveredPixels(c.dst, {1000, 700}).right());
    EXPECT_EQ(rightmost, 1000 - 12 - 1);

    // Effect 21 at W = 1000: slats at 0, 400 and 800, 1200 calls; the third slat is cut off.
    const TransitionPlan blinds = transitionPlan(21, 1000, 700);
    EXPECT_EQ(blinds.callCount(), 1200u);
    EXPECT_EQ(blinds.steps.back().calls[2], (PaintCall{{800, 0, 400, 700}, {800, 0, 400, 700}}));
    EXPECT_EQ(coveredPixels(blinds.steps.back().calls[2].dst, {1000, 700}), QRect(800, 0, 200, 700));

    // W = 1007: the anchors stay at the exact 503.5.
    EXPECT_EQ(transitionPlan(29, 1007, 700).steps.back().calls[0], (PaintCall{{503.5, 0, 504, 700}, {503.5, 0, 504, 700}}));
    EXPECT_EQ(transitionPlan(28, 1007, 700).steps[0].calls[1], (PaintCall{{503.5, 0, -8, 700}, {503.5, 0, -503.5, 700}}));

    // r = H / W in single precision, r * i that value times i in double.
    const float r = static_cast<float>(700.0 / 1000.0);
    const TransitionPlan corner = transitionPlan(41, 1000, 700);
    EXPECT_EQ(corner.steps.back().calls[0], (PaintCall{{0, 0, 1000, 700}, {0, 0, 992, static_cast<double>(r) * 992}}));
    EXPECT_NE(static_cast<double>(r) * 992, 0.7 * 992);   // the single-precision ratio shows
    const TransitionPlan centre = transitionPlan(37, 1000, 700);
    EXPECT_EQ(centre.steps[0].calls[3], (PaintCall{{500, 350, -8, -static_cast<double>(r) * 8}, {500, 350, -500, -350}}));
}

// ---- the renderer ----------------------------------------------------------------------

const QRgb kBackground = qRgb(20, 20, 40);

// A slide whose every pixel tells where it comes from.
QImage codedSlide(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x, y, 200));
    return img;
}

QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kBackground);
    return img;
}

// Where each destination pixel came from: (x, y) of the slide, or (-1, -1) for the background.
QPoint origin(const QImage& img, int x, int y)
{
    const QRgb p = img.pixel(x, y);
    return p == kBackground ? QPoint(-1, -1) : QPoint(qRed(p), qGreen(p));
}

// Checks every pixel against the expected origin.
template <class Expect>
void expectOrigins(const QImage& img, Expect expect)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(origin(img, x, y), expect(x, y)) << "at " << x << ", " << y;
}

const QPoint kNone(-1, -1);

TEST(Renderer, OneToOneWipeCoversItsColumns)
{
    const QImage slide = codedSlide(40, 30);
    QImage img = blank(40, 30);
    TransitionPlan plan = transitionPlan(1, 40, 30);
    renderCall(img, slide, plan.steps[0].calls[0]);   // (0, 0, 8, 30)
    expectOrigins(img, [](int x, int y) { return x < 8 ? QPoint(x, y) : kNone; });
}

TEST(Renderer, BandsFromAHalfPixelCentreLine)
{
    // Effect 4 on a slide 31 high: both bands meet at 15.5 without gap or overlap.
    const QImage slide = codedSlide(40, 31);
    QImage img = blank(40, 31);
    const TransitionPlan plan = transitionPlan(4, 40, 31);
    for (const PaintCall& c : plan.steps[0].calls)
        renderCall(img, slide, c);
    // Down from 15.5: rows 15 to 22 show the lower half squeezed by 15.5 / 8; up: rows 7 to 14.
    const int lower[] = {15, 17, 19, 21, 23, 25, 27, 29};   // floor(15.5 + k * 1.9375)
    const int upper[] = {0, 1, 3, 5, 7, 9, 11, 13};          // rows 7 .. 14
    expectOrigins(img, [&](int x, int y) {
        if (y >= 15 && y <= 22)
            return QPoint(x, lower[y - 15]);
        if (y >= 7 && y <= 14)
            return QPoint(x, upper[y - 7]);
        return kNone;
    });
}

TEST(Renderer, StretchedStripAndFourColumns)
{
    const QImage slide = codedSlide(40, 30);
    QImage img = blank(40, 30);
    // Effect 5, first step: the left 8 columns stretched over 40, each source column 5 wide.
    renderCall(img, slide, transitionPlan(5, 40, 30).steps[0].calls[0]);
    expectOrigins(img, [](int x, int y) { return QPoint(x / 5, y); });

    // Effect 20, first step: columns 0-9 and 18-27 from the top, 10-19 and 18-27 from the
    // bottom, 8 rows each; from column 28 on nothing.
    img = blank(40, 30);
    const TransitionPlan columns = transitionPlan(20, 40, 30);
    for (const PaintCall& c : columns.steps[0].calls)
        renderCall(img, slide, c);
    expectOrigins(img, [](int x, int y) {
        const bool top = y < 8 && (x < 10 || (x >= 18 && x < 28));
        const bool bottom = y >= 22 && x >= 10 && x < 28;
        return top || bottom ? QPoint(x, y) : kNone;
    });
}

TEST(Renderer, OppositeSignsMirrorClippedToTheBox)
{
    const QImage slide = codedSlide(40, 30);
    QImage img = blank(40, 30);
    // Mirrored left to right, and reaching beyond the box on the right and the bottom.
    renderCall(img, slide, {{30, 20, 20, 20}, {40, 0, -20, 20}});
    expectOrigins(img, [](int x, int y) { return x >= 30 && y >= 20 ? QPoint(39 - (x - 30), y - 20) : kNone; });

    // Both axes mirrored over the whole box.
    img = blank(40, 30);
    renderCall(img, slide, {{0, 0, 40, 30}, {40, 30, -40, -30}});
    expectOrigins(img, [](int x, int y) { return QPoint(39 - x, 29 - y); });

    // An empty source paints nothing; a clip limits the call.
    img = blank(40, 30);
    renderCall(img, slide, {{0, 0, 40, 30}, {0, 0, 0, 30}});
    renderCall(img, slide, {{0, 0, 40, 30}, {0, 0, 40, 30}}, QRect(5, 6, 2, 3));
    expectOrigins(img, [](int x, int y) { return QRect(5, 6, 2, 3).contains(x, y) ? QPoint(x, y) : kNone; });
}

TEST(Renderer, ASlideOfAnotherFormatIsReadAsColours)
{
    QImage slide = codedSlide(40, 30).convertToFormat(QImage::Format_RGB888);
    QImage img = blank(40, 30);
    renderCall(img, slide, {{0, 0, 40, 30}, {0, 0, 40, 30}});
    expectOrigins(img, [](int x, int y) { return QPoint(x, y); });
}

TEST(Renderer, CoveredPixelsFollowTheCentres)
{
    EXPECT_EQ(coveredPixels({0, 0, 8, 30}, {40, 30}), QRect(0, 0, 8, 30));
    EXPECT_EQ(coveredPixels({40, 30, -8, -4}, {40, 30}), QRect(32, 26, 8, 4));
    EXPECT_EQ(coveredPixels({20, 15.6, 4, 0.3}, {40, 30}), QRect());          // no centre inside
    EXPECT_EQ(coveredPixels({20, 15.5, 4, 1}, {40, 30}), QRect(20, 15, 4, 1));
    EXPECT_EQ(coveredPixels({-5, -5, 10, 10}, {40, 30}), QRect(0, 0, 5, 5));
    EXPECT_EQ(coveredPixels({0, 0, 1e300, -1e300}, {40, 30}), QRect());
}

// Every effect, painted step by step only where a call grew, equals the full repaint after
// every step; an odd-sized slide brings in the half pixels.
TEST(Renderer, IncrementalPaintingEqualsFullRepaint)
{
    for (int e = 0; e <= 44; ++e) {
        SCOPED_TRACE(e);
        for (QSize size : {QSize(97, 61), QSize(64, 40)}) {
            const QImage slide = codedSlide(size.width(), size.height());
            const TransitionPlan plan = transitionPlan(e, size.width(), size.height());
            TransitionPainter fast(plan), full(plan, false);
            QImage a = blank(size.width(), size.height()), b = a;
            for (std::size_t k = 0; k < plan.steps.size(); ++k) {
                const QRect changed = fast.paintStep(a, slide, k);
                const QImage before = b;
                full.paintStep(b, slide, k);
                ASSERT_EQ(a, b) << "after step " << k;
                // The changed rectangle holds every pixel that changed.
                for (int y = 0; y < b.height(); ++y)
                    for (int x = 0; x < b.width(); ++x)
                        if (before.pixel(x, y) != b.pixel(x, y)) {
                            ASSERT_TRUE(changed.contains(x, y)) << "step " << k << " at " << x << ", " << y;
                        }
            }
        }
    }
}

// ---- the driver ------------------------------------------------------------------------

// Paints the first k steps of a plan, as reference.
QImage firstSteps(int effect, const QImage& slide, std::size_t k)
{
    const TransitionPlan plan = transitionPlan(effect, slide.width(), slide.height());
    TransitionPainter painter(plan, false);
    QImage img = blank(slide.width(), slide.height());
    for (std::size_t s = 0; s < k && s < plan.steps.size(); ++s)
        painter.paintStep(img, slide, s);
    return img;
}

struct DriverBox {
    PictureBox box;
    DriverBox(int w, int h)
    {
        box.setBackground(QColor(kBackground));
        box.resize(w, h);
    }
};

TEST(Driver, PumpsOncePerStepAndEndsShowingTheLastStep)
{
    for (int effect : {1, 21, 38}) {
        SCOPED_TRACE(effect);
        DriverBox d(40, 30);
        const QImage slide = codedSlide(40, 30);
        int pumps = 0;
        std::vector<int> steps;
        TransitionHooks hooks;
        hooks.pump = [&] { ++pumps; };
        hooks.afterStep = [&](int k) { steps.push_back(k); };
        EXPECT_TRUE(runTransition(d.box, slide, effect, hooks));
        const std::size_t n = transitionPlan(effect, 40, 30).steps.size();
        EXPECT_EQ(static_cast<std::size_t>(pumps), n);
        ASSERT_EQ(steps.size(), n);
        EXPECT_EQ(steps.back(), static_cast<int>(n));
        EXPECT_EQ(d.box.image(), firstSteps(effect, slide, n));
    }
}

TEST(Driver, StopsRightAfterThePumpThatEndedTheShow)
{
    // After step k the show ends; the pump that follows (or, for 38, the one that starts the
    // next step) notices it, and exactly k steps are painted.
    for (int effect : {5, 11, 38, 40}) {
        SCOPED_TRACE(effect);
        const int k = 3;
        DriverBox d(200, 150);
        const QImage slide = codedSlide(200, 150);
        bool running = true;
        int painted = 0;
        TransitionHooks hooks;
        hooks.pump = [] {};
        hooks.running = [&] { return running; };
        hooks.afterStep = [&](int step) {
            painted = step;
            if (step == k)
                running = false;
        };
        EXPECT_FALSE(runTransition(d.box, slide, effect, hooks));
        EXPECT_EQ(painted, k);
        EXPECT_EQ(d.box.image(), firstSteps(effect, slide, k));
    }
}

TEST(Driver, CompleteAtTheEndAlsoWithoutSteps)
{
    for (int effect : {19, 30, 31}) {
        SCOPED_TRACE(effect);
        for (QSize size : {QSize(40, 30), QSize(7, 7)}) {
            DriverBox d(size.width(), size.height());
            const QImage slide = codedSlide(size.width(), size.height());
            TransitionHooks hooks;
            hooks.pump = [] {};
            EXPECT_TRUE(runTransition(d.box, slide, effect, hooks));
            EXPECT_EQ(d.box.image(), slide);
        }
    }
    // Without steps an effect that does not complete leaves the background.
    DriverBox d(7, 7);
    TransitionHooks hooks;
    hooks.pump = [] {};
    EXPECT_TRUE(runTransition(d.box, codedSlide(7, 7), 1, hooks));
    EXPECT_EQ(d.box.image(), blank(7, 7));
}

TEST(Driver, ABoxDestroyedDuringThePumpEndsTheEffect)
{
    auto* box = new PictureBox;
    box->resize(40, 30);
    int after = 0;
    TransitionHooks hooks;
    hooks.pump = [&] { delete box; };
    hooks.afterStep = [&](int) { ++after; };
    EXPECT_FALSE(runTransition(*box, codedSlide(40, 30), 1, hooks));
    EXPECT_EQ(after, 1);
}

} // namespace
} // namespace lumivex
