// Start-up of the main window until it is shown: over the data file a first
// start creates, and over generated clubs of 10,000 and 50,000 athletes (five
// sections, a year of payments, orders, attendance and diaries). The large
// clubs are set against the least any program must do to show them: opening
// the same file with plain SQLite and reading the current section's athlete
// names in their order. Start-up should cost at most three times that, at
// both sizes: what it reads at the start must not grow with the file.

#include "support/DataGenerator.h"
#include "support/RatioReporter.h"

#include "app/frmMain.h"
#include "core/Application.h"
#include "core/DataFile.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kSizes[] = {10000, 50000};

struct Club {
    QString home;    // the program folder
    QString section; // the section start-up shows: the first one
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
            const bench::GeneratedFile file =
                bench::generateDataFile(club.home + QStringLiteral("/Tolvark.mdb"), options);
            club.section = file.firstSectionKey;
            std::printf("Generated %lld athletes, %lld visits, %lld diary rows in %.1f s\n",
                        static_cast<long long>(file.athletes), static_cast<long long>(file.visits),
                        static_cast<long long>(file.diaryRows),
                        static_cast<double>(timer.elapsed()) / 1000.0);
        }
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
        // A normal end, as the user closes the program: the next start is
        // an ordinary one, not one after a run that was cut off.
        window->close();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!prompt.asked.isEmpty())
        state.SkipWithError(prompt.messages().join(u' ').toStdString().c_str());
}

// The floor: the engine opens the file and reads the section's names.
void plainOpenAndRead(benchmark::State& state, const Club& club) {
    const QByteArray path = (club.home + QStringLiteral("/Tolvark.mdb")).toUtf8();
    const QByteArray section = club.section.toUtf8();
    qsizetype rows = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT GIRL_NAME FROM GIRLS WHERE GIRL_SECTION = ? ORDER BY GIRL_NAME", -1,
                           &st, nullptr);
        sqlite3_bind_text(st, 1, section.constData(), static_cast<int>(section.size()), SQLITE_STATIC);
        QStringList names;
        while (sqlite3_step(st) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                       sqlite3_column_bytes(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        rows = names.size();
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["names"] = static_cast<double>(rows);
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

    benchmark::RegisterBenchmark("StartUp/EmptyDataFile",
                                 [](benchmark::State& s) { startUp(s, homes().empty); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2);
    for (int athletes : kSizes) {
        const Club& club = homes().clubs.at(athletes);
        benchmark::RegisterBenchmark(name("StartUp", athletes).c_str(),
                                     [&club](benchmark::State& s) { startUp(s, club.home); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2);
        benchmark::RegisterBenchmark(name("PlainOpenAndRead", athletes).c_str(),
                                     [&club](benchmark::State& s) { plainOpenAndRead(s, club); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1);
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The reporter's names carry the run's options ("/min_time:2.000").
    const auto timeOf = [&reporter](const std::string& benchmark) {
        for (const auto& [run, time] : reporter.times)
            if (run == benchmark || run.rfind(benchmark + "/", 0) == 0)
                return time;
        return 0.0;
    };
    for (int athletes : kSizes) {
        const double startUpTime = timeOf(name("StartUp", athletes));
        const double plain = timeOf(name("PlainOpenAndRead", athletes));
        if (startUpTime > 0 && plain > 0)
            std::printf("start-up, %d,%03d athletes / plain open and read: %.2fx (aim: at most 3x)\n",
                        athletes / 1000, athletes % 1000, startUpTime / plain);
    }
    return 0;
}
