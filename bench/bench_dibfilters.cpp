// The bitmap filters on a 6000 x 4000 picture through the real engine (progress after every
// row), against a memcpy of the same buffer as the floor and against the nearest operations
// of libvips and ImageMagick, both held to one thread.  A summary of the ratios follows the
// benchmark table.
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

#include "filters/dibfilter.h"
#include "platform/progress.h"

#include <benchmark/benchmark.h>

#include <QImage>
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

using Clock = std::chrono::steady_clock;

// Milliseconds per run of everything measured, by name, for the summary.
std::map<std::string, double>& results()
{
    static std::map<std::string, double> r;
    return r;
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

// Counts the progress calls, as the main window's display would receive them.
class CountingProgress final : public lumivex::ProgressSink {
public:
    void show(double, int) override { ++calls; }
    long calls = 0;
};

// Times the body of each iteration (without the restore that comes before it).
template <class Restore, class Body>
void timed(benchmark::State& state, const std::string& name, Restore restore, Body body)
{
    double total = 0;
    long runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restore();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        body();
        total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ++runs;
    }
    const double ms = total / static_cast<double>(runs);
    results()[name] = ms;
    state.counters["ms"] = ms;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kW * kH * 4);
}

void BM_Memcpy(benchmark::State& state)
{
    const QImage& src = original();
    std::vector<std::uint8_t> dst(static_cast<std::size_t>(kW) * kH * 4);
    timed(state, "memcpy", [] {}, [&] {
        std::memcpy(dst.data(), src.constBits(), dst.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

struct FilterCase {
    const char* name;
    lumivex::DibFilterCode code;
    int param;
};

const FilterCase kFilters[] = {
    {"Negative", lumivex::DibFilterCode::NegativeFilter, 0},
    {"Greyscale", lumivex::DibFilterCode::GreyscaleFilter, 0},
    {"Brightness", lumivex::DibFilterCode::BrightnessFilter, 5},
    {"Pixelize", lumivex::DibFilterCode::PixelizeFilter, 3},
    {"SwapChannels", lumivex::DibFilterCode::SwapChannelsFilter, 1},
    {"Contrast", lumivex::DibFilterCode::ContrastFilter, 10},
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
    CountingProgress progress;
    timed(state, f.name, [&] {
        std::memcpy(work.bits(), original().constBits(), static_cast<std::size_t>(kW) * kH * 4);
    }, [&] {
        lumivex::ApplyDibFilter(work, f.code, f.param, progress, kH);
    });
    state.counters["progress_calls"] = static_cast<double>(progress.calls) / static_cast<double>(state.iterations());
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

void printSummary()
{
    const auto& r = results();
    const auto floor = r.find("memcpy");
    if (floor == r.end())
        return;
    std::printf("\nSummary (6000 x 4000, one thread; ratio > 1 means Lumivex is faster)\n");
    std::printf("%-14s %9s %9s  %s\n", "filter", "ms", "x memcpy", "peer: peer ms / Lumivex ms");
    for (const Comparison& c : kComparisons) {
        const auto ours = r.find(c.filter);
        if (ours == r.end())
            continue;
        std::printf("%-14s %9.1f %9.2f ", c.filter, ours->second, ours->second / floor->second);
        for (const char* p : c.peers) {
            const auto peer = r.find(p);
            if (peer != r.end())
                std::printf("  %s %.1f ms = %.2fx", p, peer->second, peer->second / ours->second);
        }
        std::printf("\n");
    }
    std::printf("memcpy %.1f ms\n", floor->second);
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
    for (const FilterCase& f : kFilters)
        benchmark::RegisterBenchmark((std::string("BM_Dib/") + f.name).c_str(), BM_Filter, f)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
#ifdef LUMIVEX_PEER_VIPS
    vips_shutdown();
#endif
    return 0;
}
