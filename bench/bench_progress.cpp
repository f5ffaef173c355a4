// What the progress display costs a filter: one call per row of a 6000 x 4000 picture through
// the real display (bar, label, repaint throttle, event pump), next to the same filter with a
// sink that shows nothing.  The counter "overhead" is the share of the filter's time.
#include "core/progressdisplay.h"
#include "filters/dibfilter.h"
#include "platform/picturebox.h"

#include <QApplication>
#include <QLabel>
#include <benchmark/benchmark.h>

using namespace lumivex;

namespace {

QImage photo()
{
    QImage img(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            row[x] = qRgb((x * 7) & 0xFF, (y * 3) & 0xFF, (x + y) & 0xFF);
    }
    return img;
}

double negativeSeconds(ProgressSink& sink, QImage& img)
{
    const auto t0 = std::chrono::steady_clock::now();
    ApplyDibFilter(img, DibFilterCode::NegativeFilter, 0, sink, img.height());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ProgressDisplayOverhead(benchmark::State& state)
{
    QWidget window;
    auto* bar = new PictureBox(&window);
    bar->resize(198, 16);
    auto* label = new QLabel(&window);
    window.show();
    ProgressDisplay display(bar, label);
    NoProgress none;
    QImage img = photo();
    double shown = 0, quiet = 0;
    for (auto _ : state) {
        display.clear();
        shown += negativeSeconds(display, img);
        display.finish();
        quiet += negativeSeconds(none, img);
    }
    state.counters["with_display_ms"] = 1000.0 * shown / state.iterations();
    state.counters["without_ms"] = 1000.0 * quiet / state.iterations();
    state.counters["overhead"] = quiet > 0 ? (shown - quiet) / quiet : 0;
}
BENCHMARK(BM_ProgressDisplayOverhead)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
