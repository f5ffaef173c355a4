// The bitmap filters on a 6000 x 4000 picture through the real engine and the real progress
// display (offscreen: bar, label, repaint throttle and event pump after every row), the menu
// commands as a whole (undo copy, progress, filter, repaint, viewport), against a memcpy floor
// measured around every run, and against the nearest operations of libvips and ImageMagick,
// both held to one thread.  A summary of the ratios follows the benchmark table.
//
// The menu commands run the short editing frame: the full frame of the Filters menu adds
// only its fixed 0.2-second wait and the busy pointer.
// The peers' headers come before Qt's, whose 'signals' keyword clashes with GLib.  <cassert>
// comes first of all: Magick++ includes it inside its own namespace, which leaves assert()
// (used by the benchmark header in a build without NDEBUG) without its function.
#include <cassert>
#ifdef LUMIVEX_PEER_VIPS
#include <vips/vips.h>
#endif
#ifdef LUMIVEX_PEER_MAGICK
#include <Magick++.h>
#endif

#include "benchkit.h"
#include "support/mainprobe.h"
#include "core/editoperations.h"
#include "core/mainwindow.h"
#include "core/progressdisplay.h"
#include "filters/dibfilter.h"
#include "platform/paths.h"
#include "platform/picturebox.h"
#include "platform/progress.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>


namespace {

constexpr int kW = 6000;
constexpr int kH = 4000;

using lumivex::bench::results;
using lumivex::test::ui;

lumivex::bench::MemcpyFloor& memcpyFloor()
{
    static lumivex::bench::MemcpyFloor f(static_cast<std::size_t>(kW) * kH * 4);
    return f;
}

// A photo-like picture: smooth gradients with some grain.
const QImage& original()
{
    static const QImage img = [] {
        QImage p(kW, kH, QImage::Format_RGB32);
        std::uint32_t s = 0x12345678u;
        for (int y = 0; y < kH; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(p.scanLine(y));
            for (int x = 0; x < kW; ++x) {
                s ^= s << 13;
                s ^= s >> 17;
                s ^= s << 5;
                const int grain = static_cast<int>(s & 31) - 16;
                auto ch = [&](int v) { return static_cast<std::uint32_t>(std::clamp(v + grain, 0, 255)); };
                const int gx = x * 255 / kW, gy = y * 255 / kH;
                row[x] = 0xFF000000u | ch(gx) << 16 | ch((gx + gy) / 2) << 8 | ch(255 - gy);
            }
        }
        return p;
    }();
    return img;
}

// Times the body of each iteration (without the restore that comes before it).
template <class Restore, class Body>
void timed(benchmark::State& state, const std::string& name, Restore restore, Body body)
{
    lumivex::bench::timedAgainstFloor(state, memcpyFloor(), name, restore, body);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kW * kH * 4);
}

// The progress display as the main window has it: a bar of 198 x 16 pixels and its label.
// The windows of the bench, closed before the application ends.
struct Windows {
    std::unique_ptr<QWidget> barWindow;
    std::unique_ptr<lumivex::ProgressDisplay> display;
    QTemporaryDir folder;
    std::unique_ptr<lumivex::Main> main;
};

Windows& windows()
{
    static Windows w;
    return w;
}

lumivex::ProgressDisplay& display()
{
    Windows& w = windows();
    if (!w.display) {
        w.barWindow = std::make_unique<QWidget>();
        auto* bar = new lumivex::PictureBox(w.barWindow.get());
        bar->resize(198, 16);
        auto* label = new QLabel(w.barWindow.get());
        w.barWindow->show();
        w.display = std::make_unique<lumivex::ProgressDisplay>(bar, label);
    }
    return *w.display;
}

// Counts the progress calls on their way to the display.
class CountingProgress final : public lumivex::ProgressSink {
public:
    explicit CountingProgress(lumivex::ProgressSink& to) : to_(to) {}
    void show(double v, int max) override
    {
        ++calls;
        to_.show(v, max);
    }
    long calls = 0;

private:
    lumivex::ProgressSink& to_;
};

struct FilterCase {
    const char* name;
    lumivex::DibFilterCode code;
    int param;
};

const FilterCase kFilters[] = {
    {"Negative", lumivex::DibFilterCode::NegativeFilter, 0},
    {"Greyscale", lumivex::DibFilterCode::GreyscaleFilter, 0},
    {"Brightness", lumivex::DibFilterCode::BrightnessFilter, 5},
    {"Brightness-5", lumivex::DibFilterCode::BrightnessFilter, -5},
    {"Pixelize", lumivex::DibFilterCode::PixelizeFilter, 3},
    {"SwapChannels", lumivex::DibFilterCode::SwapChannelsFilter, 1},
    {"Contrast", lumivex::DibFilterCode::ContrastFilter, 10},
    {"Contrast-10", lumivex::DibFilterCode::ContrastFilter, -10},
    {"AddNoise", lumivex::DibFilterCode::AddNoiseFilter, 50},
    {"StuckiDither", lumivex::DibFilterCode::StuckiDitherFilter, 15},
    {"Kuwahara", lumivex::DibFilterCode::KuwaharaFilter, 0},
    {"Sharpen", lumivex::DibFilterCode::SharpenFilter, 10},
    {"Blur", lumivex::DibFilterCode::BlurFilter, 0},
    {"Edge", lumivex::DibFilterCode::EdgeFilter, 1},
    {"Diffuse", lumivex::DibFilterCode::DiffuseFilter, 6},
    {"Contour", lumivex::DibFilterCode::ContourFilter, 0x808080},
    {"Engrave", lumivex::DibFilterCode::EngraveFilter, 0xA0A0A0},
    {"Relief", lumivex::DibFilterCode::ReliefFilter, 0},
};

void BM_Filter(benchmark::State& state, FilterCase f)
{
    QImage work = original().copy();
    CountingProgress progress(display());
    // As the editing frame runs it: the bar cleared just before the filter.  The "100%" after
    // it belongs to the frame (the menu benches count it) and is drawn untimed here.
    timed(state, f.name, [&] {
        display().finish();
        QCoreApplication::processEvents();
        std::memcpy(work.bits(), original().constBits(), static_cast<std::size_t>(kW) * kH * 4);
    }, [&] {
        display().clear();
        lumivex::ApplyDibFilter(work, f.code, f.param, progress, kH);
    });
    state.counters["progress_calls"] = static_cast<double>(progress.calls) / static_cast<double>(state.iterations());
}

// The same filter with a sink that shows nothing: the display's share is the difference.
void BM_FilterQuiet(benchmark::State& state, FilterCase f)
{
    QImage work = original().copy();
    lumivex::NoProgress none;
    timed(state, std::string(f.name) + " (no display)", [&] {
        std::memcpy(work.bits(), original().constBits(), static_cast<std::size_t>(kW) * kH * 4);
    }, [&] { lumivex::ApplyDibFilter(work, f.code, f.param, none, kH); });
}

// The main window with the picture loaded, in a program folder of its own.
lumivex::Main& mainWindow()
{
    Windows& w = windows();
    if (!w.main) {
        const QString dir = w.folder.path();
        QDir().mkpath(dir + QStringLiteral("/Plugins"));
        QDir().mkpath(dir + QStringLiteral("/Afbeeldingen"));
        lumivex::setProgramFolder(dir);
        w.main = std::make_unique<lumivex::Main>();
        w.main->show();
    }
    return *w.main;
}

// A whole menu command: the picture is put back (untimed) as a load leaves it, then one
// command is made first, untimed, so that the undo copy owns its buffer as it does from the
// second command of a session on.
void BM_Menu(benchmark::State& state, FilterCase f)
{
    lumivex::Main& m = mainWindow();
    const lumivex::EditOperation op = lumivex::filterOperation(f.code, f.param);
    ui(m).SlideBackPic->setImage(original().copy());
    m.ScrollPicture();
    m.runShortFrame(op);
    timed(state, std::string("menu ") + f.name, [&] {
        // Put the picture back without a fresh buffer: the working picture shares its pixels
        // with the pictures on the screen, so they are pointed at the undo copy first.
        ui(m).SlidePic->setImage(ui(m).UndoPic->image());
        ui(m).Image1->setImage(ui(m).UndoPic->image());
        std::memcpy(ui(m).SlideBackPic->image().bits(), original().constBits(), static_cast<std::size_t>(kW) * kH * 4);
        m.ScrollPicture();
        QCoreApplication::processEvents();
    }, [&] { m.runShortFrame(op); });
}

#ifdef LUMIVEX_PEER_VIPS

// The picture as three interleaved 8-bit bands (R, G, B), the form libvips works in.
VipsImage* vipsInput()
{
    static std::vector<std::uint8_t> rgb;
    static VipsImage* image = nullptr;
    if (!image) {
        rgb.resize(static_cast<std::size_t>(kW) * kH * 3);
        const QImage& src = original();
        for (int y = 0; y < kH; ++y) {
            const uchar* s = src.constScanLine(y);
            std::uint8_t* d = rgb.data() + static_cast<std::size_t>(y) * kW * 3;
            for (int x = 0; x < kW; ++x) {
                d[3 * x] = s[4 * x + 2];
                d[3 * x + 1] = s[4 * x + 1];
                d[3 * x + 2] = s[4 * x];
            }
        }
        VipsImage* raw = vips_image_new_from_memory(rgb.data(), rgb.size(), kW, kH, 3, VIPS_FORMAT_UCHAR);
        vips_copy(raw, &image, "interpretation", VIPS_INTERPRETATION_sRGB, nullptr);
        g_object_unref(raw);
    }
    return image;
}

// Runs one operation and makes its pixels in memory, as a filter run leaves them.
template <class Op>
void vipsRun(benchmark::State& state, const std::string& name, Op op)
{
    VipsImage* in = vipsInput();
    timed(state, name, [] {}, [&] {
        VipsImage* out = nullptr;
        if (op(in, &out) != 0) {
            state.SkipWithError(vips_error_buffer());
            return;
        }
        std::size_t size = 0;
        void* pixels = vips_image_write_to_memory(out, &size);
        benchmark::DoNotOptimize(pixels);
        g_free(pixels);
        g_object_unref(out);
    });
}

VipsImage* mask3x3(const double (&k)[9], double scale, double offset)
{
    VipsImage* m = vips_image_new_matrix_from_array(3, 3, k, 9);
    vips_image_set_double(m, "scale", scale);
    vips_image_set_double(m, "offset", offset);
    return m;
}

void BM_VipsInvert(benchmark::State& s)
{
    vipsRun(s, "vips_invert", [](VipsImage* in, VipsImage** out) { return vips_invert(in, out, nullptr); });
}
void BM_VipsBW(benchmark::State& s)
{
    vipsRun(s, "vips_colourspace_bw", [](VipsImage* in, VipsImage** out) {
        return vips_colourspace(in, out, VIPS_INTERPRETATION_B_W, nullptr);
    });
}
void BM_VipsLinear(benchmark::State& s)
{
    vipsRun(s, "vips_linear", [](VipsImage* in, VipsImage** out) {
        return vips_linear1(in, out, 1.05, 0.0, "uchar", TRUE, nullptr);
    });
}
void BM_VipsConv3x3(benchmark::State& s)
{
    static const double k[9] = {-2, -2, -2, -2, 34, -2, -2, -2, -2};
    VipsImage* m = mask3x3(k, 18, 0);
    vipsRun(s, "vips_conv3x3", [m](VipsImage* in, VipsImage** out) {
        return vips_conv(in, out, m, "precision", VIPS_PRECISION_INTEGER, nullptr);
    });
    g_object_unref(m);
}
void BM_VipsGaussblur(benchmark::State& s)
{
    vipsRun(s, "vips_gaussblur", [](VipsImage* in, VipsImage** out) {
        return vips_gaussblur(in, out, 0.8, "precision", VIPS_PRECISION_INTEGER, nullptr);
    });
}
void BM_VipsSharpen(benchmark::State& s)
{
    vipsRun(s, "vips_sharpen", [](VipsImage* in, VipsImage** out) { return vips_sharpen(in, out, nullptr); });
}
BENCHMARK(BM_VipsInvert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VipsBW)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VipsLinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VipsConv3x3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VipsGaussblur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VipsSharpen)->Unit(benchmark::kMillisecond);

#endif

#ifdef LUMIVEX_PEER_MAGICK

const Magick::Image& magickInput()
{
    static const Magick::Image image(kW, kH, "BGRA", Magick::CharPixel, original().constBits());
    return image;
}

template <class Op>
void magickRun(benchmark::State& state, const std::string& name, Op op)
{
    Magick::Image work;
    timed(state, name, [&] {
        work = magickInput();
        work.modifyImage();  // a private copy, made outside the timing
    }, [&] {
        op(work);
        benchmark::DoNotOptimize(work.constImage());
    });
}

void BM_MagickNegate(benchmark::State& s)
{
    magickRun(s, "magick_negate", [](Magick::Image& i) { i.negate(); });
}
void BM_MagickGrayscale(benchmark::State& s)
{
    magickRun(s, "magick_grayscale", [](Magick::Image& i) { i.type(Magick::GrayscaleType); });
}
void BM_MagickBrightnessContrast(benchmark::State& s)
{
    magickRun(s, "magick_brightnessContrast", [](Magick::Image& i) { i.brightnessContrast(5.0, 10.0); });
}
void BM_MagickConvolve3x3(benchmark::State& s)
{
    static const double k[9] = {-2 / 18.0, -2 / 18.0, -2 / 18.0, -2 / 18.0, 34 / 18.0,
                                -2 / 18.0, -2 / 18.0, -2 / 18.0, -2 / 18.0};
    magickRun(s, "magick_convolve3x3", [](Magick::Image& i) { i.convolve(3, k); });
}
void BM_MagickBlur(benchmark::State& s)
{
    magickRun(s, "magick_blur", [](Magick::Image& i) { i.blur(1.0, 0.8); });
}
void BM_MagickSharpen(benchmark::State& s)
{
    magickRun(s, "magick_sharpen", [](Magick::Image& i) { i.sharpen(1.0, 0.8); });
}
BENCHMARK(BM_MagickNegate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickGrayscale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickBrightnessContrast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickConvolve3x3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickBlur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickSharpen)->Unit(benchmark::kMillisecond);

#endif

// Our filter against the peer operations nearest to it.
struct Comparison {
    const char* filter;
    std::vector<const char*> peers;
};

const Comparison kComparisons[] = {
    {"Negative", {"vips_invert", "magick_negate"}},
    {"Greyscale", {"vips_colourspace_bw", "magick_grayscale"}},
    {"Brightness", {"vips_linear", "magick_brightnessContrast"}},
    {"SwapChannels", {}},
    {"Pixelize", {}},
    {"Contrast", {"vips_linear", "magick_brightnessContrast"}},
    {"AddNoise", {}},
    {"StuckiDither", {}},
    {"Kuwahara", {}},
    {"Sharpen", {"vips_conv3x3", "vips_sharpen", "magick_convolve3x3", "magick_sharpen"}},
    {"Blur", {"vips_conv3x3", "vips_gaussblur", "magick_convolve3x3", "magick_blur"}},
    {"Edge", {"vips_conv3x3", "magick_convolve3x3"}},
    {"Contour", {"vips_conv3x3", "magick_convolve3x3"}},
    {"Engrave", {"vips_conv3x3", "magick_convolve3x3"}},
    {"Relief", {"vips_conv3x3", "magick_convolve3x3"}},
    {"Diffuse", {}},
};

// The goals: a menu command within 3 memcpy, the fast point filters within 2.
const lumivex::bench::SummaryLine kGoals[] = {
    {"menu Negative", 3.0},       {"menu Brightness", 3.0},   {"menu Contrast", 3.0},
    {"Negative", 2.0},            {"Negative (no display)", 0}, {"Greyscale", 2.0},
    {"Brightness", 2.0},          {"Brightness (no display)", 0}, {"Brightness-5", 2.0},
    {"Contrast", 2.0},            {"Contrast-10", 2.0},       {"Pixelize", 2.0},
    {"SwapChannels", 2.0},        {"AddNoise", 0},            {"StuckiDither", 0},
    {"Kuwahara", 0},              {"Sharpen", 0},             {"Blur", 0},
    {"Edge", 0},                  {"Diffuse", 0},             {"Contour", 0},
    {"Engrave", 0},               {"Relief", 0},
};

// The progress display's share of the fastest filters' time.
void printDisplayShare()
{
    const auto& r = results();
    for (const char* f : {"Negative", "Brightness"}) {
        const auto shown = r.find(f);
        const auto quiet = r.find(std::string(f) + " (no display)");
        if (shown == r.end() || quiet == r.end() || quiet->second.median <= 0)
            continue;
        std::printf("progress display on %-10s %5.1f %% of the filter's median (%.1f %% of its minimum)\n", f,
                    100.0 * (shown->second.median - quiet->second.median) / quiet->second.median,
                    100.0 * (shown->second.minimum - quiet->second.minimum) / quiet->second.minimum);
    }
}

void printSummary()
{
    lumivex::bench::printSummary("Summary: 6000 x 4000, one thread",
                                 std::vector<lumivex::bench::SummaryLine>(std::begin(kGoals), std::end(kGoals)));
    printDisplayShare();
    const auto& r = results();
    bool header = false;
    for (const Comparison& c : kComparisons) {
        const auto ours = r.find(c.filter);
        if (ours == r.end())
            continue;
        for (const char* p : c.peers) {
            const auto peer = r.find(p);
            if (peer == r.end())
                continue;
            if (!header) {
                std::printf("\nPeers (median peer ms / median Lumivex ms; above 1 Lumivex is faster)\n");
                header = true;
            }
            std::printf("%-14s %-26s %9.1f ms = %.2fx\n", c.filter, p, peer->second.median,
                        peer->second.median / ours->second.median);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
#ifdef LUMIVEX_PEER_VIPS
    if (VIPS_INIT(argv[0]))
        return 1;
    vips_concurrency_set(1);
    vips_cache_set_max(0);
#endif
#ifdef LUMIVEX_PEER_MAGICK
    Magick::InitializeMagick(argv[0]);
    MagickCore::SetMagickResourceLimit(MagickCore::ThreadResource, 1);
#endif
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const FilterCase& f : kFilters)
        benchmark::RegisterBenchmark((std::string("BM_Dib/") + f.name).c_str(), BM_Filter, f)
            ->Unit(benchmark::kMillisecond)->Iterations(9);
    for (const FilterCase& f : kFilters) {
        const std::string n = f.name;
        if (n == "Negative" || n == "Brightness" || n == "Contrast")
            benchmark::RegisterBenchmark(("BM_DibQuiet/" + n).c_str(), BM_FilterQuiet, f)
                ->Unit(benchmark::kMillisecond)->Iterations(9);
        if (n == "Negative" || n == "Brightness" || n == "Contrast")
            benchmark::RegisterBenchmark(("BM_Menu/" + n).c_str(), BM_Menu, f)
                ->Unit(benchmark::kMillisecond)->Iterations(9);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    windows().main.reset();
    windows().display.reset();
    windows().barWindow.reset();
#ifdef LUMIVEX_PEER_VIPS
    vips_shutdown();
#endif
    return 0;
}
