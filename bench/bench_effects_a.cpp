// The "Effecten" effects on a 6000 x 4000 picture, each against a memcpy floor measured
// around every run in the same process: medians and minimums, and one summary at the end.
#include "benchkit.h"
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

lumivex::bench::MemcpyFloor& memcpyFloor()
{
    static lumivex::bench::MemcpyFloor f(static_cast<std::size_t>(kWidth) * kHeight * 4);
    return f;
}

void runEffect(benchmark::State& state, const char* name, const std::function<void(QImage&)>& effect)
{
    QImage work = original().copy();
    lumivex::bench::timedAgainstFloor(
        state, memcpyFloor(), name,
        [&] { std::memcpy(work.bits(), original().constBits(), work.sizeInBytes()); },
        [&] {
            effect(work);
            benchmark::DoNotOptimize(work.constBits());
        });
}

lumivex::NoProgress progress;

#define LUMIVEX_EFFECT_BENCH(name, call)                                          \
    void BM_##name(benchmark::State& state) { runEffect(state, #name, [](QImage& img) { call; }); } \
    BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->Iterations(7);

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

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::vector<lumivex::bench::SummaryLine> lines;
    for (const auto& entry : lumivex::bench::results())
        lines.push_back({entry.first, entry.first == "GlowEffect" ? 3.0 : 0.0});
    lumivex::bench::printSummary("Summary: 6000 x 4000", lines);
    return 0;
}
