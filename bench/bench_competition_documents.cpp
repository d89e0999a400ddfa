// The competition documents for a competition of 500 participants, each in
// its job frame as the windows start it, the written file included, as the
// program runs (a GUI application: fonts measured):
//   the application in Word (all types: a table per type, one athlete lookup
//   per entry of the table's type), aim under 1 s of processor time;
//   the participants list for the Ferrandol program in Excel, aim under 1 s.
#include "support/DocumentRun.h"
#include "support/DocumentWorlds.h"
#include "support/MedianReporter.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kParticipants = 500;

bench::CompetitionWorld* g_world = nullptr;

void BM_Application(benchmark::State& state) {
    static bool warm = false;
    if (!warm)
        warm = g_world->makeApplication();
    bench::settleHeap();
    for (auto _ : state)
        if (!g_world->makeApplication()) {
            state.SkipWithError("the application failed");
            break;
        }
    state.counters["participants"] = g_world->size();
}

void BM_ParticipantsList(benchmark::State& state) {
    static bool warm = false;
    if (!warm)
        warm = g_world->makeFerrandolList();
    bench::settleHeap();
    for (auto _ : state)
        if (!g_world->makeFerrandolList()) {
            state.SkipWithError("the participants list failed");
            break;
        }
    state.counters["participants"] = g_world->size();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // No question may come up; the documents are "opened" by a recorder.
    bench::DocumentRun run;
    QElapsedTimer timer;
    timer.start();
    bench::CompetitionWorld world(kParticipants);
    std::printf("Generated a competition of %d participants in %.2f s\n", world.size(),
                static_cast<double>(timer.elapsed()) / 1000.0);
    g_world = &world;

    bench::registerRepeated("Application", BM_Application, 2);
    bench::registerRepeated("ParticipantsList", BM_ParticipantsList, 2);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printTimes(reporter, "application, 500 participants", "Application", "under 1000 ms");
    bench::printTimes(reporter, "participants list, 500 participants", "ParticipantsList", "under 1000 ms");
    if (!run.prompt.asked.isEmpty())
        std::printf("unexpected question: %s\n", run.prompt.asked.front().text.toUtf8().constData());
    g_world = nullptr;
    benchmark::Shutdown();
    return 0;
}
