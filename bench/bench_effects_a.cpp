// The "Effecten" effects on a 6000 x 4000 picture, each next to a plain memcpy of the
// same buffer measured in the same run: the counter vs_memcpy is effect time / memcpy time.
#include "filters/effects_colour.h"
#include "filters/effects_geometry.h"
#include "filters/effects_random.h"
#include "filters/effects_silhouette.h"
#include "platform/progress.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

const QImage& original()
{
    static const QImage img = [] {
        QImage i(kWidth, kHeight, QImage::Format_RGB32);
        std::mt19937 gen(1234);
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<QRgb*>(i.scanLine(y));
            for (int x = 0; x < kWidth; ++x)
                row[x] = 0xFF000000u | (gen() & 0xFFFFFFu);
        }
        return i;
    }();
    return img;
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The best of a few memcpy runs of the whole pixel buffer into an already touched buffer.
double memcpySeconds()
{
    static const double best = [] {
        const QImage& src = original();
        std::vector<uchar> dst(src.sizeInBytes());
        std::memcpy(dst.data(), src.constBits(), dst.size());
        double b = 1e9;
        for (int i = 0; i < 5; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            std::memcpy(dst.data(), src.constBits(), dst.size());
            benchmark::DoNotOptimize(dst.data());
            b = std::min(b, seconds(std::chrono::steady_clock::now() - t0));
        }
        return b;
    }();
    return best;
}

void runEffect(benchmark::State& state, const std::function<void(QImage&)>& effect)
{
    const double copy = memcpySeconds();
    QImage work = original().copy();
    double total = 0;
    for (auto _ : state) {
        std::memcpy(work.bits(), original().constBits(), work.sizeInBytes());  // not timed
        const auto t0 = std::chrono::steady_clock::now();
        effect(work);
        const double t = seconds(std::chrono::steady_clock::now() - t0);
        benchmark::DoNotOptimize(work.constBits());
        state.SetIterationTime(t);
        total += t;
    }
    state.counters["memcpy_ms"] = copy * 1e3;
    state.counters["vs_memcpy"] = total / double(state.iterations()) / copy;
}

lumivex::NoProgress progress;

void BM_Memcpy(benchmark::State& state)
{
    runEffect(state, [](QImage& img) {
        static std::vector<uchar> dst(img.sizeInBytes());
        std::memcpy(dst.data(), img.constBits(), dst.size());
        benchmark::DoNotOptimize(dst.data());
    });
}

#define LUMIVEX_EFFECT_BENCH(name, call)                                          \
    void BM_##name(benchmark::State& state) { runEffect(state, [](QImage& img) { call; }); } \
    BENCHMARK(BM_##name)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

LUMIVEX_EFFECT_BENCH(OldDutchEffect, lumivex::OldDutchEffect(img, progress))
LUMIVEX_EFFECT_BENCH(GlowEffect, lumivex::GlowEffect(img, progress))
LUMIVEX_EFFECT_BENCH(AmphibiousEffect, lumivex::AmphibiousEffect(img, progress))
LUMIVEX_EFFECT_BENCH(DelftBlueEffect, lumivex::DelftBlueEffect(img, progress))
LUMIVEX_EFFECT_BENCH(KaleidoscopeEffect, lumivex::KaleidoscopeEffect(img, progress))
LUMIVEX_EFFECT_BENCH(QuatroEffect, static QImage back; lumivex::QuatroEffect(img, back))
LUMIVEX_EFFECT_BENCH(BlocksEffect, lumivex::BlocksEffect(img, progress, 10))
LUMIVEX_EFFECT_BENCH(WaveEffect, lumivex::WaveEffect(img, progress))
LUMIVEX_EFFECT_BENCH(RandomColoursEffect, lumivex::RandomColoursEffect(img, progress))
LUMIVEX_EFFECT_BENCH(DutchFlagEffect, lumivex::DutchFlagEffect(img, progress))
LUMIVEX_EFFECT_BENCH(SandDrawingEffect, lumivex::SandDrawingEffect(img, progress))
LUMIVEX_EFFECT_BENCH(SilhouetteEffect, lumivex::SilhouetteEffect(img, progress))

} // namespace

BENCHMARK(BM_Memcpy)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

BENCHMARK_MAIN();
