// Loading an athlete list of 5,000 rows from an .xlsx workbook into a large
// data file, against inserting the same rows with plain prepared statements
// in one transaction. The whole import is timed as the user meets it, through
// the import window with its dialogs answered: from choosing the file
// (reading the workbook, the sheet list, the preview and its list of 5,000
// rows) to the last row written (the mapping stored, PutInBase with its
// duplicate checks, reference rows, athlete keys and one transaction, the
// refresh calls). It should cost at most three times the plain inserts.
// The same work without the window, PutInBase alone, reading the workbook
// and building the preview are timed on their own, to show where time goes.

#include "support/DataGenerator.h"
#include "support/RatioReporter.h"

#include "athletes/ImportMapping.h"
#include "athletes/ImportPreview.h"
#include "athletes/ImportRules.h"
#include "athletes/OfficeWorkbook.h"
#include "athletes/TableSheet.h"
#include "athletes/frmLoadList.h"
#include "core/DataFile.h"
#include "core/DateText.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/db/Database.h"
#include "platform/office/Workbook.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kRows = 5000;

QString g_template;
QString g_work;
QString g_section;
QString g_workbook;
athletes::TableSheet g_sheet;

void buildSheet() {
    const char* const groups[] = {"Старшая", "Младшая", "Новая-1", "Новая-2", "Сборная"};
    const char* const coaches[] = {"Петрова Анна Ивановна", "Новый Тренер", "Сидорова Ольга"};
    for (int i = 0; i < kRows; ++i) {
        const QDate dob = QDate(2008, 1, 1).addDays(i % 3650);
        g_sheet.appendRow({
            {QStringLiteral("Загружаемая%1 Анна Ёлкина").arg(i), {}},
            {core::DateText::toDisplay(dob), {}},
            {QString::fromUtf8(groups[i % 5]), {}},
            {QString::fromUtf8(coaches[i % 3]), {}},
            {QStringLiteral("База %1").arg(i % 4), {}},
            {QStringLiteral("ул. Ленина, %1").arg(i), {}},
            {QStringLiteral("+7 900 %1").arg(1000000 + i), {}},
            {QStringLiteral("athlete%1@example.ru").arg(i), {}},
            {QStringLiteral("Родители %1").arg(i), {}},
            {QStringLiteral("Москва"), {}},
            {QStringLiteral("II-МЮ %1").arg(i), {}},
            {QString(), {}},
            {QStringLiteral("Школа %1").arg(i % 40), {}},
            {QString(), {}},
            {QStringLiteral("2015"), {}},
            {QStringLiteral("П-%1").arg(i), {}},
            {QStringLiteral("Д-%1").arg(i), {}},
            {QStringLiteral("ЛД-%1").arg(i), {}},
            {QStringLiteral("примечание"), {}},
        });
    }
}

// The same rows as an .xlsx file, the birth dates as date values.
void writeWorkbook() {
    office::Workbook book;
    office::Worksheet& sheet = book.sheet();
    for (int r = 1; r <= g_sheet.rowCount(); ++r)
        for (int c = 1; c <= athletes::ImportMapping::kFields; ++c) {
            const auto cell = g_sheet.cell(r, c);
            if (c == 2)
                sheet.setDate(r, c, core::DateText::fromDisplay(cell.text));
            else if (!cell.text.isEmpty())
                sheet.setText(r, c, cell.text);
        }
    book.save(g_workbook);
}

db::Database freshCopy() {
    QFile::remove(g_work);
    QFile::copy(g_template, g_work);
    return core::openDataFile(g_work);
}

void BM_ImportPutInBase(benchmark::State& state) {
    const athletes::ImportMapping mapping = athletes::ImportMapping::defaults();
    const athletes::ImportPreview preview = athletes::ImportPreview::build(g_sheet, mapping, 1, 0);
    ui::ScriptedPrompt prompt;
    int loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db::Database database = freshCopy();
        state.ResumeTiming();
        const auto result = athletes::ImportRules::PutInBase(database, {g_section, "Секция", "1", false},
                                                             "list.xlsx", mapping, preview);
        loaded = result.loaded;
    }
    state.counters["rows"] = loaded;
}

// One import through the window, from choosing the file to the last row written.
void importThroughTheWindow(const db::Database& database, MainState& main, MainHooks& hooks,
                            benchmark::State* state) {
    athletes::frmLoadList window(database, main, hooks);
    if (state)
        state->ResumeTiming();
    window.chooseWorkbook(g_workbook);
    window.Command1[0]->click();
    if (state)
        state->PauseTiming();
}

void BM_ImportWhole(benchmark::State& state) {
    ui::ScriptedPrompt prompt; // answers "Загрузка завершена..."
    MainState main;
    main.SectionKEY = g_section;
    main.SectionNAME = QStringLiteral("Секция");
    main.ClubKey = QStringLiteral("1");
    MainHooks hooks;
    // By the time a user imports, the program has drawn its windows: the
    // fonts and styles that the first window of a process loads are loaded.
    importThroughTheWindow(freshCopy(), main, hooks, nullptr);
    qint64 loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            const db::Database database = freshCopy();
            importThroughTheWindow(database, main, hooks, &state);
            loaded =
                database
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM GIRLS WHERE GIRL_NAME LIKE 'Загружаемая%'"))
                    .toInt();
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(loaded);
}

void BM_ImportWorkbook(benchmark::State& state) {
    const athletes::ImportMapping mapping = athletes::ImportMapping::defaults();
    ui::ScriptedPrompt prompt;
    int loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db::Database database = freshCopy();
        state.ResumeTiming();
        const auto book = athletes::OfficeWorkbook::open(g_workbook);
        const athletes::ImportPreview preview = athletes::ImportPreview::build(book->sheet(0), mapping, 1, 0);
        loaded = athletes::ImportRules::PutInBase(database, {g_section, "Секция", "1", false}, g_workbook,
                                                  mapping, preview)
                     .loaded;
    }
    state.counters["rows"] = loaded;
}

void BM_ReadWorkbook(benchmark::State& state) {
    for (auto _ : state) {
        const auto book = athletes::OfficeWorkbook::open(g_workbook);
        benchmark::DoNotOptimize(book.get());
    }
}

void BM_PreviewWorkbook(benchmark::State& state) {
    const auto book = athletes::OfficeWorkbook::open(g_workbook);
    for (auto _ : state) {
        const auto preview =
            athletes::ImportPreview::build(book->sheet(0), athletes::ImportMapping::defaults(), 1, 0);
        benchmark::DoNotOptimize(preview.rows.data());
    }
}

void BM_PlainInserts(benchmark::State& state) {
    const athletes::ImportMapping mapping = athletes::ImportMapping::defaults();
    const athletes::ImportPreview preview = athletes::ImportPreview::build(g_sheet, mapping, 1, 0);
    QStringList fields{QStringLiteral("GIRL_SECTION"), QStringLiteral("GIRL_NAME"),
                       QStringLiteral("GIRL_DOB")};
    for (int f = 2; f < athletes::ImportMapping::kFields; ++f)
        fields << QLatin1String(athletes::ImportMapping::fields()[static_cast<size_t>(f)].girlField);
    fields << QStringLiteral("GIRL_EXIST") << QStringLiteral("GIRL_KEY");
    QStringList marks;
    for (qsizetype i = 0; i < fields.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql =
        QStringLiteral("INSERT INTO GIRLS (%1) VALUES (%2)").arg(fields.join(u','), marks.join(u','));
    for (auto _ : state) {
        state.PauseTiming();
        db::Database database = freshCopy();
        state.ResumeTiming();
        db::Transaction tx(database);
        db::Statement insert = database.prepare(sql);
        int n = 0;
        for (const auto& row : preview.rows) {
            std::vector<db::Value> values{g_section, row.texts[0],
                                          core::DateText::storedValue(row.birthDate)};
            for (int f = 2; f < athletes::ImportMapping::kFields; ++f)
                values.emplace_back(row.texts[static_cast<size_t>(f)]);
            values.emplace_back(false);
            values.emplace_back(QStringLiteral("k%1").arg(++n));
            insert.reset();
            insert.bindAll(values).exec();
        }
        tx.commit();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    // The import window stores its column mapping: in a settings file of the run's own.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    g_template = dir.filePath(QStringLiteral("template.mdb"));
    g_work = dir.filePath(QStringLiteral("Tolvark.mdb"));
    g_workbook = dir.filePath(QStringLiteral("list.xlsx"));
    const bench::GeneratedFile file = bench::generateDataFile(g_template);
    g_section = file.firstSectionKey;
    buildSheet();
    writeWorkbook();
    std::printf("Data file: %lld athletes; list: %d rows\n", static_cast<long long>(file.athletes), kRows);

    // The two sides of the ratio run longer than the others: disk writes make them vary.
    benchmark::RegisterBenchmark("Import/Whole", BM_ImportWhole)->Unit(benchmark::kMillisecond)->MinTime(3);
    benchmark::RegisterBenchmark("Import/PutInBase", BM_ImportPutInBase)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Import/Workbook", BM_ImportWorkbook)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Import/ReadWorkbook", BM_ReadWorkbook)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Import/PreviewWorkbook", BM_PreviewWorkbook)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Import/PlainInserts", BM_PlainInserts)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Names carry their options ("Import/Whole/min_time:3.000").
    const auto time = [&](const std::string& name) {
        for (const auto& [run, t] : reporter.times)
            if (run == name || run.rfind(name + "/", 0) == 0)
                return t;
        return 0.0;
    };
    const double plain = time("Import/PlainInserts");
    if (plain > 0) {
        std::printf("whole import, 5,000 rows / plain inserts: %.2fx (aim: at most 3x)\n",
                    time("Import/Whole") / plain);
        std::printf("import without the window / plain inserts: %.2fx\n", time("Import/Workbook") / plain);
        std::printf("PutInBase alone / plain inserts: %.2fx\n", time("Import/PutInBase") / plain);
    }
    benchmark::Shutdown();
    return 0;
}
