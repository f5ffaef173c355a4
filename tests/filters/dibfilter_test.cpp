// The bitmap filter engine and its numbered filters.
#include "filters/dibfilter.h"
#include "filters/dibkernels.h"
#include "filters/linetone.h"
#include "platform/random.h"
#include "support/testutil.h"

#include "filters/support/dib_reference.h"
#include "filters/support/widevector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

using namespace lumivex;
using lumivex::test::RecordingProgress;

namespace {

using Code = DibFilterCode;

struct Px {
    int b, g, r, x;
    bool operator==(const Px&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Px& p)
{
    return os << "(B " << p.b << ", G " << p.g << ", R " << p.r << ", X " << p.x << ")";
}

// Column and row counted from 1, as the filters number them.
Px at(const QImage& img, int col, int row)
{
    const uchar* p = img.constScanLine(row - 1) + 4 * (col - 1);
    return {p[0], p[1], p[2], p[3]};
}

void set(QImage& img, int col, int row, int b, int g, int r, int x = 0xFF)
{
    uchar* p = img.scanLine(row - 1) + 4 * (col - 1);
    p[0] = uchar(b);
    p[1] = uchar(g);
    p[2] = uchar(r);
    p[3] = uchar(x);
}

QImage flat(int w, int h, int b, int g, int r)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x)
            set(img, x, y, b, g, r);
    return img;
}

QImage grey(int w, int h, int v) { return flat(w, h, v, v, v); }

// A picture of a few levels (flat patches, edges and ties) with a pattern in the X bytes.
QImage patchy(int w, int h, unsigned seed)
{
    std::mt19937 gen(seed);
    const int levels[] = {0, 3, 100, 101, 200, 255};
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x) {
            const bool keep = x > 1 && (gen() % 3) != 0;
            if (keep) {
                const Px left = at(img, x - 1, y);
                set(img, x, y, left.b, left.g, left.r, (x * 7 + y * 13) & 0xFF);
            } else {
                set(img, x, y, levels[gen() % 6], levels[gen() % 6], levels[gen() % 6],
                    (x * 7 + y * 13) & 0xFF);
            }
        }
    return img;
}

// Seeded noise with a pattern in the X bytes, so that a write to channel 4 shows.
QImage noisy(int w, int h, unsigned seed)
{
    QImage img = lumivex::test::seededImage(w, h, seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.scanLine(y)[4 * x + 3] = uchar((x * 31 + y * 17 + 5) & 0xFF);
    return img;
}

bool sameBytes(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(4) * a.width()) != 0)
            return false;
    return true;
}

// The first differing pixel, for the failure message.
std::string firstDifference(const QImage& got, const QImage& want)
{
    for (int y = 1; y <= want.height(); ++y)
        for (int x = 1; x <= want.width(); ++x)
            if (!(at(got, x, y) == at(want, x, y))) {
                std::ostringstream os;
                os << "at column " << x << ", row " << y << ": got " << at(got, x, y) << ", want "
                   << at(want, x, y);
                return os.str();
            }
    return "none";
}

QImage filtered(QImage img, Code code, int param, int progressMax = 100)
{
    NoProgress none;
    EXPECT_TRUE(ApplyDibFilter(img, code, param, none, progressMax));
    return img;
}

// ---------------------------------------------------------------------------------------
// The engine

TEST(DibEngine, CodesWithoutFilterLeaveThePictureAndClearTheBusyFlag)
{
    const QImage original = noisy(7, 5, 1);
    for (int code : {0, 5, 8, 9, 11, 18, 22, 25, 28, 30, -1, -12, 1000}) {
        QImage img = original;
        RecordingProgress progress;
        EXPECT_TRUE(ApplyDibFilter(img, code, 10, progress, 5)) << code;
        EXPECT_TRUE(sameBytes(img, original)) << code;
        EXPECT_TRUE(progress.calls.empty()) << code;
        EXPECT_FALSE(DibFilterBusy()) << code;
    }
}

// A sink that, at one row, tries a second filter run on another picture (as a menu click
// through the message pump would) and records what it found.
class NestingProgress : public ProgressSink {
public:
    void show(double value, int max) override
    {
        calls.push_back(value);
        sawBusy = sawBusy || DibFilterBusy();
        if (value == 2) {
            nestedResult = ApplyDibFilter(other, Code::NegativeFilter, 0, *this, max);
        }
    }
    QImage other = grey(4, 4, 10);
    std::vector<double> calls;
    bool nestedResult = true;
    bool sawBusy = false;
};

TEST(DibEngine, ARequestDuringARunReturnsAtOnceAndTheRunFinishes)
{
    const QImage original = noisy(6, 4, 2);
    QImage img = original;
    NestingProgress progress;
    EXPECT_TRUE(ApplyDibFilter(img, Code::NegativeFilter, 0, progress, 4));
    EXPECT_FALSE(progress.nestedResult);
    EXPECT_TRUE(progress.sawBusy);
    EXPECT_TRUE(sameBytes(progress.other, grey(4, 4, 10)));        // nested run changed nothing
    EXPECT_EQ(progress.calls, (std::vector<double>{1, 2, 3, 4}));  // no rows of a nested run
    EXPECT_TRUE(sameBytes(img, test::dibref::apply(original, 2, 0)));
    EXPECT_FALSE(DibFilterBusy());
}

TEST(DibEngine, ProgressAfterEveryRowOfTheFilterAgainstTheGivenMaximum)
{
    struct Case {
        Code code;
        int param;
        std::vector<double> rows;  // on a 6 x 6 picture
    };
    const std::vector<Case> cases = {
        {Code::NegativeFilter, 0, {1, 2, 3, 4, 5, 6}},
        {Code::ContrastFilter, 10, {1, 2, 3, 4, 5, 6}},
        {Code::StuckiDitherFilter, 15, {1, 2, 3, 4, 5, 6}},
        {Code::DiffuseFilter, 6, {1, 2, 3, 4, 5, 6}},
        {Code::SharpenFilter, 10, {2, 3, 4, 5}},
        {Code::ContourFilter, 0, {2, 3, 4, 5}},
        {Code::ReliefFilter, 0, {2, 3, 4, 5}},
        {Code::EngraveFilter, 0, {1, 2, 3, 4, 5}},
        {Code::KuwaharaFilter, 0, {3, 4}},
    };
    for (const Case& c : cases) {
        QImage img = noisy(6, 6, 3);
        RecordingProgress progress;
        ApplyDibFilter(img, c.code, c.param, progress, 480);
        std::vector<double> rows;
        for (const auto& call : progress.calls) {
            rows.push_back(call.value);
            EXPECT_EQ(call.max, 480);
        }
        EXPECT_EQ(rows, c.rows) << static_cast<int>(c.code);
    }
}

// Every filter whose columns shrink to nothing on a narrow picture (an empty column range)
// still reports each row of its row range, and changes nothing.
TEST(DibEngine, NarrowPicturesStillReportEveryRowOfTheRange)
{
    struct Case {
        Code code;
        int param;
        int w, h;
        std::vector<double> rows;
    };
    const std::vector<Case> cases = {
        {Code::SharpenFilter, 10, 2, 5, {2, 3, 4}},  {Code::EdgeFilter, 1, 1, 4, {2, 3}},
        {Code::ContourFilter, 0x0A141E, 2, 5, {2, 3, 4}}, {Code::ReliefFilter, 0, 1, 5, {2, 3, 4}},
        {Code::EngraveFilter, 0x0A141E, 1, 4, {1, 2, 3}}, {Code::KuwaharaFilter, 0, 4, 7, {3, 4, 5}},
        {Code::KuwaharaFilter, 0, 9, 4, {}},          {Code::EngraveFilter, 0x0A141E, 5, 1, {}},
        {Code::SharpenFilter, 10, 5, 2, {}},         {Code::BlurFilter, 0, 2, 5, {2, 3, 4}},
    };
    for (const Case& c : cases) {
        const QImage original = noisy(c.w, c.h, 7);
        QImage img = original;
        RecordingProgress progress;
        ApplyDibFilter(img, c.code, c.param, progress, 33);
        std::vector<double> rows;
        for (const auto& call : progress.calls) {
            rows.push_back(call.value);
            EXPECT_EQ(call.max, 33);
        }
        EXPECT_EQ(rows, c.rows) << static_cast<int>(c.code) << " on " << c.w << " x " << c.h;
        EXPECT_TRUE(sameBytes(img, original)) << static_cast<int>(c.code);
    }
}

TEST(DibEngine, SplitRgb)
{
    int r = -1, g = -1, b = -1;
    SplitRgb(10 + 256 * 20 + 65536 * 30, r, g, b);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(g, 20);
    EXPECT_EQ(b, 30);
    SplitRgb(0xFFFFFF, r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
}

TEST(DibEngine, OtherFormatsAreFilteredThroughTheWorkingFormat)
{
    QImage img(3, 2, QImage::Format_RGB888);
    img.fill(QColor(10, 20, 31));
    NoProgress none;
    EXPECT_TRUE(ApplyDibFilter(img, Code::GreyscaleFilter, 0, none, 2));
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
    EXPECT_EQ(img.pixel(2, 1), qRgb(20, 20, 20));

    QImage none2;
    EXPECT_FALSE(ApplyDibFilter(none2, Code::NegativeFilter, 0, none, 2));
    EXPECT_FALSE(DibFilterBusy());
}

TEST(DibEngine, ASharedCopyOfThePictureIsNotChanged)
{
    QImage img = noisy(5, 5, 5);
    const QImage copy = img;  // implicitly shared
    const QImage before = copy.copy();
    filtered(img, Code::NegativeFilter, 0);
    NoProgress none;
    ApplyDibFilter(img, Code::NegativeFilter, 0, none, 5);
    EXPECT_TRUE(sameBytes(copy, before));
    EXPECT_FALSE(sameBytes(img, before));
}

// A sink that replaces the picture in the middle of a run: the run stops there.
TEST(DibEngine, APictureReplacedDuringTheRunStopsTheFilter)
{
    QImage img = noisy(8, 8, 6);
    struct Replacing : ProgressSink {
        QImage* target = nullptr;
        int calls = 0;
        void show(double, int) override
        {
            if (++calls == 2)
                *target = grey(3, 3, 7);
        }
    } progress;
    progress.target = &img;
    EXPECT_TRUE(ApplyDibFilter(img, Code::BlurFilter, 0, progress, 8));
    EXPECT_EQ(progress.calls, 2);
    EXPECT_TRUE(sameBytes(img, grey(3, 3, 7)));
    EXPECT_FALSE(DibFilterBusy());
}

TEST(DibEngine, RoundingHalvesToEven)
{
    for (double v : {0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 22.5, 27.5, 3.4999999, -3.50001, 1e9 + 0.5})
        EXPECT_EQ(dib::roundEvenD(v), std::nearbyint(v)) << v;
}

// ---------------------------------------------------------------------------------------
// Every filter against the literal model, on pictures of many shapes, channel 4 included.

struct ModelCase {
    Code code;
    int param;
};

class DibAgainstModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(DibAgainstModel, SameBytesAsThePixelByPixelModel)
{
    const ModelCase c = GetParam();
    const std::vector<std::pair<int, int>> sizes = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {3, 3}, {4, 3},
                                                    {5, 5}, {4, 7}, {7, 4}, {10, 10}, {13, 9}, {37, 23},
                                                    {64, 6}, {71, 7}, {130, 4}, {1000, 3}, {2053, 2}};
    unsigned seed = 11;
    for (auto [w, h] : sizes) {
        for (int kind = 0; kind < 2; ++kind) {
            const QImage original = kind == 0 ? noisy(w, h, seed++) : patchy(w, h, seed++);
            random::reset();
            const QImage want = test::dibref::apply(original, static_cast<int>(c.code), c.param);
            for (const bool dirty : {false, true}) {
                random::reset();
                QImage got = original;
                NoProgress none;
                if (dirty)
                    test::dirtyWideVectorState();
                ASSERT_TRUE(ApplyDibFilter(got, c.code, c.param, none, h));
                EXPECT_TRUE(sameBytes(got, want))
                    << "code " << static_cast<int>(c.code) << " param " << c.param << " on " << w << " x "
                    << h << (kind ? " patchy" : " noisy") << (dirty ? ", dirty vector state" : "") << ", "
                    << firstDifference(got, want);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllFilters, DibAgainstModel,
    ::testing::Values(ModelCase{Code::NegativeFilter, 0}, ModelCase{Code::GreyscaleFilter, 0},
                      ModelCase{Code::BrightnessFilter, 5}, ModelCase{Code::BrightnessFilter, -5},
                      ModelCase{Code::BrightnessFilter, 250}, ModelCase{Code::PixelizeFilter, 3},
                      ModelCase{Code::PixelizeFilter, 1}, ModelCase{Code::PixelizeFilter, 4},
                      ModelCase{Code::PixelizeFilter, 50}, ModelCase{Code::SwapChannelsFilter, 1},
                      ModelCase{Code::SwapChannelsFilter, 2}, ModelCase{Code::SwapChannelsFilter, 3},
                      ModelCase{Code::SwapChannelsFilter, 4}, ModelCase{Code::SwapChannelsFilter, 5},
                      ModelCase{Code::SwapChannelsFilter, 6}, ModelCase{Code::ContrastFilter, 10},
                      ModelCase{Code::ContrastFilter, -10}, ModelCase{Code::ContrastFilter, 300},
                      ModelCase{Code::ContrastFilter, 60}, ModelCase{Code::ContrastFilter, -60},
                      ModelCase{Code::AddNoiseFilter, 50}, ModelCase{Code::AddNoiseFilter, 0},
                      ModelCase{Code::StuckiDitherFilter, 15}, ModelCase{Code::StuckiDitherFilter, 10},
                      ModelCase{Code::StuckiDitherFilter, -7}, ModelCase{Code::KuwaharaFilter, 0},
                      ModelCase{Code::SharpenFilter, 10}, ModelCase{Code::SharpenFilter, 0},
                      ModelCase{Code::SharpenFilter, -30}, ModelCase{Code::SharpenFilter, 100000},
                      ModelCase{Code::BlurFilter, 0}, ModelCase{Code::EdgeFilter, 1},
                      ModelCase{Code::EdgeFilter, 5}, ModelCase{Code::EdgeFilter, -3},
                      ModelCase{Code::DiffuseFilter, 6}, ModelCase{Code::DiffuseFilter, 1},
                      ModelCase{Code::DiffuseFilter, 0}, ModelCase{Code::DiffuseFilter, 25},
                      ModelCase{Code::ContourFilter, 10 + 256 * 20 + 65536 * 30},
                      ModelCase{Code::ContourFilter, 0xFFFFFF}, ModelCase{Code::ContourFilter, 0},
                      ModelCase{Code::ContourFilter, 2000000000}, ModelCase{Code::ContourFilter, -2000000000},
                      ModelCase{Code::EngraveFilter, 160 + 256 * 160 + 65536 * 160},
                      ModelCase{Code::EngraveFilter, 0}, ModelCase{Code::ReliefFilter, 0}));

// ---------------------------------------------------------------------------------------
// Tone and colour filters: the worked values

TEST(DibTone, NegativeTwiceGivesThePictureBack)
{
    const QImage original = noisy(9, 4, 20);
    EXPECT_TRUE(sameBytes(filtered(filtered(original, Code::NegativeFilter, 0), Code::NegativeFilter, 0),
                          original));
    EXPECT_EQ(at(filtered(flat(1, 1, 0, 100, 255), Code::NegativeFilter, 0), 1, 1),
              (Px{255, 155, 0, 0xFF}));
}

TEST(DibTone, GreyscaleIsTheTruncatedMeanAndFillsTheToneTable)
{
    const QImage img = filtered(flat(2, 2, 10, 20, 31), Code::GreyscaleFilter, 0);
    EXPECT_EQ(at(img, 2, 2), (Px{20, 20, 20, 0xFF}));
    EXPECT_EQ(ToneTable()[61], 20);
    EXPECT_EQ(ToneTable()[765], 255);
    EXPECT_EQ(ToneTable()[2], 0);
}

TEST(DibTone, BrightnessUsesTheSinglePrecisionFactor)
{
    // f = 1.0499999523... : 30 -> 31.4999986 -> 31, not 32 (which 1.05 in double gives).
    EXPECT_EQ(static_cast<float>((100.0 + 5) / 100.0), 1.05f);
    EXPECT_LT(double(1.05f), 1.05);
    QImage img(5, 1, QImage::Format_RGB32);
    set(img, 1, 1, 30, 10, 243);
    set(img, 2, 1, 255, 0, 242);
    set(img, 3, 1, 20, 40, 50);
    set(img, 4, 1, 1, 2, 3);
    set(img, 5, 1, 100, 200, 250);
    const QImage light = filtered(img, Code::BrightnessFilter, 5);
    EXPECT_EQ(at(light, 1, 1), (Px{31, 10, 255, 0xFF}));
    EXPECT_EQ(at(light, 2, 1), (Px{255, 0, 254, 0xFF}));
    EXPECT_EQ(ToneTable()[30], 31);
    EXPECT_EQ(ToneTable()[243], 255);
    EXPECT_EQ(ToneTable()[255], 255);
    const QImage dark = filtered(img, Code::BrightnessFilter, -5);
    EXPECT_EQ(at(dark, 1, 1).g, 9);    // 10 -> 9.4999999 -> 9
    EXPECT_EQ(at(dark, 2, 1).b, 242);  // 255 -> 242.2499969
    EXPECT_EQ(ToneTable()[10], 9);
}

TEST(DibTone, ContrastOnOneFlatGreyChangesNothing)
{
    for (int v : {0, 17, 128, 254, 255})
        for (int p : {10, -10})
            EXPECT_TRUE(sameBytes(filtered(grey(4, 3, v), Code::ContrastFilter, p), grey(4, 3, v)))
                << v << " " << p;
}

TEST(DibTone, ContrastHandsHalfTheOvershootToTheOtherChannels)
{
    int b = 268, g = 134, r = 134;
    dib::contrastSettle(b, g, r);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(g, 140);
    EXPECT_EQ(r, 140);

    int b2 = -9, g2 = 300, r2 = 10;  // several passes
    dib::contrastSettle(b2, g2, r2);
    // pass 1: b<0 -> g 296, r 6, b 0; g>255 -> b 20, r 26, g 255.  In range.
    EXPECT_EQ(b2, 20);
    EXPECT_EQ(g2, 255);
    EXPECT_EQ(r2, 26);
}

// Every colour of the cube once (16 M pixels), with a pattern in the X bytes.
std::vector<std::uint32_t> everyColour()
{
    std::vector<std::uint32_t> px(std::size_t(1) << 24);
    for (std::uint32_t c = 0; c < px.size(); ++c)
        px[c] = ((c * 37u) & 0xFFu) << 24 | c;
    return px;
}

TEST(DibTone, ContrastRowSettlesEveryColourAsThePlainRule)
{
    struct Case {
        int p;
        int m;     // the mean grey level
        int step;  // every colour (1) or every step-th one
    };
    // The menu's +10 and -10 with the photo's mean, +10 at both extreme means; steeper,
    // flatter and falling curves, the last with values near the bound of the 16-bit lanes.
    const Case cases[] = {{10, 126, 1}, {-10, 126, 1}, {10, 0, 3},    {10, 255, 3},   {60, 64, 5},
                          {300, 200, 5}, {-60, 126, 5}, {-300, 37, 5}, {6000, 126, 5}};
    const std::vector<std::uint32_t> all = everyColour();
    std::vector<std::uint32_t> colours, got;
    for (const Case& c : cases) {
        const float f = static_cast<float>((100.0 + c.p) / 100.0);
        std::int32_t tone[256];
        for (int i = 0; i <= 255; ++i)
            tone[i] = test::dibref::rnd(double(f) * (i - c.m) + c.m);
        const std::optional<LinearTone> line = fitLine(tone, f);
        ASSERT_TRUE(line) << "p " << c.p << ", m " << c.m;
        colours.clear();
        for (std::size_t i = 0; i < all.size(); i += static_cast<std::size_t>(c.step))
            colours.push_back(all[i]);
        // Rows of 1 to 47 pixels in turn, then one of 4093: a tail of every length after the
        // whole chunks, and long rows.
        got = colours;
        std::size_t len = 1;
        for (std::size_t x = 0; x < got.size(); x += len, len = len == 47 ? 4093 : (len == 4093 ? 1 : len + 1))
            dib::contrastRow(got.data() + x, static_cast<int>(std::min(len, got.size() - x)), *line);
        std::size_t wrong = 0, first = 0;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const std::uint32_t v = colours[i];
            int b = tone[v & 0xFFu], g = tone[(v >> 8) & 0xFFu], r = tone[(v >> 16) & 0xFFu];
            test::dibref::settle(b, g, r);
            const std::uint32_t want = (v & 0xFF000000u) | std::uint32_t(b) | std::uint32_t(g) << 8 |
                                       std::uint32_t(r) << 16;
            if (got[i] != want && wrong++ == 0)
                first = i;
        }
        EXPECT_EQ(wrong, 0u) << "p " << c.p << ", m " << c.m << ": first at colour " << std::hex
                             << (colours[first] & 0xFFFFFFu) << ", got " << got[first];
    }
}

TEST(DibTone, ContrastSettleFollowsThePlainRuleFarOutOfRange)
{
    const int values[] = {-9000, -4097, -300, -256, -255, -17, -2, -1, 0,    1,
                          127,   254,   255,  256,  257,  300, 511, 512, 4353, 9255};
    for (int b0 : values)
        for (int g0 : values)
            for (int r0 : values) {
                int b = b0, g = g0, r = r0;
                int wb = b0, wg = g0, wr = r0;
                dib::contrastSettle(b, g, r);
                test::dibref::settle(wb, wg, wr);
                ASSERT_EQ(std::make_tuple(b, g, r), std::make_tuple(wb, wg, wr)) << b0 << " " << g0 << " " << r0;
            }
}

TEST(DibTone, ContrastWorkedThroughThePicture)
{
    // Grey levels 0 and 255 in two pixels of 2: m = (0 + 255) \ 2 = 127.  p = 10:
    // curve(255) = round(1.1000000238 * 128 + 127) = 268, curve(0) = round(-139.7 + 127) = -13,
    // curve(134) = round(1.1000000238 * 7 + 127) = 135.
    QImage img(2, 1, QImage::Format_RGB32);
    set(img, 1, 1, 255, 134, 134);
    set(img, 2, 1, 0, 0, 255);
    // sums: 523 \ 3 = 174 and 255 \ 3 = 85; m = 259 \ 2 = 129.
    // curve(v) = round(f * (v - 129) + 129): 255 -> 267.6 -> 268; 134 -> 134.5000001 -> 135;
    // 0 -> -12.9000003 -> -13.
    const QImage out = filtered(img, Code::ContrastFilter, 10);
    EXPECT_EQ(ToneTable()[255], 268);
    EXPECT_EQ(ToneTable()[134], 135);
    EXPECT_EQ(ToneTable()[0], -13);
    // (268, 135, 135): b > 255 hands 6 on -> (255, 141, 141).
    EXPECT_EQ(at(out, 1, 1), (Px{255, 141, 141, 0xFF}));
    // (-13, -13, 268): b < 0 -> g -19, r 262, b 0; g < 0 -> b -9, r 253, g 0;
    // then pass 2: b < 0 -> g -4, r 249, b 0; g < 0 -> b -2, r 247, g 0;
    // pass 3: b -> g -1, r 246; g -> b 0 (-1 \ 2 = 0), r 246, g 0.  In range.
    EXPECT_EQ(at(out, 2, 1), (Px{0, 0, 246, 0xFF}));
}

TEST(DibTone, ContrastAndDitherSumTheGreyLevelsIn64Bits)
{
    // 3000 x 2900 white pixels: the grey levels add up to 2,218,500,000, beyond 32 bits.
    QImage white = grey(3000, 2900, 255);
    const QImage before = white.copy();
    NoProgress none;
    ApplyDibFilter(white, Code::ContrastFilter, 10, none, 2900);
    EXPECT_TRUE(sameBytes(white, before));  // m = 255 keeps white white

    // One black pixel in the white: m = 254, so that pixel stays black.
    QImage dots = grey(3000, 2900, 255);
    set(dots, 3000, 2900, 0, 0, 0);
    ApplyDibFilter(dots, Code::StuckiDitherFilter, 15, none, 2900);
    EXPECT_EQ(at(dots, 3000, 2900), (Px{0, 0, 0, 0xFF}));
    EXPECT_EQ(at(dots, 2999, 2900), (Px{255, 255, 255, 0xFF}));
}

TEST(DibTone, PixelizeAveragesTheBlocksTheEdgeCutsShort)
{
    // 10 wide, 4 high, block size 3: the last block column is column 10 alone; the last
    // block row is row 4 alone.
    QImage img(10, 4, QImage::Format_RGB32);
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 10; ++x)
            set(img, x, y, x * 10 + y, y, 2 * x);
    const QImage out = filtered(img, Code::PixelizeFilter, 3);
    // Block (1..3, 1..3): B = mean of 10x + y = (20*3 + 2*3) ... = 20 + 2 = 22.
    EXPECT_EQ(at(out, 1, 1), (Px{22, 2, 4, 0xFF}));
    EXPECT_EQ(at(out, 3, 2), (Px{22, 2, 4, 0xFF}));
    // Column 10 rows 1..3: B = (101 + 102 + 103) \ 3 = 102, G = 2, R = 20.
    EXPECT_EQ(at(out, 10, 1), (Px{102, 2, 20, 0xFF}));
    EXPECT_EQ(at(out, 10, 3), (Px{102, 2, 20, 0xFF}));
    // Column 10, row 4 alone.
    EXPECT_EQ(at(out, 10, 4), (Px{104, 4, 20, 0xFF}));
    // Columns 7..9 on row 4: B = (74 + 84 + 94) \ 3 = 84.
    EXPECT_EQ(at(out, 7, 4), (Px{84, 4, 16, 0xFF}));
    // Block size 1 (and below) leaves the picture.
    EXPECT_TRUE(sameBytes(filtered(img, Code::PixelizeFilter, 1), img));
    EXPECT_TRUE(sameBytes(filtered(img, Code::PixelizeFilter, 0), img));
    EXPECT_TRUE(sameBytes(filtered(img, Code::PixelizeFilter, -3), img));
}

TEST(DibTone, SwapChannels)
{
    const QImage img = flat(2, 1, 1, 2, 3);  // B 1, G 2, R 3
    EXPECT_EQ(at(filtered(img, Code::SwapChannelsFilter, 1), 1, 1), (Px{2, 3, 1, 0xFF}));
    EXPECT_EQ(at(filtered(img, Code::SwapChannelsFilter, 2), 1, 1), (Px{3, 1, 2, 0xFF}));
    EXPECT_EQ(at(filtered(img, Code::SwapChannelsFilter, 3), 1, 1), (Px{2, 1, 3, 0xFF}));
    EXPECT_EQ(at(filtered(img, Code::SwapChannelsFilter, 4), 1, 1), (Px{3, 2, 1, 0xFF}));
    EXPECT_EQ(at(filtered(img, Code::SwapChannelsFilter, 5), 1, 1), (Px{1, 3, 2, 0xFF}));
    for (int p : {0, 6, -1})
        EXPECT_TRUE(sameBytes(filtered(img, Code::SwapChannelsFilter, p), img));
    const QImage original = noisy(5, 5, 21);
    QImage thrice = original;
    for (int i = 0; i < 3; ++i)
        thrice = filtered(thrice, Code::SwapChannelsFilter, 1);
    EXPECT_TRUE(sameBytes(thrice, original));
}

TEST(DibTone, NoiseStaysWithinItsAmplitudeAndDrawsThreeValuesAPixel)
{
    const QImage original = noisy(40, 30, 22);
    random::reset();
    const QImage out = filtered(original, Code::AddNoiseFilter, 50);
    int lowest = 0, highest = 0;
    for (int y = 1; y <= 30; ++y)
        for (int x = 1; x <= 40; ++x) {
            const Px a = at(original, x, y), b = at(out, x, y);
            for (auto [o, n] : {std::pair{a.b, b.b}, {a.g, b.g}, {a.r, b.r}}) {
                if (n != 0 && n != 255) {
                    lowest = std::min(lowest, n - o);
                    highest = std::max(highest, n - o);
                }
            }
            EXPECT_EQ(a.x, b.x);
        }
    EXPECT_GE(lowest, -50);
    EXPECT_LE(highest, 51);
    EXPECT_LT(lowest, -40);
    EXPECT_GT(highest, 40);
    // 3 * 1200 values drawn: the next value is the 3601st of the sequence.
    random::reset();
    for (int i = 0; i < 3600; ++i)
        random::next();
    const float expected = random::next();
    random::reset();
    filtered(original, Code::AddNoiseFilter, 50);
    EXPECT_EQ(random::next(), expected);
}

// ---------------------------------------------------------------------------------------
// Error diffusion and watercolour

TEST(DibDither, OnlyBlackAndWhiteWithEqualChannels)
{
    const QImage out = filtered(noisy(23, 17, 30), Code::StuckiDitherFilter, 15);
    for (int y = 1; y <= 17; ++y)
        for (int x = 1; x <= 23; ++x) {
            const Px p = at(out, x, y);
            EXPECT_TRUE(p.b == 0 || p.b == 255);
            EXPECT_EQ(p.b, p.g);
            EXPECT_EQ(p.b, p.r);
        }
}

TEST(DibDither, BlackBecomesWhiteAndWhiteStaysWhite)
{
    EXPECT_TRUE(sameBytes(filtered(grey(6, 5, 0), Code::StuckiDitherFilter, 15), grey(6, 5, 255)));
    EXPECT_TRUE(sameBytes(filtered(grey(6, 5, 255), Code::StuckiDitherFilter, 15), grey(6, 5, 255)));
}

TEST(DibDither, ThresholdIsTheMeanGreyNotTheMiddle)
{
    // Grey levels 40 and 20 (two pixels): m = 30; the first pixel is at least m -> white,
    // e = 40 - 255 = -215; share 1 = -215 * 8 \ 42 = -40; the second: 20 + (-400 \ 15) = -6
    // -> 0 < 30 -> black.
    QImage img(2, 1, QImage::Format_RGB32);
    set(img, 1, 1, 40, 40, 40);
    set(img, 2, 1, 20, 20, 20);
    const QImage out = filtered(img, Code::StuckiDitherFilter, 15);
    EXPECT_EQ(at(out, 1, 1).b, 255);
    EXPECT_EQ(at(out, 2, 1).b, 0);
    // A scale of 0 would divide by zero: the picture is left as it is.
    EXPECT_TRUE(sameBytes(filtered(img, Code::StuckiDitherFilter, 0), img));
}

TEST(DibKuwahara, SmallPicturesAndTheRimStay)
{
    for (auto [w, h] : {std::pair{4, 4}, {4, 9}, {9, 4}, {1, 1}}) {
        const QImage img = noisy(w, h, 31);
        EXPECT_TRUE(sameBytes(filtered(img, Code::KuwaharaFilter, 0), img)) << w << " x " << h;
    }
    const QImage img = noisy(9, 8, 32);
    const QImage out = filtered(img, Code::KuwaharaFilter, 0);
    for (int y = 1; y <= 8; ++y)
        for (int x = 1; x <= 9; ++x)
            if (x < 3 || x > 7 || y < 3 || y > 6) {
                EXPECT_EQ(at(out, x, y), at(img, x, y)) << x << ", " << y;
            }
    EXPECT_FALSE(sameBytes(out, img));
}

TEST(DibKuwahara, AnEdgeBetweenTwoFlatColoursStaysSharp)
{
    // Columns 1..4 dark (B 10, G 200, R 30), columns 5..8 light (B 250, G 0, R 90).
    QImage img(8, 7, QImage::Format_RGB32);
    for (int y = 1; y <= 7; ++y)
        for (int x = 1; x <= 8; ++x)
            x <= 4 ? set(img, x, y, 10, 200, 30) : set(img, x, y, 250, 0, 90);
    const QImage out = filtered(img, Code::KuwaharaFilter, 0);
    EXPECT_TRUE(sameBytes(out, img));
}

TEST(DibKuwahara, EachChannelTakesTheMostEvenQuadrantUpperLeftOnATie)
{
    // 5 x 5, the centre (3, 3) is the only pixel filtered.  Blue: flat 60 left of column 3,
    // 0 elsewhere -> quadrants 1 and 3 (columns 1..3) hold 60, 60, 0 per row: spread
    // 3 * (20 + 20 + 40) = 240 each; quadrants 2 and 4 (columns 3..5) hold 0 only once
    // column 3 is 0: all zero -> spread 0 -> quadrant 2, mean 0.
    // Green: all 77 -> every spread 0, quadrant 1 wins, mean 77.
    // Red: a single 90 at (5, 5): quadrant 4 has spread > 0, the others 0 -> quadrant 1, mean 0.
    QImage img(5, 5, QImage::Format_RGB32);
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 5; ++x)
            set(img, x, y, x < 3 ? 60 : 0, 77, (x == 5 && y == 5) ? 90 : 0);
    set(img, 3, 3, 0, 77, 9);  // the centre's own red counts in every quadrant
    const QImage out = filtered(img, Code::KuwaharaFilter, 0);
    // Red quadrants: 1, 2, 3 hold eight 0 and the 9 -> mean 1, spread 8 * 1 + 8 = 16;
    // quadrant 4 holds 9 and 90 -> mean 11, larger spread.  Quadrant 1: mean 1.
    EXPECT_EQ(at(out, 3, 3), (Px{0, 77, 1, 0xFF}));
}

// ---------------------------------------------------------------------------------------
// Neighbourhood filters

TEST(DibNeighbour, UniformPicturesStayUnderSharpenBlurAndEdge)
{
    for (int v : {0, 1, 99, 254, 255}) {
        const QImage img = grey(5, 4, v);
        EXPECT_TRUE(sameBytes(filtered(img, Code::SharpenFilter, 10), img)) << v;
        EXPECT_TRUE(sameBytes(filtered(img, Code::BlurFilter, 0), img)) << v;
        EXPECT_TRUE(sameBytes(filtered(img, Code::EdgeFilter, 1), img)) << v;
    }
}

TEST(DibNeighbour, ContourAndEngraveOnAUniformPictureGiveTheColour)
{
    const int colour = 10 + 256 * 20 + 65536 * 30;  // R 10, G 20, B 30
    const QImage img = grey(6, 5, 120);
    const QImage contour = filtered(img, Code::ContourFilter, colour);
    const QImage engrave = filtered(img, Code::EngraveFilter, colour);
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 6; ++x) {
            const bool rim = x == 1 || x == 6 || y == 1 || y == 5;
            EXPECT_EQ(at(contour, x, y), rim ? (Px{120, 120, 120, 0xFF}) : (Px{30, 20, 10, 0xFF}));
            const bool lastLine = x == 6 || y == 5;
            EXPECT_EQ(at(engrave, x, y), lastLine ? (Px{120, 120, 120, 0xFF}) : (Px{30, 20, 10, 0xFF}));
        }
}

TEST(DibNeighbour, ReliefWorkedValues)
{
    EXPECT_EQ(at(filtered(grey(3, 3, 255), Code::ReliefFilter, 0), 2, 2).b, 177);
    EXPECT_EQ(at(filtered(grey(3, 3, 0), Code::ReliefFilter, 0), 2, 2).b, 50);
    QImage img = grey(3, 3, 0);
    set(img, 3, 2, 3, 3, 3);  // the right-hand neighbour
    EXPECT_EQ(at(filtered(img, Code::ReliefFilter, 0), 2, 2), (Px{49, 49, 49, 0xFF}));
}

TEST(DibNeighbour, InPlaceFiltersSeeTheirOwnNewValues)
{
    struct Case {
        Code code;
        int param;
        int background, spot;
        int at22, at32;
    };
    for (const Case& c : {Case{Code::BlurFilter, 0, 0, 240, 30, 3},
                          Case{Code::SharpenFilter, 10, 100, 10, 110, 98},
                          Case{Code::EdgeFilter, 1, 100, 10, 145, 77}}) {
        QImage img = grey(4, 3, c.background);
        set(img, 1, 2, c.spot, c.spot, c.spot);
        const QImage out = filtered(img, c.code, c.param);
        EXPECT_EQ(at(out, 2, 2).g, c.at22) << static_cast<int>(c.code);
        EXPECT_EQ(at(out, 3, 2).g, c.at32) << static_cast<int>(c.code);
        for (int y = 1; y <= 3; ++y)
            for (int x = 1; x <= 4; ++x)
                if (y != 2 || (x != 2 && x != 3)) {
                    EXPECT_EQ(at(out, x, y), at(img, x, y));
                }
    }
}

TEST(DibNeighbour, SharpenClampsBothWays)
{
    QImage dark = grey(3, 3, 255);
    set(dark, 2, 2, 0, 0, 0);
    EXPECT_EQ(at(filtered(dark, Code::SharpenFilter, 10), 2, 2).r, 0);
    QImage light = grey(3, 3, 0);
    set(light, 2, 2, 255, 255, 255);
    EXPECT_EQ(at(filtered(light, Code::SharpenFilter, 10), 2, 2).r, 255);  // 481 before clamping
}

TEST(DibNeighbour, DivisorZeroLeavesThePicture)
{
    const QImage img = noisy(5, 5, 40);
    EXPECT_TRUE(sameBytes(filtered(img, Code::SharpenFilter, -8), img));
    EXPECT_TRUE(sameBytes(filtered(img, Code::EdgeFilter, -1), img));
}

TEST(DibNeighbour, DiffuseWithoutSpreadStillDrawsTwoValuesAPixel)
{
    const QImage img = noisy(7, 6, 41);
    random::reset();
    EXPECT_TRUE(sameBytes(filtered(img, Code::DiffuseFilter, 0), img));
    const float next = random::next();
    random::reset();
    for (int i = 0; i < 2 * 42; ++i)
        random::next();
    EXPECT_EQ(next, random::next());
}

TEST(DibNeighbour, DiffuseOnOneRowMovesAlongTheRowOnly)
{
    QImage img(30, 1, QImage::Format_RGB32);
    for (int x = 1; x <= 30; ++x)
        set(img, x, 1, x, x, x);
    random::reset();
    const QImage out = filtered(img, Code::DiffuseFilter, 6);
    bool moved = false;
    for (int x = 1; x <= 30; ++x) {
        const Px p = at(out, x, 1);
        EXPECT_GE(p.b, 1);
        EXPECT_LE(p.b, 30);
        moved = moved || p.b != x;
    }
    EXPECT_TRUE(moved);
}

TEST(DibNeighbour, SmallPicturesStay)
{
    for (auto [w, h] : {std::pair{2, 5}, {5, 2}, {1, 1}, {2, 2}}) {
        const QImage img = noisy(w, h, 42);
        for (Code code : {Code::SharpenFilter, Code::BlurFilter, Code::EdgeFilter, Code::ContourFilter,
                          Code::ReliefFilter})
            EXPECT_TRUE(sameBytes(filtered(img, code, 10), img)) << static_cast<int>(code);
    }
    for (auto [w, h] : {std::pair{1, 5}, {5, 1}}) {
        const QImage img = noisy(w, h, 43);
        EXPECT_TRUE(sameBytes(filtered(img, Code::EngraveFilter, 99), img));
    }
}

} // namespace
