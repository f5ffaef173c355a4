// The file tools on the paths the user takes: a folder of 200 photos of 1 MB copied from
// tmpfs to tmpfs next to `cp -r`, and a search through 100,000 files next to a bare
// std::filesystem walk that matches the same names.  Each prints the median of its
// repetitions and the ratio to its floor, measured in the same run.
#include "benchmain.h"
#include "filetools/foldertransfer.h"
#include "filetools/picturesearch.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <strings.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::map<std::string, std::vector<double>>& samples()
{
    static std::map<std::string, std::vector<double>> s;
    return s;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A folder on tmpfs (or the temp folder where /dev/shm is missing).
QString scratchRoot()
{
    return QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

struct PhotoFolder {
    QTemporaryDir root{scratchRoot() + QStringLiteral("/lumivex-bench-XXXXXX")};
    QString source;
    PhotoFolder()
    {
        source = root.filePath(QStringLiteral("Fotos"));
        QDir().mkpath(source);
        const QByteArray mb(1 << 20, 'x');
        for (int i = 0; i < 200; ++i) {
            QFile f(source + QStringLiteral("/foto-%1.jpg").arg(i, 3, 10, QChar(u'0')));
            f.open(QIODevice::WriteOnly);
            f.write(mb);
        }
    }
};

PhotoFolder& photos()
{
    static PhotoFolder p;
    return p;
}

void BM_CopyFolder(benchmark::State& state)
{
    PhotoFolder& p = photos();
    int n = 0;
    for (auto _ : state) {
        const QString into = p.root.filePath(QStringLiteral("doel-%1").arg(n++));
        QDir().mkpath(into);
        const auto t0 = Clock::now();
        const lumivex::TransferResult r =
            lumivex::FolderTransfer().run(p.source, into, lumivex::TransferKind::Copy, lumivex::kTransferSilent);
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        samples()["copy"].push_back(s);
        if (r.code != lumivex::TransferResult::Done)
            state.SkipWithError("copy failed");
        state.PauseTiming();
        lumivex::deleteFolderTree(into);
        state.ResumeTiming();
    }
}

void BM_CopyFolderCp(benchmark::State& state)
{
    PhotoFolder& p = photos();
    int n = 0;
    for (auto _ : state) {
        const QString into = p.root.filePath(QStringLiteral("cp-%1").arg(n++));
        QDir().mkpath(into);
        const auto t0 = Clock::now();
        // cp with the same promise of durability the copy gives: the files synced.
        QProcess::execute(QStringLiteral("sh"),
                          {QStringLiteral("-c"), QStringLiteral("cp -r \"$0\" \"$1\" && sync -f \"$1\""), p.source, into});
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        samples()["cp"].push_back(s);
        state.PauseTiming();
        lumivex::deleteFolderTree(into);
        state.ResumeTiming();
    }
}

struct SearchTree {
    QTemporaryDir root{scratchRoot() + QStringLiteral("/lumivex-search-XXXXXX")};
    SearchTree()
    {
        // 100 folders of 10 subfolders of 100 files: 100,000 files, a tenth of them JPEGs.
        for (int a = 0; a < 100; ++a)
            for (int b = 0; b < 10; ++b) {
                const QString dir = root.filePath(QStringLiteral("m%1/s%2").arg(a).arg(b));
                QDir().mkpath(dir);
                for (int c = 0; c < 100; ++c) {
                    QFile f(dir + QStringLiteral("/bestand-%1.%2").arg(c).arg(c % 10 == 0 ? "JPG" : "txt"));
                    f.open(QIODevice::WriteOnly);
                }
            }
    }
};

SearchTree& tree()
{
    static SearchTree t;
    return t;
}

void BM_Search(benchmark::State& state)
{
    const QString root = tree().root.path();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const int hits = lumivex::searchPictures(root, QStringLiteral("*.Jpg"), QStringLiteral("bestand"),
                                                 [](const lumivex::SearchHit&) { return true; });
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        samples()["search"].push_back(s);
        if (hits != 10000)
            state.SkipWithError("wrong number of hits");
    }
}

void BM_SearchBareWalk(benchmark::State& state)
{
    const std::filesystem::path root = tree().root.path().toStdString();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        int hits = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
            const std::string name = e.path().filename().string();
            if (e.is_regular_file() && name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".jpg") == 0 &&
                name.find("bestand") != std::string::npos)
                ++hits;
        }
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        samples()["walk"].push_back(s);
        benchmark::DoNotOptimize(hits);
    }
}

BENCHMARK(BM_CopyFolderCp)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyFolder)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchBareWalk)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Search)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    const int code = lumivex::bench::runPictureBenchmarks(argc, argv);
    auto& s = samples();
    std::printf("\nSummary (medians):\n");
    if (!s["copy"].empty() && !s["cp"].empty())
        std::printf("  copy 200 x 1 MB: %.1f ms, cp -r + sync %.1f ms, ratio %.2f (goal <= 1.3)\n",
                    1e3 * median(s["copy"]), 1e3 * median(s["cp"]), median(s["copy"]) / median(s["cp"]));
    if (!s["search"].empty() && !s["walk"].empty())
        std::printf("  search 100,000 files: %.1f ms, bare walk %.1f ms, ratio %.2f (goal <= 3)\n",
                    1e3 * median(s["search"]), 1e3 * median(s["walk"]), median(s["search"]) / median(s["walk"]));
    return code;
}
