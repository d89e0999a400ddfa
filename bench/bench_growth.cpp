// How the documents' cost grows with their rows, made as the program makes
// them (a GUI application: fonts measured), in processor time (the whole
// process's):
//   the enrolment order and the competition application of 100, 1,000, 5,000
//   and 10,000 athletes (participants);
//   the main-data report of 1,000, 10,000 and 50,000 athletes.
// Each size over a data file of its own (one at a time), the document made
// once unmeasured, then repeated three times (the largest take seconds each)
// and the median kept (--benchmark_repetitions=N for another count).
// Printed: each size's times, then the ratio of each size to the one below
// it and to the one a tenth of it, e.g.
//   application 10,000 / 1,000: 10.4x (aim: at most 11x)
// the aim being the ratio of the rows and a tenth more: a cost that grows
// as its rows do.
#include "support/CommandLine.h"
#include "support/DocumentRun.h"
#include "support/DocumentWorlds.h"
#include "support/MedianReporter.h"

#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

enum class Kind { Order, Application, MainData };

struct Series {
    Kind kind;
    const char* name;  // the benchmarks' ("Growth/Order/1000")
    const char* label; // as printed ("order 10,000 / 1,000")
    std::vector<int> sizes;
};

// One data file at a time: the largest take hundreds of megabytes to hold.
class Worlds {
public:
    // The world of `kind` at `size`, the one before it let go; a new one
    // makes its document once, unmeasured, so that what a run does once is
    // not counted.
    bool prepare(Kind kind, int size) {
        if (kind == m_kind && size == m_size)
            return true;
        m_order.reset();
        m_competition.reset();
        m_mainData.reset();
        m_kind = kind;
        m_size = size;
        switch (kind) {
        case Kind::Order:
            m_order = std::make_unique<bench::OrderWorld>(size);
            break;
        case Kind::Application:
            m_competition = std::make_unique<bench::CompetitionWorld>(size);
            break;
        case Kind::MainData:
            m_mainData = std::make_unique<bench::MainDataWorld>(size, true);
            break;
        }
        return make();
    }

    bool make() {
        switch (m_kind) {
        case Kind::Order:
            return m_order->make();
        case Kind::Application:
            return m_competition->makeApplication();
        case Kind::MainData:
            return m_mainData->make();
        }
        return false;
    }

private:
    Kind m_kind = Kind::Order;
    int m_size = 0;
    std::unique_ptr<bench::OrderWorld> m_order;
    std::unique_ptr<bench::CompetitionWorld> m_competition;
    std::unique_ptr<bench::MainDataWorld> m_mainData;
};

Worlds* g_worlds = nullptr;

std::string benchmarkName(const Series& series, int size) {
    return std::string(series.name) + "/" + std::to_string(size);
}

// 10000 as "10,000".
std::string grouped(int n) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n).toStdString();
}

void measure(benchmark::State& state, Kind kind, int size) {
    Worlds& worlds = *g_worlds;
    if (!worlds.prepare(kind, size)) {
        state.SkipWithError("the document was not written");
        return;
    }
    bench::makeEach(state, [&] { return worlds.make(); });
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::CommandLine line(argc, argv,
                            {"--benchmark_repetitions=3", "--benchmark_display_aggregates_only=true"});
    benchmark::Initialize(&line.argc, line.argv);

    bench::DocumentRun run;
    const std::vector<Series> series{
        {Kind::Order, "Growth/Order", "order", {100, 1000, 5000, 10000}},
        {Kind::Application, "Growth/Application", "application", {100, 1000, 5000, 10000}},
        {Kind::MainData, "Growth/MainData", "main-data report", {1000, 10000, 50000}},
    };
    Worlds worlds;
    g_worlds = &worlds;
    for (const Series& s : series)
        for (int size : s.sizes)
            benchmark::RegisterBenchmark(
                benchmarkName(s, size).c_str(),
                [kind = s.kind, size](benchmark::State& state) { measure(state, kind, size); })
                ->Unit(benchmark::kMillisecond)
                // Small documents a few times over, so that a repetition is not a blink.
                ->Iterations(std::max(1, 1000 / size))
                ->MeasureProcessCPUTime();

    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Series& s : series)
        for (int size : s.sizes)
            bench::printTimes(reporter, (std::string(s.label) + " " + grouped(size)).c_str(),
                              benchmarkName(s, size));
    for (const Series& s : series)
        for (size_t i = 1; i < s.sizes.size(); ++i)
            for (size_t j = 0; j < i; ++j) {
                const int large = s.sizes[i], small = s.sizes[j];
                if (j + 1 != i && large != 10 * small)
                    continue;
                const std::string what = std::string(s.label) + " " + grouped(large) + " / " + grouped(small);
                bench::printRatio(reporter, what.c_str(), benchmarkName(s, large), benchmarkName(s, small),
                                  1.1 * large / small);
            }
    if (!run.prompt.asked.isEmpty())
        std::printf("unexpected message: %s\n", run.prompt.asked.front().text.toUtf8().constData());
    g_worlds = nullptr;
    worlds = {};
    benchmark::Shutdown();
    return 0;
}
