// Picture loading and the picture list.
//
//   BM_BareDecodeJpeg24MP      QImageReader alone on a 6000 x 4000 JPEG (the yardstick)
//   BM_LoadPictureJpeg24MP     the program's picture loader on the same file
//   BM_List1ClickJpeg24MP      a click in the picture list: load, info lines, viewport
//   BM_FillList1From10000      a change of folder to a folder of 10,000 pictures
//
// The goals: the click within 1.2 times the bare decode; the list well under 100 ms.
#include "core/mainwindow.h"
#include "core/pictureio.h"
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

#include <memory>

using namespace lumivex;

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

void BM_BareDecodeJpeg24MP(benchmark::State& state)
{
    const QString p = photo24();
    for (auto _ : state) {
        QImageReader r(p);
        QImage img = r.read();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_BareDecodeJpeg24MP)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LoadPictureJpeg24MP(benchmark::State& state)
{
    const QString p = photo24();
    for (auto _ : state) {
        QImage img = LoadPictureScaled(p, 0xFFFFFF);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_LoadPictureJpeg24MP)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_List1ClickJpeg24MP(benchmark::State& state)
{
    const QString p = photo24();
    Main& m = mainWindow10();
    m.Dir1->setPath(QFileInfo(p).absolutePath());
    m.List1->setCurrentRow(0);
    for (auto _ : state)
        m.List1_Click();
    if (m.SlideBackPic == nullptr)
        state.SkipWithError("no working picture");
}
BENCHMARK(BM_List1ClickJpeg24MP)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FillList1From10000(benchmark::State& state)
{
    const QString p = folder10000();
    Main& m = mainWindow10();
    m.Dir1->setPath(p);
    for (auto _ : state) {
        m.Dir1_Change();
        benchmark::DoNotOptimize(m.List1->count());
    }
    state.counters["items"] = m.List1->count();
}
BENCHMARK(BM_FillList1From10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return lumivex::bench::runPictureBenchmarks(argc, argv); }
