// What the progress display costs a filter: one call per row of a 6000 x 4000 picture through
// the real display (bar, label, repaint throttle, event pump), next to the same filter with a
// sink that shows nothing, interleaved.  The counter "overhead" is the share of the filter's
// median time.
#include "benchkit.h"
#include "core/progressdisplay.h"
#include "filters/dibfilter.h"
#include "platform/picturebox.h"

#include <QApplication>
#include <QLabel>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace lumivex;
namespace bench = lumivex::bench;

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
    // Interleaved, so that both see the same machine; the medians, never the last run.
    std::vector<double> shown, quiet;
    for (auto _ : state) {
        display.clear();
        shown.push_back(negativeSeconds(display, img));
        display.finish();
        quiet.push_back(negativeSeconds(none, img));
    }
    const double s = 1000.0 * bench::median(shown);
    const double q = 1000.0 * bench::median(quiet);
    state.counters["with_display_ms"] = s;
    state.counters["without_ms"] = q;
    state.counters["overhead"] = q > 0 ? (s - q) / q : 0;
    bench::results()["with display"] = {s, 1000.0 * *std::min_element(shown.begin(), shown.end()), 0,
                                        static_cast<int>(shown.size())};
    bench::results()["without"] = {q, 1000.0 * *std::min_element(quiet.begin(), quiet.end()), 0,
                                   static_cast<int>(quiet.size())};
}
BENCHMARK(BM_ProgressDisplayOverhead)->Unit(benchmark::kMillisecond)->Iterations(15);

void printSummary()
{
    const auto& r = bench::results();
    const auto s = r.find("with display"), q = r.find("without");
    if (s == r.end() || q == r.end())
        return;
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) == 3)
        std::printf("\nload average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    std::printf("Negative on 6000 x 4000: with the display %.2f ms (min %.2f), without %.2f ms (min %.2f)\n",
                s->second.median, s->second.minimum, q->second.median, q->second.minimum);
    std::printf("the display's share: %.1f %% of the median, %.1f %% of the minimum (goal: below 5 %%)\n",
                100.0 * (s->second.median - q->second.median) / q->second.median,
                100.0 * (s->second.minimum - q->second.minimum) / q->second.minimum);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
