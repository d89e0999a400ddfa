#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench {

// Prints as usual and keeps each benchmark's time, so that a program can print
// the ratios between them at the end of the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace bench
