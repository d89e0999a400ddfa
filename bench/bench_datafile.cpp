// Opening a large data file and listing one section's athletes by name: the
// Russian order (COLLATE RU) against the engine's own byte order, which is
// the cheapest order there is. The Russian order is what every list uses, so
// its cost over the byte order is what a user pays for correct sorting.
//
// The two queries differ in their collation only (the same plan: the section
// index, then a sort). What they also differ in is the order of their rows,
// and with it the order in which the rows' values are allocated and freed.
// The C library gives freed memory back to the system above a threshold and
// takes it again page by page: how much of that happens depended on the row
// order (2.5 times the page faults in byte order), which made the byte order
// the slower one. The heap is therefore kept by the process here (no trimming,
// no separate mappings for large blocks) and every query runs once before the
// timing, so the ratio is what the comparison costs.

#include "support/DataGenerator.h"
#include "support/RatioReporter.h"

#include "core/DataFile.h"
#include "platform/db/Database.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <string>

namespace {

QString g_path;
QString g_section;

void listSection(benchmark::State& state, const char* fields, const char* order) {
    const QString sql = QStringLiteral("SELECT %1 FROM GIRLS WHERE GIRL_SECTION = ? ORDER BY GIRL_NAME%2")
                            .arg(QLatin1String(fields), QLatin1String(order));
    std::int64_t rows = 0;
    for (auto _ : state) {
        db::Database database(g_path, db::Database::Mode::ReadOnly);
        db::Statement st = database.prepare(sql);
        st.bind(1, g_section);
        std::vector<db::Record> list;
        while (st.step())
            list.push_back(st.record());
        rows = static_cast<std::int64_t>(list.size());
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// Opening as every start does, and with the whole file read as after a run
// that did not end normally.
void BM_OpenDataFile(benchmark::State& state, core::FileCheck check) {
    for (auto _ : state) {
        db::Database database = core::openDataFile(g_path, check);
        benchmark::DoNotOptimize(database.handle());
    }
}

} // namespace

int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    g_path = dir.filePath(QStringLiteral("Tolvark.mdb"));

    QElapsedTimer timer;
    timer.start();
    const bench::GeneratedFile file = bench::generateDataFile(g_path);
    std::printf("Generated %lld athletes, %lld payments, %lld saved orders (%lld rows, %lld history rows), "
                "%lld visits, %lld diary rows in %.2f s\n",
                static_cast<long long>(file.athletes), static_cast<long long>(file.payments),
                static_cast<long long>(file.savedOrders), static_cast<long long>(file.orderRows),
                static_cast<long long>(file.orderHistory), static_cast<long long>(file.visits),
                static_cast<long long>(file.diaryRows), static_cast<double>(timer.elapsed()) / 1000.0);
    g_section = file.firstSectionKey;
    // The file in the system's cache and the heap grown, for every variant alike.
    for (const char* fields : {"*", "ID, GIRL_NAME"})
        for (const char* order : {" COLLATE RU", ""}) {
            db::Database database(g_path, db::Database::Mode::ReadOnly);
            database.query(QStringLiteral("SELECT %1 FROM GIRLS WHERE GIRL_SECTION = ? ORDER BY GIRL_NAME%2")
                               .arg(QLatin1String(fields), QLatin1String(order)),
                           {g_section});
        }

    benchmark::RegisterBenchmark("OpenDataFile/Quick", BM_OpenDataFile, core::FileCheck::Quick)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenDataFile/Full", BM_OpenDataFile, core::FileCheck::Full)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SectionList/RU", listSection, "*", " COLLATE RU")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SectionList/BINARY", listSection, "*", "")->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SectionNames/RU", listSection, "ID, GIRL_NAME", " COLLATE RU")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SectionNames/BINARY", listSection, "ID, GIRL_NAME", "")
        ->Unit(benchmark::kMillisecond);

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const char* list : {"SectionList", "SectionNames"}) {
        const auto ru = reporter.times.find(std::string(list) + "/RU");
        const auto binary = reporter.times.find(std::string(list) + "/BINARY");
        if (ru != reporter.times.end() && binary != reporter.times.end() && binary->second > 0)
            std::printf("%s: COLLATE RU / BINARY = %.2fx\n", list, ru->second / binary->second);
    }
    return 0;
}
