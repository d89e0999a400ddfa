// Speed of the document writers and the workbook reader.
//   Workbook vs direct libxlsxwriter: 10,000 rows x 40 styled columns.
//   A .docx with a table of 1,000 and 5,000 rows: time per 1,000 rows.
//   WorkbookReader over the same 10,000 x 40 workbook, against writing it with
//   libxlsxwriter directly: reading should cost at most what writing does.
#include "platform/office/WordDocument.h"
#include "platform/office/Workbook.h"
#include "platform/office/WorkbookReader.h"
#include "support/RatioReporter.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Four benchmarks time the writing of a styled workbook, the same sheet written straight through
// libxlsxwriter, a Word table and the reading of a workbook. The two spreadsheet writers draw on
// one data set, and every file goes into one temporary folder; both are made on first use and kept
// until the program ends. One builder fills the sheet both for the timed model writer and for the
// reader's input. After the run, main looks up two of the collected times and prints reading
// against direct writing.
constexpr int kRows = 10000;
// Must stay even: half the columns are texts and half numbers. With 41 a row would need 21 texts
// while 20 are made, and the running index would pass the end.
constexpr int kColumns = 40;

// The same data for both writers: every other column a text, the others numbers.
struct Data {
    // Both vectors hold 20 values a row, row after row, so value k of row r, both from 0, is at r
    // * 20 + k: row 2, k 2 is at 42.
    std::vector<QString> texts;
    std::vector<double> numbers;
    Data() {
        const QStringList names{QStringLiteral("Иванова Мария Петровна"), QStringLiteral("Petrova Anna"),
                                QStringLiteral("Сидорова Ольга"),
                                QStringLiteral("Кузнецова-Смирнова Екатерина")};
        texts.reserve(kRows * kColumns / 2);
        // The suffix is the row, so a row's 20 texts are four different strings, each used five
        // times: row 5, c 2 takes name 7 % 4 = 3 and ends in "5".
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns / 2; ++c)
                texts.push_back(names[(r + c) % names.size()] + QString::number(r));
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns / 2; ++c)
                numbers.push_back(r * 1.25 + c);
    }
};

const Data& data() {
    static const Data d;
    return d;
}

QTemporaryDir& folder() {
    // Deleted with its files at program exit; until then each iteration writes over its
    // benchmark's own file.
    static QTemporaryDir dir;
    return dir;
}

// Header row: bold, centred, grey, framed; data rows framed, numbers with a
// format, names vertically centred; written as the documents do: values
// first, then the formats over ranges.
void buildModel(office::Workbook& book) {
    using namespace office;
    const Data& d = data();
    Worksheet& s = book.sheet();
    for (int c = 1; c <= kColumns; ++c)
        s.setText(1, c, QStringLiteral("Столбец %1").arg(c));
    // Two separate positions, since texts and numbers alternate: columns 1, 2, 3 of the first data
    // row take texts[0], numbers[0], texts[1].
    size_t t = 0, n = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            if (c % 2)
                s.setText(r + 2, c, d.texts[t++]);
            else
                s.setNumber(r + 2, c, d.numbers[n++]);
        }
    s.range(1, 1, 1, kColumns)
        .setBold()
        .setHorizontalAlignment(HorizontalAlign::Center)
        .setFill(themeBackground1(-0.15))
        .setBorders();
    s.range(2, 1, kRows + 1, kColumns).setBorders().setVerticalAlignment(CellVerticalAlign::Center);
    // Even columns are the ones that received numbers above.
    for (int c = 2; c <= kColumns; c += 2)
        s.range(2, c, kRows + 1, c)
            .setNumberFormat(QStringLiteral("0.00;[Red]0.00"))
            .setHorizontalAlignment(HorizontalAlign::Center);
}

void BM_WorkbookModel(benchmark::State& state) {
    data(); // made before the clock runs, as for the direct writer
    const QString path = folder().filePath(QStringLiteral("model.xlsx"));
    for (auto _ : state) {
        // Made inside the loop, so building, saving and destroying the model are all timed.
        office::Workbook book;
        buildModel(book);
        book.save(path);
    }
    // Data cells only, 400,000; the 40 header cells are left out.
    state.counters["cells"] = kRows * kColumns;
}
BENCHMARK(BM_WorkbookModel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LibxlsxwriterDirect(benchmark::State& state) {
    const Data& d = data();
    const QByteArray path = QDir(folder().path()).filePath(QStringLiteral("direct.xlsx")).toUtf8();
    for (auto _ : state) {
        // Formats belong to the workbook and are freed with it by workbook_close, so they are made
        // anew in each iteration.
        lxw_workbook* book = workbook_new(path.constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Лист1");
        lxw_format* head = workbook_add_format(book);
        format_set_bold(head);
        format_set_align(head, LXW_ALIGN_CENTER);
        format_set_pattern(head, LXW_PATTERN_SOLID);
        format_set_fg_color(head, 0xD9D9D9);
        format_set_border(head, LXW_BORDER_THIN);
        lxw_format* text = workbook_add_format(book);
        format_set_border(text, LXW_BORDER_THIN);
        format_set_align(text, LXW_ALIGN_VERTICAL_CENTER);
        lxw_format* number = workbook_add_format(book);
        format_set_border(number, LXW_BORDER_THIN);
        format_set_align(number, LXW_ALIGN_VERTICAL_CENTER);
        // Horizontal and vertical alignment are stored separately, so this second call keeps the
        // vertical centring.
        format_set_align(number, LXW_ALIGN_CENTER);
        format_set_num_format(number, "0.00;[Red]0.00");
        for (int c = 0; c < kColumns; ++c)
            worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                                   QStringLiteral("Столбец %1").arg(c + 1).toUtf8().constData(), head);
        size_t t = 0, n = 0;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                // Columns count from 0 here, so even ones are texts, matching the odd columns of
                // buildModel.
                if (c % 2 == 0)
                    worksheet_write_string(sheet, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c),
                                           d.texts[t++].toUtf8().constData(), text);
                else
                    worksheet_write_number(sheet, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c),
                                           d.numbers[n++], number);
            }
        // The .xlsx is assembled and written here, so this call has to stay within the timed loop.
        workbook_close(book);
    }
    state.counters["cells"] = kRows * kColumns;
}
BENCHMARK(BM_LibxlsxwriterDirect)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WordTable(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const QString path = folder().filePath(QStringLiteral("table.docx"));
    for (auto _ : state) {
        office::WordDocument doc;
        doc.font().name = QStringLiteral("Times New Roman");
        doc.font().setSize(12);
        doc.typeText(QStringLiteral("Список"));
        office::WordTable& table = doc.addTable(rows, 4);
        for (int c = 1; c <= 4; ++c)
            table.setColumnWidth(c, QList<double>{35, 250, 70, 70}[c - 1]);
        table.setAllowBreakAcrossPages(false);
        table.setIndent(office::cm(1.5));
        // The heading is one of the counted rows and is filled like the rest by the loop below.
        table.row(1).heading = true;
        table.range(1, 1, rows, 4).setVerticalAlignment(office::VerticalAlign::Center);
        for (int r = 1; r <= rows; ++r) {
            table.cell(r, 1).setText(QString::number(r) + QLatin1Char('.'));
            table.cell(r, 2).setText(QStringLiteral("Иванову Марию Петровну %1").arg(r));
            table.cell(r, 3).setAlignment(office::Align::Center).setText(QStringLiteral("I юн"));
            table.cell(r, 4).setAlignment(office::Align::Center).setText(QStringLiteral("2012 г.р."));
        }
        doc.save(path);
    }
    // Seconds per 1,000 rows.
    state.counters["s_per_1000_rows"] = benchmark::Counter(
        rows / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The counter divides the time by iterations times thousands of rows: 10 iterations of 5,000 rows
// in 2 s give 2 / 50 = 0.04 s.
BENCHMARK(BM_WordTable)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_WorkbookReader(benchmark::State& state) {
    const QString path = folder().filePath(QStringLiteral("read.xlsx"));
    {
        // Written once before the timed loop, and the scope frees the model before reading starts.
        office::Workbook book;
        buildModel(book);
        book.save(path);
    }
    for (auto _ : state) {
        const auto reader = office::WorkbookReader::open(path);
        // Uses a value from the reader so that the compiler can't discard the work.
        benchmark::DoNotOptimize(reader.cell(0, kRows, kColumns).number);
    }
    // The header counts as a row: 5 iterations in 2 s give 5 * 10,001 / 2, about 25,000 rows a
    // second.
    state.counters["rows_per_s"] =
        benchmark::Counter(kRows + 1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WorkbookReader)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Names carry their iteration count ("BM_WorkbookReader/iterations:5").
    const auto time = [&](const std::string& name) {
        // The first key not below the name is accepted only if it starts with it. If a filter left
        // out the direct writer, the search could land on "BM_WordTable/1000", which fails the
        // prefix test and gives 0.
        const auto it = reporter.times.lower_bound(name);
        return it != reporter.times.end() && it->first.rfind(name, 0) == 0 ? it->second : 0.0;
    };
    const double write = time("BM_LibxlsxwriterDirect");
    const double read = time("BM_WorkbookReader");
    // A zero means that benchmark has no time, so no ratio is printed and nothing is divided by
    // zero. Reading in 300 ms against writing in 400 ms prints 0.75x.
    if (write > 0 && read > 0)
        std::printf("read 10,000 x 40 / write with libxlsxwriter: %.2fx (aim: at most 1x)\n", read / write);
    benchmark::Shutdown();
    return 0;
}
