// The data file upgrade over a club of 10,000 athletes, beside SQLite's own
// copy of the same file (VACUUM INTO) as the yardstick.

#include "app/CheckBases.h"
#include "app/DataFile.h"
#include "app/Schema.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

constexpr int kAthletes = 10000;

// Rows per table of a club of kAthletes athletes, kept a few seasons: fees
// every month, attendance marks, diary pages, results and orders.
const std::map<QString, int>& rowCounts() {
    static const std::map<QString, int> counts = {
        {"SECTIONS", 3},
        {"LEVEL_SET", 6},
        {"BASE_SET", 10},
        {"GROUP_SET", 60},
        {"COACH_SET", 30},
        {"VID_SET", 10},
        {"TYPE_SET", 10},
        {"SYMBOLES", 500},
        {"SYM_SET", 5},
        {"GIRLS", kAthletes},
        {"EVENTS_HEADER", 300},
        {"EVENTS", kAthletes * 5},
        {"PAYMENTS", kAthletes * 24},
        {"ORDERS_SAVEDH", 500},
        {"ORDERS_SAVEDS", kAthletes * 3},
        {"ORDERS", kAthletes * 3},
        {"PREV", kAthletes * 3},
        {"DIARY_EL", kAthletes * 5},
        {"DIARY_FF", kAthletes},
        {"DIARY_PP", kAthletes * 5},
        {"DIARY_SYM", kAthletes * 5},
        {"DIARY_TR", kAthletes * 5},
        {"DIARY_TXT", kAthletes},
        {"VISITS", kAthletes * 50},
    };
    return counts;
}

db::Value valueFor(const app::FieldDef& field, int row, int column) {
    if (field.type.startsWith(QLatin1String("REAL")))
        return db::Value(row * 1.5 + column);
    if (field.type.startsWith(QLatin1String("BLOB"))) {
        if (row % 10 != 0)
            return {};
        return db::Value(QByteArray(4096, static_cast<char>(row & 0x7F)));
    }
    if (field.type.startsWith(QLatin1String("INTEGER")))
        return db::Value((row * 7 + column) % 1000);
    if (field.name.endsWith(QLatin1String("_KEY")))
        return db::Value(QString::number(row));
    return db::Value(QStringLiteral("Значение %1 строки %2").arg(column).arg(row));
}

// A data file of the program's own layout: the shipped rows, then the club's.
void generateDataFile(const QString& path) {
    db::Database database = app::openDataFile(path);
    db::Transaction tx(database);
    for (const app::TableDef& table : app::schemaTables()) {
        const auto count = rowCounts().find(table.name);
        if (count == rowCounts().end())
            continue;
        QStringList names;
        QStringList marks;
        for (size_t i = 1; i < table.fields.size(); ++i) {
            names << table.fields[i].name;
            marks << QStringLiteral("?");
        }
        db::Statement insert = database.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                    .arg(table.name, names.join(u','), marks.join(u',')));
        for (int row = 1; row <= count->second; ++row) {
            for (size_t i = 1; i < table.fields.size(); ++i)
                insert.bind(static_cast<int>(i), valueFor(table.fields[i], row, static_cast<int>(i)));
            insert.exec();
            insert.reset();
        }
    }
    tx.commit();
}

struct Files {
    QTemporaryDir dir;
    QString source;  // the club's data file
    QString shipped; // the new version's empty data file
    QString folder;  // the program's folder the upgrade works in
    QStringList tables;
    Files() {
        source = dir.filePath(QStringLiteral("source.mdb"));
        shipped = dir.filePath(QStringLiteral("shipped.mdb"));
        folder = dir.filePath(QStringLiteral("program"));
        QDir().mkpath(folder);
        generateDataFile(source);
        app::openDataFile(shipped);
        for (const app::TableDef& t : app::schemaTables())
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

void BM_Upgrade(benchmark::State& state) {
    Files& f = files();
    const app::UpgradeFiles paths(f.folder);
    for (auto _ : state) {
        state.PauseTiming();
        copyOver(f.source, paths.data);
        copyOver(f.shipped, paths.upgrade);
        state.ResumeTiming();
        if (app::upgradeDataFile(f.folder, f.tables) != app::UpgradeOutcome::Upgraded)
            state.SkipWithError("the upgrade did not run");
    }
    QFile::remove(paths.data);
}
BENCHMARK(BM_Upgrade)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
