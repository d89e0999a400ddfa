// The attendance journal of March 2024 for a section of 2,000 athletes with
// their enrolment and expulsion orders and eight marks a month:
//   AttendancePanel::FormatFlexGrid5 as the refresh button runs it: the
//   athletes, their periods of activity and the month's marks read from the
//   data file, and the grid built with every cell (aim: under 200 ms);
//   JournalSheet::run as "Журнал в Excel" runs it on that month, minus the
//   opening of the file: the workbook built in memory (title, merged ranges,
//   framed and grey cells, letters, totals, legend, widths, fitted columns)
//   and the .xlsx written in the temporary folder;
// against the baseline: the same cells with the same formats written straight
// to libxlsxwriter into a fixed path. The ratio is what the document layer
// costs over writing directly; aim: at most 2x.
// Every time is processor time (the whole process's), wall time beside it,
// and the aims are in processor time.
#include "support/DataGenerator.h"
#include "support/DocumentRun.h"
#include "support/MedianReporter.h"

#include "attendance/AttendancePanel.h"
#include "attendance/JournalMonth.h"
#include "attendance/JournalSheet.h"
#include "attendance/VisitMarks.h"
#include "core/DataFile.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/db/Database.h"
#include "platform/office/Formula.h"
#include "platform/system/Clock.h"
#include "platform/system/Shell.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <map>
namespace {

using attendance::JournalSheet;
using attendance::VisitMarks;

// The benchmark functions receive only a benchmark::State, so what main prepares reaches them
// through this struct. The panel is borrowed from main. The values are taken from it once, before
// the runs, so BM_LoadMonth can rebuild the grid without changing what the two export benchmarks
// write.
struct World {
    AttendancePanel* panel = nullptr;
    JournalSheet::Values values;
    QString directPath;
};

// Points at a local of main and is set before the benchmarks run; the functions below use it
// without a null check.
World* g_world = nullptr;

void BM_LoadMonth(benchmark::State& state) {
    World& w = *g_world;
    bench::settleHeap();
    // One load outside the timed loop, so that costs paid only on first use do not count.
    w.panel->FormatFlexGrid5();
    for (auto _ : state)
        w.panel->FormatFlexGrid5();
    // An empty grid would be built very quickly and pass for a good time, so the result is marked
    // as an error instead.
    if (w.panel->VisitRows < 2)
        state.SkipWithError("the grid is empty");
}

// Runs one export and removes its workbook, so repeated runs do not pile up files. The removal
// falls inside the timed loop of BM_Journal. Only the HandedOver outcome counts as success.
bool journalJob(World& w) {
    const auto result = JournalSheet::run(w.values);
    QFile::remove(result.path);
    return result.outcome == core::OfficeJob::Outcome::HandedOver;
}

void BM_Journal(benchmark::State& state) {
    World& w = *g_world;
    bench::settleHeap();
    // The untimed first run ignores its result; the loop below checks every run it times.
    journalJob(w);
    for (auto _ : state)
        if (!journalJob(w))
            state.SkipWithError("the journal failed");
}

// The same cells, formats, merges and widths, straight to libxlsxwriter.
void writeDirect(World& w) {
    const JournalSheet::Values& v = w.values;
    const int days = v.days;
    // Number, name, one column per day and four totals. For the 31 days of March that is 37
    // columns, indexes 0 to 36: days in 2 to 32, totals in 33 to 36.
    const auto width = static_cast<lxw_col_t>(days + 6); // columns, 1-based count
    lxw_workbook* book = workbook_new(w.directPath.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    // Each call adds a new format to the workbook, which owns it and frees it in workbook_close,
    // so formats cannot be kept from one writeDirect call to the next.
    const auto format = [book](bool framed, bool grey, bool center, bool bold) {
        lxw_format* f = workbook_add_format(book);
        if (framed) {
            format_set_left(f, LXW_BORDER_THIN);
            format_set_right(f, LXW_BORDER_THIN);
            format_set_top(f, LXW_BORDER_THIN);
            format_set_bottom(f, LXW_BORDER_THIN);
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        }
        // Horizontal and vertical alignment are separate properties in libxlsxwriter, so this does
        // not undo the vertical centring of a framed cell.
        if (center)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (grey) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            // With a solid pattern the foreground colour is the one that fills the cell.
            format_set_fg_color(f, 0xD9D9D9);
        }
        if (bold)
            format_set_bold(f);
        return f;
    };
    lxw_format* title = format(false, false, true, true);
    format_set_font_size(title, 14);
    lxw_format* boldOnly = format(false, false, false, true);
    lxw_format* header = format(true, true, true, false);
    lxw_format* plain = format(true, false, true, false);
    lxw_format* greyCell = format(true, true, true, false);
    lxw_format* name = format(true, false, false, false);
    lxw_format* greyName = format(true, true, false, false);
    lxw_format* legend = format(false, false, true, true);
    lxw_format* sample = format(true, true, false, false);

    const QByteArray t = JournalSheet::title(v.month, v.year).toUtf8();
    // Rows and columns count from zero here, so the last merged column is width - 1, which is 36
    // for March.
    worksheet_merge_range(sheet, 0, 0, 0, static_cast<lxw_col_t>(width - 1), t.constData(), title);
    worksheet_merge_range(sheet, 2, 0, 2, 6, ("Секция: " + v.section).toUtf8().constData(), boldOnly);
    worksheet_merge_range(sheet, 3, 0, 3, 6, ("Группа: " + v.group).toUtf8().constData(), boldOnly);
    const QStringList head = JournalSheet::headers(days);
    // Takes one heading per column, so headers(days) must return at least width entries.
    for (lxw_col_t c = 0; c < width; ++c)
        worksheet_write_string(sheet, 4, c, head.at(static_cast<int>(c)).toUtf8().constData(), header);

    // Indexed by the mark's code and also by the position in the totals, so the order must agree
    // with VisitMarks::name and with the totals arrays.
    const char* letters[4] = {"+", "Б", "У", "Н"};
    // The lower limit for the name column, in characters. A longest name of 30 gives a width of
    // 30.75 further down, while names of up to 9 give 9.75.
    size_t widest = 9;
    const int athletes = static_cast<int>(v.athletes.size());
    for (int r = 0; r < athletes; ++r) {
        const JournalSheet::Line& line = v.athletes[static_cast<size_t>(r)];
        // The title, the two captions and the headings take rows 0 to 4, so the first athlete goes
        // into row 5, which Excel shows as row 6.
        const auto row = static_cast<lxw_row_t>(5 + r);
        worksheet_write_number(sheet, row, 0, r + 1, plain);
        worksheet_write_string(sheet, row, 1, line.name.toUtf8().constData(), name);
        widest = std::max(widest, static_cast<size_t>(line.name.size()));
        for (int d = 0; d < days; ++d) {
            const JournalSheet::Day& day = line.days[static_cast<size_t>(d)];
            lxw_format* f = day.grey ? greyCell : plain;
            // The check comes before the lookup, so only valid marks index letters. A day without
            // a mark is still written as a blank cell, because the frame and the grey fill belong
            // to the cell's format.
            if (VisitMarks::isMark(day.mark))
                worksheet_write_string(sheet, row, static_cast<lxw_col_t>(2 + d), letters[day.mark], f);
            else
                worksheet_write_blank(sheet, row, static_cast<lxw_col_t>(2 + d), f);
        }
        for (int m = 0; m < 4; ++m) {
            const auto c = static_cast<lxw_col_t>(2 + days + m);
            // A total of zero is shown as an empty framed cell, not as 0.
            if (line.totals[static_cast<size_t>(m)] > 0)
                worksheet_write_number(sheet, row, c, line.totals[static_cast<size_t>(m)], greyCell);
            else
                worksheet_write_blank(sheet, row, c, greyCell);
        }
    }
    // Directly below the last athlete: with 2,000 listed this is row 2005, and with none it is row
    // 5.
    const auto totals = static_cast<lxw_row_t>(5 + athletes);
    worksheet_write_blank(sheet, totals, 0, greyCell);
    worksheet_write_string(sheet, totals, 1, "Итого посещений:", greyName);
    for (int d = 0; d < days; ++d) {
        const int n = v.dayVisits[static_cast<size_t>(d)];
        if (n > 0)
            worksheet_write_number(sheet, totals, static_cast<lxw_col_t>(2 + d), n, greyCell);
        else
            worksheet_write_blank(sheet, totals, static_cast<lxw_col_t>(2 + d), greyCell);
    }
    for (int m = 0; m < 4; ++m) {
        const int n = v.grandTotals[static_cast<size_t>(m)];
        const auto c = static_cast<lxw_col_t>(2 + days + m);
        if (n > 0)
            worksheet_write_number(sheet, totals, c, n, greyCell);
        else
            worksheet_write_blank(sheet, totals, c, greyCell);
    }
    // The legend takes four rows, one per mark, and the grey sample for inactive days follows in
    // the fifth, first + 4.
    const lxw_row_t first = totals + 1;
    for (int m = 0; m < 4; ++m) {
        worksheet_write_string(sheet, first + static_cast<lxw_row_t>(m), 0, letters[m], legend);
        worksheet_write_string(sheet, first + static_cast<lxw_row_t>(m), 1,
                               VisitMarks::name(m).toUtf8().constData(), nullptr);
    }
    worksheet_write_blank(sheet, first + 4, 0, sample);
    worksheet_write_string(sheet, first + 4, 1, "Не действующие (по датам приказов)", nullptr);
    worksheet_set_column(sheet, 0, 0, 5.25, nullptr);
    worksheet_set_column(sheet, 1, 1, static_cast<double>(widest) + 0.75, nullptr);
    worksheet_set_column(sheet, 2, static_cast<lxw_col_t>(days + 7), JournalSheet::kDayWidth, nullptr);
    // libxlsxwriter assembles and writes the .xlsx only here, then frees the workbook with its
    // sheets and formats. The baseline therefore includes writing the file, as the journal's time
    // does.
    workbook_close(book);
}

// Every run writes to the same path, so nothing has to be removed between iterations.
void BM_LibxlsxwriterDirect(benchmark::State& state) {
    World& w = *g_world;
    bench::settleHeap();
    writeDirect(w);
    for (auto _ : state)
        writeDirect(w);
}

} // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform plugin when the application object is constructed, so this must come
    // first; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // Declared before the database and the panel, so it is destroyed after them; its folder holds
    // the data file and the direct workbook.
    bench::DocumentRun run;
    const QTemporaryDir& dir = run.dir;
    // Fixed before the data is generated and the month list is filled, so the month shown does not
    // depend on the day of the run and lies in the generated year, 2024.
    sys::Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));

    const QString path = dir.filePath(QStringLiteral("Tolvark.mdb"));
    bench::GeneratorOptions options;
    options.athletes = 2000;
    options.sections = 1;
    options.year = 2024;
    QElapsedTimer timer;
    timer.start();
    const bench::GeneratedFile file = bench::generateDataFile(path, options);
    std::printf("Generated %lld athletes with %lld marks and %lld order history rows in %.2f s\n",
                static_cast<long long>(file.athletes), static_cast<long long>(file.visits),
                static_cast<long long>(file.orderHistory), static_cast<double>(timer.elapsed()) / 1000.0);

    const db::Database database = core::openDataFile(path);
    MainState state;
    state.SectionKEY = file.firstSectionKey;
    state.SectionNAME = QStringLiteral("Художественная гимнастика");
    MainHooks hooks;
    AttendancePanel panel(state, database, hooks);
    panel.page->resize(1600, 900);
    // The order matters: the month and the combo texts that go into world.values are read from the
    // panel, so its lists and grid must be filled before that.
    panel.build();
    panel.setGroups({});
    panel.FillCombo4(); // March 2024
    panel.FormatFlexGrid5();

    World world;
    world.panel = &panel;
    world.values = JournalSheet::of(panel.shownMonth(), panel.Combo4[0]->currentText(),
                                    panel.Combo4[1]->currentText(), state.SectionNAME, QStringLiteral("Все"));
    world.directPath = dir.filePath(QStringLiteral("direct.xlsx"));
    g_world = &world;
    // Sums the four totals of every athlete, so that the output shows how much data lies behind
    // the times; a month without marks would appear as 0.
    int marked = 0;
    for (const auto& line : world.values.athletes)
        for (int m = 0; m < 4; ++m)
            marked += line.totals[static_cast<size_t>(m)];
    std::printf("March 2024: %d athletes listed, %d marks shown\n",
                static_cast<int>(world.values.athletes.size()), marked);

    // These names are also the keys by which the print calls below find their results, so both
    // places must change together.
    bench::registerRepeated("Attendance/LoadMonth", BM_LoadMonth);
    bench::registerRepeated("Attendance/Journal", BM_Journal);
    bench::registerRepeated("Attendance/LibxlsxwriterDirect", BM_LibxlsxwriterDirect);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printTimes(reporter, "attendance month grid, 2,000 athletes", "Attendance/LoadMonth",
                      "under 200 ms");
    bench::printRatio(reporter, "attendance journal in Excel, a month of 2,000 athletes / libxlsxwriter",
                      "Attendance/Journal", "Attendance/LibxlsxwriterDirect", 2);
    bench::printTimes(reporter, "  attendance journal in Excel", "Attendance/Journal");
    bench::printTimes(reporter, "  libxlsxwriter", "Attendance/LibxlsxwriterDirect");
    // The runs are meant to pass without a message. If several came up, only the first is printed.
    if (!run.prompt.asked.isEmpty())
        std::printf("unexpected message: %s\n", run.prompt.asked.front().text.toUtf8().constData());
    // The shell handler and the fixed clock are process-wide, so they are reset while run and the
    // panel still exist.
    sys::Shell::install(nullptr);
    sys::Clock::setFixed(QDateTime());
    benchmark::Shutdown();
    return 0;
}
