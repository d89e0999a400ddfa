// The order editor over a saved enrolment order of 300 athletes in the
// generated data file (a section of 2,000 athletes): opening the editor on
// the order as the athlete card opens it (the window built, the section's
// athletes listed, the books read, the order's header and rows loaded and
// the card's athlete selected), and saving the order again over itself (its
// header rewritten and its 303 rows replaced in one transaction). The aim for
// each is under 200 ms.

#include "support/DataGenerator.h"
#include "support/RatioReporter.h"
#include "support/SavedOrderGenerator.h"

#include "core/DataFile.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "orders/editor/frmPrintOrder.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kAthletes = 300;

struct World {
    db::Database database;
    MainState state;
    MainHooks hooks;
    QString key;
};

World* g_world = nullptr;

orders::frmPrintOrder::Context contextOf(World& w) {
    return orders::frmPrintOrder::Context{w.database, w.state, w.hooks};
}

void prepareOpening(World& w) {
    w.state.SavedKey = w.key;
    w.state.NewOrder = false;
    w.state.LoadOrd = true;
    w.state.OrderInd = 0;
}

void BM_OpenEditor(benchmark::State& state) {
    World& w = *g_world;
    for (auto _ : state) {
        prepareOpening(w);
        orders::frmPrintOrder editor(contextOf(w));
        if (!editor.Form_Load())
            state.SkipWithError("the editor did not open");
        benchmark::DoNotOptimize(editor.orderList().size());
    }
}

void BM_SaveOrder(benchmark::State& state) {
    World& w = *g_world;
    prepareOpening(w);
    orders::frmPrintOrder editor(contextOf(w));
    if (!editor.Form_Load() || editor.orderList().athleteCount() != kAthletes) {
        state.SkipWithError("the editor did not open the order");
        return;
    }
    for (auto _ : state)
        if (!editor.mnuSave_Click())
            state.SkipWithError("the order was not saved");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ui::ScriptedPrompt prompt; // a failure would otherwise wait for a click

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tolvark.mdb"));
    bench::GeneratorOptions options;
    options.visitsPerMonth = 0; // attendance and diaries play no part here
    options.trainingsPerAthlete = 0;
    QElapsedTimer timer;
    timer.start();
    const bench::GeneratedFile file = bench::generateDataFile(path, options);
    World world;
    world.key = bench::generateSavedOrder(path, file.firstSectionKey, kAthletes);
    world.database = core::openDataFile(path);
    world.state.SectionKEY = file.firstSectionKey;
    world.state.SectionNAME =
        world.database
            .scalar(QStringLiteral("SELECT SECTION_NAME FROM SECTIONS WHERE SECTION_KEY = ?"),
                    {file.firstSectionKey})
            .toString();
    const int inSection =
        static_cast<int>(world.database
                             .scalar(QStringLiteral("SELECT count(*) FROM GIRLS WHERE GIRL_SECTION = ?"),
                                     {file.firstSectionKey})
                             .toInt());
    world.state.GirlKey =
        world.database
            .scalar(QStringLiteral("SELECT ORDER_SAVEDS_COL_H2 FROM ORDERS_SAVEDS WHERE "
                                   "ORDER_SAVEDS_PARENT = ? ORDER BY ORDER_SAVEDS_ID DESC LIMIT 1"),
                    {world.key})
            .toString();
    std::printf(
        "Generated %lld athletes (%d in the order's section) and a saved order of %d athletes in %.1f s\n",
        static_cast<long long>(file.athletes), inSection, kAthletes,
        static_cast<double>(timer.elapsed()) / 1000.0);
    g_world = &world;

    benchmark::RegisterBenchmark("OpenEditor/300", BM_OpenEditor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SaveOrder/300", BM_SaveOrder)->Unit(benchmark::kMillisecond);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!prompt.messages().isEmpty())
        std::printf("The editor said: %s\n", qPrintable(prompt.messages().join(u'\n')));
    std::printf("open editor, %d athletes: %.0f ms (aim: under 200 ms)\n", kAthletes,
                reporter.times["OpenEditor/300"]);
    std::printf("save order, %d athletes: %.0f ms (aim: under 200 ms)\n", kAthletes,
                reporter.times["SaveOrder/300"]);
    benchmark::Shutdown();
    return 0;
}
