/*
 * Runs the orders, competitions and payments reports on a small data file and checks the finished
 * workbook. Each report writes a title row, then one block per athlete: the athlete row, a header
 * row and the data rows, the last two folded. Rows are added first, then the selection is set in
 * state and orderKind, and run() is called with input(). Values are read back through the workbook
 * reader, while folding, styles and widths are taken from the file's own markup.
 */
#include "ReportsFixture.h"

#include "reports/CompetitionsReport.h"
#include "reports/OrdersReport.h"
#include "reports/PaymentsReport.h"
#include "support/OfficeFiles.h"

#include "platform/office/WorkbookReader.h"

#include <QFileInfo>
#include <QMap>

using namespace reports_test;
using core::OfficeJob;

namespace {

class BlockReportsTest : public ReportsFixture {
protected:
    // Opens the file anew at each call, so checks after a second run see that run's workbook.
    office::WorkbookReader read() { return office::WorkbookReader::open(document()); }
    QString text(int row, int column) { return read().cell(0, row, column).toText(); }
    // Sheets count from 0, but rows and columns from 1, so column 1 is A. Asking for one column
    // more than expected shows that the next cell is empty.
    QStringList rowTexts(int row, int columns) {
        const auto book = read();
        QStringList out;
        for (int c = 1; c <= columns; ++c)
            out << book.cell(0, row, c).toText();
        return out;
    }
    // The <row> elements of the sheet by row number.
    QMap<int, QMap<QString, QString>> rowAttributes() {
        // The folding marks are read from the sheet's XML. A row without an element, or an element
        // without the attribute, gives an empty string in the lookups below.
        QMap<int, QMap<QString, QString>> out;
        const auto sheet = officefiles::xlsxSheet(document());
        for (const auto* r : sheet.all(QStringLiteral("row")))
            out.insert(r->attr(QStringLiteral("r")).toInt(), r->attributes);
        return out;
    }
    // Rows `first` to `last` are one folded group under the row after them.
    void expectFolded(int first, int last) {
        const auto rows = rowAttributes();
        for (int r = first; r <= last; ++r) {
            EXPECT_EQ(rows[r].value(QStringLiteral("outlineLevel")), QStringLiteral("1")) << r;
            EXPECT_EQ(rows[r].value(QStringLiteral("hidden")), QStringLiteral("1")) << r;
        }
        // The rows on either side must carry no level, or the group would be longer than expected
        // or run into the next one.
        EXPECT_TRUE(rows[first - 1].value(QStringLiteral("outlineLevel")).isEmpty()) << first - 1;
        EXPECT_TRUE(rows[last + 1].value(QStringLiteral("outlineLevel")).isEmpty()) << last + 1;
        // The row after the group carries the mark of the closed fold, even below the last data
        // row: a group on rows 10 to 11 needs a row element 12, although the reader counts 11
        // rows.
        EXPECT_EQ(rows[last + 1].value(QStringLiteral("collapsed")), QStringLiteral("1")) << last + 1;
    }
    // Adds one order with the type text "Вид <kind>", by which the tests recognise it in the
    // sheet. Columns that just some kinds use are passed in more.
    void order(std::int64_t girl, int kind, const QString& number, const QString& date, Fields more = {}) {
        more.insert(more.end(), {{"ORDER_PARENT", QString::number(girl)},
                                 {"ORDER_TYPE_IND", kind},
                                 {"ORDER_TYPE", QStringLiteral("Вид %1").arg(kind)},
                                 {"ORDER_NUMBER", number},
                                 {"ORDER_DATE", date}});
        addRow("ORDERS", more);
    }
};

// The columns after the four common ones follow the toolbar's order type.
TEST(OrdersReportLayout, ColumnsPerOrderType) {
    const QStringList common{"№", "Тип приказа", "Номер приказа", "Дата"};
    const struct {
        // The position on the toolbar, not the stored kind. Position 0 stands for all types, and
        // the others are one above the kind: position 5 selects kind 4.
        int position;
        QStringList extra;
    } cases[] = {
        {0, {"Из группы", "От тренера", "В группу", "К тренеру", "Присвоить разряд", "Вступает в силу"}},
        {1, {"В группу", "К тренеру", "Вступает в силу"}},
        {2, {"В группу", "К тренеру", "Вступает в силу"}},
        {3, {"Из группы", "От тренера", "В группу", "К тренеру", "Вступает в силу"}},
        {4, {"Из группы", "От тренера"}},
        {5, {"Присвоить разряд"}},
        {6, {"Присвоить разряд"}},
        {7, {}},
        {12, {}},
    };
    // The shared columns come first in each layout, so the additional ones start at column 5.
    for (const auto& c : cases)
        EXPECT_EQ(reports::OrdersReport::layout(c.position).headers, common + c.extra) << c.position;
}

// Blocks of all athletes: bold athlete rows, the column-header row and the
// orders by date folded under each, the next athlete right below; an athlete
// without orders keeps its header row, folded alone.
TEST_F(BlockReportsTest, OrdersReportFoldsEachAthletesOrders) {
    const auto anna = addGirl(QStringLiteral("Иванова Анна"));
    addGirl(QStringLiteral("Борисова Вера"));
    const auto olga = addGirl(QStringLiteral("Власова Ольга"));
    // Entered with the newest first; the report must list them as 2019, 2020, 2021.
    order(
        anna, 2, "7", "2021-03-01",
        {{"ORDER_GROUP_FROM", "Младшая"}, {"ORDER_GROUP_TO", "Старшая"}, {"ORDER_FROM_DATE", "2021-03-02"}});
    order(anna, 0, "3", "2019-09-01", {{"ORDER_GROUP_TO", "Младшая"}, {"ORDER_COACH_TO", "Петрова"}});
    order(anna, 4, "12", "2020-02-01", {{"ORDER_GRADE", "КМС"}});
    order(olga, 3, "20", "2022-05-31", {{"ORDER_GROUP_FROM", "Старшая"}});
    // Together these ask for the widest report: each listed athlete, with orders of each kind.
    state.OnlySel = false;
    orderKind = 0;
    // Fatal, since the checks below need the file; on failure the messages the program showed are
    // printed.
    ASSERT_EQ(reports::OrdersReport::run(input()).outcome, OfficeJob::Outcome::HandedOver)
        << env.prompt.messages().join('|').toStdString();
    EXPECT_EQ(QFileInfo(document()).fileName(), QStringLiteral("Приказы.xlsx"));
    officefiles::keepForInspection(document(), QStringLiteral("orders.xlsx"));

    EXPECT_EQ(rowTexts(1, 3), (QStringList{"№", "ФИО", ""}));
    EXPECT_EQ(rowTexts(2, 2), (QStringList{"1", "Иванова Анна"}));
    // Row 1 is the title, 2 the athlete, 3 the headers and 4 to 6 her three orders. The next
    // blocks start at rows 7 and 9, which makes 11 rows in total.
    EXPECT_EQ(rowTexts(3, 10), reports::OrdersReport::layout(0).headers);
    // Dates are stored as year-month-day and shown as day.month.year. Columns that do not apply to
    // this order stay empty.
    EXPECT_EQ(rowTexts(4, 10),
              (QStringList{"1", "Вид 0", "3", "01.09.2019", "", "", "Младшая", "Петрова", "", ""}));
    EXPECT_EQ(rowTexts(5, 10), (QStringList{"2", "Вид 4", "12", "01.02.2020", "", "", "", "", "КМС", ""}));
    EXPECT_EQ(rowTexts(6, 10),
              (QStringList{"3", "Вид 2", "7", "01.03.2021", "Младшая", "", "Старшая", "", "", "02.03.2021"}));
    // The cell holds a real date and not just text that looks like one.
    EXPECT_TRUE(read().cell(0, 6, 4).isDate());
    EXPECT_EQ(rowTexts(7, 2), (QStringList{"2", "Борисова Вера"}));
    EXPECT_EQ(text(8, 1), QStringLiteral("№"));
    EXPECT_EQ(rowTexts(9, 2), (QStringList{"3", "Власова Ольга"}));
    EXPECT_EQ(text(11, 2), QStringLiteral("Вид 3"));
    EXPECT_EQ(read().rowCount(0), 11);
    expectFolded(3, 6);
    // The athlete without orders: the fold is the header row alone, with the next athlete's row
    // right after it.
    expectFolded(8, 8);
    expectFolded(10, 11);

    using officefiles::xlsxStyle;
    EXPECT_EQ(xlsxStyle(document(), "A1").horizontal, QStringLiteral("center"));
    EXPECT_TRUE(xlsxStyle(document(), "A1").borders.isEmpty());
    EXPECT_TRUE(xlsxStyle(document(), "B2").bold);
    EXPECT_TRUE(xlsxStyle(document(), "B2").borders.isEmpty());
    EXPECT_TRUE(xlsxStyle(document(), "B2").fill.isEmpty());
    const auto header = xlsxStyle(document(), "B3");
    // Header rows have a darker grey than the data rows checked below.
    EXPECT_EQ(header.fill, QStringLiteral("FFD9D9D9"));
    EXPECT_EQ(header.borders, QStringLiteral("LRTB"));
    EXPECT_EQ(header.horizontal, QStringLiteral("center"));
    EXPECT_FALSE(header.bold);
    const auto type = xlsxStyle(document(), "B4");
    EXPECT_EQ(type.fill, QStringLiteral("FFF2F2F2"));
    EXPECT_EQ(type.borders, QStringLiteral("LRTB"));
    // A missing alignment and "general" mean the same in a workbook, so either is accepted.
    EXPECT_TRUE(type.horizontal.isEmpty() || type.horizontal == QLatin1String("general"));
    EXPECT_EQ(xlsxStyle(document(), "J4").horizontal, QStringLiteral("center"));
    EXPECT_EQ(xlsxStyle(document(), "J4").borders, QStringLiteral("LRTB")); // empty, framed
    // K is the eleventh column. The layout has ten, so the frame must end at J.
    EXPECT_TRUE(xlsxStyle(document(), "K4").borders.isEmpty());
}

// A kind chosen on the toolbar: only its orders, and its own columns; a kind
// without extra columns keeps the four common ones; single mode is one block.
TEST_F(BlockReportsTest, OrdersReportOfOneKindAndOneAthlete) {
    const auto anna = addGirl(QStringLiteral("Иванова Анна"));
    const auto vera = addGirl(QStringLiteral("Борисова Вера"));
    order(anna, 0, "3", "2019-09-01", {{"ORDER_GROUP_TO", "Младшая"}});
    order(anna, 4, "12", "2020-02-01", {{"ORDER_GRADE", "КМС"}});
    // Two orders with the same date, to check how ties are placed.
    order(vera, 4, "13", "2020-02-01", {{"ORDER_GRADE", "I вз"}});
    order(vera, 4, "14", "2020-02-01", {{"ORDER_GRADE", "II вз"}});
    orderKind = 5; // kind 4
    select(2);
    state.OnlySel = true;
    ASSERT_EQ(reports::OrdersReport::run(input()).outcome, OfficeJob::Outcome::HandedOver);
    // The selected athlete is the second in the list, yet her block is numbered 1: the numbers
    // count the blocks written.
    EXPECT_EQ(rowTexts(2, 2), (QStringList{"1", "Борисова Вера"}));
    EXPECT_EQ(rowTexts(3, 6),
              (QStringList{"№", "Тип приказа", "Номер приказа", "Дата", "Присвоить разряд", ""}));
    // Orders of the same date keep the data file's order.
    EXPECT_EQ(rowTexts(4, 5), (QStringList{"1", "Вид 4", "13", "01.02.2020", "I вз"}));
    EXPECT_EQ(rowTexts(5, 5), (QStringList{"2", "Вид 4", "14", "01.02.2020", "II вз"}));
    // Title, athlete, headers and two orders; nothing of the other athlete or of kind 0.
    EXPECT_EQ(read().rowCount(0), 5);
    expectFolded(3, 5);

    // No order has the kind behind this position, so each block is just an athlete row and a
    // header row. That puts the second athlete on row 4.
    orderKind = 9;
    state.OnlySel = false;
    ASSERT_EQ(reports::OrdersReport::run(input()).outcome, OfficeJob::Outcome::HandedOver);
    EXPECT_EQ(rowTexts(3, 5), (QStringList{"№", "Тип приказа", "Номер приказа", "Дата", ""}));
    EXPECT_EQ(officefiles::xlsxStyle(document(), "D3").fill, QStringLiteral("FFD9D9D9"));
    EXPECT_EQ(text(4, 2), QStringLiteral("Борисова Вера"));
}

// Results by first day (the text of the date does not decide), the score as
// the text that was typed, an empty last day framed and filled.
TEST_F(BlockReportsTest, CompetitionsReportBlocks) {
    const auto anna = addGirl(QStringLiteral("Иванова Анна"));
    addGirl(QStringLiteral("Борисова Вера"));
    // The first day is stored exactly as given, so both date notations can be put into the file.
    const auto result = [&](const char* name, const char* from, Fields more = {}) {
        more.insert(more.end(), {{"EVENT_PARENT", QString::number(anna)},
                                 {"EVENT_NAME", QString::fromUtf8(name)},
                                 {"EVENT_DATE", QString::fromUtf8(from)}});
        addRow("EVENTS", more);
    };
    // The order by day is 20.01, 05.03, 01.10. Sorted as text, "05.03.2015" would come before
    // "20.01.2015", so the expected rows tell the two apart.
    result("Весенний кубок", "05.03.2015",
           {{"EVENT_TO", "2015-03-07"}, {"EVENT_BALL", "12.35"}, {"EVENT_RES", "1"}, {"EVENT_V1", "Мяч"}});
    result("Зимнее первенство", "20.01.2015", {{"EVENT_GROUP", "КМС"}});
    result("Осенний турнир", "2015-10-01", {{"EVENT_TO", "2015-10-02"}});
    ASSERT_EQ(reports::CompetitionsReport::run(input()).outcome, OfficeJob::Outcome::HandedOver);
    EXPECT_EQ(QFileInfo(document()).fileName(), QStringLiteral("Соревнования.xlsx"));
    officefiles::keepForInspection(document(), QStringLiteral("competitions.xlsx"));
    EXPECT_EQ(rowTexts(3, 11), reports::CompetitionsReport::layout().headers);
    EXPECT_EQ(rowTexts(4, 11),
              (QStringList{"1", "Зимнее первенство", "20.01.2015", "", "", "", "", "", "", "", "КМС"}));
    EXPECT_EQ(rowTexts(5, 11), (QStringList{"2", "Весенний кубок", "05.03.2015", "07.03.2015", "Мяч", "", "",
                                            "", "12.35", "1", ""}));
    EXPECT_EQ(text(6, 2), QStringLiteral("Осенний турнир"));
    const auto book = read();
    // The score must stay text, or a spreadsheet could show it differently from what was typed.
    // The last day, in contrast, is a real date.
    EXPECT_EQ(book.cell(0, 5, 9).type, office::CellValue::Type::Text);
    EXPECT_TRUE(book.cell(0, 5, 4).isDate());
    EXPECT_EQ(rowTexts(7, 2), (QStringList{"2", "Борисова Вера"}));
    expectFolded(3, 6);
    expectFolded(8, 8);

    using officefiles::xlsxStyle;
    // The result in row 4 has no last day; its cell still gets the frame, fill and alignment of
    // its column.
    const auto noEnd = xlsxStyle(document(), "D4");
    EXPECT_EQ(noEnd.borders, QStringLiteral("LRTB"));
    EXPECT_EQ(noEnd.fill, QStringLiteral("FFF2F2F2"));
    EXPECT_EQ(noEnd.horizontal, QStringLiteral("center"));
    const auto name = xlsxStyle(document(), "B4");
    EXPECT_TRUE(name.horizontal.isEmpty() || name.horizontal == QLatin1String("general"));
    EXPECT_EQ(xlsxStyle(document(), "B3").horizontal, QStringLiteral("center"));

    // A listed athlete who is gone: the general message with the warning
    // icon, and no workbook is handed over.
    database.exec(QStringLiteral("DELETE FROM GIRLS WHERE ID = ?"), {anna});
    EXPECT_EQ(reports::CompetitionsReport::run(input()).outcome, OfficeJob::Outcome::Failed);
    EXPECT_TRUE(env.prompt.last().text.startsWith(QStringLiteral("Ошибка 3021.")));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    // Still the one workbook from the first run: the failed run opened nothing, and the next line
    // shows that it left no second file in the folder either.
    EXPECT_EQ(env.shell.opened.size(), 1);
    EXPECT_EQ(QDir(OfficeJob::outputFolder()).entryList(QDir::Files).size(), 1);
}

// Only months where an amount is present and not 0, by payment date,
// numbered as written; amounts as numbers, no sums; "Год  " 7.86 wide.
TEST_F(BlockReportsTest, PaymentsReportFiltersEmptyMonths) {
    const auto anna = addGirl(QStringLiteral("Иванова Анна Сергеевна, очень длинное имя"));
    // The amounts are passed as database values, so a test row can hold NULL as well as 0; the
    // report shows the two differently.
    const auto pay = [&](const char* month, const char* date, db::Value charged, db::Value paid,
                         const char* note = nullptr) {
        addRow("PAYMENTS", {{"PAYMENT_PARENT", QString::number(anna)},
                            {"PAYMENT_YEAR", 2016},
                            {"PAYMENT_MONTH", QString::fromUtf8(month)},
                            {"PAYMENT_DATE", QString::fromUtf8(date)},
                            {"PAYMENT_TOPAY", charged},
                            {"PAYMENT_SUM", paid},
                            {"PAYMENT_NOTE", note ? db::Value(QString::fromUtf8(note)) : db::Value()}});
    };
    pay("Январь", "10.01.2016", 1500.0, 1500.0, "наличные");
    // Its payment date is the earliest, although it has the same year 2016 as the others and was
    // entered second. It must therefore be row 1 of the block.
    pay("Декабрь", "05.12.2015", 1500.0, 1250.5);
    pay("Февраль", "10.02.2016", 1500.0, db::Value()); // nothing paid: written, F empty
    pay("Март", "10.03.2016", db::Value(), 0.0);       // nothing at all: left out
    pay("Апрель", "10.04.2016", 0.0, 0.0);             // both 0: left out
    pay("Май", "10.05.2016", 0.0, 200.0);
    // Four of the six months remain. March has no charge and a payment of 0, April has 0 in both,
    // and neither may use up a number.
    ASSERT_EQ(reports::PaymentsReport::run(input()).outcome, OfficeJob::Outcome::HandedOver);
    EXPECT_EQ(QFileInfo(document()).fileName(), QStringLiteral("Оплаты.xlsx"));
    officefiles::keepForInspection(document(), QStringLiteral("payments.xlsx"));
    EXPECT_EQ(rowTexts(3, 7),
              (QStringList{"№", "Год  ", "Месяц", "Начислено", "Дата оплаты", "Оплачено", "Примечания"}));
    EXPECT_EQ(rowTexts(4, 7), (QStringList{"1", "2016", "Декабрь", "1500", "05.12.2015", "1250.5", ""}));
    EXPECT_EQ(rowTexts(5, 7), (QStringList{"2", "2016", "Январь", "1500", "10.01.2016", "1500", "наличные"}));
    EXPECT_EQ(rowTexts(6, 7), (QStringList{"3", "2016", "Февраль", "1500", "10.02.2016", "", ""}));
    // A charge of 0 is written as "0" when the month is kept for its payment, while the NULL
    // payment in row 6 stays empty.
    EXPECT_EQ(rowTexts(7, 7), (QStringList{"4", "2016", "Май", "0", "10.05.2016", "200", ""}));
    // Three rows above the data plus four months, so no sum row follows.
    EXPECT_EQ(read().rowCount(0), 7);
    const auto book = read();
    // The amount is a number that can be calculated with. The payment date beside it is text,
    // unlike the dates in the other two reports.
    EXPECT_EQ(book.cell(0, 4, 6).type, office::CellValue::Type::Number);
    EXPECT_EQ(book.cell(0, 4, 5).type, office::CellValue::Type::Text);
    expectFolded(3, 7);

    using officefiles::xlsxStyle;
    // No special number format, so 1250.5 is shown without added zeros; an absent format and
    // "General" count as equal.
    EXPECT_TRUE(xlsxStyle(document(), "F4").numberFormat.isEmpty() ||
                xlsxStyle(document(), "F4").numberFormat == QLatin1String("General"));
    // The unpaid amount is an empty cell, but it is framed like its neighbours.
    EXPECT_EQ(xlsxStyle(document(), "F6").borders, QStringLiteral("LRTB"));
    EXPECT_EQ(xlsxStyle(document(), "D4").horizontal, QStringLiteral("center"));
    for (const char* cell : {"C4", "G5"}) {
        const auto s = xlsxStyle(document(), QString::fromLatin1(cell));
        EXPECT_TRUE(s.horizontal.isEmpty() || s.horizontal == QLatin1String("general")) << cell;
    }
    // Keyed by the first column of each width entry. An entry can span several columns, so the
    // lookup of 2 needs one that starts at column B.
    QMap<int, double> widths;
    const auto sheet = officefiles::xlsxSheet(document());
    for (const auto* c : sheet.all(QStringLiteral("col")))
        widths.insert(c->attr(QStringLiteral("min")).toInt(), c->attr(QStringLiteral("width")).toDouble());
    // The stored width includes padding: 7.86 + 0.71 = 8.57.
    EXPECT_NEAR(widths.value(2), 8.57, 0.01); // 7.86 characters and Excel's padding
}

} // namespace
