// Start-up of the main window until it is shown, over the data file a first
// start creates (no athletes) and over a generated club of 10,000 athletes.

#include "support/DataGenerator.h"

#include "app/frmMain.h"
#include "core/DataFile.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Homes {
    QTemporaryDir dir;
    QString empty;    // a program folder whose data file holds the first rows only
    QString athletes; // a program folder over 10,000 athletes
    Homes() {
        empty = dir.filePath(QStringLiteral("empty"));
        athletes = dir.filePath(QStringLiteral("athletes"));
        QDir().mkpath(empty);
        QDir().mkpath(athletes);
        core::openDataFile(empty + QStringLiteral("/Tolvark.mdb"));
        bench::generateDataFile(athletes + QStringLiteral("/Tolvark.mdb"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           dir.filePath(QStringLiteral("settings")));
    }
};

Homes& homes() {
    static Homes h;
    return h;
}

void startUp(benchmark::State& state, const QString& home) {
    qputenv("VELKORA_HOME", home.toUtf8());
    ui::ScriptedPrompt prompt; // a start-up error would be counted here, not block the run
    for (auto _ : state) {
        auto window = std::make_unique<frmMain>();
        if (!window->Form_Load({QStringLiteral("velkora")}))
            state.SkipWithError("the data file did not open");
        window->show();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!prompt.asked.isEmpty())
        state.SkipWithError(prompt.messages().join(u' ').toStdString().c_str());
}

void BM_StartUpEmptyDataFile(benchmark::State& state) {
    startUp(state, homes().empty);
}
void BM_StartUp10000Athletes(benchmark::State& state) {
    startUp(state, homes().athletes);
}

BENCHMARK(BM_StartUpEmptyDataFile)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_StartUp10000Athletes)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velkora"));
    QApplication::setApplicationName(QStringLiteral("Velkora"));
    homes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
