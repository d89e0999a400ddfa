// The data file upgrade over a club of 10,000 athletes, beside SQLite's own
// copy of the same file (VACUUM INTO) as the yardstick.

#include "support/DataGenerator.h"

#include "core/CheckBases.h"
#include "core/DataFile.h"
#include "core/Schema.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Files {
    QTemporaryDir dir;
    QString source;  // the club's data file
    QString shipped; // the new version's empty data file
    QString widened; // the same with fields appended to the largest tables
    QString folder;  // the program's folder the upgrade works in
    QStringList tables;
    Files() {
        source = dir.filePath(QStringLiteral("source.mdb"));
        shipped = dir.filePath(QStringLiteral("shipped.mdb"));
        folder = dir.filePath(QStringLiteral("program"));
        QDir().mkpath(folder);
        bench::generateDataFile(source); // 10,000 athletes
        core::openDataFile(shipped);
        widened = dir.filePath(QStringLiteral("widened.mdb"));
        core::openDataFile(widened).execScript(
            QStringLiteral("ALTER TABLE GIRLS ADD COLUMN GIRL_NEXT TEXT; "
                           "ALTER TABLE PAYMENTS ADD COLUMN PAYMENT_NEXT TEXT; "
                           "ALTER TABLE VISITS ADD COLUMN VISIT_NEXT TEXT"));
        for (const core::TableDef& t : core::schemaTables())
            tables << t.name;
    }
};

Files& files() {
    static Files f;
    return f;
}

void copyOver(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error("copy failed");
}

void BM_VacuumInto(benchmark::State& state) {
    Files& f = files();
    const QString target = QDir(f.folder).filePath(QStringLiteral("vacuum.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        db::Database source(f.source);
        source.exec(QStringLiteral("VACUUM INTO ?"), {target});
    }
    QFile::remove(target);
}
BENCHMARK(BM_VacuumInto)->Unit(benchmark::kMillisecond)->Iterations(3);

void runUpgrade(benchmark::State& state, const QString& shipped) {
    Files& f = files();
    const core::UpgradeFiles paths(f.folder);
    for (auto _ : state) {
        state.PauseTiming();
        copyOver(f.source, paths.data);
        copyOver(shipped, paths.upgrade);
        state.ResumeTiming();
        if (core::upgradeDataFile(f.folder, f.tables) != core::UpgradeOutcome::Upgraded)
            state.SkipWithError("the upgrade did not run");
    }
    QFile::remove(paths.data);
}

// The new version's tables have the same fields as the old.
void BM_Upgrade(benchmark::State& state) {
    runUpgrade(state, files().shipped);
}
BENCHMARK(BM_Upgrade)->Unit(benchmark::kMillisecond)->Iterations(3);

// The new version appended a field to athletes, payments and attendance.
void BM_UpgradeAppendedFields(benchmark::State& state) {
    runUpgrade(state, files().widened);
}
BENCHMARK(BM_UpgradeAppendedFields)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
