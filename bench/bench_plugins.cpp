// The plug-ins' heavy steps on 24-megapixel pictures, each beside its yardstick.
//
//   BM_NeonMemcpy24MP        one memcpy of the 96 MB buffer (the yardstick)
//   BM_NeonFast24MP/0        ApplyNeonFast, grey off      goal: within 5 x the memcpy
//   BM_NeonFast24MP/1        ApplyNeonFast, grey on       goal: within 8 x the memcpy
//   BM_DecodeEncode24MP      decode of a 6000 x 4000 JPEG plus the encode of 3000 x 2000 at 90
//   BM_ResizeStep24MP        one Resize step of that JPEG: 50 %, JPEG 90   goal: within 1.2 x
//   BM_ResizeBatch           Resize of the batch folder (benchbatch.h: 40 photo-like 3000 x 2000
//                            JPEGs, plasma and noise, about 4 bits a pixel) to 50 %, on 1, 2, 4, 8
//                            and every core, with vipsthumbnail through xargs -P 8 on the same
//                            folder in the same rounds when it is installed (one call a picture,
//                            1500 x 1000 at quality 90): medians of 5 rounds, ratios, peak RSS.
//                            goal: 8 workers >= 5 x faster than 1, and below the peer (ratio < 1)
#include "picture/pictureio.h"
#include "plugins/neon/neoneffect.h"
#include "picture/batchpool.h"
#include "plugins/resize/resizerun.h"
#include "benchbatch.h"
#include "benchkit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "benchmain.h"

#include <cstring>
#include <unistd.h>

using namespace lumivex;

namespace {

QImage photoPixels()
{
    QImage img(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            row[x] = qRgb((x / 24 + ((x * y) >> 9)) & 0xFF, (y / 16 + (x >> 5)) & 0xFF, ((x ^ y) >> 3) & 0xFF);
    }
    return img;
}

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// A folder holding only the photo, as Resize sees it.
QString photoFolder()
{
    static const QString folder = [] {
        const QString f = scratch().path() + QStringLiteral("/foto");
        QDir().mkpath(f);
        QImageWriter w(f + QStringLiteral("/foto24.jpg"), "jpeg");
        w.setQuality(90);
        w.write(photoPixels());
        return f;
    }();
    return folder;
}

void BM_NeonMemcpy24MP(benchmark::State& state)
{
    const QImage from = photoPixels();
    QImage to(from.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        std::memcpy(to.bits(), from.constBits(), static_cast<std::size_t>(from.sizeInBytes()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NeonMemcpy24MP)->Unit(benchmark::kMillisecond);

void BM_NeonFast24MP(benchmark::State& state)
{
    const QImage from = photoPixels();
    QImage to(from.size(), QImage::Format_RGB32);
    neon::PixelBuffers buffers{neon::describe(from), neon::describe(to)};
    int level = 0;
    for (auto _ : state) {
        neon::ApplyNeonFast(buffers, level++ & 0xFF, neon::kNormaal, state.range(0) != 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NeonFast24MP)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DecodeEncode24MP(benchmark::State& state)
{
    const QString source = photoFolder() + QStringLiteral("/foto24.jpg");
    const QString target = scratch().path() + QStringLiteral("/bare.jpg");
    for (auto _ : state) {
        QImageReader r(source);
        QImage img = r.read();
        benchmark::DoNotOptimize(img.constBits());
        state.PauseTiming();   // only to give the encoder pixels of the photo, not timed
        QImage out = img.scaled(3000, 2000);
        state.ResumeTiming();
        QImageWriter w(target, "jpeg");
        w.setQuality(90);
        w.write(out);
    }
}
BENCHMARK(BM_DecodeEncode24MP)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ResizeStep24MP(benchmark::State& state)
{
    const QString folder = photoFolder();
    const QStringList files{QStringLiteral("foto24.jpg")};
    resize::ResizeRun run;   // 50 %, JPEG 90
    for (auto _ : state) {
        const resize::ResizeReport r = run.run(folder, files);
        state.PauseTiming();
        if (r.made != 1)
            state.SkipWithError("no picture made");
        QFile::remove(folder + QStringLiteral("/000-foto24.jpg"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResizeStep24MP)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A folder of this process holding the batch folder's pictures (hard links where the file
// system allows, copies where not): Resize writes its pictures beside them, and the batch
// folder stays as every bench program expects it.
QString resizeFolder()
{
    static const QString folder = [] {
        const bench::BatchFolder& batch = bench::batchFolder();
        const QString f = scratch().path() + QStringLiteral("/batch");
        QDir().mkpath(f);
        for (const QString& n : batch.names) {
            const QByteArray from = QFile::encodeName(batch.path + u'/' + n);
            const QByteArray to = QFile::encodeName(f + u'/' + n);
            if (::link(from.constData(), to.constData()) != 0)
                QFile::copy(batch.path + u'/' + n, f + u'/' + n);
        }
        return f;
    }();
    return folder;
}

// The Resize of the batch to 50 %, JPEG 90, on that many workers: "" or why it failed.  Its
// pictures are named 000-foto00.jpg and on.
QString resizeBatch(int workers)
{
    resize::ResizeRun run;   // 50 %, JPEG 90
    run.workers = workers;
    const resize::ResizeReport r = run.run(resizeFolder(), resize::resizablePictures(resizeFolder()));
    return r.made == bench::kBatchFiles ? QString() : QStringLiteral("not every picture made");
}

void removeResized()
{
    const QString folder = resizeFolder();
    for (const QString& n : QDir(folder).entryList({QStringLiteral("0*")}, QDir::Files))
        QFile::remove(folder + u'/' + n);
}

void BM_ResizeBatch(benchmark::State& state)
{
    bench::BatchBench b;
    b.job = QStringLiteral("Resize");
    b.does = QStringLiteral(" to 50 %");
    b.rssJob = "resize";
    b.clean = removeResized;
    b.run = resizeBatch;
    b.output = [] { return bench::folderDigest(resizeFolder(), {QStringLiteral("0*")}); };
    b.peerOut = scratch().path() + QStringLiteral("/peer");
    b.peer = bench::vipsPeerCommand(b.peerOut, {QStringLiteral("1500x1000")});
    bench::runBatchBench(state, b);
}
BENCHMARK(BM_ResizeBatch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (const int child = bench::runBatchRssChild(argc, argv, {{"resize", [](int n) { resizeBatch(n); }}}); child >= 0)
        return child;
    return lumivex::bench::runPictureBenchmarks(argc, argv);
}
