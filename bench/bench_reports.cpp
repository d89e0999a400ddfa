// The athlete reports over a generated data file of 10,000 athletes:
//   the main-data report of all 10,000 (with the order columns, as the menu
//   item makes it, in its job frame) against the same cells and formats
//   written with libxlsxwriter directly. Both read the athletes' rows from the
//   data file the same way, so the ratio is what the document layer (the
//   workbook held in memory, its formats on ranges, the fitted row heights)
//   costs over writing straight to libxlsxwriter; aim: at most 1.5x.
//   The personal cards of 1,000 athletes with photos, as one Word document;
//   aim: under 3 s.
// Every time is processor time (the whole process's), wall time beside it,
// and the aims are in processor time.
#include "support/DataGenerator.h"
#include "support/DocumentRun.h"
#include "support/MedianReporter.h"
#include "support/ReportData.h"

#include "core/DataFile.h"
#include "core/MainState.h"
#include "platform/db/Database.h"
#include "platform/db/Record.h"
#include "platform/system/Shell.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/AthleteRecord.h"
#include "reports/MainDataReport.h"
#include "reports/WordCard.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <memory>

namespace {

// Times the two reports through their own run functions, and a hand-written libxlsxwriter version
// of the first as its baseline. main builds the data file in a temporary folder, opens it once
// into a World and points g_world at it before any benchmark runs, since the registered functions
// receive only the benchmark state. Each of them settles the heap and makes one pass outside the
// timed loop, so first-use costs stay out of the figures. The reporter then supplies the ratio and
// the times printed at the end.
constexpr int kCards = 1000;

// Shared by the three benchmarks, so the database is opened once, outside every measure. The
// withPhotos list is the leading part of all, in the same order.
struct World {
    db::Database database;
    MainState state;
    std::vector<reports::ListItem> all;
    std::vector<reports::ListItem> withPhotos;
    QString directPath;
};

World* g_world = nullptr;

// Sets the selection and order switches on every call because the state is shared. ShowOrders must
// stay in step with the `true` that writeDirect passes, or the two sides would write different
// columns. The file made is deleted within the measured pass, so repeated passes do not pile up
// reports.
bool mainDataReport(World& w) {
    w.state.OnlySel = false;
    w.state.ShowOrders = 1;
    const reports::ReportInput input{w.database, w.state, w.all, QString(), 0};
    const auto result = reports::MainDataReport::run(input);
    QFile::remove(result.path);
    return result.outcome == core::OfficeJob::Outcome::HandedOver;
}

void BM_MainDataReport(benchmark::State& state) {
    World& w = *g_world;
    bench::settleHeap();
    mainDataReport(w);
    for (auto _ : state)
        if (!mainDataReport(w))
            state.SkipWithError("the report failed");
    state.counters["athletes"] = static_cast<double>(w.all.size());
}

void writeDirect(World& w) {
    const QStringList titles = reports::MainDataReport::titles(true);
    const QByteArray path = w.directPath.toUtf8();
    // Zero-based index of the last column. The titles include the leading number column, which the
    // values do not.
    const int last = static_cast<int>(titles.size()) - 1;
    {
        // One transaction spans the whole loop, so the reads for the single athletes do not each
        // start and end their own.
        db::Transaction reading(w.database);
        // The `true` here, in titles and in values must agree: each value is placed by position
        // alone, so a mismatch would shift cells under the wrong titles.
        reports::AthleteRecord athletes(w.database, reports::MainDataReport::fieldList(true));
        lxw_workbook* book = workbook_new(path.constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Лист1");
        lxw_format* title = workbook_add_format(book);
        format_set_border(title, LXW_BORDER_THIN);
        format_set_align(title, LXW_ALIGN_CENTER);
        format_set_pattern(title, LXW_PATTERN_SOLID);
        // With a solid pattern the foreground colour is the one that fills the cell.
        format_set_fg_color(title, 0xD9D9D9);
        format_set_text_wrap(title);
        lxw_format* cell = workbook_add_format(book);
        format_set_border(cell, LXW_BORDER_THIN);
        format_set_align(cell, LXW_ALIGN_VERTICAL_CENTER);
        format_set_text_wrap(cell);
        // Repeats the cell format and adds a number format, because a sheet stores a date as a
        // number: without it 15.03.2024 would show as 45366.
        lxw_format* date = workbook_add_format(book);
        format_set_border(date, LXW_BORDER_THIN);
        format_set_align(date, LXW_ALIGN_VERTICAL_CENTER);
        format_set_text_wrap(date);
        format_set_num_format(date, "dd.mm.yyyy");
        for (int c = 0; c <= last; ++c)
            worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), titles[c].toUtf8().constData(),
                                   title);
        for (size_t r = 0; r < w.all.size(); ++r) {
            // Row 0 holds the titles, so the first athlete (r = 0) goes to row 1 and is numbered
            // 1.
            const auto row = static_cast<lxw_row_t>(r + 1);
            worksheet_write_number(sheet, row, 0, static_cast<double>(r + 1), cell);
            const auto values = reports::MainDataReport::values(
                athletes.read(reports::ReportScope::athleteId(w.all[r].id)), true);
            for (size_t c = 0; c < values.size(); ++c) {
                // Column 0 is taken by the number, so values[0] goes to column 1.
                const auto col = static_cast<lxw_col_t>(c + 1);
                const reports::SheetValue& v = values[c];
                if (const auto* text = std::get_if<QString>(&v)) {
                    // A blank written with a format still draws its border, so empty texts leave
                    // no gaps in the grid.
                    if (text->isEmpty())
                        worksheet_write_blank(sheet, row, col, cell);
                    else
                        worksheet_write_string(sheet, row, col, text->toUtf8().constData(), cell);
                } else if (const auto* day = std::get_if<QDate>(&v)) {
                    // A zero time keeps the stored number whole, a plain day.
                    lxw_datetime dt{day->year(), day->month(), day->day(), 0, 0, 0};
                    worksheet_write_datetime(sheet, row, col, &dt, date);
                } else if (const auto* number = std::get_if<double>(&v)) {
                    worksheet_write_number(sheet, row, col, *number, cell);
                } else {
                    // Reached when the value holds no text, date or number; the cell still gets
                    // its border.
                    worksheet_write_blank(sheet, row, col, cell);
                }
            }
        }
        for (int c = 0; c <= last; ++c)
            worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), 20, nullptr);
        // Must follow the loop above: a later width replaces the earlier 20 for the same column.
        for (const auto& [c, width] : {std::pair{0, 3.0}, {1, 35.0}, {12, 40.0}, {13, 40.0}, {22, 50.0}})
            worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr);
        // Both corners are inclusive: 10,000 athletes give rows 0 to 10000, titles included.
        worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(w.all.size()), static_cast<lxw_col_t>(last));
        worksheet_freeze_panes(sheet, 1, 0);
        reading.commit();
        // Writes the file out and frees the workbook with its sheet and formats, so none of them
        // may be used afterwards. It belongs to the measured work; the next pass overwrites the
        // same path.
        workbook_close(book);
    }
}

void BM_LibxlsxwriterDirect(benchmark::State& state) {
    World& w = *g_world;
    bench::settleHeap();
    writeDirect(w);
    for (auto _ : state)
        writeDirect(w);
}

// GCC 12 guesses that moving the answer's std::variant reads an uninitialised
// QString (the alternative that is not held); the guess is wrong.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
void answerYes(ui::ScriptedPrompt& prompt) {
    prompt.answer(ui::Answer::Yes);
}
#pragma GCC diagnostic pop

void BM_PersonalCards(benchmark::State& state) {
    World& w = *g_world;
    const reports::ReportInput input{w.database, w.state, w.withPhotos, QString(), 0};
    ui::ScriptedPrompt prompt;
    // The answer is given anew before each run, the unmeasured one included.
    const auto cards = [&] {
        answerYes(prompt);
        const auto result = reports::WordCard::run(input);
        QFile::remove(result.path);
        return result.outcome == core::OfficeJob::Outcome::HandedOver;
    };
    bench::settleHeap();
    cards();
    for (auto _ : state)
        if (!cards())
            state.SkipWithError("the cards failed");
    state.counters["cards"] = static_cast<double>(w.withPhotos.size());
}

} // namespace

int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    bench::DocumentRun run;
    const QTemporaryDir& dir = run.dir;

    const QString path = dir.filePath(QStringLiteral("Tolvark.mdb"));
    bench::GeneratorOptions options;
    options.athletes = 10000;
    // With a single section, the list of the first section's athletes covers the whole generated
    // club.
    options.sections = 1;
    QElapsedTimer timer;
    timer.start();
    const bench::GeneratedFile file = bench::generateDataFile(path, options);
    const QStringList ids = bench::listedAthletes(path, file.firstSectionKey);
    // Done before the World opens the file. The loop below takes the first kCards ids for the
    // cards, from the same list in the same order.
    bench::addPhotos(path, ids, kCards);
    std::printf("Generated %lld athletes in one section, %d with photos, in %.2f s\n",
                static_cast<long long>(file.athletes), kCards, static_cast<double>(timer.elapsed()) / 1000.0);

    // Declared after `run`, so it is destroyed first and the database is closed before the
    // temporary folder goes.
    World world;
    world.database = core::openDataFile(path);
    world.state.ClubFullName = QStringLiteral("Спортивная школа олимпийского резерва");
    world.state.SectionNAME = QStringLiteral("Художественная гимнастика");
    world.directPath = dir.filePath(QStringLiteral("direct.xlsx"));
    for (int i = 0; i < ids.size(); ++i) {
        // The flag is true for the first athlete only, in both lists.
        world.all.push_back({ids[i], i == 0});
        if (i < kCards)
            world.withPhotos.push_back({ids[i], i == 0});
    }
    g_world = &world;

    bench::registerRepeated("Reports/MainData", BM_MainDataReport, 2);
    bench::registerRepeated("Reports/LibxlsxwriterDirect", BM_LibxlsxwriterDirect, 2);
    bench::registerRepeated("Reports/PersonalCards", BM_PersonalCards, 2);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The times are in the unit asked for: milliseconds.
    bench::printRatio(reporter, "main-data report, 10,000 athletes / libxlsxwriter", "Reports/MainData",
                      "Reports/LibxlsxwriterDirect", 1.5);
    bench::printTimes(reporter, "  main-data report, 10,000 athletes", "Reports/MainData");
    bench::printTimes(reporter, "  libxlsxwriter", "Reports/LibxlsxwriterDirect");
    bench::printTimes(reporter, "personal cards, 1,000 athletes with photos", "Reports/PersonalCards",
                      "under 3000 ms");
    // Clears the installed shell while main's locals are still alive.
    sys::Shell::install(nullptr);
    benchmark::Shutdown();
    return 0;
}
