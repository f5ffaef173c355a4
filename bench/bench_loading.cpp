// Picture loading and the picture list.
//
//   BM_BareDecodeAndLoaderJpeg24MP   QImageReader alone on a 6000 x 4000 JPEG (the
//                              yardstick) and the program's picture loader, in turns
//   BM_List1ClickJpeg24MP      a click in the picture list: load, info lines, viewport
//   BM_FillList1From10000      a change of folder to a folder of 10,000 pictures
//
// The goals: the click within 1.2 times the bare decode; the list well under 100 ms.
#include "benchkit.h"
#include "support/mainprobe.h"
#include "core/mainwindow.h"
#include "picture/pictureio.h"
#include "core/startup.h"
#include "platform/folderlist.h"
#include "platform/paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "benchmain.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace lumivex;
using lumivex::test::ui;
namespace bench = lumivex::bench;

namespace {

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// A 24-megapixel photo-like JPEG: smooth gradients with some texture, quality 90.
QString photo24()
{
    static const QString path = [] {
        QDir(scratch().path()).mkdir(QStringLiteral("foto"));
        const QString p = scratch().path() + QStringLiteral("/foto/foto24.jpg");
        QImage img(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                row[x] = qRgb((x / 24 + ((x * y) >> 9)) & 0xFF, (y / 16 + (x >> 5)) & 0xFF, ((x ^ y) >> 3) & 0xFF);
        }
        QImageWriter w(p, "jpeg");
        w.setQuality(90);
        w.write(img);
        return p;
    }();
    return path;
}

QString folder10000()
{
    static const QString path = [] {
        const QString p = scratch().path() + QStringLiteral("/tienduizend");
        QDir().mkpath(p);
        for (int i = 0; i < 10000; ++i) {
            QFile f(p + QStringLiteral("/Foto_%1.%2").arg(i, 5, 10, QLatin1Char('0')).arg(i % 3 ? "jpg" : "PNG"));
            f.open(QIODevice::WriteOnly);
        }
        return p;
    }();
    return path;
}

void keep(const std::string& name, const std::vector<double>& ms, double floor)
{
    bench::Measured m;
    m.median = bench::median(ms);
    m.minimum = ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end());
    m.floor = floor;
    m.runs = static_cast<int>(ms.size());
    bench::results()[name] = m;
}

Main& mainWindow10()
{
    static std::unique_ptr<Main> m = [] {
        QDir().mkpath(scratch().path() + QStringLiteral("/programma/Plugins"));
        QDir().mkpath(scratch().path() + QStringLiteral("/programma/Afbeeldingen"));
        setProgramFolder(scratch().path() + QStringLiteral("/programma"));
        return std::make_unique<Main>();
    }();
    return *m;
}

// The bare decode and the loader in turns, so that both see the same machine and the same
// page cache; their medians and minimums go to the summary.
void BM_BareDecodeAndLoaderJpeg24MP(benchmark::State& state)
{
    const QString p = photo24();
    std::vector<double> bare, loader;
    for (auto _ : state) {
        auto t0 = bench::Clock::now();
        {
            QImageReader r(p);
            QImage img = r.read();
            benchmark::DoNotOptimize(img.constBits());
        }
        bare.push_back(bench::msSince(t0));
        t0 = bench::Clock::now();
        {
            QImage img = LoadPictureScaled(p, 0xFFFFFF);
            benchmark::DoNotOptimize(img.constBits());
        }
        loader.push_back(bench::msSince(t0));
    }
    keep("bare decode", bare, bench::median(bare));
    keep("loadPicture", loader, bench::median(bare));
    state.counters["bare_median_ms"] = bench::median(bare);
    state.counters["loader_median_ms"] = bench::median(loader);
}
BENCHMARK(BM_BareDecodeAndLoaderJpeg24MP)->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_List1ClickJpeg24MP(benchmark::State& state)
{
    const QString p = photo24();
    Main& m = mainWindow10();
    ui(m).Dir1->setPath(QFileInfo(p).absolutePath());
    ui(m).List1->setCurrentRow(0);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        m.List1_Click();
        ms.push_back(bench::msSince(t0));
    }
    if (ui(m).SlideBackPic == nullptr)
        state.SkipWithError("no working picture");
    const auto bare = bench::results().find("bare decode");
    keep("List1 click", ms, bare != bench::results().end() ? bare->second.median : 0);
}
BENCHMARK(BM_List1ClickJpeg24MP)->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_FillList1From10000(benchmark::State& state)
{
    const QString p = folder10000();
    Main& m = mainWindow10();
    ui(m).Dir1->setPath(p);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        m.Dir1_Change();
        benchmark::DoNotOptimize(ui(m).List1->count());
        ms.push_back(bench::msSince(t0));
    }
    state.counters["items"] = ui(m).List1->count();
    keep("list of 10,000", ms, 0);
}
BENCHMARK(BM_FillList1From10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const int code = lumivex::bench::runPictureBenchmarks(argc, argv);
    bench::printSummary("Summary: a 6000 x 4000 JPEG and a folder of 10,000 pictures",
                        {{"bare decode", 0}, {"loadPicture", 1.2}, {"List1 click", 1.2}, {"list of 10,000", 0}},
                        "the bare decode's median; the list has none");
    return code;
}
