// Packing and unpacking pictures.
//
//   BM_CopyHundredJpegs        cp of 100 files of 2 MB (the yardstick of packing)
//   BM_PackHundredJpegs        the zip window's run over the same folder
//   BM_UnzipToolHundredJpegs   unzip -o -q of that archive (the yardstick of unpacking)
//   BM_UnpackHundredJpegs      the unzip page's run over the same archive
//
// The goals: packing within 2 times the copy, unpacking within 1.5 times unzip.
#include "filetools/cgunzipfiles.h"
#include "filetools/cgzipfiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include "benchkit.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace lumivex;

namespace {

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// 100 files of 2 MB of incompressible bytes, as JPEG data is.
QString pictures()
{
    static const QString folder = [] {
        const QString f = scratch().path() + QStringLiteral("/fotos");
        QDir().mkpath(f);
        std::mt19937 gen(7);
        QByteArray bytes(2 * 1024 * 1024, '\0');
        for (int i = 0; i < 100; ++i) {
            for (qsizetype j = 0; j < bytes.size(); j += 4) {
                const auto v = gen();
                std::memcpy(bytes.data() + j, &v, 4);
            }
            QFile out(f + QStringLiteral("/foto%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
        }
        return f;
    }();
    return folder;
}

QString archive() { return scratch().path() + QStringLiteral("/fotos.zip"); }

void run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(-1);
}

void BM_CopyHundredJpegs(benchmark::State& state)
{
    const QString src = pictures();
    const QString to = scratch().path() + QStringLiteral("/kopie");
    for (auto _ : state) {
        QDir(to).removeRecursively();
        QDir().mkpath(to);
        run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("cp \"$0\"/* \"$1\" && sync \"$1\"/*"), src, to});
    }
}
BENCHMARK(BM_CopyHundredJpegs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PackHundredJpegs(benchmark::State& state)
{
    const QString src = pictures();
    for (auto _ : state) {
        QFile::remove(archive());
        CGZipFiles z;
        z.setZipFileName(archive());
        z.AddFile(src + QStringLiteral("/*.*"));
        if (z.MakeZipFile() != 0)
            state.SkipWithError("the zip run failed");
    }
}
BENCHMARK(BM_PackHundredJpegs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UnzipToolHundredJpegs(benchmark::State& state)
{
    const QString to = scratch().path() + QStringLiteral("/uit-unzip");
    for (auto _ : state) {
        QDir(to).removeRecursively();
        QDir().mkpath(to);
        run(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-q"), archive(), QStringLiteral("-d"), to});
    }
}
BENCHMARK(BM_UnzipToolHundredJpegs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UnpackHundredJpegs(benchmark::State& state)
{
    const QString to = scratch().path() + QStringLiteral("/uit");
    for (auto _ : state) {
        QDir(to).removeRecursively();
        QDir().mkpath(to);
        CGUnzipFiles u;
        if (u.Unzip(archive(), to + u'/') != 0)
            state.SkipWithError("the unzip run failed");
    }
}
BENCHMARK(BM_UnpackHundredJpegs)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumivex::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printSummary("Summary: zip archives");
    return 0;
}
