// The tool windows' heavy steps: the jigsaw cuts at the smallest usual piece size with their
// peak memory, the crop window's 150 % scaling of a 24-megapixel photo next to a plain copy of
// its result, and one magnifier tick against its 25 ms period next to a whole-screen grab.
// The magnifier is measured on the real screen when QT_QPA_PLATFORM is set (run it under
// xvfb-run with QT_QPA_PLATFORM=xcb); otherwise on the offscreen platform.
#include "picture/picturedraw.h"
#include "filters/jigsaw.h"
#include "platform/screen.h"
#include "tools/cropscale.h"
#include "tools/magnifier.h"

#include <QApplication>
#include "benchkit.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstring>

using namespace lumivex;

namespace {

long peakKilobytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

QImage photo(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
    }
    return img;
}

} // namespace

// Registered first: the peak of the process is still the picture's own then.
static void BM_JigsawSize5(benchmark::State& state)
{
    QImage pic = photo(6000, 4000);
    const long before = peakKilobytes();
    PuzzleSettings s;
    s.PuzzlePieceSize = 5;
    std::int64_t cuts = 0;
    for (auto _ : state) {
        cuts = drawJigsawPuzzle(pic, s);
        benchmark::DoNotOptimize(pic.constBits());
    }
    state.counters["cuts"] = static_cast<double>(cuts);
    state.counters["peak_extra_MB"] = static_cast<double>(peakKilobytes() - before) / 1024.0;
}
BENCHMARK(BM_JigsawSize5)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_Scale150(benchmark::State& state)
{
    CropScale crop(photo(6000, 4000), {1600, 1000});
    for (auto _ : state) {
        crop.scale(30);
        benchmark::DoNotOptimize(crop.result().constBits());
    }
    state.SetLabel("6000x4000 -> 9000x6000");
}
BENCHMARK(BM_Scale150)->Unit(benchmark::kMillisecond);

static void BM_MemcpyOfTheScaledSize(benchmark::State& state)
{
    QImage src(9000, 6000, QImage::Format_RGB32);
    src.fill(qRgb(1, 2, 3));
    for (auto _ : state) {
        QImage dst(src.size(), QImage::Format_RGB32);
        std::memcpy(dst.bits(), src.constBits(), static_cast<std::size_t>(src.sizeInBytes()));
        benchmark::DoNotOptimize(dst.constBits());
    }
}
BENCHMARK(BM_MemcpyOfTheScaledSize)->Unit(benchmark::kMillisecond);

static void BM_MagnifierTick(benchmark::State& state)
{
    const int z = static_cast<int>(state.range(0));
    for (auto _ : state) {
        MagnifierFrame f = magnifierTick(screenSource(), z);
        benchmark::DoNotOptimize(f.picture.constBits());
    }
    state.SetLabel("period 25 ms, goal below 2.5 ms");
}
BENCHMARK(BM_MagnifierTick)->Arg(1)->Arg(19)->Unit(benchmark::kMicrosecond);

static void BM_WholeScreenGrab(benchmark::State& state)
{
    for (auto _ : state) {
        QImage shot = screenSource().grabPrimaryScreen();
        benchmark::DoNotOptimize(shot.constBits());
    }
}
BENCHMARK(BM_WholeScreenGrab)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumivex::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary("Summary: tool windows");
    return 0;
}
