// The element catalogue over a section whose element table holds 1,000
// elements, each with a symbol and a picture as the element editor stores
// them (BMP, at the size of their boxes):
//   opening the catalogue as the diary's page opens it (the window built,
//   the section's tables listed, the table's 1,000 elements read from the data
//   file and put into the grid with both pictures decoded);
//   the catalogue document in Word ("Элементы в Word"): the elements of every
//   table of the list read, the document built with the 1,000 symbols and
//   written as .docx in the temporary folder (handed to a recording shell).
// Aims: under 200 ms and under 1 s.
#include "support/DataGenerator.h"
#include "support/ElementGenerator.h"
#include "support/RatioReporter.h"

#include "core/DataFile.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "diary/elements/ElementsPanel.h"
#include "diary/elements/frmSymboles.h"
#include "platform/db/Database.h"
#include "platform/system/Shell.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kElements = 1000;

struct World {
    db::Database database;
    MainState state;
    MainHooks hooks;
    std::unique_ptr<ElementsPanel> panel;
    sys::RecordingShell* shell = nullptr;
};

World* g_world = nullptr;

void BM_OpenCatalogue(benchmark::State& state) {
    World& w = *g_world;
    for (auto _ : state) {
        elements::frmSymboles window(*w.panel);
        if (w.state.frmSymboles.MaxRow != kElements + 1)
            state.SkipWithError("the catalogue did not show the table");
        benchmark::DoNotOptimize(window.MSFlexGrid1);
    }
}

void BM_CatalogueToWord(benchmark::State& state) {
    World& w = *g_world;
    elements::frmSymboles window(*w.panel);
    for (auto _ : state) {
        const auto before = w.shell->opened.size();
        window.ToWordAllSYM();
        if (w.shell->opened.size() != before + 1) {
            state.SkipWithError("no document was handed over");
            break;
        }
        QFile::remove(w.shell->opened.last());
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ui::ScriptedPrompt prompt; // a failure would otherwise wait for a click
    QTemporaryDir dir;
    qputenv("TMPDIR", dir.path().toLocal8Bit());
    const QString path = dir.filePath(QStringLiteral("Tolvark.mdb"));
    bench::GeneratorOptions options;
    options.athletes = 500; // the athletes play no part here
    options.visitsPerMonth = 0;
    options.trainingsPerAthlete = 0;
    QElapsedTimer timer;
    timer.start();
    const bench::GeneratedFile file = bench::generateDataFile(path, options);
    World world;
    world.database = core::openDataFile(path);
    bench::generateElements(world.database, file.firstSectionKey, 1, kElements);
    world.state.SectionKEY = file.firstSectionKey;
    world.state.SectionNAME =
        world.database
            .scalar(QStringLiteral("SELECT SECTION_NAME FROM SECTIONS WHERE SECTION_KEY = ?"),
                    {file.firstSectionKey})
            .toString();
    world.panel = std::make_unique<ElementsPanel>(world.state, world.database, world.hooks);
    world.panel->buildSetPage(); // the catalogue's table list moves with the page's
    sys::RecordingShell shell;
    sys::Shell::install(&shell);
    world.shell = &shell;
    std::printf("Generated the data file and %d elements with pictures in %.1f s\n", kElements,
                static_cast<double>(timer.elapsed()) / 1000.0);

    g_world = &world;
    benchmark::RegisterBenchmark("OpenCatalogue/1000", BM_OpenCatalogue)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CatalogueToWord/1000", BM_CatalogueToWord)->Unit(benchmark::kMillisecond);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!prompt.messages().isEmpty())
        std::printf("The program said: %s\n", qPrintable(prompt.messages().join(u'\n')));
    std::printf("open the element catalogue, %d elements: %.0f ms (aim: under 200 ms)\n", kElements,
                reporter.times["OpenCatalogue/1000"]);
    std::printf("catalogue Word document, %d elements: %.0f ms (aim: under 1000 ms)\n", kElements,
                reporter.times["CatalogueToWord/1000"]);
    sys::Shell::install(nullptr);
    world.panel.reset();
    benchmark::Shutdown();
    return 0;
}
