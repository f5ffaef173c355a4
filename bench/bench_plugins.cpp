// The plug-ins' heavy steps on 24-megapixel pictures, each beside its yardstick.
//
//   BM_NeonMemcpy24MP        one memcpy of the 96 MB buffer (the yardstick)
//   BM_NeonFast24MP/0        ApplyNeonFast, grey off      goal: within 5 x the memcpy
//   BM_NeonFast24MP/1        ApplyNeonFast, grey on       goal: within 8 x the memcpy
//   BM_DecodeEncode24MP      decode of a 6000 x 4000 JPEG plus the encode of 3000 x 2000 at 90
//   BM_ResizeStep24MP        one Resize step of that JPEG: 50 %, JPEG 90   goal: within 1.2 x
//   BM_ResizeBatch           Resize of a folder of 16 photo-like 3000 x 2000 JPEGs (plasma and
//                            noise, about 4 bits a pixel) to 50 %, on 1, 2, 4, 8 and every core,
//                            with vipsthumbnail through xargs -P 8 on the same folder in the same
//                            rounds when it is installed: medians of 5 rounds, ratios, peak RSS.
//                            goal: 8 workers >= 5 x faster than 1, and below the peer (ratio < 1)
#include "picture/pictureio.h"
#include "plugins/neon/neoneffect.h"
#include "picture/batchpool.h"
#include "plugins/resize/resizerun.h"
#include "benchkit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "benchmain.h"

#include <cstring>
#include <random>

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

// A photo-like picture: a plasma of smooth colour (value noise over five octaves) with grain.
QImage plasmaPhoto(int width, int height, unsigned seed)
{
    std::mt19937 gen(seed);
    constexpr int kOctaves = 5;
    struct Grid {
        int cell;
        int w;
        std::vector<float> v;
    };
    std::vector<Grid> grids[3];
    for (auto& channel : grids)
        for (int o = 0; o < kOctaves; ++o) {
            Grid g{std::max(4, 512 >> o), 0, {}};
            g.w = width / g.cell + 2;
            g.v.resize(static_cast<std::size_t>(g.w * (height / g.cell + 2)));
            for (float& f : g.v)
                f = static_cast<float>(gen() % 1000) / 1000.0f;
            channel.push_back(std::move(g));
        }
    QImage img(width, height, QImage::Format_RGB32);
    std::uniform_int_distribution<int> grain(-34, 34);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int c[3];
            for (int k = 0; k < 3; ++k) {
                float sum = 0;
                float amp = 0.5f;
                for (const Grid& g : grids[k]) {
                    const float fx = static_cast<float>(x) / g.cell;
                    const float fy = static_cast<float>(y) / g.cell;
                    const int ix = static_cast<int>(fx);
                    const int iy = static_cast<int>(fy);
                    const float tx = fx - ix;
                    const float ty = fy - iy;
                    const float* r0 = &g.v[static_cast<std::size_t>(iy * g.w + ix)];
                    const float* r1 = r0 + g.w;
                    sum += amp * ((r0[0] * (1 - tx) + r0[1] * tx) * (1 - ty) + (r1[0] * (1 - tx) + r1[1] * tx) * ty);
                    amp *= 0.5f;
                }
                c[k] = std::clamp(static_cast<int>(sum * 270.0f) - 10 + grain(gen), 0, 255);
            }
            row[x] = qRgb(c[0], c[1], c[2]);
        }
    }
    return img;
}

constexpr int kBatchFiles = 16;

// The folder of the batch: kBatchFiles photo-like JPEGs of 3000 x 2000 at quality 90.
QString batchFolder(double* bitsPerPixel)
{
    static double bits = 0;
    static const QString folder = [] {
        const QString f = scratch().path() + QStringLiteral("/batch");
        QDir().mkpath(f);
        qint64 bytes = 0;
        for (int i = 0; i < kBatchFiles; ++i) {
            const QString name = f + QStringLiteral("/foto%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            QImageWriter w(name, "jpeg");
            w.setQuality(90);
            w.write(plasmaPhoto(3000, 2000, 100 + i));
            bytes += QFileInfo(name).size();
        }
        bits = bytes * 8.0 / (3000.0 * 2000.0 * kBatchFiles);
        return f;
    }();
    *bitsPerPixel = bits;
    return folder;
}

// The peak resident size (VmHWM) of a Resize of the folder on that many workers, in a
// process of its own: in this one the allocator keeps what earlier runs freed.
double peakRssMb(const QString& folder, int workers)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--resize-batch-rss"), folder, QString::number(workers)});
    child.waitForFinished(-1);
    const double mb = child.readAllStandardOutput().trimmed().toDouble();
    for (const QString& n : QDir(folder).entryList({QStringLiteral("0*")}, QDir::Files))
        QFile::remove(folder + u'/' + n);
    return mb;
}

void BM_ResizeBatch(benchmark::State& state)
{
    double bitsPerPixel = 0;
    const QString folder = batchFolder(&bitsPerPixel);
    const QStringList files = resize::resizablePictures(folder);
    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
    const QString peerOut = scratch().path() + QStringLiteral("/peer");
    QDir().mkpath(peerOut);
    const int ideal = batchWorkers();
    const std::vector<int> counts{1, 2, 4, 8, ideal};
    std::vector<std::vector<double>> times(counts.size() + 1);
    std::vector<double> rss(counts.size(), 0);
    const auto clean = [&] {
        for (const QString& n : QDir(folder).entryList({QStringLiteral("0*")}, QDir::Files))
            QFile::remove(folder + u'/' + n);
        for (const QString& n : QDir(peerOut).entryList(QDir::Files))
            QFile::remove(peerOut + u'/' + n);
    };
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            for (std::size_t k = 0; k < counts.size(); ++k) {
                clean();
                resize::ResizeRun run;   // 50 %, JPEG 90
                run.workers = counts[k];
                const auto t0 = bench::Clock::now();
                const resize::ResizeReport r = run.run(folder, files);
                times[k].push_back(bench::msSince(t0));
                if (r.made != kBatchFiles)
                    state.SkipWithError("not every picture made");
            }
            if (!vips.isEmpty()) {
                clean();
                const QString command = QStringLiteral("ls %1/*.jpg | xargs -P 8 -I{} %2 {} --size 1500x1000 -o "
                                                       "'%3/%s.jpg[Q=90]'")
                                            .arg(folder, vips, peerOut);
                const auto t0 = bench::Clock::now();
                QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), command});
                times.back().push_back(bench::msSince(t0));
            }
        }
    }
    clean();
    for (std::size_t k = 0; k < counts.size(); ++k)
        rss[k] = peakRssMb(folder, counts[k]);
    const double one = bench::median(times[0]);
    const double peer = bench::median(times.back());
    std::printf("\nResize of %d JPEGs of 3000 x 2000 (%.2f bits a pixel) to 50 %%, medians of 5 rounds:\n",
                kBatchFiles, bitsPerPixel);
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const double m = bench::median(times[k]);
        std::printf("  %2d worker%s%s  %8.1f ms  speed-up %5.2f x  peak RSS %7.1f MB", counts[k],
                    counts[k] == 1 ? " " : "s", counts[k] == ideal ? " (every core)" : "             ", m, one / m,
                    rss[k]);
        if (peer > 0)
            std::printf("  ratio to the peer %.2f", m / peer);
        std::printf("\n");
        state.counters["ms_" + std::to_string(counts[k])] = m;
        state.counters["rssMB_" + std::to_string(counts[k])] = rss[k];
    }
    if (peer > 0)
        std::printf("  vipsthumbnail, xargs -P 8  %8.1f ms\n", peer);
    else
        std::printf("  vipsthumbnail is not installed: no peer\n");
    std::printf("  goal: 8 workers >= 5 x faster than 1, and a ratio to the peer below 1\n");
}
BENCHMARK(BM_ResizeBatch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The child of peakRssMb: one Resize of the folder, then its peak resident size in MB.
    if (argc == 4 && std::strcmp(argv[1], "--resize-batch-rss") == 0) {
        QCoreApplication app(argc, argv);
        initPictureReading();
        const QString folder = QString::fromLocal8Bit(argv[2]);
        resize::ResizeRun run;
        run.workers = std::atoi(argv[3]);
        run.run(folder, resize::resizablePictures(folder));
        // getrusage's peak would keep that of the benchmark process this one was forked from
        // (Linux carries it over the exec); VmHWM is this program's own.
        QFile status(QStringLiteral("/proc/self/status"));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                std::printf("%.1f\n", line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0);
        return 0;
    }
    return lumivex::bench::runPictureBenchmarks(argc, argv);
}
