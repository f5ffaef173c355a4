// One scroll step of the viewport: it must cost the same for any picture size.
#include "controls/scrolledview.h"
#include "platform/picturebox.h"

#include <QApplication>
#include <QScrollBar>
#include "benchkit.h"

#include <benchmark/benchmark.h>

using namespace lumivex;

static void BM_ScrollStep(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = w * 2 / 3;
    PictureBox hidden, view;
    view.resize(710, 380);
    QScrollBar hs(Qt::Horizontal), vs(Qt::Vertical);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(10, 20, 30));
    hidden.setImage(img);
    ScrolledView vp(&hidden, &view, &hs, &vs, ScrolledView::Show::Whole);
    vp.scrollPicture();
    QImage screen(view.size(), QImage::Format_RGB32);
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % std::max(1, hs.maximum());
        hs.setValue(x);
        view.render(&screen);   // the paint that follows the step
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(BM_ScrollStep)->Arg(1500)->Arg(6000)->Arg(12000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumivex::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary("Summary: the viewport");
    return 0;
}
