// The collage of 204 cells from a folder of 12-megapixel JPEG pictures: decoding each picture
// at the reduced size its cell needs against decoding it whole.
#include "core/collage.h"
#include "benchphoto.h"
#include "platform/progress.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include "benchkit.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>

namespace {

constexpr int kDistinct = 24;     // distinct pictures in the folder
constexpr int kCells = 204;       // "17 x 12"

// A 4000 x 3000 picture with the fine detail of a photograph: gradients, shapes and noise.
QImage photo(unsigned seed) { return benchPhoto(4000, 3000, seed); }

struct Folder {
    QTemporaryDir dir;
    QStringList files;   // 204 entries over the distinct pictures
    Folder()
    {
        QStringList distinct;
        for (int i = 0; i < kDistinct; ++i) {
            const QString path = dir.filePath(QStringLiteral("foto%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
            photo(1000 + i).save(path, "JPEG", 90);
            distinct << path;
        }
        for (int i = 0; i < kCells; ++i)
            files << distinct[i % kDistinct];
    }
};

Folder& folder()
{
    static Folder f;
    return f;
}

void runCollage(benchmark::State& state, lumivex::CollageDecoding decoding)
{
    Folder& f = folder();
    lumivex::NoProgress progress;
    QImage preview;
    for (auto _ : state) {
        auto run = lumivex::buildCollage(f.files, 2, true, preview, progress, {}, decoding);
        benchmark::DoNotOptimize(run.sheet.constBits());
        if (!run.failed.isEmpty())
            state.SkipWithError("a picture could not be read");
    }
    state.counters["pictures/s"] =
        benchmark::Counter(static_cast<double>(kCells) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_CollageReducedDecode(benchmark::State& state) { runCollage(state, lumivex::CollageDecoding::Reduced); }
void BM_CollageFullDecode(benchmark::State& state) { runCollage(state, lumivex::CollageDecoding::Full); }

// One 12-megapixel JPEG read for a "17 x 12" sheet cell (120 x 90).
void BM_LoadOnePicture(benchmark::State& state)
{
    const auto decoding = state.range(0) ? lumivex::CollageDecoding::Full : lumivex::CollageDecoding::Reduced;
    const QString file = folder().files.front();
    for (auto _ : state) {
        QImage img = lumivex::loadCollagePicture(file, QSize(120, 90), decoding);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(state.range(0) ? "full decode" : "reduced decode");
}

BENCHMARK(BM_CollageReducedDecode)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CollageFullDecode)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LoadOnePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumivex::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printSummary("Summary: collages");
    return 0;
}
