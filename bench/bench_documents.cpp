// The six documents the fitting of tables and sheets to their pages weighs
// most on, made as the program makes them (a GUI application: fonts
// measured), each in processor time (the whole process's) and wall time:
//   the application of a competition of 500 participants (Word),
//   the enrolment order of 1,000 athletes (Word),
//   the main-data report of 10,000 athletes (Excel),
//   the attendance journal of March for 2,000 athletes (Excel),
//   the participants list for the Ferrandol program, 500 participants (Excel),
//   the payment register of 12 months for 2,000 athletes (Excel).
// scripts/bench-compare runs this program, built from the same sources, at
// two commits side by side. Each document's data file is generated when the
// document is first measured (--benchmark_filter=Order makes the order's
// alone), and the document made once then, unmeasured, so that what a run
// does once (the fonts met, the file's pages read) is not counted. Every
// document is repeated five times and the median kept
// (--benchmark_repetitions=N for another count).
#include "support/CommandLine.h"
#include "support/DocumentRun.h"
#include "support/DocumentWorlds.h"
#include "support/MedianReporter.h"

#include "platform/system/Clock.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Worlds {
    std::unique_ptr<bench::CompetitionWorld> competition;
    std::unique_ptr<bench::OrderWorld> order;
    std::unique_ptr<bench::MainDataWorld> mainData;
    std::unique_ptr<bench::SectionYearWorld> sectionYear;

    bench::CompetitionWorld& competitionOf500() { return made(competition, 500); }
    bench::OrderWorld& orderOf1000() { return made(order, 1000); }
    bench::MainDataWorld& mainDataOf10000() { return made(mainData, 10000); }
    bench::SectionYearWorld& sectionOf2000() { return made(sectionYear, 2000); }

private:
    // A world is made when a benchmark first asks for it.
    template <typename World>
    static World& made(std::unique_ptr<World>& world, int size) {
        if (!world)
            world = std::make_unique<World>(size);
        return *world;
    }
};

struct Document {
    std::string name;  // the benchmark's
    std::string label; // as printed, and in the benchmark's output for scripts/bench-compare
    int iterations;    // each repetition long enough not to be a blink
    std::function<bool(Worlds&)> make;
    bool warm = false;
};

Worlds* g_worlds = nullptr;

void measure(benchmark::State& state, Document& document) {
    Worlds& worlds = *g_worlds;
    state.SetLabel(document.label);
    if (!document.warm) {
        if (!document.make(worlds)) {
            state.SkipWithError("the document was not written");
            return;
        }
        document.warm = true;
    }
    bench::makeEach(state, [&] { return document.make(worlds); });
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::CommandLine line(argc, argv,
                            {"--benchmark_repetitions=5", "--benchmark_display_aggregates_only=true"});
    benchmark::Initialize(&line.argc, line.argv);

    bench::DocumentRun run;
    // The journal's month is March 2024, the month of "today".
    sys::Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));

    std::vector<Document> documents{
        {"Documents/Application", "application, 500 participants", 2,
         [](Worlds& w) { return w.competitionOf500().makeApplication(); }},
        {"Documents/Order", "order, 1,000 athletes", 3, [](Worlds& w) { return w.orderOf1000().make(); }},
        {"Documents/MainData", "main-data report, 10,000 athletes", 1,
         [](Worlds& w) { return w.mainDataOf10000().make(); }},
        {"Documents/Journal", "attendance journal, 2,000 athletes", 1,
         [](Worlds& w) { return w.sectionOf2000().makeJournal(); }},
        {"Documents/FerrandolList", "Ferrandol list, 500 participants", 5,
         [](Worlds& w) { return w.competitionOf500().makeFerrandolList(); }},
        {"Documents/PaymentRegister", "payment register, 12 months of 2,000 athletes", 1,
         [](Worlds& w) { return w.sectionOf2000().makeRegister(); }},
    };
    Worlds worlds;
    g_worlds = &worlds;
    for (Document& d : documents)
        benchmark::RegisterBenchmark(d.name.c_str(), [&d](benchmark::State& state) { measure(state, d); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(d.iterations)
            ->MeasureProcessCPUTime();

    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Document& d : documents)
        bench::printTimes(reporter, d.label.c_str(), d.name);
    if (!run.prompt.asked.isEmpty())
        std::printf("unexpected message: %s\n", run.prompt.asked.front().text.toUtf8().constData());
    g_worlds = nullptr;
    worlds = {};
    sys::Clock::setFixed(QDateTime());
    benchmark::Shutdown();
    return 0;
}
