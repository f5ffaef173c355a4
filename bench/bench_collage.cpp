// The collage of 204 cells from a folder of 12-megapixel JPEG pictures: decoding each picture
// at the reduced size its cell needs against decoding it whole.
//
//   BM_CollageBatch   the collage of the batch folder (benchbatch.h: 40 photo-like JPEGs of
//                     3000 x 2000) in the "8 x 6" grid on 1, 2, 4, 8 and every core; no peer.
//                     Medians of 5 rounds, speed-ups, peak RSS of each count.
//                     goal: 8 workers >= 5 x faster than 1
#include "core/collage.h"
#include "benchphoto.h"
#include "platform/progress.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include "benchbatch.h"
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

// The collage of the batch folder in the "8 x 6" grid on that many workers; its sheet and
// preview.  "" or why it failed.
struct CollageBatch {
    QImage sheet, preview;
    QString run(int workers)
    {
        lumivex::NoProgress progress;
        const lumivex::bench::BatchWorkersSet set(workers);
        lumivex::CollageRun run =
            lumivex::buildCollage(lumivex::bench::batchFolder().files(), 0, true, preview, progress);
        sheet = run.sheet;
        return run.failed.isEmpty() ? QString() : QStringLiteral("a picture could not be read");
    }
    void clean()
    {
        sheet = QImage();
        preview = QImage();
    }
    QByteArray digest() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QImage* img : {&sheet, &preview})
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(img->constBits()), img->sizeInBytes()));
        return hash.result();
    }
};

CollageBatch& collageBatch()
{
    static CollageBatch c;
    return c;
}

void BM_CollageBatch(benchmark::State& state)
{
    lumivex::bench::BatchBench b = lumivex::bench::batchBenchOf(collageBatch());
    b.job = QStringLiteral("Collage (8 x 6)");
    b.rssJob = "collage";
    b.noPeer = QStringLiteral("no peer");
    lumivex::bench::runBatchBench(state, b);
}

BENCHMARK(BM_CollageReducedDecode)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CollageFullDecode)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LoadOnePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollageBatch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (const int child =
            lumivex::bench::runBatchRssChild(argc, argv, {{"collage", [](int n) { collageBatch().run(n); }}});
        child >= 0)
        return child;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumivex::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printSummary("Summary: collages");
    return 0;
}
