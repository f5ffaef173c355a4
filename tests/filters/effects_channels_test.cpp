// The channel-remapping effects: worked values and single-pixel versions.
#include "filters/effects_channels.h"

#include "filters/support/effects_common.h"

#include "platform/pixels.h"
#include "platform/vb.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace lumivex;
using namespace lumivex::test;

namespace {

const std::vector<Size> kSizes = {{1, 1}, {2, 2}, {7, 5}, {16, 9}, {300, 2}, {1, 7}};

struct Channels {
    int r, g, b;
};
Channels split(int c) { return {c % 256, (c / 256) % 256, c / 65536}; }

using PixelRule = std::function<int(int r, int g, int b)>;

// The literal scans: read the pixel, write the pixel, progress after each row or column.
void rowWise(QImage& img, int total, ProgressSink& progress, const PixelRule& rule)
{
    for (int y = 0; y <= img.height() - 1; ++y) {
        for (int x = 0; x <= img.width() - 1; ++x) {
            const Channels c = split(pointVb(img, x, y));
            psetVb(img, x, y, rule(c.r, c.g, c.b));
        }
        progress.show(y, total);
    }
}

void columnWise(QImage& img, int total, ProgressSink& progress, const PixelRule& rule)
{
    for (int x = 0; x <= img.width() - 1; ++x) {
        for (int y = 0; y <= img.height() - 1; ++y) {
            const Channels c = split(pointVb(img, x, y));
            psetVb(img, x, y, rule(c.r, c.g, c.b));
        }
        progress.show(x, total);
    }
}

int iceCold(int r, int g, int b)
{
    const double r1 = std::abs(1.5 * ((r - g) - b));
    const double g1 = std::abs(1.5 * ((g - b) - r1));
    const double b1 = std::abs(1.5 * ((b - r1) - g1));
    return vbRgb(roundHalfEven(r1), roundHalfEven(g1), roundHalfEven(b1));
}

int lightness(int v) { return v > 128 ? v - 128 : 128 - v; }

struct Effect {
    const char* name;
    std::function<void(QImage&, ProgressSink&)> fast;
    std::function<void(QImage&, ProgressSink&)> literal;
};

std::vector<Effect> effects()
{
    std::vector<Effect> e;
    e.push_back({"OldPhoto", [](QImage& i, ProgressSink& p) { OldPhotoEffect(i, 1, true, p); },
                 [](QImage& i, ProgressSink& p) {
                     rowWise(i, i.height(), p, [](int, int g, int b) { return vbRgb(g, g, b); });
                 }});
    e.push_back({"Lightness", [](QImage& i, ProgressSink& p) { LightnessEffect(i, p); },
                 [](QImage& i, ProgressSink& p) {
                     rowWise(i, i.height() - 1, p, [](int r, int g, int b) {
                         return vbRgb(lightness(r), lightness(g), lightness(b));
                     });
                 }});
    e.push_back({"Thermal", [](QImage& i, ProgressSink& p) { ThermalEffect(i, p); },
                 [](QImage& i, ProgressSink& p) {
                     int kr = 0, kg = 0, kb = 0;
                     rowWise(i, i.height() - 1, p, [&](int r, int g, int b) {
                         if (r > g && r > b)
                             kr = r;
                         else if (g > r && g > b)
                             kg = g;
                         else if (b > g && b > r)
                             kb = b;
                         return vbRgb(kr, kg, kb);
                     });
                 }});
    e.push_back({"IceCold", [](QImage& i, ProgressSink& p) { IceColdEffect(i, p); },
                 [](QImage& i, ProgressSink& p) { columnWise(i, i.width() - 1, p, iceCold); }});
    for (int which = 1; which <= 6; ++which) {
        e.push_back({"DeleteColours",
                     [which](QImage& i, ProgressSink& p) { DeleteColoursEffect(i, which, p); },
                     [which](QImage& i, ProgressSink& p) {
                         columnWise(i, i.width() - 1, p, [which](int r, int g, int b) {
                             switch (which) {
                             case 1: return vbRgb(0, g, b);
                             case 2: return vbRgb(r, 0, b);
                             case 3: return vbRgb(r, g, 0);
                             case 4: return vbRgb(0, 0, b);
                             case 5: return vbRgb(r, 0, 0);
                             default: return vbRgb(0, g, 0);
                             }
                         });
                     }});
    }
    return e;
}

QRgb afterEffect(const std::function<void(QImage&, ProgressSink&)>& run, QRgb in)
{
    QImage img(1, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, in);
    NoProgress none;
    run(img, none);
    return img.pixel(0, 0);
}

} // namespace

// Channels of 0, 127, 128 or 255 only: many pixels without a single strongest channel.
QImage withTies(QImage img)
{
    auto q = [](int v) { return v < 64 ? 0 : v < 128 ? 127 : v < 192 ? 128 : 255; };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            img.setPixel(x, y, qRgb(q(qRed(p)), q(qGreen(p)), q(qBlue(p))));
        }
    return img;
}

TEST(ChannelEffects, MatchSinglePixelVersionsWithProgress)
{
    unsigned seed = 700;
    for (const Effect& e : effects())
        for (const Size s : kSizes)
            for (bool ties : {false, true}) {
                const QImage seeded = seededImage(s.w, s.h, seed++);
                const QImage original = ties ? withTies(seeded) : seeded;
                expectFastAsLiteral(original, e.fast, e.literal,
                                    std::string(e.name) + " " + std::to_string(s.w) + "x" + std::to_string(s.h) +
                                        (ties ? " ties" : ""));
            }
}

TEST(ChannelEffects, WorkedValues)
{
    auto oldPhoto = [](QImage& i, ProgressSink& p) { OldPhotoEffect(i, 1, true, p); };
    EXPECT_EQ(afterEffect(oldPhoto, qRgb(200, 100, 50)), qRgb(100, 100, 50));
    EXPECT_EQ(afterEffect(oldPhoto, qRgb(77, 77, 77)), qRgb(77, 77, 77));

    auto light = [](QImage& i, ProgressSink& p) { LightnessEffect(i, p); };
    EXPECT_EQ(afterEffect(light, qRgb(0, 127, 128)), qRgb(128, 1, 0));
    EXPECT_EQ(afterEffect(light, qRgb(129, 255, 255)), qRgb(1, 127, 127));
    EXPECT_EQ(afterEffect(light, qRgb(255, 255, 255)), qRgb(127, 127, 127));
    EXPECT_EQ(afterEffect(light, qRgb(0, 0, 0)), qRgb(128, 128, 128));

    QImage ramp(256, 1, QImage::Format_RGB32);  // every channel value, in the vector and tail paths
    for (int v = 0; v < 256; ++v)
        ramp.setPixel(v, 0, qRgb(v, 255 - v, v));
    NoProgress none;
    LightnessEffect(ramp, none);
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ(ramp.pixel(v, 0), qRgb(lightness(v), lightness(255 - v), lightness(v))) << v;

    auto ice = [](QImage& i, ProgressSink& p) { IceColdEffect(i, p); };
    EXPECT_EQ(afterEffect(ice, qRgb(255, 255, 255)), qRgb(255, 255, 255));
    EXPECT_EQ(afterEffect(ice, qRgb(0, 0, 0)), qRgb(0, 0, 0));
    EXPECT_EQ(afterEffect(ice, qRgb(128, 128, 128)), qRgb(192, 255, 255));
    EXPECT_EQ(afterEffect(ice, qRgb(40, 40, 40)), qRgb(60, 90, 165));
    EXPECT_EQ(afterEffect(ice, qRgb(200, 100, 50)), qRgb(75, 38, 94));
    EXPECT_EQ(afterEffect(ice, qRgb(10, 20, 30)), qRgb(60, 105, 202));

    auto redAndBlue = [](QImage& i, ProgressSink& p) { DeleteColoursEffect(i, 6, p); };
    EXPECT_EQ(afterEffect(redAndBlue, qRgb(200, 100, 50)), qRgb(0, 100, 0));
}

TEST(ChannelEffects, ThermalCarriesTheStrongestChannels)
{
    QImage img(3, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(200, 100, 50));
    img.setPixel(1, 0, qRgb(10, 20, 30));
    img.setPixel(2, 0, qRgb(50, 50, 50));
    NoProgress none;
    ThermalEffect(img, none);
    EXPECT_EQ(img.pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(img.pixel(1, 0), qRgb(200, 0, 30));
    EXPECT_EQ(img.pixel(2, 0), qRgb(200, 0, 30));

    // A new run starts from black again; a grey picture becomes black.
    QImage grey(4, 3, QImage::Format_RGB32);
    grey.fill(qRgb(90, 90, 90));
    ThermalEffect(grey, none);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(grey.pixel(x, y), qRgb(0, 0, 0));
}

TEST(ChannelEffects, IceColdAgreesWithTheDoubleChainForEveryColour)
{
    // Every one of the 2^24 colours once.
    QImage img(4096, 4096, QImage::Format_RGB32);
    for (int y = 0; y < 4096; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < 4096; ++x)
            row[x] = 0xFF000000u | static_cast<QRgb>(y * 4096 + x);
    }
    NoProgress none;
    IceColdEffect(img, none);
    int wrong = 0;
    for (int y = 0; y < 4096 && wrong < 10; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < 4096; ++x) {
            const QRgb in = static_cast<QRgb>(y * 4096 + x);
            const QRgb want = vbColorToRgb(iceCold(qRed(in), qGreen(in), qBlue(in)));
            if (row[x] != want && ++wrong <= 10)
                ADD_FAILURE() << std::hex << "colour " << in << " gives " << row[x] << " not " << want;
        }
    }
}

TEST(ChannelEffects, UnknownChoicesLeaveThePicture)
{
    const QImage original = seededImage(5, 4, 77);
    for (int which : {0, 7, -1}) {
        QImage img = original;
        RecordingProgress progress;
        DeleteColoursEffect(img, which, progress);
        EXPECT_EQ(img, original);
    }
    QImage img = original;
    RecordingProgress progress;
    OldPhotoEffect(img, 2, true, progress);
    OldPhotoEffect(img, 1, false, progress);
    EXPECT_EQ(img, original);
}

TEST(ChannelEffects, OnePixelHighGivesTotalZero)
{
    QImage img = seededImage(4, 1, 1);
    RecordingProgress progress;
    LightnessEffect(img, progress);
    ThermalEffect(img, progress);
    ASSERT_EQ(progress.calls.size(), 2u);
    EXPECT_EQ(progress.calls[0].max, 0);
    EXPECT_EQ(progress.calls[1].max, 0);
}
