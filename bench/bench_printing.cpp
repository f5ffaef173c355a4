// Printing layouts into a job (a PDF file, as a CUPS queue receives it).
//
//   BM_ContactSheet60Reduced   a contact sheet of 60 12-megapixel JPEGs, each decoded at the
//                              reduced size that covers its cell at 300 dpi
//   BM_ContactSheet60Full      the same with every picture decoded whole (the yardstick)
//   BM_Layout1Picture24MP      one box of a 24-megapixel working picture
//   BM_Layout10Picture24MP     thirty pass photos of the same picture
//
//   BM_ContactSheetBatch       the contact sheet of the batch folder (benchbatch.h: 40 photo-like
//                              JPEGs of 3000 x 2000) on 1, 2, 4, 8 and every core, against
//                              vipsthumbnail through xargs -P 8 making one picture of the cell's
//                              size (stretched to 344 x 250) a file, JPEG at 90.  Medians of 5
//                              rounds, speed-ups, ratios, peak RSS of each count.
//
// Counters: pictures a second, the job's size in bytes, the images the job holds.  The goals:
// layout 10 holds one image and takes at most 1.5 times the time of layout 1; the contact sheet
// of the batch on 8 workers >= 5 x faster than on 1, and below the peer (ratio < 1).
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
#include <QRegularExpression>
#include <QTemporaryDir>
#include "benchbatch.h"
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

// The PDF job of the batch.
QString batchJob() { return scratch().path() + QStringLiteral("/batch.pdf"); }

// The contact sheet of the batch folder into that job on that many workers: "" or why it failed.
QString contactSheetBatch(int workers)
{
    const bench::BatchFolder& folder = bench::batchFolder();
    LayoutFiles files;
    files.folder = folder.path;
    files.names = folder.names;
    LayoutRequest r;
    r.layout = kContactSheetLayout;
    LayoutRunResult res;
    {
        const bench::BatchWorkersSet set(workers);
        PrintTarget target(makePdfFileSink(batchJob()));
        res = printLayout(target, r, QImage(), files);
    }
    if (!res.ok)
        return res.error;
    return res.unreadable.isEmpty() ? QString() : QStringLiteral("a picture could not be read");
}

// The job's bytes without what differs from one PDF file to the next (its dates and its id);
// empty unless it holds a picture of every file.
QByteArray contactSheetDigest()
{
    QFile f(batchJob());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString pdf = QString::fromLatin1(f.readAll());
    if (pdf.count(QStringLiteral("/Subtype /Image")) != bench::kBatchFiles)
        return {};
    static const QRegularExpression varying(
        QStringLiteral(R"(/CreationDate \([^)]*\)|<xmp:[A-Za-z]*Date>[^<]*<|uuid:[0-9a-fA-F-]+|/ID \[[^\]]*\])"));
    pdf.remove(varying);
    return QCryptographicHash::hash(pdf.toLatin1(), QCryptographicHash::Sha1);
}

void BM_ContactSheetBatch(benchmark::State& state)
{
    const QSize cell = contactCellPixels();
    bench::BatchBench b;
    b.job = QStringLiteral("Contact sheet");
    b.does = QStringLiteral(" into a PDF job");
    b.rssJob = "contact";
    b.clean = [] { QFile::remove(batchJob()); };
    b.run = contactSheetBatch;
    b.output = contactSheetDigest;
    b.peerOut = scratch().path() + QStringLiteral("/peer");
    b.peer = bench::vipsPeerCommand(b.peerOut, {QStringLiteral("%1x%2!").arg(cell.width()).arg(cell.height())});
    bench::runBatchBench(state, b);
}
BENCHMARK(BM_ContactSheetBatch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (const int child = bench::runBatchRssChild(argc, argv, {{"contact", [](int n) { contactSheetBatch(n); }}});
        child >= 0)
        return child;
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
