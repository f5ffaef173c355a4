// The web slideshow export of 20 photos of 6000 x 4000 in template 5 at 800 x 600 (thumbnails
// included) against decoding the same 20 files whole.  The export reads each photo reduced
// while decoding; the goal is an export that takes at most half the time of the whole decodes.
#include "benchphoto.h"
#include "picture/pictureio.h"
#include "platform/paths.h"
#include "platform/progress.h"
#include "slideshow/webslideshow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPictures = 20;
constexpr int kDistinct = 4;

QImage photo(unsigned seed) { return benchPhoto(6000, 4000, seed); }

struct Setup {
    QTemporaryDir program;
    QTemporaryDir photos;
    QStringList names;
    Setup()
    {
        QDir(program.path()).mkpath(QStringLiteral("Website/Slideshow5"));
        lumivex::setProgramFolder(program.path());
        for (int i = 0; i < kDistinct; ++i)
            photo(500 + i).save(photos.filePath(QStringLiteral("bron%1.jpg").arg(i)), "JPEG", 90);
        for (int i = 0; i < kPictures; ++i) {
            const QString name = QStringLiteral("foto%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            QFile::copy(photos.filePath(QStringLiteral("bron%1.jpg").arg(i % kDistinct)), photos.filePath(name));
            names << name;
        }
    }
};

Setup& setup()
{
    static Setup s;
    return s;
}

void BM_WebSlideshowAgainstWholeDecode(benchmark::State& state)
{
    Setup& s = setup();
    lumivex::WebSlideshowJob job;
    job.templateNumber = 5;
    job.pictureFolder = s.photos.path();
    job.pictures = s.names;
    job.maxPictures = 300;
    job.widthText = QStringLiteral("800");
    job.heightText = QStringLiteral("600");
    lumivex::NoProgress progress;
    double exportSeconds = 0;
    double decodeSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const lumivex::WebSlideshowResult r = lumivex::writeWebSlideshow(job, progress);
        exportSeconds += t.nsecsElapsed() / 1e9;
        if (r.written != kPictures || !r.error.isEmpty())
            state.SkipWithError("the export failed");
        t.restart();
        for (const QString& name : s.names) {
            const lumivex::PictureLoad p = lumivex::loadPicture(s.photos.filePath(name));
            benchmark::DoNotOptimize(p.image.constBits());
        }
        decodeSeconds += t.nsecsElapsed() / 1e9;
    }
    state.counters["export_s"] = exportSeconds / state.iterations();
    state.counters["whole_decode_s"] = decodeSeconds / state.iterations();
    state.counters["ratio"] = decodeSeconds > 0 ? exportSeconds / decodeSeconds : 0;
}

// The reads of the export alone: the floor of the export time, as the decoder's entropy
// decoding costs the same at every reduced size.
void BM_ReducedReads(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state)
        for (const QString& name : s.names) {
            const lumivex::PictureLoad p = lumivex::loadPictureReduced(s.photos.filePath(name), QSize(800, 600));
            benchmark::DoNotOptimize(p.image.constBits());
        }
}

BENCHMARK(BM_ReducedReads)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_WebSlideshowAgainstWholeDecode)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
