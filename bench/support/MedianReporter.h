#pragma once

#include "support/RatioReporter.h"

#include <benchmark/benchmark.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <map>
#include <string>
#include <vector>

namespace bench {

// The machine is shared with other work: each benchmark is repeated and the
// median of its repetitions kept, in wall-clock and in CPU time.
class MedianReporter : public RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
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

// Registered for MedianReporter: a few iterations, repeated five times, the
// median kept.
inline benchmark::internal::Benchmark* registerRepeated(const char* name, void (*run)(benchmark::State&),
                                                        int iterations = 3) {
    return benchmark::RegisterBenchmark(name, run)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

} // namespace bench
