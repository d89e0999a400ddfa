// The training diary of one athlete with a school year of entries (a
// training and an apparatus-preparation entry six days a week from September
// to May, every text field written, the five text pages, two years of the
// physical form and nine competitions of the season):
//   Diary/FillDiary: the whole diary tab refilled for the athlete, as the
//   card load does it: the competition calendar and its charts, the five
//   text pages, the physical form and its chart, both dated grids with their
//   go-to lists (the element pages are not part of the diary's own fill).
//   Aim: under 200 ms.
//   Diary/TrainingsExcel: the trainings export as the page's button runs it,
//   minus the opening of the file: the rows taken from the grid, the workbook
//   built (titles merged, grey bordered header, bordered numbered rows,
//   columns and rows fitted) and the .xlsx written into the temporary folder;
// against Diary/LibxlsxwriterDirect: the same cells and formats written
// straight to libxlsxwriter, with column widths and row heights computed
// from the texts the same simple way. Aim: at most 2x.
#include "support/DiaryGenerator.h"
#include "support/DocumentRun.h"
#include "support/MedianReporter.h"

#include "core/DataFile.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "diary/DatedTable.h"
#include "diary/DiaryLinks.h"
#include "diary/DiaryPanel.h"
#include "diary/EntryPage.h"
#include "diary/documents/EntrySheet.h"
#include "diary/elements/ElementsPanel.h"
#include "platform/db/Database.h"
#include "platform/system/Clock.h"
#include "platform/system/Shell.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>

namespace {

class OneAthlete : public diary::DiaryLinks {
public:
    qint64 id = 0;
    int athleteCount() const override { return 1; }
    std::optional<qint64> selectedAthleteId() const override { return id; }
    QString athleteName() const override { return QStringLiteral("Иванова Анна Сергеевна"); }
};

struct World {
    db::Database database;
    MainState state;
    MainHooks hooks;
    OneAthlete links;
    std::unique_ptr<ElementsPanel> elements;
    std::unique_ptr<DiaryPanel> panel;
    QString directPath;
};

World* g_world = nullptr;

void BM_FillDiary(benchmark::State& state) {
    World& w = *g_world;
    w.panel->FillDiary();
    for (auto _ : state)
        w.panel->FillDiary();
    state.counters["rows"] = w.state.MaxRow4 - 1;
}

diary::EntrySheetValues gridValues(World& w) {
    const diary::EntryPage& page = w.panel->trainings();
    diary::EntrySheetValues v;
    v.athlete = w.links.athleteName();
    v.section = w.state.SectionNAME;
    for (int r = 1; r < page.maxRow(); ++r) {
        QStringList row;
        for (int c = 1; c < 2 + page.table.textCount(); ++c)
            row << page.cell(r, c);
        v.rows.push_back(row);
    }
    return v;
}

bool exportJob(World& w) {
    const auto result =
        diary::EntrySheet::run(diary::DatedTable::trainings(), gridValues(w), [] { return true; });
    QFile::remove(result.path);
    return result.outcome == core::OfficeJob::Outcome::HandedOver;
}

void BM_TrainingsExcel(benchmark::State& state) {
    World& w = *g_world;
    exportJob(w);
    for (auto _ : state)
        if (!exportJob(w))
            state.SkipWithError("the export failed");
}

void writeDirect(World& w) {
    const diary::DatedTable& t = diary::DatedTable::trainings();
    const diary::EntrySheetValues v = gridValues(w);
    const QStringList head = diary::EntrySheet::headers(t);
    const auto columns = static_cast<lxw_col_t>(head.size());
    lxw_workbook* book = workbook_new(w.directPath.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Лист1");
    lxw_format* header = workbook_add_format(book);
    format_set_border(header, LXW_BORDER_THIN);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_pattern(header, LXW_PATTERN_SOLID);
    format_set_fg_color(header, 0xD9D9D9);
    lxw_format* cell = workbook_add_format(book);
    format_set_border(cell, LXW_BORDER_THIN);
    format_set_align(cell, LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(cell);
    const QByteArray titles[3] = {v.athlete.toUtf8(), v.section.toUtf8(), t.title.toUtf8()};
    for (lxw_row_t r = 0; r < 3; ++r)
        worksheet_merge_range(sheet, r, 0, r, columns - 1, titles[r].constData(), nullptr);
    std::vector<int> widths(columns, 0);
    for (lxw_col_t c = 0; c < columns; ++c) {
        worksheet_write_string(sheet, 3, c, head.at(static_cast<int>(c)).toUtf8().constData(), header);
        widths[c] = static_cast<int>(head.at(static_cast<int>(c)).size());
    }
    for (size_t k = 0; k < v.rows.size(); ++k) {
        const auto r = static_cast<lxw_row_t>(4 + k);
        worksheet_write_number(sheet, r, 0, static_cast<double>(k + 1), cell);
        int lines = 1;
        for (lxw_col_t c = 1; c < columns; ++c) {
            const QString& text = v.rows[k].at(static_cast<int>(c - 1));
            worksheet_write_string(sheet, r, c, text.toUtf8().constData(), cell);
            const QStringList parts = text.split(QLatin1Char('\n'));
            lines = std::max(lines, static_cast<int>(parts.size()));
            for (const QString& p : parts)
                widths[c] = std::max(widths[c], static_cast<int>(p.size()));
        }
        worksheet_set_row(sheet, r, 15.0 * lines, nullptr);
    }
    for (lxw_col_t c = 0; c < columns; ++c)
        worksheet_set_column(sheet, c, c, std::min(255, widths[c] + 1), nullptr);
    workbook_close(book);
}

void BM_LibxlsxwriterDirect(benchmark::State& state) {
    World& w = *g_world;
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
    sys::Clock::setFixed(QDateTime(QDate(2025, 3, 15), QTime(12, 0)));

    World world;
    world.database = core::openDataFile(dir.filePath(QStringLiteral("Tolvark.mdb")));
    const bench::GeneratedDiary diary = bench::generateDiary(world.database, 2024);
    std::printf("Generated a diary of %d trainings, %d apparatus entries and %d competitions\n",
                diary.trainings, diary.apparatus, diary.competitions);
    world.state.SectionNAME = QStringLiteral("Художественная гимнастика");
    world.links.id = diary.athleteId;
    world.elements = std::make_unique<ElementsPanel>(world.state, world.database, world.hooks);
    world.panel = std::make_unique<DiaryPanel>(world.state, world.database, world.hooks, *world.elements);
    world.panel->setLinks(&world.links);
    world.panel->SetPeriod();
    // Every page made, as after the user has looked at each: the fill
    // measured is that of the whole diary.
    for (int page = 0; page < DiaryPanel::kPages; ++page)
        world.panel->buildPage(page);
    world.panel->FillDiary(); // the grid the export reads
    world.directPath = dir.filePath(QStringLiteral("direct.xlsx"));
    g_world = &world;

    for (const auto& [name, fn] :
         {std::pair{"Diary/FillDiary", &BM_FillDiary}, std::pair{"Diary/TrainingsExcel", &BM_TrainingsExcel},
          std::pair{"Diary/LibxlsxwriterDirect", &BM_LibxlsxwriterDirect}})
        bench::registerRepeated(name, fn);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double fill = reporter.wall("Diary/FillDiary");
    const double made = reporter.wall("Diary/TrainingsExcel");
    const double direct = reporter.wall("Diary/LibxlsxwriterDirect");
    std::printf("load the diary, a year of trainings (%d + %d entries): %.0f ms (aim: under 200 ms)\n",
                diary.trainings, diary.apparatus, fill);
    if (direct > 0 && made > 0)
        std::printf("trainings Excel export, %d rows / libxlsxwriter: %.2fx (aim: at most 2x)\n",
                    diary.trainings, made / direct);
    if (reporter.cpuTime("Diary/LibxlsxwriterDirect") > 0)
        std::printf("  (the same in CPU time: %.2fx)\n",
                    reporter.cpuTime("Diary/TrainingsExcel") / reporter.cpuTime("Diary/LibxlsxwriterDirect"));
    if (!run.prompt.asked.isEmpty())
        std::printf("unexpected message: %s\n", run.prompt.asked.front().text.toUtf8().constData());
    world.panel->setLinks(nullptr);
    world.panel.reset();
    world.elements.reset();
    sys::Shell::install(nullptr);
    benchmark::Shutdown();
    return 0;
}
