// The pixel passes of the tool windows on a 24-megapixel photo (6000 x 4000), each with the
// real progress display, next to a memcpy of the picture: the counter x_memcpy is the ratio
// (goal within 5).  The 3072-pixel mosaic (goal under 1 s) with its ratio to the pixel-by-pixel
// version, and one brush dab on 6000 x 4000 against the same on 600 x 400 (goal about 1).
#include "controls/scrolledview.h"
#include "controls/surface.h"
#include "picture/picturedraw.h"
#include "core/progressdisplay.h"
#include "filters/dibfilter.h"
#include "platform/picturebox.h"
#include "platform/pixels.h"
#include "tools/histogramcount.h"
#include "tools/lineartpass.h"
#include "tools/maskpass.h"
#include "tools/mosaicpass.h"
#include "benchsupport.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

using namespace lumivex;

namespace {

constexpr int kW = 6000;
constexpr int kH = 4000;

using bench::placePhoto;
using bench::secondsOf;

// The best of three copies of the picture into a fresh one.
double memcpySeconds()
{
    static const double s = [] {
        const QImage src = placePhoto(kW, kH);
        double best = 1e9;
        for (int i = 0; i < 3; ++i)
            best = std::min(best, secondsOf([&] {
                QImage dst(src.size(), QImage::Format_RGB32);
                std::memcpy(dst.bits(), src.constBits(), static_cast<std::size_t>(src.sizeInBytes()));
                benchmark::DoNotOptimize(dst.constBits());
            }));
        return best;
    }();
    return s;
}

// The main window's progress bar and its label.
struct BarDisplay {
    PictureBox bar;
    QLabel label;
    ProgressDisplay display{&bar, &label};
    BarDisplay() { bar.resize(200, 16); }
};

void ratio(benchmark::State& state, double perRun)
{
    state.counters["x_memcpy"] = perRun / memcpySeconds();
}

} // namespace

static void BM_Memcpy(benchmark::State& state)
{
    for (auto _ : state)
        ;
    state.counters["ms"] = memcpySeconds() * 1000;
}
BENCHMARK(BM_Memcpy)->Iterations(1);

static void BM_Grey(benchmark::State& state)
{
    const QImage src = placePhoto(kW, kH);
    BarDisplay d;
    double total = 0;
    for (auto _ : state) {
        QImage pic = src.copy();
        total += secondsOf([&] { ApplyDibFilter(pic, DibFilterCode::GreyscaleFilter, 0, d.display, kH); });
    }
    ratio(state, total / double(state.iterations()));
}
BENCHMARK(BM_Grey)->Unit(benchmark::kMillisecond)->Iterations(3);

static void lineArt(benchmark::State& state, bool edge)
{
    const QImage src = placePhoto(kW, kH);
    BarDisplay d;
    double total = 0;
    for (auto _ : state) {
        QImage out = blankLineArt(src.size());
        total += secondsOf([&] {
            auto settings = [] { return LineArtSettings{100, false, true, true, false}; };
            auto hook = [&](int from, int to) {
                for (int x = from; x < to; ++x)
                    d.display.show(x, kW);
                return true;
            };
            edge ? edgePass(src, out, settings, hook) : lineArtPass(src, out, settings, hook);
        });
    }
    ratio(state, total / double(state.iterations()));
}
static void BM_Lineart(benchmark::State& state) { lineArt(state, false); }
static void BM_Edge(benchmark::State& state) { lineArt(state, true); }
BENCHMARK(BM_Lineart)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Edge)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_MaskExport(benchmark::State& state)
{
    QImage pic = placePhoto(kW, kH);
    QImage mask(400, 300, QImage::Format_RGB32);
    mask.fill(Qt::white);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if ((x - 200) * (x - 200) + (y - 150) * (y - 150) > 120 * 120)
                mask.setPixel(x, y, qRgb(0, 0, 0));
    BarDisplay d;
    double total = 0;
    for (auto _ : state)
        total += secondsOf([&] {
            applyMask(pic, mask, 0xFFFFFF, [&](int from, int to) {
                for (int x = from; x < to; ++x)
                    d.display.show(x, kW);
                return true;
            });
        });
    ratio(state, total / double(state.iterations()));
}
BENCHMARK(BM_MaskExport)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_HistogramCount(benchmark::State& state)
{
    const QImage pic = placePhoto(kW, kH);
    BarDisplay d;
    HistogramCounts counts;
    double total = 0;
    for (auto _ : state)
        total += secondsOf([&] {
            ShowHistogram(pic, counts, [&](int y) {
                d.display.show(y, kH - 1);
                return true;
            });
        });
    ratio(state, total / double(state.iterations()));
}
BENCHMARK(BM_HistogramCount)->Unit(benchmark::kMillisecond)->Iterations(3);

// The tiles of the 3072 mosaic as the window draws them, with the preview tile copied into a
// view of the window's size.
static void BM_Mosaic3072(benchmark::State& state)
{
    const QImage thumb = placePhoto(96, 96);
    QImage view(514, 440, QImage::Format_RGB32);
    double total = 0;
    for (auto _ : state) {
        QImage mosaic(3072, 3072, QImage::Format_RGB32);
        total += secondsOf([&] {
            buildMosaic(thumb, 32, mosaic, [&](int i, int j, const QImage& preview) {
                controls::copyPicture(view, i * 16 / 3, j * 16 / 3, preview, 0, 0, 16, 16);
                return true;
            });
        });
    }
    const double fast = total / double(state.iterations());
    // The pixel-by-pixel version: the whole thumbnail tinted for every tile, then reduced.
    const double literal = secondsOf([&] {
        QImage mosaic(3072, 3072, QImage::Format_RGB32);
        QImage back(96, 96, QImage::Format_RGB32);
        for (int i = 0; i < 96; ++i)
            for (int j = 0; j < 96; ++j) {
                const int c = pointVb(thumb, i, j);
                for (int y = 0; y < 96; ++y)
                    for (int x = 0; x < 96; ++x) {
                        const int p = pointVb(thumb, x, y);
                        psetVb(back, x, y, p == c ? p : BlendColour(p, c, 3, 4));
                    }
                stretchDrawNearest(mosaic, QRect(i * 32, j * 32, 32, 32), back);
            }
        benchmark::DoNotOptimize(mosaic.constBits());
    });
    state.counters["s"] = fast;
    state.counters["literal_s"] = literal;
    state.counters["x_faster"] = literal / fast;
    state.SetLabel("goal under 1 s");
}
BENCHMARK(BM_Mosaic3072)->Unit(benchmark::kMillisecond)->Iterations(3);

// One dab: its square copied back, the view repainted.
static double dabSeconds(int w, int h, int dabs)
{
    auto hidden = std::make_unique<PictureBox>();
    auto viewBox = std::make_unique<PictureBox>();
    viewBox->resize(527, 387);
    QScrollBar hs(Qt::Horizontal), vs(Qt::Vertical);
    hidden->setImage(placePhoto(w, h));
    hidden->image().bits();
    const QImage org = placePhoto(w, h);
    ScrolledView view(hidden.get(), viewBox.get(), &hs, &vs, ScrolledView::Show::Block);
    view.scrollPicture();
    return secondsOf([&] {
        for (int i = 0; i < dabs; ++i) {
            controls::copyPicture(hidden->image(), 100 + i % 200, 100, org, 100 + i % 200, 100, 20, 20);
            view.paintViewport();
        }
    }) / dabs;
}

static void BM_BrushDab(benchmark::State& state)
{
    double large = 0, small = 0;
    for (auto _ : state) {
        large = dabSeconds(kW, kH, 200);
        small = dabSeconds(600, 400, 200);
    }
    state.counters["us_6000x4000"] = large * 1e6;
    state.counters["us_600x400"] = small * 1e6;
    state.counters["ratio"] = large / small;
    state.SetLabel("goal about 1");
}
BENCHMARK(BM_BrushDab)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
