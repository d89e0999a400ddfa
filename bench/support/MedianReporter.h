#pragma once

#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The machine is shared with other work: each benchmark is repeated and the
// median of its repetitions kept, in wall-clock and in processor time (of the
// whole process where the benchmark asks for it: registerRepeated). A
// benchmark run once (--benchmark_repetitions=1) keeps its one time.
class MedianReporter : public RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The repetitions come first, their median after them.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration ||
                (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")) {
                wallMedian[r.run_name.function_name] = r.GetAdjustedRealTime();
                cpuMedian[r.run_name.function_name] = r.GetAdjustedCPUTime();
            }
        RatioReporter::ReportRuns(runs);
    }
    double wall(const std::string& name) const { return find(wallMedian, name); }
    double cpuTime(const std::string& name) const { return find(cpuMedian, name); }

private:
    static double find(const std::map<std::string, double>& in, const std::string& name) {
        const auto it = in.find(name);
        return it != in.end() ? it->second : 0;
    }
    std::map<std::string, double> wallMedian;
    std::map<std::string, double> cpuMedian;
};

// Each benchmark starts from a trimmed heap, so that none pays for the heap
// another left behind.
inline void settleHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Makes a document at each iteration, from a settled heap; a document that
// fails to be written ends the benchmark with an error, not a time.
template <class Make> void makeEach(benchmark::State& state, Make&& make) {
    settleHeap();
    for (auto _ : state)
        if (!make()) {
            state.SkipWithError("the document was not written");
            break;
        }
}

// Registered for MedianReporter: a few iterations, repeated five times, the
// median kept; the processor time is the whole process's, whatever threads
// the work runs on.
template <class Fn>
benchmark::internal::Benchmark* registerRepeated(const char* name, Fn&& run, int iterations = 3) {
    return benchmark::RegisterBenchmark(name, std::forward<Fn>(run))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->MeasureProcessCPUTime();
}

// One benchmark's median times, in the unit asked for (milliseconds), as
//   what: 1234 ms processor time, 1301 ms wall time (aim: under 1000 ms)
// with the aim, when there is one, in processor time.
inline void printTimes(const MedianReporter& reporter, const char* what, const std::string& name,
                       const char* aim = nullptr) {
    if (reporter.cpuTime(name) <= 0)
        return;
    std::printf("%s: %.0f ms processor time, %.0f ms wall time", what, reporter.cpuTime(name),
                reporter.wall(name));
    if (aim)
        std::printf(" (aim: %s)", aim);
    std::printf("\n");
}

// The ratio of two benchmarks' processor times in the form every ratio is
// read in:
//   what / baseline: 1.84x (aim: at most 3x)
inline void printRatio(const MedianReporter& reporter, const char* what, const std::string& name,
                       const std::string& baselineName, double aim) {
    const double made = reporter.cpuTime(name), baseline = reporter.cpuTime(baselineName);
    if (made > 0 && baseline > 0)
        std::printf("%s: %.2fx (aim: at most %gx)\n", what, made / baseline, aim);
}

} // namespace bench
