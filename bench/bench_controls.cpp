// One change of look of the hover button: the whole face drawn into the back buffer.
#include "controls/vistabutton.h"
#include "controls/vistaface.h"

#include <QApplication>
#include "benchkit.h"

#include <benchmark/benchmark.h>

using namespace lumivex::controls;

static void BM_DrawFace(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    QImage img = makeFaceBuffer(w, h);
    FaceInput in;
    in.caption = QStringLiteral("Opslaan");
    in.font = QFont(QStringLiteral("Arial"));
    in.font.setPointSizeF(8.25);
    QImage pic(32, 16, QImage::Format_RGB32);
    pic.fill(qRgb(0, 255, 0));
    in.picture = measurePicture(pic);
    int look = 0;
    for (auto _ : state) {
        in.state = look;
        look = (look + 1) % 5;
        drawButtonFace(img, in);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(BM_DrawFace)->Args({75, 22})->Args({160, 34})->Args({600, 60})->Unit(benchmark::kMicrosecond);

// A hover step through the widget: look change, redraw and repaint.
static void BM_HoverStep(benchmark::State& state)
{
    QWidget window;
    auto* button = new VistaButton(&window, QStringLiteral("Knop"));
    button->setGeometry(0, 0, 75, 22);
    window.show();
    QImage screen(button->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        button->setEnabled(false);
        button->setEnabled(true);
        button->render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_HoverStep)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    lumivex::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary("Summary: controls");
    return 0;
}
