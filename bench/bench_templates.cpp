// The picture-in-picture preview of every scene (the scene file read, the scene and the working
// picture stretched into the preview) with a 24-megapixel working picture against a small one:
// the preview stretches straight from the working picture, so its size should hardly matter.
#include "picture/pictureio.h"
#include "platform/paths.h"
#include "platform/pixels.h"
#include "templates/scenes.h"

#include "benchpicture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include "benchkit.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace lumivex;

QImage working(int w, int h) { return bench::patternPicture(w, h); }

void allPreviews(const QImage& work, QImage& preview)
{
    for (int scene = 1; scene < templates::kSceneCount; ++scene) {
        const PictureLoad load = loadPicture(templates::sceneFilePath(scene));
        const QImage scenePicture = load.ok() ? toWorkingFormat(load.image) : QImage();
        templates::composeScenePreview(preview, scene, scenePicture, work);
        benchmark::DoNotOptimize(preview.constBits());
    }
}

double secondsFor(const QImage& work, int rounds)
{
    QImage preview;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        allPreviews(work, preview);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ScenePreviews(benchmark::State& state)
{
    const QImage work = working(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    QImage preview;
    for (auto _ : state)
        allPreviews(work, preview);
}

// Both sizes in the same run: the counter is the time of the large picture over the small one.
void BM_ScenePreviewRatio(benchmark::State& state)
{
    const QImage large = working(6000, 4000);
    const QImage small = working(600, 400);
    double ratio = 0;
    for (auto _ : state) {
        const double s = secondsFor(small, 3);
        const double l = secondsFor(large, 3);
        ratio = l / s;
    }
    state.counters["large_over_small"] = ratio;
}

BENCHMARK(BM_ScenePreviews)->Args({6000, 4000})->Args({600, 400})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScenePreviewRatio)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The scenes of the built program folder, beside this program's folder.
    setProgramFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../Lumivex"));
    benchmark::Initialize(&argc, argv);
    lumivex::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printSummary("Summary: templates");
    return 0;
}
