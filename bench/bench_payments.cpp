// Loading the month table "Все оплаты" of a section of 2,000 athletes with a
// year of payments and their enrolment orders: LoadPayments as the window
// runs it when the month is chosen (the clean-up of empty rows, the month's
// rows, the balances up to the month, the orders, the filters and the
// activity on the payment date, the list filled and sorted, the status bar).
// The month is read with a few queries, whatever the number of athletes; the
// aim on the development machine is under 200 ms.

#include "support/DataGenerator.h"
#include "support/RatioReporter.h"

#include "core/DataFile.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "payments/MonthTableView.h"
#include "payments/PaymentDocuments.h"
#include "payments/frmPaymentsAll.h"
#include "platform/system/Clock.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

payments::frmPaymentsAll* g_table = nullptr;

void BM_LoadPayments(benchmark::State& state) {
    for (auto _ : state)
        g_table->LoadPayments();
    state.counters["rows"] = g_table->ListView1->topLevelItemCount();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tolvark.mdb"));
    bench::GeneratorOptions options;
    options.athletes = 2000;
    options.sections = 1;
    options.year = 2024;
    QElapsedTimer timer;
    timer.start();
    const bench::GeneratedFile file = bench::generateDataFile(path, options);
    std::printf("Generated %lld athletes with %lld payment rows in %.2f s\n",
                static_cast<long long>(file.athletes), static_cast<long long>(file.payments),
                static_cast<double>(timer.elapsed()) / 1000.0);

    // The table opens on the current month; today is fixed in the generated year.
    sys::Clock::setFixed(QDateTime(QDate(2024, 10, 15), QTime(12, 0)));
    db::Database database = core::openDataFile(path);
    MainState state;
    state.SectionKEY = file.firstSectionKey;
    state.SectionNAME = QStringLiteral("Секция");
    MainHooks hooks;
    payments::frmPaymentsAll table(
        {database, state, hooks, payments::PaymentDocuments::none(), core::Look{}, true});
    table.resize(1400, 800);
    table.show();
    QApplication::processEvents();
    table.Combo1[0]->setCurrentIndex(2); // March of the generated year
    g_table = &table;

    benchmark::RegisterBenchmark("LoadPayments", BM_LoadPayments)->Unit(benchmark::kMillisecond);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("month table, 2,000 athletes: %.0f ms (aim: under 200 ms)\n", reporter.times["LoadPayments"]);
    benchmark::Shutdown();
    g_table = nullptr;
    return 0;
}
