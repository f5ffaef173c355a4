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
//   BM_ResizePeakMemory      peak resident size and address space of Resize over eight photo-like
//                            2000 x 1500 JPEGs, shrunk to 50 % (JPEG) and enlarged to 300 % (BMP),
//                            on 1, 2, 4 and 8 workers, each in a process of its own; then the
//                            enlarging batch with the address space limited to 900 and 700 MB.
//                            goal: every count makes all 8 under both limits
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
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "benchmain.h"

#include <cstring>
#include <sys/resource.h>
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

// Resize's memory on 1, 2, 4 and 8 workers --------------------------------------------------

// Eight photo-like JPEGs of 2000 x 1500 (quality 90), made once and kept in the temporary folder.
QString memoryFolder()
{
    static const QString folder = [] {
        const QString f = QDir::tempPath() + QStringLiteral("/lumivex-bench-resize-8x2000x1500-v1");
        const auto name = [](int i) { return QStringLiteral("foto%1.jpg").arg(i); };
        bool whole = true;
        for (int i = 0; i < 8; ++i)
            whole = whole && QFileInfo(f + u'/' + name(i)).size() > 0;
        if (!whole) {
            const QString part = f + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid());
            QDir().mkpath(part);
            for (int i = 0; i < 8; ++i) {
                QImageWriter w(part + u'/' + name(i), "jpeg");
                w.setQuality(90);
                w.write(bench::plasmaPhoto(2000, 1500, 200 + i));
            }
            QDir(f).removeRecursively();
            if (!QDir().rename(part, f))
                QDir(part).removeRecursively();
        }
        return f;
    }();
    return folder;
}

constexpr char kMemoryFlag[] = "--resize-memory";

// The child: the batch of memoryFolder() shrunk to 50 % as JPEG ("shrink") or enlarged to 300 %
// as BMP ("enlarge") on that many workers in a folder of its own; prints the pictures made, the
// peak resident size and the peak address space in MB.
int runMemoryChild(int argc, char** argv)
{
    if (argc != 4 || std::strcmp(argv[1], kMemoryFlag) != 0)
        return -1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initPictureReading();
    QTemporaryDir dir;
    for (const QString& n : QDir(memoryFolder()).entryList(QDir::Files))
        QFile::copy(memoryFolder() + u'/' + n, dir.filePath(n));
    resize::ResizeRun run;
    run.workers = std::atoi(argv[3]);
    const bool enlarge = std::strcmp(argv[2], "enlarge") == 0;
    run.settings = [enlarge] {
        resize::ResizeSettings s;
        s.percentText = enlarge ? QStringLiteral("300") : QStringLiteral("50");
        s.jpeg = !enlarge;
        return s;
    };
    const resize::ResizeReport r = run.run(dir.path(), resize::resizablePictures(dir.path()));
    for (const resize::LeftOut& l : r.leftOut)
        std::fprintf(stderr, "%s: %s\n", qPrintable(l.file), qPrintable(l.reason));
    double hwm = 0;
    double peak = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        const double mb = line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
        if (line.startsWith("VmHWM:"))
            hwm = mb;
        if (line.startsWith("VmPeak:"))
            peak = mb;
    }
    std::printf("%d %.1f %.1f\n", r.made, hwm, peak);
    return 0;
}

struct MemoryRun {
    int exitCode = -1; // -1: ended by a signal
    int made = 0;
    double rssMb = 0;
    double addressMb = 0;
};

// One child run, with its address space limited to asMb when that is above 0.
MemoryRun memoryRun(const char* job, int workers, int asMb)
{
    QProcess child;
    if (asMb > 0)
        child.setChildProcessModifier([asMb] {
            const rlimit limit{rlim_t(asMb) << 20, rlim_t(asMb) << 20};
            ::setrlimit(RLIMIT_AS, &limit);
        });
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kMemoryFlag), QString::fromLatin1(job), QString::number(workers)});
    child.waitForFinished(-1);
    MemoryRun m;
    if (child.exitStatus() == QProcess::NormalExit)
        m.exitCode = child.exitCode();
    const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
    if (f.size() == 3) {
        m.made = f[0].toInt();
        m.rssMb = f[1].toDouble();
        m.addressMb = f[2].toDouble();
    }
    return m;
}

// Peak memory of Resize over eight 2000 x 1500 JPEGs, shrunk to 50 % (JPEG) and enlarged to
// 300 % (BMP), on 1, 2, 4 and 8 workers, each in a process of its own; then the enlarging batch
// with the address space limited to 900 and 700 MB: the pictures made and how the run ended.
void BM_ResizePeakMemory(benchmark::State& state)
{
    memoryFolder();
    for (auto _ : state) {
        for (const char* job : {"shrink", "enlarge"}) {
            std::printf("\nResize of 8 JPEGs of 2000 x 1500, %s:\n", job);
            for (const int workers : {1, 2, 4, 8}) {
                const MemoryRun m = memoryRun(job, workers, 0);
                std::printf("  %d worker%s  peak RSS %7.1f MB  peak address space %7.1f MB  made %d\n", workers,
                            workers == 1 ? " " : "s", m.rssMb, m.addressMb, m.made);
                state.counters[std::string(job) + "_rssMB_" + std::to_string(workers)] = m.rssMb;
            }
        }
        for (const int limit : {900, 700}) {
            std::printf("\nenlarge with the address space limited to %d MB:\n", limit);
            for (const int workers : {1, 2, 4, 8}) {
                const MemoryRun m = memoryRun("enlarge", workers, limit);
                std::printf("  %d worker%s  exit %4d  made %d of 8  peak RSS %7.1f MB  peak address space %7.1f MB\n",
                            workers, workers == 1 ? " " : "s", m.exitCode, m.made, m.rssMb, m.addressMb);
            }
        }
    }
}
BENCHMARK(BM_ResizePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (const int child = runMemoryChild(argc, argv); child >= 0)
        return child;
    if (const int child = bench::runBatchRssChild(argc, argv, {{"resize", [](int n) { resizeBatch(n); }}}); child >= 0)
        return child;
    return lumivex::bench::runPictureBenchmarks(argc, argv);
}
