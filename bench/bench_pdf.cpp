// The PDF writer embedding a 24-bit 6000 × 4000 BMP, raw and ASCII85, against cp of a file of the
// same size. The writer streams the pixel rows: the peak resident size (maxrss_MB, process-wide)
// must not grow with the picture for the file loaders.
#include "pdf/pdfcreator.h"

#include "benchkit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

double maxRssMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

const std::string& folder()
{
    static const std::string f = [] {
        auto p = std::filesystem::temp_directory_path() / ("bench_pdf_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p.string();
    }();
    return f;
}

void put32(std::FILE* f, std::uint32_t v)
{
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

// The picture, written one row at a time so that the benchmark itself holds no copy of it.
const std::string& bmpFile()
{
    static const std::string path = [] {
        const std::string p = folder() + "/big.bmp";
        std::FILE* f = std::fopen(p.c_str(), "wb");
        const std::uint32_t stride = (kWidth * 3 + 3) / 4 * 4;
        std::fwrite("BM", 1, 2, f);
        put32(f, 54 + stride * kHeight);
        put32(f, 0);
        put32(f, 54);
        put32(f, 40);
        put32(f, kWidth);
        put32(f, kHeight);
        put32(f, 1 | (24 << 16));
        put32(f, 0);
        put32(f, stride * kHeight);
        put32(f, 2835);
        put32(f, 2835);
        put32(f, 0);
        put32(f, 0);
        std::vector<unsigned char> row(stride);
        std::uint32_t seed = 12345;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth * 3; ++x) {
                seed = seed * 1664525u + 1013904223u;
                // Smooth content with some noise, and a few runs of zero bytes.
                row[x] = (y % 97 == 0) ? 0 : static_cast<unsigned char>((x + y) / 64 + (seed >> 29));
            }
            std::fwrite(row.data(), 1, row.size(), f);
        }
        std::fclose(f);
        return p;
    }();
    return path;
}

// Every run writes a new file: replacing an existing one adds the file system's own cost of
// dropping the old file (on ext4 a forced flush), the same for cp and for the writer.
void freshTarget(benchmark::State& state, const std::string& path)
{
    state.PauseTiming();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    state.ResumeTiming();
}


// One document with the picture embedded.
void embedOnce(benchmark::State& state, const std::string& src, const std::string& out, bool ascii85)
{
    lumivex::PDFCreator pdf;
    pdf.EncodeASCII85(ascii85);
    pdf.InitPDFFile(std::string_view(out));
    if (!pdf.LoadImgFromBMPFile("Img1", src))
        state.SkipWithError("the picture was not loaded");
    pdf.StartPage();
    pdf.DrawImg("Img1", 0, 842, 595.2f, 396.8f);
    pdf.EndPage();
    pdf.ClosePDFFile();
}

bool cpOnce(const std::string& src, const std::string& copy)
{
    const std::string cmd = "cp '" + src + "' '" + copy + "'";
    return std::system(cmd.c_str()) == 0;
}

void keep(const std::string& name, const std::vector<double>& ms, double floor)
{
    lumivex::bench::Measured m;
    m.median = lumivex::bench::median(ms);
    m.minimum = ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end());
    m.floor = floor;
    m.runs = static_cast<int>(ms.size());
    lumivex::bench::results()[name] = m;
}

// The writer and cp in turns, so that both see the same machine and the same page cache; the
// medians and minimums go to the summary.
void BM_EmbedAgainstCp(benchmark::State& state, bool ascii85)
{
    const std::string src = bmpFile();
    const std::string out = folder() + (ascii85 ? "/a85.pdf" : "/raw.pdf");
    const std::string copy = folder() + "/copy.bin";
    std::vector<double> writer, cp;
    for (auto _ : state) {
        freshTarget(state, out);
        freshTarget(state, copy);
        auto t0 = lumivex::bench::Clock::now();
        if (!cpOnce(src, copy))
            state.SkipWithError("cp failed");
        cp.push_back(lumivex::bench::msSince(t0));
        t0 = lumivex::bench::Clock::now();
        embedOnce(state, src, out, ascii85);
        writer.push_back(lumivex::bench::msSince(t0));
    }
    const double cpMedian = lumivex::bench::median(cp);
    const double writerMedian = lumivex::bench::median(writer);
    keep(ascii85 ? "embed BMP, ASCII85" : "embed BMP, raw", writer, cpMedian);
    keep(ascii85 ? "cp (beside ASCII85)" : "cp (beside raw)", cp, cpMedian);
    state.counters["writer_median_ms"] = writerMedian;
    state.counters["cp_median_ms"] = cpMedian;
    state.counters["x_cp"] = cpMedian > 0 ? writerMedian / cpMedian : 0;
    state.counters["pdf_MB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
    state.counters["maxrss_MB"] = maxRssMB();
}

// A client's buffer: the whole picture is the source here, so the resident size includes it.
void BM_EmbedBufferRaw(benchmark::State& state)
{
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(kWidth) * kHeight * 3);
    for (std::size_t i = 0; i < buf.size(); ++i)
        buf[i] = static_cast<std::uint8_t>(i / 977);
    const std::string out = folder() + "/buffer.pdf";
    for (auto _ : state) {
        freshTarget(state, out);
        lumivex::PDFCreator pdf;
        pdf.InitPDFFile(std::string_view(out));
        pdf.LoadImgFromBuffer("Img1", buf, {}, kWidth, kHeight, 24);
        pdf.ClosePDFFile();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buf.size()));
    state.counters["maxrss_MB"] = maxRssMB();
}

BENCHMARK_CAPTURE(BM_EmbedAgainstCp, raw, false)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();
BENCHMARK_CAPTURE(BM_EmbedAgainstCp, ascii85, true)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_EmbedBufferRaw)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bmpFile();   // made before the timings start
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lumivex::bench::printSummary("Summary: a 24-bit 6000 x 4000 BMP into a PDF, against cp of the same file",
                                 {{"embed BMP, raw", 1.5}, {"cp (beside raw)", 0}, {"embed BMP, ASCII85", 0},
                                  {"cp (beside ASCII85)", 0}},
                                 "the median of cp, run in turns with the writer");
    std::error_code ec;
    std::filesystem::remove_all(folder(), ec);
    return 0;
}
