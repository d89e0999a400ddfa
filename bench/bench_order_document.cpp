// The Word document of an enrolment order of 1,000 athletes in four
// paragraphs, as the register makes it from the data file: the saved order,
// its kind's template and the letterhead read, the document built with its
// four-column athlete tables and written as a .docx. The aim is under 1 s.

#include "support/DataGenerator.h"
#include "support/OrderDocumentData.h"
#include "support/RatioReporter.h"

#include "core/DataFile.h"
#include "orders/documents/OrderDocument.h"
#include "orders/documents/OrderDocumentLoader.h"
#include "platform/office/WordDocument.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kAthletes = 1000;

db::Database* g_database = nullptr;
QString g_key;
QString g_output;

void BM_OrderDocument(benchmark::State& state) {
    for (auto _ : state) {
        const orders::OrderDocumentLoader loader(*g_database);
        orders::OrderDocumentValues values;
        values.source = orders::OrderDocumentValues::Source::Register;
        values.orders.push_back(loader.savedOrder(g_key));
        values.clubHeader = loader.clubHeader();
        office::WordDocument document;
        orders::OrderDocument::build(document, values);
        document.save(g_output);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tolvark.mdb"));
    bench::GeneratorOptions options;
    options.athletes = 2 * kAthletes;
    options.sections = 1;
    options.visitsPerMonth = 0;
    options.trainingsPerAthlete = 0;
    const bench::GeneratedFile file = bench::generateDataFile(path, options);
    db::Database database = core::openDataFile(path);
    g_database = &database;
    g_key = bench::saveEnrolmentOrder(database, file.firstSectionKey, kAthletes, 4);
    g_output = dir.filePath(QStringLiteral("order.docx"));
    std::printf(
        "Saved order %s: %lld rows\n", qPrintable(g_key),
        static_cast<long long>(
            database
                .scalar(QStringLiteral("SELECT count(*) FROM ORDERS_SAVEDS WHERE ORDER_SAVEDS_PARENT = ?"),
                        {g_key})
                .toInt()));

    benchmark::RegisterBenchmark("OrderDocument/1000 athletes", BM_OrderDocument)
        ->Unit(benchmark::kMillisecond);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double ms = reporter.times["OrderDocument/1000 athletes"];
    if (ms > 0)
        std::printf("order document, 1,000 athletes: %.0f ms (aim: under 1000 ms)\n", ms);
    benchmark::Shutdown();
    return 0;
}
