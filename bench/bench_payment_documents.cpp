// The payment register of a 12-month period (January to December of the
// generated year) for a section of 2,000 athletes with a year of payments:
//   PaymentRegister::run as the dialog's "ОК" runs it, minus the dialog and
//   the opening of the file: the period checked, the athletes and their
//   payments read from the data file, the workbook built in memory (values,
//   formats on ranges, R1C1 totals, the fitted columns, titles, filter and
//   frozen panes), its formulas computed and the .xlsx written under a name
//   of its own in the temporary folder (handed to a recording shell);
// against the baseline: the same reading (RegisterLoader in one
// transaction) and the same cells written straight to libxlsxwriter — the
// titles, the header, every athlete's number, name, month cells (blank cells
// where the register has a formatted empty cell) and row-total formula with
// its value, the totals row, the same six formats, the column widths,
// the filter and the frozen panes — into a fixed path. The ratio is what the
// document layer costs over writing directly; aim: at most 2x.
// Every time is processor time (the whole process's), wall time beside it,
// and the aims are in processor time.
#include "support/DataGenerator.h"
#include "support/DocumentRun.h"
#include "support/MedianReporter.h"

#include "core/DataFile.h"
#include "payments/documents/PaymentRegister.h"
#include "payments/documents/RegisterLoader.h"
#include "payments/documents/RegisterSheet.h"
#include "platform/db/Database.h"
#include "platform/office/Formula.h"
#include "platform/system/Clock.h"
#include "platform/system/Shell.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
namespace {

struct World {
    db::Database database;
    payments::PaymentRegister::Request request;
    QString directPath;
};

World* g_world = nullptr;

bool registerJob(World& w) {
    const auto result = payments::PaymentRegister::run(w.database, w.request);
    QFile::remove(result.path);
    return result.outcome == core::OfficeJob::Outcome::HandedOver;
}

void BM_Register(benchmark::State& state) {
    World& w = *g_world;
    bench::settleHeap();
    registerJob(w);
    for (auto _ : state)
        if (!registerJob(w))
            state.SkipWithError("the register failed");
}

void writeDirect(World& w) {
    const payments::PaymentRegister::Request& r = w.request;
    const std::vector<payments::PlanMonth> plan = r.period.plan();
    db::Transaction reading(w.database);
    const auto athletes =
        payments::RegisterLoader::athletes(w.database, {r.sectionKey, {}, {}, {}, false}, plan);
    reading.commit();

    const int n = static_cast<int>(plan.size());
    const int m = static_cast<int>(athletes.size());
    const auto t = static_cast<lxw_col_t>(n + 2); // 0-based total column
    const auto last = static_cast<lxw_row_t>(5 + m);
    lxw_workbook* book = workbook_new(w.directPath.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Лист1");
    const auto format = [book](bool center, bool grey, bool amount, bool left) {
        lxw_format* f = workbook_add_format(book);
        if (left)
            format_set_left(f, LXW_BORDER_THIN);
        format_set_right(f, LXW_BORDER_THIN);
        format_set_top(f, LXW_BORDER_THIN);
        format_set_bottom(f, LXW_BORDER_THIN);
        if (center)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (grey) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_fg_color(f, 0xD9D9D9);
        }
        if (amount)
            format_set_num_format(f, payments::RegisterSheet::kAmountFormat);
        return f;
    };
    lxw_format* header = format(true, true, false, true);
    lxw_format* number = format(true, false, false, true);
    lxw_format* name = format(false, false, false, true);
    lxw_format* month = format(true, false, true, true);
    lxw_format* rowTotal = format(false, true, true, true);
    lxw_format* totalLabel = format(false, true, false, false);
    lxw_format* totalFirst = format(true, true, false, false);
    lxw_format* totalMonth = format(true, true, true, false);
    lxw_format* totalAll = format(false, true, true, false);

    worksheet_write_string(sheet, 5, 0, "№", header);
    worksheet_write_string(sheet, 5, 1, "Спортсмен", header);
    for (int c = 0; c < n; ++c)
        worksheet_write_string(sheet, 5, static_cast<lxw_col_t>(2 + c), plan[c].label().toUtf8().constData(),
                               header);
    worksheet_write_string(sheet, 5, t, "Итого", header);

    const QByteArray lastMonth = office::columnName(n + 2).toLatin1();
    std::vector<qint64> columnSums(static_cast<size_t>(n + 1), 0);
    size_t widest = 9;
    for (int k = 0; k < m; ++k) {
        const auto row = static_cast<lxw_row_t>(6 + k);
        worksheet_write_number(sheet, row, 0, k + 1, number);
        const QByteArray utf8 = athletes[static_cast<size_t>(k)].name.toUtf8();
        widest = std::max(widest, static_cast<size_t>(athletes[static_cast<size_t>(k)].name.size()));
        worksheet_write_string(sheet, row, 1, utf8.constData(), name);
        qint64 sum = 0;
        for (int c = 0; c < n; ++c) {
            const auto& paid = athletes[static_cast<size_t>(k)].paid[static_cast<size_t>(c)];
            if (paid) {
                worksheet_write_number(sheet, row, static_cast<lxw_col_t>(2 + c), *paid / 100.0, month);
                sum += *paid;
                columnSums[static_cast<size_t>(c)] += *paid;
            } else {
                worksheet_write_blank(sheet, row, static_cast<lxw_col_t>(2 + c), month);
            }
        }
        columnSums.back() += sum;
        char formula[64];
        std::snprintf(formula, sizeof formula, "=SUM(C%d:%s%d)", 7 + k, lastMonth.constData(), 7 + k);
        worksheet_write_formula_num(sheet, row, t, formula, rowTotal, sum / 100.0);
    }
    const lxw_row_t totals = last + 1;
    worksheet_write_blank(sheet, totals, 0, totalFirst);
    worksheet_write_string(sheet, totals, 1, "Итого:", totalLabel);
    for (int c = 0; c <= n; ++c) {
        const QString column = office::columnName(3 + c);
        const QByteArray formula = QStringLiteral("=SUM(%1%2:%1%3)").arg(column).arg(7).arg(6 + m).toUtf8();
        worksheet_write_formula_num(sheet, totals, static_cast<lxw_col_t>(2 + c), formula.constData(),
                                    c < n ? totalMonth : totalAll,
                                    columnSums[static_cast<size_t>(c)] / 100.0);
    }
    worksheet_set_column(sheet, 0, 0, 5.25, nullptr);
    worksheet_set_column(sheet, 1, 1, static_cast<double>(widest) + 0.75, nullptr);
    worksheet_set_column(sheet, 2, t, 13.5, nullptr);
    worksheet_write_string(sheet, 0, 0, ("Секция: " + r.sectionName).toUtf8().constData(), nullptr);
    worksheet_write_string(sheet, 1, 0, "Группа: Все", nullptr);
    worksheet_write_string(sheet, 2, 0, "Тренер: Все", nullptr);
    worksheet_write_string(sheet, 3, 0, "База:   Все", nullptr);
    worksheet_write_string(sheet, 4, 0, r.period.line().toUtf8().constData(), nullptr);
    worksheet_autofilter(sheet, 5, 0, totals, t);
    worksheet_freeze_panes(sheet, 6, 2);
    workbook_close(book);
}

void BM_LibxlsxwriterDirect(benchmark::State& state) {
    World& w = *g_world;
    bench::settleHeap();
    writeDirect(w);
    for (auto _ : state)
        writeDirect(w);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    bench::DocumentRun run;
    const QTemporaryDir& dir = run.dir;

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

    World world;
    world.database = core::openDataFile(path);
    world.request.sectionKey = file.firstSectionKey;
    world.request.sectionName = QStringLiteral("Художественная гимнастика");
    world.request.period = {{0, options.year}, {11, options.year}};
    world.directPath = dir.filePath(QStringLiteral("direct.xlsx"));
    g_world = &world;

    bench::registerRepeated("PaymentDocuments/Register", BM_Register);
    bench::registerRepeated("PaymentDocuments/LibxlsxwriterDirect", BM_LibxlsxwriterDirect);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printRatio(reporter, "payment register, 12 months, 2,000 athletes / libxlsxwriter",
                      "PaymentDocuments/Register", "PaymentDocuments/LibxlsxwriterDirect", 2);
    bench::printTimes(reporter, "  payment register", "PaymentDocuments/Register");
    bench::printTimes(reporter, "  libxlsxwriter", "PaymentDocuments/LibxlsxwriterDirect");
    if (!run.prompt.asked.isEmpty())
        std::printf("unexpected message: %s\n", run.prompt.asked.front().text.toUtf8().constData());
    sys::Shell::install(nullptr);
    benchmark::Shutdown();
    return 0;
}
