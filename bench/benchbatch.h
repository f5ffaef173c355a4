#pragma once
// The batch jobs on 1, 2, 4, 8 and every worker: a folder of photo-like JPEGs made once and kept
// on disk, interleaved rounds of every count with the peer, medians, speed-ups, the ratio to the
// peer, the peak resident size of each count in a process of its own, and a check that every
// count made what one worker makes.
#include "benchkit.h"
#include "core/startup.h"
#include "picture/batchpool.h"
#include "picture/pictureio.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace lumivex::bench {

// A photo-like picture: a plasma of smooth colour (value noise over five octaves) with grain.
inline QImage plasmaPhoto(int width, int height, unsigned seed)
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

// The folder of the batches: kBatchFiles plasma photos of kBatchWidth x kBatchHeight, JPEG at
// quality 90.  6000 x 4000 would be truer, but 3000 x 2000 keeps a whole bench program on one
// worker within minutes.  Raise kBatchGenerator whenever plasmaPhoto or the files change, so
// that no folder of an older generator is taken for this one.
inline constexpr int kBatchFiles = 40;
inline constexpr int kBatchWidth = 3000;
inline constexpr int kBatchHeight = 2000;
inline constexpr int kBatchGenerator = 1;

struct BatchFolder {
    QString path;
    QStringList names;   // foto00.jpg .. foto39.jpg
    double bitsPerPixel = 0;
    QStringList files() const
    {
        QStringList f;
        for (const QString& n : names)
            f << path + u'/' + n;
        return f;
    }
};

inline QString batchFileName(int i) { return QStringLiteral("foto%1.jpg").arg(i, 2, 10, QLatin1Char('0')); }

// One picture of the folder decoded, in MB (four bytes a pixel).
inline double batchDecodeMb() { return kBatchWidth * 4.0 * kBatchHeight / (1024.0 * 1024.0); }

// The folder, made on every core the first time any bench program asks for it and then kept in
// the temporary folder under a name that holds the count, the size and the generator.  It is
// made under a name of its own and renamed when whole, so that a broken run leaves nothing a
// later one would take.
inline const BatchFolder& batchFolder()
{
    static const BatchFolder folder = [] {
        BatchFolder f;
        f.path = QDir::tempPath() + QStringLiteral("/lumivex-bench-batch-%1x%2x%3-v%4")
                                        .arg(kBatchFiles)
                                        .arg(kBatchWidth)
                                        .arg(kBatchHeight)
                                        .arg(kBatchGenerator);
        for (int i = 0; i < kBatchFiles; ++i)
            f.names << batchFileName(i);
        const auto whole = [&f] {
            return std::all_of(f.names.begin(), f.names.end(),
                               [&f](const QString& n) { return QFileInfo(f.path + u'/' + n).size() > 0; });
        };
        if (!whole()) {
            const QString part = f.path + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid());
            QDir(part).removeRecursively();
            QDir().mkpath(part);
            std::atomic<int> next{0};
            std::vector<std::thread> threads;
            const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
            for (unsigned t = 0; t < std::min<unsigned>(cores, kBatchFiles); ++t)
                threads.emplace_back([&] {
                    for (int i = next++; i < kBatchFiles; i = next++) {
                        QImageWriter w(part + u'/' + batchFileName(i), "jpeg");
                        w.setQuality(90);
                        w.write(plasmaPhoto(kBatchWidth, kBatchHeight, 100 + i));
                    }
                });
            for (std::thread& t : threads)
                t.join();
            QDir(f.path).removeRecursively();
            if (!QDir().rename(part, f.path))   // another program made it meanwhile
                QDir(part).removeRecursively();
        }
        qint64 bytes = 0;
        for (const QString& n : f.names)
            bytes += QFileInfo(f.path + u'/' + n).size();
        f.bitsPerPixel = bytes * 8.0 / (double(kBatchWidth) * kBatchHeight * kBatchFiles);
        return f;
    }();
    return folder;
}

// The SHA-1 of a folder's files (below it too) whose names match the filters: each relative
// path and its bytes, in the order of the paths.  Empty when there is no such file.
inline QByteArray folderDigest(const QString& folder, const QStringList& nameFilters = {})
{
    QStringList paths;
    QDirIterator it(folder, nameFilters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    if (paths.isEmpty())
        return {};
    paths.sort();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& p : paths) {
        QFile file(folder + u'/' + p);
        file.open(QIODevice::ReadOnly);
        hash.addData(p.toUtf8());
        hash.addData(file.readAll());
    }
    return hash.result();
}

// The folder made anew, empty; nothing for "" (which QDir would take for the working folder).
inline void emptyFolder(const QString& folder)
{
    if (folder.isEmpty())
        return;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
}

// The peer: vipsthumbnail through xargs -P 8, one call for every picture of the folder and every
// size ("1500x1000", or "800x600!" to stretch as the job does), JPEG at quality 90 into outDir.
// Empty when vipsthumbnail is not installed.
inline QString vipsPeerCommand(const QString& outDir, const QStringList& sizes)
{
    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
    if (vips.isEmpty())
        return {};
    QDir().mkpath(outDir);
    const QString list = outDir + QStringLiteral(".calls");
    QFile calls(list);
    calls.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const QString& name : batchFolder().names)
        for (int s = 0; s < sizes.size(); ++s)
            calls.write(QStringLiteral("%1/%2 --size %3 -o %4/%s-%5.jpg[Q=90]\n")
                            .arg(batchFolder().path, name, sizes[s], outDir)
                            .arg(s)
                            .toLocal8Bit());
    return QStringLiteral("xargs -P 8 -L 1 %1 < %2").arg(vips, list);
}

// The peak resident size of a job in a process of its own ---------------------------------------

using BatchRssJobs = std::map<std::string, std::function<void(int workers)>>;

inline constexpr char kBatchRssFlag[] = "--batch-rss";

// The peak resident size (VmHWM) of one run of the job on that many workers in MB, measured in a
// child of this program (in this one the allocator keeps what earlier runs freed); workers 0
// runs nothing: the size of the program alone.
inline double peakRssMb(const char* job, int workers)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kBatchRssFlag), QString::fromLatin1(job), QString::number(workers)});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toDouble();
}

// The first thing of a bench program's main: when the program was started by peakRssMb, runs
// the job named on the command line in a headless application that reads pictures as the
// programs do, prints its VmHWM in MB and returns 0; -1 when the program was started otherwise.
inline int runBatchRssChild(int argc, char** argv, const BatchRssJobs& jobs)
{
    if (argc != 4 || std::strcmp(argv[1], kBatchRssFlag) != 0)
        return -1;
    const auto job = jobs.find(argv[2]);
    if (job == jobs.end())
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initPictureReading();
    const int workers = std::atoi(argv[3]);
    if (workers > 0)
        job->second(workers);
    // getrusage's peak would keep that of the benchmark process this one was forked from
    // (Linux carries it over the exec); VmHWM is this program's own.
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            std::printf("%.1f\n", line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0);
    return 0;
}

// The bench ----------------------------------------------------------------------------------

struct BatchBench {
    QString job;                    // "Resize", printed first
    QString does;                   // what it makes, printed after the folder: " to 50 %"
    const char* rssJob = "";        // its name among the program's BatchRssJobs
    std::function<void()> clean;    // untimed: before every run, and at the end
    // The run on that many workers: "" or why it failed.
    std::function<QString(int workers)> run;
    std::function<QByteArray()> output;   // a digest of what the run made (untimed); empty: nothing
    QString peer;                   // a shell command; "" when there is none
    QString peerOut;                // where the peer writes: emptied before each of its runs
    QString noPeer = QStringLiteral("vipsthumbnail is not installed: no peer");
};

// The workers of the batches while it lives; then the cores again.
struct BatchWorkersSet {
    explicit BatchWorkersSet(int workers) { setBatchWorkers(workers); }
    ~BatchWorkersSet() { setBatchWorkers(0); }
    BatchWorkersSet(const BatchWorkersSet&) = delete;
    BatchWorkersSet& operator=(const BatchWorkersSet&) = delete;
};

// The bench of a job that has clean(), run(workers) and digest() of its own.
template <class Job>
BatchBench batchBenchOf(Job& job)
{
    BatchBench b;
    b.clean = [&job] { job.clean(); };
    b.run = [&job](int workers) { return job.run(workers); };
    b.output = [&job] { return job.digest(); };
    return b;
}

// The counts of every batch bench: 1, 2, 4, 8 and every core.
inline std::vector<int> batchCounts()
{
    setBatchWorkers(0);
    return {1, 2, 4, 8, batchWorkers()};
}

// Five rounds, each with every count and then the peer; the medians, the speed-ups over one
// worker, the ratios to the peer and each count's peak resident size.  A count that makes
// other output than one worker makes fails the bench.
inline void runBatchBench(benchmark::State& state, const BatchBench& b)
{
    const BatchFolder& folder = batchFolder();
    const std::vector<int> counts = batchCounts();
    const int ideal = counts.back();
    std::vector<std::vector<double>> times(counts.size() + 1);
    QByteArray reference;
    bool differs = false;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            for (std::size_t k = 0; k < counts.size(); ++k) {
                b.clean();
                const auto t0 = Clock::now();
                const QString error = b.run(counts[k]);
                times[k].push_back(msSince(t0));
                if (!error.isEmpty())
                    state.SkipWithError(qPrintable(error));
                const QByteArray made = b.output();
                if (made.isEmpty())
                    state.SkipWithError("the run made nothing");
                else if (reference.isEmpty())
                    reference = made;
                else if (made != reference && !differs) {
                    differs = true;
                    const std::string why = std::to_string(counts[k]) + " workers made other output than one";
                    state.SkipWithError(why.c_str());
                }
            }
            if (!b.peer.isEmpty()) {
                emptyFolder(b.peerOut);
                const auto t0 = Clock::now();
                QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), b.peer});
                times.back().push_back(msSince(t0));
            }
        }
    }
    b.clean();
    emptyFolder(b.peerOut);
    const double base = peakRssMb(b.rssJob, 0);
    std::vector<double> rss(counts.size(), 0);
    for (std::size_t k = 0; k < counts.size(); ++k) {
        rss[k] = peakRssMb(b.rssJob, counts[k]);
        b.clean();
    }
    const double decode = batchDecodeMb();
    const double one = median(times[0]);
    const double peer = median(times.back());
    std::printf("\n%s of %d JPEGs of %d x %d (%.2f bits a pixel)%s, medians of 5 rounds:\n", qPrintable(b.job),
                kBatchFiles, kBatchWidth, kBatchHeight, folder.bitsPerPixel, qPrintable(b.does));
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const double m = median(times[k]);
        std::printf("  %2d worker%s%s  %8.1f ms  speed-up %5.2f x  peak RSS %7.1f MB (%4.1f decodes above the "
                    "program)",
                    counts[k], counts[k] == 1 ? " " : "s", counts[k] == ideal ? " (every core)" : "             ", m,
                    one / m, rss[k], (rss[k] - base) / decode);
        if (peer > 0)
            std::printf("  ratio to the peer %.2f", m / peer);
        std::printf("\n");
        state.counters["ms_" + std::to_string(counts[k])] = m;
        state.counters["rssMB_" + std::to_string(counts[k])] = rss[k];
    }
    if (peer > 0)
        std::printf("  vipsthumbnail, xargs -P 8  %8.1f ms\n", peer);
    else
        std::printf("  %s\n", qPrintable(b.noPeer));
    std::printf("  one picture decoded %.1f MB; the program alone %.1f MB\n", decode, base);
    std::printf("  goal: 8 workers >= 5 x faster than 1%s; peak RSS on 8 workers within 9 decodes above the "
                "program\n",
                b.peer.isEmpty() ? "" : ", and a ratio to the peer below 1");
    state.counters["decodeMB"] = decode;
    state.counters["baseMB"] = base;
}

} // namespace lumivex::bench
