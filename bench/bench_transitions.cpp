// What the transition effects cost: every effect's whole plan painted on a 1920 x 1080 slide
// without message pumps, next to a memcpy of the slide measured in the same run.  The counters:
// "ms" the whole effect, "calls" its paint calls, "memcpys_per_call" the average call's time in
// slide copies, "last_call_memcpys" the cheapest call of the effect's last step, in slide
// copies (for most effects a call that fills the whole slide).
#include "slideshow/transitions.h"

#include <QImage>
#include "benchkit.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

using namespace lumivex;

namespace {

constexpr int kW = 1920, kH = 1080;

const QImage& slide()
{
    static const QImage img = [] {
        QImage s(kW, kH, QImage::Format_RGB32);
        for (int y = 0; y < kH; ++y) {
            auto* row = reinterpret_cast<QRgb*>(s.scanLine(y));
            for (int x = 0; x < kW; ++x)
                row[x] = qRgb((x * 7) & 0xFF, (y * 3) & 0xFF, (x + y) & 0xFF);
        }
        return s;
    }();
    return img;
}

template <class F>
double seconds(F f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The best of a few copies of the whole slide, measured again next to every effect run so
// that both see the same load of the machine.
double memcpySeconds()
{
    const QImage& s = slide();
    static std::vector<uchar> out(static_cast<std::size_t>(s.sizeInBytes()));
    double b = 1e9;
    for (int k = 0; k < 5; ++k) {
        b = std::min(b, seconds([&] { std::memcpy(out.data(), s.constBits(), out.size()); }));
        benchmark::DoNotOptimize(out.data());
    }
    return b;
}

void BM_Memcpy(benchmark::State& state)
{
    const QImage& s = slide();
    std::vector<uchar> out(static_cast<std::size_t>(s.sizeInBytes()));
    for (auto _ : state) {
        std::memcpy(out.data(), s.constBits(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_Transition(benchmark::State& state)
{
    const int effect = static_cast<int>(state.range(0));
    const TransitionPlan plan = transitionPlan(effect, kW, kH);
    QImage img(kW, kH, QImage::Format_RGB32);
    double total = 0, lastCall = 1e9, copy = 1e9;
    for (auto _ : state) {
        copy = std::min(copy, memcpySeconds());
        img.fill(qRgb(20, 20, 40));
        TransitionPainter painter(plan);
        total += seconds([&] {
            for (std::size_t k = 0; k < plan.steps.size(); ++k)
                painter.paintStep(img, slide(), k);
        });
        benchmark::DoNotOptimize(img.constBits());
        // The last step's calls repainted whole, one at a time: the cost of a large call.
        if (!plan.steps.empty())
            for (const PaintCall& c : plan.steps.back().calls)
                lastCall = std::min(lastCall, seconds([&] { renderCall(img, slide(), c); }));
    }
    const double perEffect = total / static_cast<double>(state.iterations());
    const double calls = static_cast<double>(plan.callCount());
    state.counters["ms"] = 1000.0 * perEffect;
    state.counters["calls"] = calls;
    state.counters["memcpys_per_call"] = calls > 0 ? perEffect / calls / copy : 0;
    state.counters["last_call_memcpys"] = lastCall / copy;
}
BENCHMARK(BM_Transition)->DenseRange(0, kTransitionEffectCount)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    lumivex::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printSummary("Summary: slideshow transitions");
    return 0;
}
