// The drawing tools' single actions (a print, a balloon, a ring-shaded eye, a stamp) on a
// 24-megapixel picture against a small one: each touches only its own pixels, so the size of
// the picture should hardly matter.  The text window's undo copy, which copies the whole
// picture before every print, is measured on its own.
#include "tools/balloon.h"
#include "tools/clonestamp.h"
#include "tools/eyecolour.h"
#include "tools/textprint.h"

#include "benchpicture.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace lumivex;

QImage working(int w, int h)
{
    QImage img = bench::patternPicture(w, h);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    return img;
}

TextStyle textStyle()
{
    TextStyle s;
    s.size = 24;
    s.colour = 0x00FFFF;
    return s;
}

BalloonStyle balloonStyle()
{
    BalloonStyle s;
    s.fill = 0x00E6E6;
    s.border = 0x3C3C3C;
    s.lineWidth = 2;
    return s;
}

// One of each action, in the picture's top-left part (as a user works in the view).
void actions(QImage& pic, CloneStamp& stamp)
{
    printOutlined(pic, textStyle(), 120, 60, QStringLiteral("Plaats hier uw tekst"));
    drawBalloon(pic, 100, 120, 300, 220, balloonStyle());
    RingShade shade{200, 200, 200};
    paintEyeRings(pic, 400, 250, 100, 0x000078, shade);
    stamp.click(5, 2, pic, {120, 90});
    benchmark::DoNotOptimize(pic.constBits());
}

double secondsFor(QImage& pic, int rounds)
{
    CloneStamp stamp;
    stamp.take(pic, 10, 10, {120, 90});
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        actions(pic, stamp);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DrawingActions(benchmark::State& state)
{
    QImage pic = working(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CloneStamp stamp;
    stamp.take(pic, 10, 10, {120, 90});
    for (auto _ : state)
        actions(pic, stamp);
}

// Both sizes in the same run: the counter is the time of the large picture over the small one.
void BM_DrawingActionsRatio(benchmark::State& state)
{
    QImage large = working(6000, 4000);
    QImage small = working(600, 400);
    double ratio = 0;
    for (auto _ : state) {
        const double s = secondsFor(small, 20);
        const double l = secondsFor(large, 20);
        ratio = l / s;
    }
    state.counters["large_over_small"] = ratio;
}

// The text window's print with its undo copy: the copy of the whole picture, then the print.
void BM_PrintWithUndoCopy(benchmark::State& state)
{
    QImage pic = working(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    QImage undo;
    for (auto _ : state) {
        undo = pic;   // shared until the print writes: the print pays for the copy
        printText(pic, textStyle(), 120, 60, QStringLiteral("Plaats hier uw tekst"));
        benchmark::DoNotOptimize(pic.constBits());
    }
}

void BM_PrintAlone(benchmark::State& state)
{
    QImage pic = working(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        printText(pic, textStyle(), 120, 60, QStringLiteral("Plaats hier uw tekst"));
        benchmark::DoNotOptimize(pic.constBits());
    }
}

BENCHMARK(BM_DrawingActions)->Args({6000, 4000})->Args({600, 400})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingActionsRatio)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintAlone)->Args({6000, 4000})->Args({600, 400})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintWithUndoCopy)->Args({6000, 4000})->Args({600, 400})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
