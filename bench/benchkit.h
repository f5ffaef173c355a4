#pragma once
// What every picture bench measures alike: the median and the minimum of its repetitions
// (never the last one), against a memcpy floor taken in the same process around each run,
// and one summary of the ratios at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lumivex::bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The memcpy floor of a picture's size: the fastest of three buffer pairs, so that one pair
// that happens to sit on slow pages does not set it.  Each pair is written once before, so
// no page fault is timed.
class MemcpyFloor {
public:
    explicit MemcpyFloor(std::size_t bytes)
    {
        for (auto& p : pairs_) {
            p.src.assign(bytes, 0x5A);
            p.dst.assign(bytes, 0xA5);
        }
    }
    // One memcpy of each pair; the fastest in milliseconds.
    double measure()
    {
        double best = std::numeric_limits<double>::infinity();
        for (auto& p : pairs_) {
            const auto t0 = Clock::now();
            std::memcpy(p.dst.data(), p.src.data(), p.src.size());
            benchmark::DoNotOptimize(p.dst.data());
            benchmark::ClobberMemory();
            best = std::min(best, msSince(t0));
        }
        return best;
    }

private:
    struct Pair {
        std::vector<std::uint8_t> src, dst;
    };
    Pair pairs_[3];
};

struct Measured {
    double median = 0;
    double minimum = 0;
    double floor = 0;   // the fastest memcpy measured around the runs
    int runs = 0;
};

inline std::map<std::string, Measured>& results()
{
    static std::map<std::string, Measured> r;
    return r;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Times body() in each iteration; restore() comes before it, untimed, and so does a memcpy
// floor measurement.  The result goes under name into results() and the counters.
template <class Restore, class Body>
void timedAgainstFloor(benchmark::State& state, MemcpyFloor& floor, const std::string& name, Restore restore,
                       Body body)
{
    std::vector<double> ms;
    double best = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        state.PauseTiming();
        restore();
        best = std::min(best, floor.measure());
        state.ResumeTiming();
        const auto t0 = Clock::now();
        body();
        ms.push_back(msSince(t0));
    }
    Measured m;
    m.median = median(ms);
    m.minimum = ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end());
    m.floor = best;
    m.runs = static_cast<int>(ms.size());
    results()[name] = m;
    state.counters["median_ms"] = m.median;
    state.counters["min_ms"] = m.minimum;
    state.counters["memcpy_ms"] = m.floor;
    state.counters["x_memcpy"] = m.floor > 0 ? m.median / m.floor : 0;
}

// The goal of one line of the summary: the median at most goal times the floor (0: none).
struct SummaryLine {
    std::string name;
    double goal = 0;
};

// The one summary: every measured line with its median, minimum and their ratios to the
// floor, the goal and whether the median meets it.  Also the machine's load, which tells
// how far the numbers can be trusted on a shared machine.
inline void printSummary(const char* title, const std::vector<SummaryLine>& lines,
                         const char* floorIs = "the fastest memcpy of three buffer pairs, measured around every run")
{
    double load[3] = {0, 0, 0};
    const bool haveLoad = getloadavg(load, 3) == 3;
    std::printf("\n%s\n", title);
    if (haveLoad)
        std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    std::printf("%-34s %9s %9s %9s %8s %8s %6s\n", "what", "median", "min", "floor", "x med", "x min", "goal");
    for (const SummaryLine& l : lines) {
        const auto it = results().find(l.name);
        if (it == results().end())
            continue;
        const Measured& m = it->second;
        const double xm = m.floor > 0 ? m.median / m.floor : 0;
        const double xn = m.floor > 0 ? m.minimum / m.floor : 0;
        std::printf("%-34s %9.2f %9.2f %9.2f %8.2f %8.2f", l.name.c_str(), m.median, m.minimum, m.floor, xm, xn);
        if (l.goal > 0)
            std::printf(" %5.1fx %s", l.goal, xm <= l.goal ? "met" : "MISSED");
        std::printf("\n");
    }
    std::printf("(milliseconds; median and minimum of the repetitions; floor: %s)\n", floorIs);
}

// For the benches that time with the library's own loop: prints as usual and keeps each
// benchmark's real time per iteration (the mean over its iterations), for one table at the end.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                times_.push_back({r.benchmark_name(), 1e3 * r.real_accumulated_time / double(r.iterations)});
    }
    void printSummary(const char* title) const
    {
        double load[3] = {0, 0, 0};
        std::printf("\n%s\n", title);
        if (getloadavg(load, 3) == 3)
            std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
        std::printf("%-60s %12s\n", "what", "ms");
        for (const auto& [name, ms] : times_)
            std::printf("%-60s %12.3f\n", name.c_str(), ms);
        std::printf("(milliseconds of real time per iteration, the mean over the iterations)\n");
    }

private:
    std::vector<std::pair<std::string, double>> times_;
};

} // namespace lumivex::bench
