// Flips, quarter turn, sepia, the blend, channel, page-curl and shuffle effects on a
// 6000 x 4000 picture, each against a memcpy floor measured around every run in the same
// process.  After the run one summary gives every operation's median and minimum as
// multiples of the floor.
#include "benchkit.h"
#include "filters/effects_blend.h"
#include "filters/effects_channels.h"
#include "filters/effects_pagecurl.h"
#include "filters/flips.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace lumivex;

namespace {

constexpr int kW = 6000;
constexpr int kH = 4000;

// A photo-like picture: smooth gradients with some noise, the same in every run.
const QImage& sourcePicture()
{
    static const QImage img = [] {
        QImage p(kW, kH, QImage::Format_RGB32);
        std::uint32_t s = 12345;
        for (int y = 0; y < kH; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(p.scanLine(y));
            for (int x = 0; x < kW; ++x) {
                s = s * 1664525u + 1013904223u;
                const int n = int(s >> 27);  // 0..31
                row[x] = qRgb((x * 255 / kW + n) & 255, (y * 255 / kH + n) & 255, ((x + y) / 40 + n) & 255);
            }
        }
        return p;
    }();
    return img;
}

const QImage& overlayPicture()
{
    static const QImage img = [] {
        QImage o(kPageCurlWidth, kPageCurlHeight, QImage::Format_RGB32);
        for (int y = 0; y < o.height(); ++y)
            for (int x = 0; x < o.width(); ++x)
                o.setPixel(x, y, x + y < 250 ? qRgb(200, 200, 200) : qRgb(255, 0, 0));
        return o;
    }();
    return img;
}

lumivex::bench::MemcpyFloor& memcpyFloor()
{
    static lumivex::bench::MemcpyFloor f(static_cast<std::size_t>(kW) * kH * 4);
    return f;
}

// Runs op on a fresh copy of the picture every iteration (the copy is not timed).
void runInPlace(benchmark::State& state, const std::string& name, const std::function<void(QImage&)>& op)
{
    QImage work = sourcePicture().copy();
    lumivex::bench::timedAgainstFloor(
        state, memcpyFloor(), name,
        [&] { std::memcpy(work.bits(), sourcePicture().constBits(), size_t(work.sizeInBytes())); },
        [&] {
            op(work);
            benchmark::DoNotOptimize(work.constBits());
            benchmark::ClobberMemory();
        });
}

NoProgress none;

void BM_FlipVertical(benchmark::State& s) { runInPlace(s, "FlipVertical", [](QImage& i) { FlipVertical(i); }); }
void BM_FlipHorizontal(benchmark::State& s) { runInPlace(s, "FlipHorizontal", [](QImage& i) { FlipHorizontal(i); }); }
void BM_MirrorHalf1(benchmark::State& s) { runInPlace(s, "MirrorHalf1", [](QImage& i) { MirrorHalf(i, 1, none); }); }
void BM_MirrorHalf3(benchmark::State& s) { runInPlace(s, "MirrorHalf3", [](QImage& i) { MirrorHalf(i, 3, none); }); }
void BM_RotateQuarter(benchmark::State& state)
{
    QImage target(kH, kW, QImage::Format_RGB32);
    target.fill(0);
    lumivex::bench::timedAgainstFloor(state, memcpyFloor(), "RotateQuarter", [] {}, [&] {
        RotateQuarter(sourcePicture(), target, none);
        benchmark::DoNotOptimize(target.constBits());
        benchmark::ClobberMemory();
    });
}
void BM_SepiaTint(benchmark::State& s) { runInPlace(s, "SepiaTint", [](QImage& i) { SepiaTint(i, none); }); }
void BM_TransparentBorder(benchmark::State& s)
{
    runInPlace(s, "TransparentBorder", [](QImage& i) { TransparentBorderEffect(i, 15, 1, 70.0); });
}
void BM_TransparentEffect(benchmark::State& s)
{
    runInPlace(s, "TransparentEffect", [](QImage& i) { TransparentEffect(i, 255, 0, 0, 50, none); });
}
void BM_OldPhoto(benchmark::State& s) { runInPlace(s, "OldPhoto", [](QImage& i) { OldPhotoEffect(i, 1, true, none); }); }
void BM_Lightness(benchmark::State& s) { runInPlace(s, "Lightness", [](QImage& i) { LightnessEffect(i, none); }); }
void BM_Thermal(benchmark::State& s) { runInPlace(s, "Thermal", [](QImage& i) { ThermalEffect(i, none); }); }
void BM_IceCold(benchmark::State& s) { runInPlace(s, "IceCold", [](QImage& i) { IceColdEffect(i, none); }); }
void BM_DeleteColours(benchmark::State& s) { runInPlace(s, "DeleteColours", [](QImage& i) { DeleteColoursEffect(i, 6, none); }); }
void BM_PageCurl(benchmark::State& s)
{
    runInPlace(s, "PageCurl", [](QImage& i) { PageCurlEffect(i, 4, overlayPicture(), none); });
}
void BM_Shuffle(benchmark::State& s) { runInPlace(s, "Shuffle", [](QImage& i) { ShuffleEffect(i, none); }); }

BENCHMARK(BM_FlipVertical)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_FlipHorizontal)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_MirrorHalf1)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_MirrorHalf3)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_RotateQuarter)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_SepiaTint)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_TransparentBorder)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_TransparentEffect)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_OldPhoto)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_Lightness)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_Thermal)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_IceCold)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_DeleteColours)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_PageCurl)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_Shuffle)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

int main(int argc, char** argv)
{
    // The page curl draws through Qt's painter, which needs a platform: the offscreen one
    // unless the caller chose another.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::vector<lumivex::bench::SummaryLine> lines;
    for (const auto& entry : lumivex::bench::results())
        lines.push_back({entry.first, entry.first == "TransparentEffect" || entry.first == "Thermal" ? 3.0 : 0.0});
    lumivex::bench::printSummary("Summary: 6000 x 4000", lines);
    return 0;
}
