// Start-up of the main window until it is shown, over the data file a first
// start creates and over generated clubs of 10,000 and 50,000 athletes (five
// sections, a year of payments, orders, attendance and diaries), set against
// a bare Qt main window built in the same run: the same menu bar and tool bar,
// a status bar, and an athlete list of the same length, filled from memory.
// What a user waits for beyond that window is the program's own work; it
// should stay within twice the bare window at both sizes, and the large club
// should start within 1.3 times the empty file: what start-up builds and
// reads must not grow with the file. The peak memory of a start at 50,000
// athletes is printed beside the ratios.

#include "support/DataGenerator.h"
#include "support/MedianReporter.h"

#include "app/MainLayout.h"
#include "app/MainMenu.h"
#include "app/frmMain.h"
#include "core/Application.h"
#include "core/DataFile.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kSizes[] = {10000, 50000};

struct Club {
    QString home;      // the program folder
    QStringList names; // the athlete list start-up shows: the first section's, in its order
};

struct Homes {
    QTemporaryDir dir;
    QString empty; // a program folder whose data file holds the first rows only
    std::map<int, Club> clubs;
    Homes() {
        empty = dir.filePath(QStringLiteral("empty"));
        QDir().mkpath(empty);
        core::openDataFile(empty + QStringLiteral("/Tolvark.mdb"));
        for (int athletes : kSizes) {
            Club& club = clubs[athletes];
            club.home = dir.filePath(QStringLiteral("club%1").arg(athletes));
            QDir().mkpath(club.home);
            bench::GeneratorOptions options;
            options.athletes = athletes;
            QElapsedTimer timer;
            timer.start();
            const QString path = club.home + QStringLiteral("/Tolvark.mdb");
            const bench::GeneratedFile file = bench::generateDataFile(path, options);
            club.names = sectionNames(path, file.firstSectionKey);
            std::printf(
                "Generated %lld athletes, %lld visits, %lld diary rows in %.1f s; the list shows %lld\n",
                static_cast<long long>(file.athletes), static_cast<long long>(file.visits),
                static_cast<long long>(file.diaryRows), static_cast<double>(timer.elapsed()) / 1000.0,
                static_cast<long long>(club.names.size()));
            // The program's first start over a file brings its lookups up to
            // date once; the runs measured are the starts after it.
            core::openDataFile(path);
        }
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           dir.filePath(QStringLiteral("settings")));
    }

    // The names of the section's athletes, read once, outside every measure.
    static QStringList sectionNames(const QString& path, const QString& section) {
        QStringList names;
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT GIRL_NAME FROM GIRLS WHERE GIRL_SECTION = ? ORDER BY GIRL_NAME", -1,
                           &st, nullptr);
        const QByteArray key = section.toUtf8();
        sqlite3_bind_text(st, 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                       sqlite3_column_bytes(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return names;
    }
};

Homes& homes() {
    static Homes h;
    return h;
}

// One start of the program to its shown window, and its normal end (not
// measured), so that the next start is an ordinary one.
void startOnce(benchmark::State& state, bool& failed) {
    auto window = std::make_unique<frmMain>();
    if (!window->Form_Load({QStringLiteral("velkora")}))
        failed = true;
    window->show();
    QApplication::processEvents();
    state.PauseTiming();
    window->close();
    window.reset();
    QApplication::processEvents();
    state.ResumeTiming();
}

void startUp(benchmark::State& state, const QString& home) {
    qputenv("VELKORA_HOME", home.toUtf8());
    ui::ScriptedPrompt prompt; // a start-up error would be counted here, not block the run
    bool failed = false;
    bench::settleHeap();
    for (auto _ : state)
        startOnce(state, failed);
    if (failed)
        state.SkipWithError("the data file did not open");
    else if (!prompt.asked.isEmpty())
        state.SkipWithError(prompt.messages().join(u' ').toStdString().c_str());
}

// The floor: a Qt main window of the same look with the same list, no data
// file behind it.
void bareWindow(benchmark::State& state, const QStringList& names) {
    const auto px = [](double twips) { return qRound(twips / app::MainLayout::kTwipsPerPixel); };
    bench::settleHeap();
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        app::MainMenu::buildMenuBar(window->menuBar(), window.get());
        auto* toolbar = new QToolBar(window.get());
        app::MainMenu::buildToolBar(toolbar, window.get());
        window->addToolBar(Qt::TopToolBarArea, toolbar);
        for (int i = 0; i < 10; ++i)
            window->statusBar()->addWidget(new QLabel(QStringLiteral("Группа:")), i == 0 ? 1 : 0);
        auto* list = new QTreeWidget;
        list->setHeaderLabels({QStringLiteral("Спортсмен"), QStringLiteral("ID"), QStringLiteral("№")});
        QList<QTreeWidgetItem*> items;
        items.reserve(names.size());
        int number = 0;
        for (const QString& name : names) {
            auto* item = new QTreeWidgetItem(
                QStringList{name, QString::number(number + 1), QString::number(number + 1)});
            item->setCheckState(0, number % 3 ? Qt::Checked : Qt::Unchecked);
            items << item;
            ++number;
        }
        list->addTopLevelItems(items);
        list->setCurrentItem(items.isEmpty() ? nullptr : items.first());
        window->setCentralWidget(list);
        window->resize(px(17715), px(10950));
        window->show();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The process's peak resident memory (VmHWM), in MB; after `resetPeak` it is
// the peak since then.
double peakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

bool resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

std::string name(const char* what, int athletes) {
    return std::string(what) + "/" + std::to_string(athletes);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    core::Application app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velkora"));
    QApplication::setApplicationName(QStringLiteral("Velkora"));
    benchmark::Initialize(&argc, argv);
    homes();

    // The machine is shared: each is repeated and its median kept.
    const auto repeated = [](const std::string& benchmarkName, auto run) {
        benchmark::RegisterBenchmark(benchmarkName.c_str(), run)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    };
    repeated("StartUp/EmptyDataFile", [](benchmark::State& s) { startUp(s, homes().empty); });
    for (int athletes : kSizes) {
        const Club& club = homes().clubs.at(athletes);
        repeated(name("StartUp", athletes), [&club](benchmark::State& s) { startUp(s, club.home); });
        repeated(name("BareWindow", athletes), [&club](benchmark::State& s) { bareWindow(s, club.names); });
    }

    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The peak memory of one more start at 50,000 athletes.
    double peak = 0;
    if (resetPeak()) {
        qputenv("VELKORA_HOME", homes().clubs.at(50000).home.toUtf8());
        ui::ScriptedPrompt prompt;
        auto window = std::make_unique<frmMain>();
        window->Form_Load({QStringLiteral("velkora")});
        window->show();
        QApplication::processEvents();
        peak = peakMegabytes();
        window->close();
    }

    const auto wall = [&reporter](const std::string& benchmarkName) { return reporter.wall(benchmarkName); };
    for (int athletes : kSizes) {
        const double ours = wall(name("StartUp", athletes));
        const double bare = wall(name("BareWindow", athletes));
        if (ours > 0 && bare > 0)
            std::printf(
                "start-up, %d,%03d athletes / bare Qt window with the same list: %.2fx (aim: at most 2x)\n",
                athletes / 1000, athletes % 1000, ours / bare);
    }
    const double large = wall(name("StartUp", 50000));
    const double empty = wall("StartUp/EmptyDataFile");
    if (large > 0 && empty > 0)
        std::printf("start-up, 50,000 athletes / start-up, empty data file: %.2fx (aim: at most 1.3x)\n",
                    large / empty);
    if (peak > 0)
        std::printf("peak memory of a start-up at 50,000 athletes: %.0f MB\n", peak);
    return 0;
}
