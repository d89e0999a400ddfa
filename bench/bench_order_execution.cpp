// Executing and cancelling a saved enrolment order of 1,000 athletes in the
// generated data file, as the register of saved orders runs them: the order's
// lines read back, then for each athlete the check for a later order, the
// undo snapshot, the update of the athlete and the history row, and the
// executed mark, all in one transaction; the cancel deletes the history
// rows, writes every athlete back from its snapshot and deletes the
// snapshots. The baseline is the same number of single-row updates of the
// athletes in one transaction, in the same run. Aim: at most 5 times the
// baseline for each.

#include "support/DataGenerator.h"
#include "support/OrderGenerator.h"
#include "support/RatioReporter.h"

#include "core/DataFile.h"
#include "orders/editor/SavedOrders.h"
#include "orders/execution/OrderExecution.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kAthletes = 1000;

struct World {
    db::Database database;
    QString sectionKey;
    QString orderKey;
    QStringList girlKeys;
};
World* g_world = nullptr;

orders::ExecutionOrder readOrder() {
    const orders::SavedOrders saved(g_world->database);
    const orders::SavedOrderHeader h = *saved.header(g_world->orderKey);
    orders::ExecutionOrder order;
    order.key = h.key;
    order.kind = h.kind;
    order.kindName = h.kindName;
    order.number = h.number;
    order.date = h.date;
    order.section = g_world->sectionKey;
    order.rows = saved.rows(h.key);
    return order;
}

int execute() {
    orders::ExecutionOptions options;
    options.writeBaseTo = false;
    return orders::OrderExecution(g_world->database, options).execute(readOrder());
}

int cancel() {
    return orders::OrderExecution(g_world->database).cancel(g_world->orderKey);
}

void BM_Execute(benchmark::State& state) {
    for (auto _ : state) {
        if (execute() != kAthletes)
            state.SkipWithError("not every athlete was changed");
        state.PauseTiming();
        cancel();
        state.ResumeTiming();
    }
}

void BM_Cancel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        execute();
        state.ResumeTiming();
        if (cancel() != kAthletes)
            state.SkipWithError("not every athlete was written back");
    }
}

void BM_PlainUpdates(benchmark::State& state) {
    int round = 0;
    for (auto _ : state) {
        const db::Database& database = g_world->database;
        db::Transaction tx(database);
        db::Statement update =
            database.prepare(QStringLiteral("UPDATE GIRLS SET GIRL_GROUP = ? WHERE GIRL_KEY = ?"));
        const QString group = QStringLiteral("Группа %1").arg(++round % 2);
        for (const QString& key : g_world->girlKeys) {
            update.reset();
            update.bindAll({group, key});
            update.exec();
        }
        tx.commit();
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tolvark.mdb"));
    QElapsedTimer timer;
    timer.start();
    const bench::GeneratedFile file = bench::generateDataFile(path);
    std::printf("Generated %lld athletes, %lld saved orders and %lld history rows in %.2f s\n",
                static_cast<long long>(file.athletes), static_cast<long long>(file.savedOrders),
                static_cast<long long>(file.orderHistory), static_cast<double>(timer.elapsed()) / 1000.0);

    World world{core::openDataFile(path), file.firstSectionKey, {}, {}};
    g_world = &world;
    world.orderKey =
        bench::saveEnrolmentOrder(world.database, world.sectionKey, kAthletes, QDate(2025, 9, 1));
    for (const core::SavedOrderRow& r : orders::SavedOrders(world.database).rows(world.orderKey))
        if (!r.isParagraph())
            world.girlKeys << r.column(2);
    if (world.girlKeys.size() != kAthletes) {
        std::printf("The generated section has fewer than %d athletes\n", kAthletes);
        return 1;
    }

    benchmark::RegisterBenchmark("ExecuteEnrolment1000", BM_Execute)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CancelEnrolment1000", BM_Cancel)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlainUpdates1000", BM_PlainUpdates)->Unit(benchmark::kMillisecond);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double plain = reporter.times["PlainUpdates1000"];
    if (plain > 0) {
        std::printf("execute, 1,000 athletes / plain updates: %.2fx (aim: at most 5x)\n",
                    reporter.times["ExecuteEnrolment1000"] / plain);
        std::printf("cancel, 1,000 athletes / plain updates: %.2fx (aim: at most 5x)\n",
                    reporter.times["CancelEnrolment1000"] / plain);
    }
    benchmark::Shutdown();
    g_world = nullptr;
    return 0;
}
