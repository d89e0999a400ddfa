/*
 * Builds the main-data sheet from one table, kColumns, which drives the titles, the query and the
 * conversion of values alike. run() goes through the list: AthleteRecord reads the fields named by
 * fieldList(), values() turns them into cells, and MainDataSheet writes the row. The same choice
 * about the order columns must reach all of these, or fields and titles no longer match. finish()
 * comes after the last row, since it formats the whole range written.
 */
#include "reports/MainDataReport.h"

#include "core/MainState.h"
#include "reports/AthleteRecord.h"
#include "reports/ExcelReport.h"

#include "platform/db/Database.h"
#include "platform/db/Record.h"
#include "platform/office/Worksheet.h"

namespace reports {
namespace {

// Tells values() how to make the cell: the field as stored, a date, a text with its end date, or a
// mark drawn from a yes/no field.
enum class Kind { Field, Date, Until, Status };

struct Column {
    const char* title;
    Kind kind;
    const char* field;
    // Set for the Until columns, which read two fields for one cell; for the others it stays null
    // and fieldList() adds nothing.
    const char* dateField = nullptr;
};

// Columns B to AQ; A is the number.
const Column kColumns[] = {
    {"ФИО", Kind::Field, "GIRL_NAME"},
    {"Дата рождения", Kind::Date, "GIRL_DOB"},
    {"Группа", Kind::Field, "GIRL_GROUP"},
    {"Тренер", Kind::Field, "GIRL_COACH"},
    {"База", Kind::Field, "GIRL_BASE"},
    {"Разряд", Kind::Until, "GIRL_GRADE", "GIRL_GDADE_DATE"},
    {"Адрес", Kind::Field, "GIRL_ADDRESS"},
    {"Телефон", Kind::Field, "GIRL_TEL1"},
    {"E-mail", Kind::Field, "GIRL_MAIL"},
    {"Имя родителей", Kind::Field, "GIRL_PARNAME"},
    {"Место рождения", Kind::Field, "GIRL_MESTO"},
    {"Свид-во о рождении", Kind::Field, "GIRL_SVID"},
    {"Паспорт", Kind::Field, "GIRL_PASS"},
    {"Школа (д/сад)", Kind::Field, "GIRL_SCHOOL"},
    {"Пред. орг-я", Kind::Field, "GIRL_PRED"},
    {"В спорте с", Kind::Field, "GIRL_STAZH"},
    {"Мед. полис", Kind::Field, "GIRL_POLIS"},
    {"Мед. справка", Kind::Until, "GIRL_SPRAVKA_N", "GIRL_SPRAVKA_DATE"},
    {"Мед. страховка", Kind::Until, "GIRL_STRAH_N", "GIRL_STRAH_DATE"},
    {"Договор №", Kind::Field, "GIRL_CONTRACT"},
    {"Личное дело №", Kind::Field, "GIRL_DELO_N"},
    {"Примечания", Kind::Field, "GIRL_NOTE"},
    {"Отчислен", Kind::Status, "GIRL_EXIST"},
    // The order columns.
    {"Приказ о приеме", Kind::Field, "GIRL_IN"},
    {"Приказ о переводе", Kind::Field, "GIRL_TRANS"},
    {"Приказ об отчислении", Kind::Field, "GIRL_OUT"},
    {"3-й юн. Приказ", Kind::Field, "GIRL_3UN"},
    {"3-й юн. Подтв.", Kind::Field, "GIRL_3UN_1"},
    {"2-й юн. Приказ", Kind::Field, "GIRL_2UN"},
    {"2-й юн. Подтв.", Kind::Field, "GIRL_2UN_1"},
    {"1-й юн. Приказ", Kind::Field, "GIRL_1UN"},
    {"1-й юн. Подтв.", Kind::Field, "GIRL_1UN_1"},
    {"3-й вз. Приказ", Kind::Field, "GIRL_3VZ"},
    {"3-й вз. Подтв.", Kind::Field, "GIRL_3VZ_1"},
    {"2-й вз. Приказ", Kind::Field, "GIRL_2VZ"},
    {"2-й вз. Подтв.", Kind::Field, "GIRL_2VZ_1"},
    {"1-й вз. Приказ", Kind::Field, "GIRL_1VZ"},
    {"1-й вз. Подтв.", Kind::Field, "GIRL_1VZ_1"},
    {"КМС Приказ", Kind::Field, "GIRL_KMS"},
    {"КМС Подтв.", Kind::Field, "GIRL_KMS_1"},
    {"МС Приказ", Kind::Field, "GIRL_MS"},
    {"МС Подтв.", Kind::Field, "GIRL_MS_1"},
};
// Sheet column c is kColumns[c - 2], so 43 columns need 42 entries. Only the total is checked: the
// 23 card entries must also stay in front of the 19 order entries, because the short report simply
// stops at column 24.
static_assert(std::size(kColumns) == MainDataReport::kAllColumns - 1);

// Columns whose width differs from the 20 characters of the others.
constexpr struct {
    // Counted from 1 as on the sheet, so 13 and 14 are kColumns[11] and kColumns[12], the birth
    // certificate and the passport, and 23 is kColumns[21], the notes. A column inserted before
    // them shifts these numbers.
    int column;
    double width;
} kWidths[] = {{1, 3}, {2, 35}, {13, 40}, {14, 40}, {23, 50}};

bool emptyField(const db::Value& v) {
    return v.isNull() || v.toString().isEmpty();
}

} // namespace

QStringList MainDataReport::titles(bool withOrders) {
    QStringList out{QStringLiteral("№")};
    // The number column has no table entry and is put in above. Without the orders the last title
    // is kColumns[22], for column 24.
    for (int c = 2; c <= columnCount(withOrders); ++c)
        out << QString::fromUtf8(kColumns[c - 2].title);
    return out;
}

SheetValue MainDataReport::until(const db::Value& first, const db::Value& date) {
    if (emptyField(first))
        return {};
    QString text = first.toString();
    if (!emptyField(date))
        text += QStringLiteral(" до ") + dateText(date);
    return text;
}

// The list is longer than the number of columns, as three of them bring a date field along: 23
// card columns read 26 fields, and all 42 read 45.
QString MainDataReport::fieldList(bool withOrders) {
    QStringList fields;
    for (int c = 2; c <= columnCount(withOrders); ++c) {
        fields << QString::fromLatin1(kColumns[c - 2].field);
        // The date has to follow its own field directly, because values() takes it as the next
        // one.
        if (kColumns[c - 2].dateField)
            fields << QString::fromLatin1(kColumns[c - 2].dateField);
    }
    return fields.join(QStringLiteral(", "));
}

// `girl` must have been read with fieldList() for the same `withOrders`; with a shorter list the
// positions would run past its fields.
std::vector<SheetValue> MainDataReport::values(const db::Record& girl, bool withOrders) {
    const int last = columnCount(withOrders);
    std::vector<SheetValue> out;
    out.reserve(static_cast<size_t>(last - 1));
    // The fields come in the order of fieldList(): found by position, not by name.
    int k = 0;
    for (int c = 2; c <= last; ++c) {
        const Column& col = kColumns[c - 2];
        // k moves ahead of c at each Until column. The grade, column 7, takes fields 5 and 6, so
        // the address in column 8 is field 7.
        const db::Value& v = girl.at(k++);
        switch (col.kind) {
        case Kind::Field:
            out.push_back(storedValue(v));
            break;
        case Kind::Date:
            out.push_back(storedDate(v));
            break;
        case Kind::Until:
            out.push_back(until(v, girl.at(k++)));
            break;
        case Kind::Status:
            // Only a stored No: Yes and NULL leave the cell empty.
            if (!v.isNull() && !v.toBool())
                out.emplace_back(QStringLiteral("Отчислен"));
            else
                out.emplace_back();
            break;
        }
    }
    return out;
}

MainDataSheet::MainDataSheet(office::Worksheet& sheet, bool withOrders)
    : m_sheet(sheet), m_last(MainDataReport::columnCount(withOrders)) {}

void MainDataSheet::writeTitles() {
    // m_last holds one of two column counts, so comparing it with the full count gives back
    // `withOrders`.
    const QStringList titles = MainDataReport::titles(m_last == MainDataReport::kAllColumns);
    for (int c = 1; c <= m_last; ++c)
        m_sheet.setText(1, c, titles[c - 1]);
    m_sheet.range(1, 1, 1, m_last)
        .setBorders(office::AllEdges)
        .setHorizontalAlignment(office::HorizontalAlign::Center)
        .setFill(office::themeBackground1(-0.149998474074526));
}

// Value i goes to column i + 2, so 23 values end at column 24. Values beyond m_last are dropped,
// and a shorter row leaves the cells to its right unwritten.
void MainDataSheet::writeRow(int row, int number, const std::vector<SheetValue>& values) {
    // From the last column back, so that the row takes its full width at once.
    for (int c = std::min(m_last, static_cast<int>(values.size()) + 1); c >= 2; --c)
        put(m_sheet, row, c, values[static_cast<size_t>(c - 2)]);
    m_sheet.setNumber(row, 1, number);
    // Starts at 1, the title row, so finish() can tell that no athlete was written. The maximum
    // keeps the lowest row on the sheet whatever the order of the calls.
    m_lastRow = std::max(m_lastRow, row);
}

void MainDataSheet::finish(int listed) {
    // The athletes' rows follow each other from row 2 on: they are framed and
    // centred vertically in one go.
    if (m_lastRow >= 2)
        m_sheet.range(2, 1, m_lastRow, m_last)
            .setBorders(office::AllEdges)
            .setVerticalAlignment(office::CellVerticalAlign::Center);
    // Every column gets the common width first; kWidths then overrides its five, so the two loops
    // cannot be swapped.
    for (int c = 1; c <= m_last; ++c)
        m_sheet.setColumnWidth(c, 20);
    // Wrapping and the widths come before the rows are fitted, since both decide how many lines a
    // text takes.
    m_sheet.range(1, 1, m_lastRow, m_last).setWrapText();
    for (const auto& w : kWidths)
        m_sheet.setColumnWidth(w.column, w.width);
    // Printed first, so that a note too long for a row widens its column
    // only as far as a page holds it beside the number and the name.
    m_sheet.printOnA4({.firstRow = 1, .lastRow = 1, .firstColumn = 1, .lastColumn = 2});
    // Five listed athletes occupy rows 2 to 6. With none listed the range would run backwards.
    if (listed > 0)
        m_sheet.autoFitRows(2, listed + 1);
    m_sheet.setAutoFilter(1, 1, 1, m_last);
    m_sheet.freezePanes(2, 1);
}

core::OfficeJob::Result MainDataReport::run(const ReportInput& input) {
    return ExcelReport::run(
        input, QStringLiteral("Основные сведения"), [&input](office::Workbook& book, core::OfficeJob& job) {
            // Read once and passed on, so that the sheet, the query and the values agree on the
            // columns. Any value other than 1 gives the short report.
            const bool withOrders = input.state.ShowOrders == 1;
            MainDataSheet sheet(book.sheet(), withOrders);
            sheet.writeTitles();
            const ReportScope scope = input.scope();
            job.setProgressMax(scope.count());
            AthleteRecord athletes(input.database, fieldList(withOrders));
            scope.walk(
                [&](int, int number, std::int32_t id) {
                    // The title takes row 1, so athlete 1 goes to row 2. This keeps the rows free
                    // of gaps as long as the numbers are.
                    sheet.writeRow(number + 1, number, values(athletes.read(id), withOrders));
                },
                [&job](int position) { job.setProgressValue(position); });
            sheet.finish(scope.count());
        });
}

} // namespace reports
