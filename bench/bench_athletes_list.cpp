// The athlete list and card of the main window over a section of 10,000
// athletes: FillList rebuilds the whole list (query in the Russian name order,
// one row per athlete, the expiry marks) and shows the first athlete's card;
// FillCard loads one athlete's card. The aim on the development machine is
// under 100 ms for the list and under 10 ms for the card.

#include "support/DataGenerator.h"

#include "athletes/AthleteRegister.h"
#include "core/DataFile.h"
#include "core/MainHooks.h"
#include "core/MainState.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct Window {
    db::Database database;
    MainState state;
    MainHooks hooks;
    QWidget host;
    std::unique_ptr<AthleteRegister> reg;
};

Window* g_window = nullptr;

void BM_FillList(benchmark::State& state, bool marking) {
    AthleteRegister& reg = *g_window->reg;
    reg.listPanel()->Check9->setChecked(marking);
    for (auto _ : state)
        reg.FillList();
    state.counters["rows"] = reg.listPanel()->ListView1->topLevelItemCount();
}

void BM_FillCard(benchmark::State& state) {
    AthleteRegister& reg = *g_window->reg;
    QTreeWidget* list = reg.listPanel()->ListView1;
    list->setCurrentItem(list->topLevelItem(list->topLevelItemCount() / 2));
    for (auto _ : state)
        reg.FillCard();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tolvark.mdb"));
    bench::GeneratorOptions options;
    options.athletes = 10000;
    options.sections = 1;
    QElapsedTimer timer;
    timer.start();
    const bench::GeneratedFile file = bench::generateDataFile(path, options);
    std::printf("Generated %lld athletes in one section in %.2f s\n", static_cast<long long>(file.athletes),
                static_cast<double>(timer.elapsed()) / 1000.0);

    Window window;
    window.database = core::openDataFile(path);
    window.state.SectionKEY = file.firstSectionKey;
    window.reg = std::make_unique<AthleteRegister>(window.state, window.database, window.hooks);
    window.reg->FillCardLists();
    // The list is measured as the user has it: laid out and shown.
    auto* layout = new QHBoxLayout(&window.host);
    layout->addWidget(window.reg->Frame1);
    layout->addWidget(window.reg->cardPage);
    window.host.resize(1400, 900);
    window.host.show();
    QApplication::processEvents();
    g_window = &window;

    benchmark::RegisterBenchmark("FillList", BM_FillList, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FillList/marking", BM_FillList, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FillCard", BM_FillCard)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reg.reset();
    return 0;
}
