// The web slideshow export of 20 photos of 6000 x 4000 in template 5 at 800 x 600 (thumbnails
// included) against decoding the same 20 files whole.  The export reads each photo reduced
// while decoding; the goal is an export that takes at most half the time of the whole decodes.
//
//   BM_WebAlbumBatch   the same export of the batch folder (benchbatch.h: 40 photo-like JPEGs
//                      of 3000 x 2000) on 1, 2, 4, 8 and every core, against vipsthumbnail
//                      through xargs -P 8 making what the album holds: two calls a picture, one
//                      stretched to 800 x 600 and one to the 100 x 100 thumbnail, JPEG at 90.
//                      Medians of 5 rounds, speed-ups, ratios, peak RSS of each count.
//                      goal: 8 workers >= 5 x faster than 1, and below the peer (ratio < 1)
//   BM_FlipPagesBatch  the flip album's pages of the batch folder (buildFlipPages) on the same
//                      counts; no peer.  goal: 8 workers >= 5 x faster than 1
#include "benchbatch.h"
#include "benchphoto.h"
#include "picture/pictureio.h"
#include "platform/paths.h"
#include "platform/progress.h"
#include "slideshow/flippages.h"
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

// The batch folder's album in template 5 at 800 x 600, into a program folder of its own.
struct WebBatch {
    QTemporaryDir program;
    QString album() const { return program.path() + QStringLiteral("/Website/Slideshow5"); }
    void clean() const { lumivex::bench::emptyFolder(album()); }
    QString run(int workers) const
    {
        lumivex::setProgramFolder(program.path());
        const lumivex::bench::BatchFolder& folder = lumivex::bench::batchFolder();
        lumivex::WebSlideshowJob job;
        job.templateNumber = 5;
        job.pictureFolder = folder.path;
        job.pictures = folder.names;
        job.widthText = QStringLiteral("800");
        job.heightText = QStringLiteral("600");
        lumivex::NoProgress progress;
        const lumivex::bench::BatchWorkersSet set(workers);
        const lumivex::WebSlideshowResult r = lumivex::writeWebSlideshow(job, progress);
        if (!r.error.isEmpty())
            return r.error;
        return r.written == lumivex::bench::kBatchFiles ? QString() : QStringLiteral("not every picture written");
    }
    QByteArray digest() const { return lumivex::bench::folderDigest(album()); }
};

WebBatch& webBatch()
{
    static WebBatch w;
    return w;
}

// The batch folder's flip album pages, staged beside a Pages folder of their own.
struct FlipBatch {
    QTemporaryDir dir;
    QString pages() const { return dir.path() + QStringLiteral("/Pages"); }
    QString staged() const { return lumivex::flipStagedPages(pages()); }
    void clean() const { QDir(staged()).removeRecursively(); }
    QString run(int workers) const
    {
        lumivex::NoProgress progress;
        const lumivex::bench::BatchWorkersSet set(workers);
        const lumivex::FlipBuildReport r =
            lumivex::buildFlipPages(lumivex::bench::batchFolder().files(), pages(), progress,
                                    [](const lumivex::FlipPictureStep&) { return true; });
        if (!r.complete() || !r.unreadable.isEmpty())
            return QStringLiteral("the build is not complete");
        return r.pagesWritten == lumivex::flipPageCount(lumivex::bench::kBatchFiles) ? QString()
                                                                                     : QStringLiteral("pages missing");
    }
    QByteArray digest() const { return lumivex::bench::folderDigest(staged()); }
};

FlipBatch& flipBatch()
{
    static FlipBatch f;
    return f;
}

void BM_WebAlbumBatch(benchmark::State& state)
{
    WebBatch& w = webBatch();
    lumivex::bench::BatchBench b = lumivex::bench::batchBenchOf(w);
    b.job = QStringLiteral("Web album (template 5)");
    b.does = QStringLiteral(" at 800 x 600 with 100 x 100 thumbnails");
    b.rssJob = "web";
    b.peerOut = w.program.path() + QStringLiteral("/peer");
    b.peer = lumivex::bench::vipsPeerCommand(b.peerOut, {QStringLiteral("800x600!"), QStringLiteral("100x100!")});
    lumivex::bench::runBatchBench(state, b);
}

void BM_FlipPagesBatch(benchmark::State& state)
{
    lumivex::bench::BatchBench b = lumivex::bench::batchBenchOf(flipBatch());
    b.job = QStringLiteral("Flip album pages");
    b.does = QStringLiteral(" into 350 x 450 pages");
    b.rssJob = "flip";
    b.noPeer = QStringLiteral("no peer");
    lumivex::bench::runBatchBench(state, b);
}

BENCHMARK(BM_WebAlbumBatch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FlipPagesBatch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (const int child = lumivex::bench::runBatchRssChild(argc, argv,
                                                           {{"web",
                                                             [](int n) {
                                                                 webBatch().clean();
                                                                 webBatch().run(n);
                                                             }},
                                                            {"flip", [](int n) { flipBatch().run(n); }}});
        child >= 0)
        return child;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
