// Printing layouts into a job (a PDF file, as a CUPS queue receives it).
//
//   BM_ContactSheet60Reduced   a contact sheet of 60 12-megapixel JPEGs, each decoded at the
//                              reduced size that covers its cell at 300 dpi
//   BM_ContactSheet60Full      the same with every picture decoded whole (the yardstick)
//   BM_Layout1Picture24MP      one box of a 24-megapixel working picture
//   BM_Layout10Picture24MP     thirty pass photos of the same picture
//
// Counters: pictures a second, the job's size in bytes, the images the job holds.  The goals:
// layout 10 holds one image and takes at most 1.5 times the time of layout 1.
#include "core/algemeen.h"
#include "core/startup.h"
#include "picture/pictureio.h"
#include "platform/printer.h"
#include "printing/printlayouts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include "benchkit.h"

#include <benchmark/benchmark.h>

using namespace lumivex;

namespace {

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QImage photo(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = qRgb((x / 24 + ((x * y) >> 9)) & 0xFF, (y / 16 + (x >> 5)) & 0xFF, ((x ^ y) >> 3) & 0xFF);
    }
    return img;
}

// Sixty 12-megapixel JPEGs (copies of one), quality 90.
const LayoutFiles& sixtyPhotos()
{
    static const LayoutFiles files = [] {
        LayoutFiles f;
        f.folder = scratch().path() + QStringLiteral("/foto");
        QDir().mkpath(f.folder);
        const QString first = f.folder + QStringLiteral("/foto00.jpg");
        QImageWriter w(first, "jpeg");
        w.setQuality(90);
        w.write(photo(4000, 3000));
        f.names << QStringLiteral("foto00.jpg");
        for (int i = 1; i < 60; ++i) {
            const QString name = QStringLiteral("foto%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            QFile::copy(first, f.folder + u'/' + name);
            f.names << name;
        }
        return f;
    }();
    return files;
}

// Runs one layout into a PDF job; the job's size and image count go to the counters.
void printJob(benchmark::State& state, int layout, const QImage& picture, LayoutFiles files)
{
    const QString job = scratch().path() + QStringLiteral("/job.pdf");
    LayoutRequest r;
    r.layout = layout;
    for (auto _ : state) {
        PrintTarget target(makePdfFileSink(job));
        const LayoutRunResult res = printLayout(target, r, picture, files);
        if (!res.ok)
            state.SkipWithError(qPrintable(res.error));
    }
    QFile f(job);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    state.counters["job_bytes"] = static_cast<double>(bytes.size());
    state.counters["images"] = static_cast<double>(bytes.count("/Subtype /Image"));
}

void BM_ContactSheet60Reduced(benchmark::State& state)
{
    printJob(state, kContactSheetLayout, QImage(), sixtyPhotos());
    state.counters["pictures_per_s"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ContactSheet60Reduced)->Unit(benchmark::kMillisecond);

void BM_ContactSheet60Full(benchmark::State& state)
{
    LayoutFiles files = sixtyPhotos();
    files.reducedDecoding = false;
    printJob(state, kContactSheetLayout, QImage(), files);
    state.counters["pictures_per_s"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ContactSheet60Full)->Unit(benchmark::kMillisecond)->Iterations(1);

const QImage& picture24()
{
    static const QImage img = photo(6000, 4000);
    return img;
}

void BM_Layout1Picture24MP(benchmark::State& state)
{
    printJob(state, 1, picture24(), {});
}
BENCHMARK(BM_Layout1Picture24MP)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Layout10Picture24MP(benchmark::State& state)
{
    printJob(state, 10, picture24(), {});
}
BENCHMARK(BM_Layout10Picture24MP)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initPictureReading();
    algemeen().PrintMarginLeft = 300;
    algemeen().PrintMarginTop = 300;
    benchmark::Initialize(&argc, argv);
    lumivex::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printSummary("Summary: printing");
    return 0;
}
