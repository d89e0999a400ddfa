// Opening the competitions list window over a section with 2,000
// competitions and 20,000 participations: the window is built, the
// competitions are read and listed by first day, and the participants of the
// first one are read and listed. The aim is under 200 ms.

#include "support/CompetitionGenerator.h"
#include "support/DataGenerator.h"
#include "support/RatioReporter.h"

#include "athletes/HistoryListView.h"
#include "competitions/CompetitionDocuments.h"
#include "competitions/frmEventsAll.h"
#include "core/DataFile.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/frmMenuPic.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Everything a window borrows, kept alive across all iterations so that only the window itself is
// built anew. Members are constructed in order of declaration, and menus takes state in its
// initializer, so state must stay above it.
struct World {
    db::Database database;
    MainState state;
    MainHooks hooks;
    competitions::CompetitionDocuments documents;
    frmMenuPic menus{state}; // the program's one popup host
};

World* g_world = nullptr;

// Each iteration opens a new window from nothing; a window kept from the previous one would hide
// the cost of building and filling it.
void BM_OpenCompetitionsList(benchmark::State& state) {
    World& w = *g_world;
    int rows = 0;
    for (auto _ : state) {
        competitions::Context context{w.database, w.state, w.hooks, w.documents};
        context.menus = &w.menus;
        auto window = std::make_unique<competitions::frmEventsAll>(context);
        window->show();
        // Handles the events that show() leaves waiting, so layout and painting count towards the
        // opening time.
        QApplication::processEvents();
        rows = window->ListView1->topLevelItemCount();
        // Closing is not part of the measurement. The window is destroyed and the events this
        // leaves behind are handled while the clock stands still, so they do not fall into the
        // next iteration.
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["competitions"] = rows;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tolvark.mdb"));
    bench::GeneratorOptions options;
    options.athletes = 2000;
    options.sections = 1;
    // The general generator adds no competitions of its own, so the section holds just those that
    // addCompetitions writes into the finished file below.
    options.competitionsPerSection = 0;
    QElapsedTimer timer;
    timer.start();
    const bench::GeneratedFile file = bench::generateDataFile(path, options);
    const bench::GeneratedCompetitions made = bench::addCompetitions(path, file.firstSectionKey);
    std::printf("Generated %lld competitions with %lld participations in %.2f s\n",
                static_cast<long long>(made.competitions), static_cast<long long>(made.participations),
                static_cast<double>(timer.elapsed()) / 1000.0);

    World world;
    // Opened only after both generators have finished with the file.
    world.database = core::openDataFile(path);
    world.state.SectionKEY = file.firstSectionKey;
    world.state.SectionNAME = QStringLiteral("Секция");
    world.state.EvCallFrom = QStringLiteral("frmEventsAll");
    g_world = &world;

    // The same name is the key for the time printed below.
    benchmark::RegisterBenchmark("OpenCompetitionsList", BM_OpenCompetitionsList)
        ->Unit(benchmark::kMillisecond);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("competitions list, 2,000 competitions: %.0f ms (aim: under 200 ms)\n",
                reporter.times["OpenCompetitionsList"]);
    benchmark::Shutdown();
    return 0;
}
