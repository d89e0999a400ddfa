// Declining athletes' full names as the order editor does when it puts them
// into an order: 100,000 names of a generated data file, each into the dative
// and the accusative, measured against upper-casing the same names in the same
// run (one allocation and one pass over each name). The aim is at most 10x.

#include "support/DataGenerator.h"
#include "support/RatioReporter.h"

#include "core/DataFile.h"
#include "orders/editor/Declension.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QStringList g_names;

void BM_Declension(benchmark::State& state) {
    for (auto _ : state)
        for (const QString& name : g_names) {
            benchmark::DoNotOptimize(orders::Declension::dative(name));
            benchmark::DoNotOptimize(orders::Declension::accusative(name));
        }
    state.SetItemsProcessed(state.iterations() * g_names.size());
}

void BM_UpperCase(benchmark::State& state) {
    for (auto _ : state)
        for (const QString& name : g_names)
            benchmark::DoNotOptimize(name.toUpper());
    state.SetItemsProcessed(state.iterations() * g_names.size());
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tolvark.mdb"));
    bench::GeneratorOptions options;
    options.athletes = 100000;
    // Only the names matter here: no attendance or diary rows to wait for.
    options.visitsPerMonth = 0;
    options.trainingsPerAthlete = 0;
    QElapsedTimer timer;
    timer.start();
    const bench::GeneratedFile file = bench::generateDataFile(path, options);
    {
        const db::Database database = core::openDataFile(path);
        g_names = database.column(QStringLiteral("SELECT GIRL_NAME FROM GIRLS ORDER BY ID"));
    }
    std::printf("Generated %lld athletes in %.1f s; %lld names to decline\n",
                static_cast<long long>(file.athletes), static_cast<double>(timer.elapsed()) / 1000.0,
                static_cast<long long>(g_names.size()));

    benchmark::RegisterBenchmark("Declension/dative+accusative", BM_Declension)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("UpperCase", BM_UpperCase)->Unit(benchmark::kMillisecond);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double declension = reporter.times["Declension/dative+accusative"];
    const double upper = reporter.times["UpperCase"];
    if (declension > 0 && upper > 0) {
        // Adjusted times are in the benchmarks' unit, milliseconds per pass over all names.
        const double names = static_cast<double>(g_names.size());
        std::printf("declension (dative and accusative): %.0f names per second\n",
                    names / declension * 1000.0);
        std::printf("upper-casing: %.0f names per second\n", names / upper * 1000.0);
        std::printf("declension / upper-casing: %.2fx (aim: at most 10x)\n", declension / upper);
    }
    benchmark::Shutdown();
    return 0;
}
