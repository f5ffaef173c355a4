// Flips, quarter turn, sepia, the blend, channel, page-curl and shuffle effects on a
// 6000 x 4000 picture, each next to a plain memcpy of the same buffer in the same run.
// After the run a table gives every operation's time as a multiple of the memcpy.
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

// Runs op on a fresh copy of the picture every iteration (the copy is not timed).
void runInPlace(benchmark::State& state, const std::function<void(QImage&)>& op)
{
    QImage work = sourcePicture().copy();
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work.bits(), sourcePicture().constBits(), size_t(work.sizeInBytes()));
        state.ResumeTiming();
        op(work);
        benchmark::DoNotOptimize(work.constBits());
        benchmark::ClobberMemory();
    }
}

void BM_Memcpy(benchmark::State& state)
{
    QImage dst = sourcePicture().copy();
    const QImage& src = sourcePicture();
    for (auto _ : state) {
        std::memcpy(dst.bits(), src.constBits(), size_t(src.sizeInBytes()));
        benchmark::DoNotOptimize(dst.constBits());
        benchmark::ClobberMemory();
    }
}

NoProgress none;

void BM_FlipVertical(benchmark::State& s) { runInPlace(s, [](QImage& i) { FlipVertical(i); }); }
void BM_FlipHorizontal(benchmark::State& s) { runInPlace(s, [](QImage& i) { FlipHorizontal(i); }); }
void BM_MirrorHalf1(benchmark::State& s) { runInPlace(s, [](QImage& i) { MirrorHalf(i, 1, none); }); }
void BM_MirrorHalf3(benchmark::State& s) { runInPlace(s, [](QImage& i) { MirrorHalf(i, 3, none); }); }
void BM_RotateQuarter(benchmark::State& state)
{
    QImage target(kH, kW, QImage::Format_RGB32);
    target.fill(0);
    for (auto _ : state) {
        RotateQuarter(sourcePicture(), target, none);
        benchmark::DoNotOptimize(target.constBits());
        benchmark::ClobberMemory();
    }
}
void BM_SepiaTint(benchmark::State& s) { runInPlace(s, [](QImage& i) { SepiaTint(i, none); }); }
void BM_TransparentBorder(benchmark::State& s)
{
    runInPlace(s, [](QImage& i) { TransparentBorderEffect(i, 15, 1, 70.0); });
}
void BM_TransparentEffect(benchmark::State& s)
{
    runInPlace(s, [](QImage& i) { TransparentEffect(i, 255, 0, 0, 50, none); });
}
void BM_OldPhoto(benchmark::State& s) { runInPlace(s, [](QImage& i) { OldPhotoEffect(i, 1, true, none); }); }
void BM_Lightness(benchmark::State& s) { runInPlace(s, [](QImage& i) { LightnessEffect(i, none); }); }
void BM_Thermal(benchmark::State& s) { runInPlace(s, [](QImage& i) { ThermalEffect(i, none); }); }
void BM_IceCold(benchmark::State& s) { runInPlace(s, [](QImage& i) { IceColdEffect(i, none); }); }
void BM_DeleteColours(benchmark::State& s) { runInPlace(s, [](QImage& i) { DeleteColoursEffect(i, 6, none); }); }
void BM_PageCurl(benchmark::State& s)
{
    runInPlace(s, [](QImage& i) { PageCurlEffect(i, 4, overlayPicture(), none); });
}
void BM_Shuffle(benchmark::State& s) { runInPlace(s, [](QImage& i) { ShuffleEffect(i, none); }); }

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FlipVertical)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FlipHorizontal)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MirrorHalf1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MirrorHalf3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RotateQuarter)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SepiaTint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TransparentBorder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TransparentEffect)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OldPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Lightness)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Thermal)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IceCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeleteColours)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageCurl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Shuffle)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints as usual and keeps each benchmark's real time per iteration for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                times.push_back({r.benchmark_name(), r.real_accumulated_time / double(r.iterations)});
    }
    std::vector<std::pair<std::string, double>> times;  // seconds per iteration
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double copy = 0;
    for (const auto& [name, t] : reporter.times)
        if (name.rfind("BM_Memcpy", 0) == 0)
            copy = t;
    if (copy > 0) {
        std::printf("\n%-24s %10s %8s\n", "operation (6000x4000)", "ms", "x memcpy");
        for (const auto& [name, t] : reporter.times)
            std::printf("%-24s %10.2f %8.2f%s\n", name.c_str(), t * 1e3, t / copy, t > 1.0 ? "  OVER 1 s" : "");
    }
    benchmark::Shutdown();
    return 0;
}
