// The month's statements in Word and Excel, built from the month table's
// rows and read back.
#include "DocumentsFixture.h"

#include "payments/documents/ExcelStatement.h"
#include "payments/documents/WordStatement.h"
#include "platform/office/WordFormat.h"
#include "platform/office/WorkbookReader.h"
#include "support/OfficeFiles.h"

#include <QMap>

using payments::ExcelStatement;
using payments::MonthRow;
using payments::MonthStatement;
using payments::WordStatement;

namespace payments_test {

// Fills the fields of one list row from seven arguments and fixed texts. Amounts go in as text,
// just as they will stand in the Word table, and it is the Excel statement that has to turn them
// into numbers. Coach, base, month, year and both keys are the same for each row built here, so
// rows made with this function differ only in what the caller passes.
MonthRow monthRow(const QString& name, const QString& charged, const QString& date, const QString& paid,
                  const QString& debt, const QString& group, const QString& note) {
    MonthRow r;
    r[MonthRow::Name] = name;
    r[MonthRow::Charged] = charged;
    r[MonthRow::PayDate] = date;
    r[MonthRow::Paid] = paid;
    r[MonthRow::Debt] = debt;
    r[MonthRow::Group] = group;
    r[MonthRow::Coach] = QStringLiteral("Петрова");
    r[MonthRow::Base] = QStringLiteral("Зал");
    r[MonthRow::Note] = note;
    r[MonthRow::Month] = QStringLiteral("Март");
    r[MonthRow::Year] = QStringLiteral("2024");
    r[MonthRow::GirlKey] = QStringLiteral("7");
    r[MonthRow::PayKey] = QStringLiteral("70");
    return r;
}

// The three rows stand for the cases that the statements treat differently. The first is
// underpaid: 1000.00 paid of 1500.00 gives "-500.00". The second has a date but no amounts, with
// "-" as its balance. The third is overpaid: 1512.50 against 1500.00 gives "+12.50", with an
// explicit plus. The expected totals, cell types and formats below all rest on these figures, so a
// change here has to be carried into both tests.
MonthStatement sampleStatement() {
    MonthStatement s;
    s.clubFullName = QStringLiteral("Спортивная школа «Велкора»");
    s.sectionName = QStringLiteral("Художественная гимнастика");
    s.month = QStringLiteral("Март");
    s.year = QStringLiteral("2024");
    s.group = QStringLiteral("Все");
    s.coach = QStringLiteral("Петрова");
    s.base = QStringLiteral("Зал");
    s.rows = {monthRow("Анна", "1500.00", "05.03.2024", "1000.00", "-500.00", "Старшая", "в рассрочку"),
              monthRow("Бэлла", "", "01.03.2024", "", "-", "Младшая", ""),
              monthRow("Вера", "1500.00", "10.03.2024", "1512.50", "+12.50", "Старшая", "")};
    return s;
}

} // namespace payments_test

using namespace payments_test;

namespace {

// Adds nothing of its own; the empty class gives these tests their suite name, while the members
// they use, such as env, come from the base fixture.
class StatementTest : public DocumentsFixture {};

} // namespace

// A leading plus or minus is accepted, but a lone "-", an empty text, a doubled sign and letters
// give no number at all.
TEST(ExcelStatementNumbers, AmountAndBalanceTextsBecomeNumbers) {
    struct Case {
        const char* text;
        // An empty optional keeps "no number" apart from zero, so a row without an amount cannot
        // pass for one with an amount of 0.
        std::optional<double> number;
    };
    for (const Case& c : {Case{"1500.50", 1500.5}, Case{"+12.50", 12.5}, Case{"-12.50", -12.5},
                          Case{"-5.00", -5.0}, Case{"-", std::nullopt}, Case{"", std::nullopt},
                          Case{"++1.00", std::nullopt}, Case{"abc", std::nullopt}})
        EXPECT_EQ(ExcelStatement::number(QString::fromUtf8(c.text)), c.number) << c.text;
}

// Runs the statement, then reads the saved workbook back in three ways: cell values and types
// through WorkbookReader, formulas, filter and pane from the sheet's XML, and formats through
// xlsxStyle. Each way shows something that the others do not.
TEST_F(StatementTest, ExcelStatementHasTitlesNumbersTotalsFilterAndFrozenPanes) {
    // An assertion that stops the test, because everything after it reads the file that this run
    // hands over.
    ASSERT_EQ(ExcelStatement::run(sampleStatement()).outcome, core::OfficeJob::Outcome::HandedOver);
    const QString path = document();
    officefiles::keepForInspection(path, "statement.xlsx");
    const auto book = office::WorkbookReader::open(path);

    // Expected texts by cell address. Rows 1 to 5 hold the titles, row 6 the headings, rows 7 to 9
    // the list and row 10 the totals. Numbers lose their trailing zeros, so "1500.00" reads back
    // as 1500 and "+12.50" as 12.5. The totals are 1500 + 1500 = 3000, 1000 + 1512.5 = 2512.5 and
    // -500 + 12.5 = -487.5.
    const QMap<QString, QString> texts = {
        {"A1", "Оплата за Март 2024г."}, // no blank before "г."
        {"A2", "Секция: Художественная гимнастика"},
        {"A3", "Группа: Все"},
        {"A4", "Тренер: Петрова"},
        {"A5", "База  : Зал"}, // two blanks before the colon
        {"A6", "№"},
        {"B6", "Спортсмен"},
        {"C6", "Начислено"},
        {"D6", "Дата оплаты"},
        {"E6", "Оплачено"},
        {"F6", "Долг"},
        {"G6", "Группа"},
        {"H6", "Тренер"},
        {"I6", "База"},
        {"J6", "Примечания"},
        {"A7", "1"},
        {"B7", "Анна"},
        {"C7", "1500"},
        {"D7", "05.03.2024"},
        {"E7", "1000"},
        {"F7", "-500"},
        {"G7", "Старшая"},
        {"H7", "Петрова"},
        {"I7", "Зал"},
        {"J7", "в рассрочку"},
        {"A8", "2"},
        {"C8", ""},
        {"E8", ""},
        {"F8", "-"},
        {"A9", "3"},
        {"E9", "1512.5"},
        {"F9", "12.5"},
        {"B10", "Итого:"},
        {"C10", "3000"},
        {"D10", ""},
        {"E10", "2512.5"},
        {"F10", "-487.5"},
    };
    for (auto it = texts.begin(); it != texts.end(); ++it)
        EXPECT_EQ(cellText(book, it.key()), it.value()) << it.key().toStdString();
    // The type is checked apart from the text, because an amount stored as text could read the
    // same and yet be left out by SUM.
    for (const char* number : {"A7", "C7", "E7", "F7", "F9"})
        EXPECT_EQ(cell(book, number).type, office::CellValue::Type::Number) << number;
    // The payment date stays text exactly as it came, and so does the balance "-", which SUM
    // passes over.
    for (const char* text : {"D7", "F8"})
        EXPECT_EQ(cell(book, text).type, office::CellValue::Type::Text) << text;

    // The totals sum from row 2 to the row above, written in R1C1.
    EXPECT_EQ(ExcelStatement::total(10), "=SUM(R[-8]C:R[-1]C)");
    // For row 10 the relative form R[-8]C:R[-1]C means rows 2 to 9 of the same column, which the
    // file holds as C2:C9. The range takes in the headings in row 6 too; they do no harm, as SUM
    // ignores text in a range.
    const auto sheet = officefiles::xlsxSheet(path);
    QMap<QString, QString> formulas;
    // Collects each cell that carries a formula, so the comparison below also fails if a formula
    // turns up anywhere but in the three totals.
    for (const auto* c : sheet.all("c"))
        if (const auto* f = c->child("f"))
            formulas.insert(c->attr("r"), f->text);
    EXPECT_EQ(formulas,
              (QMap<QString, QString>{{"C10", "SUM(C2:C9)"}, {"E10", "SUM(E2:E9)"}, {"F10", "SUM(F2:F9)"}}));

    using officefiles::xlsxStyle;
    const auto head = xlsxStyle(path, "D6");
    EXPECT_EQ(head.fill, "FFD9D9D9");
    EXPECT_EQ(head.borders, "LRTB");
    EXPECT_EQ(head.horizontal, "center");
    EXPECT_FALSE(head.bold);
    // In this format the part after the semicolon applies to negative numbers and shows them in
    // red without a minus sign. C8 and E8 are empty and still carry it, so the format belongs to
    // the column's cells and does not depend on a value.
    for (const char* amount : {"C7", "C8", "E8", "E9"})
        EXPECT_EQ(xlsxStyle(path, amount).numberFormat, "0.00;[Red]0.00") << amount;
    // The balance has a single-part format, so -500 keeps its minus sign and shows as -500.00.
    EXPECT_EQ(xlsxStyle(path, "F7").numberFormat, "0.00");
    EXPECT_TRUE(xlsxStyle(path, "F8").numberFormat.isEmpty()); // the text "-" keeps General
    for (const char* framed : {"A7", "B8", "J9"})
        EXPECT_EQ(xlsxStyle(path, framed).borders, "LRTB") << framed;
    EXPECT_TRUE(xlsxStyle(path, "B7").horizontal.isEmpty());
    for (const char* centred : {"A7", "C7", "D8", "J9"})
        EXPECT_EQ(xlsxStyle(path, centred).horizontal, "center") << centred;
    EXPECT_TRUE(xlsxStyle(path, "A7").fill.isEmpty());
    // The label beside the totals is only aligned to the right; frame and grey fill belong to the
    // cells that hold sums.
    const auto label = xlsxStyle(path, "B10");
    EXPECT_EQ(label.horizontal, "right");
    EXPECT_TRUE(label.borders.isEmpty());
    EXPECT_TRUE(label.fill.isEmpty());
    // The balance total takes the red format, unlike the balances above it: -487.5 is shown as a
    // red 487.50.
    for (const char* total : {"C10", "E10", "F10"}) {
        const auto s = xlsxStyle(path, total);
        EXPECT_EQ(s.numberFormat, "0.00;[Red]0.00") << total;
        EXPECT_EQ(s.borders, "LRTB") << total;
        EXPECT_EQ(s.fill, "FFD9D9D9") << total;
        EXPECT_EQ(s.horizontal, "center") << total;
    }
    // The date column has no sum, so the total row has a gap in its frame between C10 and E10.
    EXPECT_TRUE(xlsxStyle(path, "D10").borders.isEmpty());

    // The filter range starts at the heading row and reaches down to the total row, over all ten
    // columns.
    EXPECT_EQ(sheet.all("autoFilter").front()->attr("ref"), "A6:J10");
    // Two columns (number and name) and six rows (titles and headings) stay in place, which makes
    // C7 the first cell that scrolls.
    const auto* pane = sheet.all("pane").front();
    EXPECT_EQ(pane->attr("topLeftCell"), "C7");
    EXPECT_EQ(pane->attr("xSplit"), "2");
    EXPECT_EQ(pane->attr("ySplit"), "6");
}

// Checks the saved document from the outside in: page setup, the seven lines above the table, then
// the table's grid, cells and rows. The Word table has nine columns, because it lacks the number
// column that the sheet begins with.
TEST_F(StatementTest, WordStatementHasItsHeadingLinesAndOneTableRowPerListRow) {
    ASSERT_EQ(WordStatement::run(sampleStatement()).outcome, core::OfficeJob::Outcome::HandedOver);
    const QString path = document();
    officefiles::keepForInspection(path, "statement.docx");
    const auto docx = officefiles::readDocx(path);

    EXPECT_TRUE(docx.landscape);
    // Lengths are compared with a tolerance, since a docx keeps page sizes in whole twentieths of
    // a point and 29.7 cm does not fall on one.
    EXPECT_NEAR(docx.pageWidth, office::cm(29.7), 0.1);
    EXPECT_NEAR(docx.pageHeight, office::cm(21), 0.1);
    EXPECT_NEAR(docx.topMargin, office::cm(3), 0.1);
    EXPECT_NEAR(docx.bottomMargin, office::cm(1.5), 0.1);
    EXPECT_NEAR(docx.leftMargin, office::cm(1.5), 0.1);
    EXPECT_NEAR(docx.rightMargin, office::cm(2), 0.1);
    EXPECT_NEAR(docx.headerDistance, office::cm(1.25), 0.1);
    EXPECT_NEAR(docx.footerDistance, office::cm(1.25), 0.1);

    // Seven lines and the table make eight blocks; the indexes used below, up to body[7], depend
    // on this check.
    ASSERT_GE(docx.body.size(), 8u);
    struct Line {
        const char* text;
        int halfPoints;
        bool bold;
        const char* alignment;
    };
    // Sizes are in half points, so 32 is 16 pt, 28 is 14 pt and 24 is 12 pt. The blank fourth line
    // is a paragraph of its own and counts as a block.
    const Line lines[] = {
        {"Спортивная школа «Велкора»", 32, true, "center"},
        {"Художественная гимнастика", 28, false, "center"},
        {"Оплата за Март 2024 г.", 28, false, "center"}, // a blank before "г."
        {"", 28, false, "center"},
        {"Группа:\tВсе", 24, false, "left"}, // one tab
        {"Тренер:\tПетрова", 24, false, "left"},
        {"База:\t\tЗал", 24, false, "left"}, // two tabs
    };
    for (size_t i = 0; i < std::size(lines); ++i) {
        const auto& block = docx.body[i];
        // Stops the test if a table stands among the heading lines, as the paragraph read next
        // would then mean nothing.
        ASSERT_FALSE(block.isTable) << i;
        const auto& p = block.paragraph;
        EXPECT_EQ(p.text, QString::fromUtf8(lines[i].text)) << i;
        EXPECT_EQ(p.alignment, QString::fromUtf8(lines[i].alignment)) << i;
        EXPECT_NEAR(p.leftIndent, office::cm(0.25), 0.1) << i;
        EXPECT_EQ(p.spaceBefore, 0) << i;
        EXPECT_EQ(p.spaceAfter, 0) << i;
        for (const auto& run : p.runs) {
            EXPECT_EQ(run.font, "Times New Roman") << i;
            EXPECT_EQ(run.halfPoints, lines[i].halfPoints) << i;
            EXPECT_EQ(run.bold, lines[i].bold) << i;
        }
    }

    // The table has to follow the heading lines directly and be the only one in the document.
    ASSERT_TRUE(docx.body[7].isTable);
    ASSERT_EQ(docx.tables().size(), 1u);
    const auto& table = docx.body[7].table;
    EXPECT_TRUE(table.borders);
    EXPECT_EQ(table.grid, (std::vector<double>{170, 60, 60, 60, 60, 60, 80, 80, 150}));
    ASSERT_EQ(table.rows.size(), 4u);
    const QStringList headings{"Спортсмен", "Начислено", "Дата оплаты", "Оплачено",  "Долг",
                               "Группа",    "Тренер",    "База",        "Примечания"};
    // Word gets the amounts as the list has them, with trailing zeros and the plus sign, where the
    // sheet turns them into numbers.
    const QList<QStringList> rows = {
        {"Анна", "1500.00", "05.03.2024", "1000.00", "-500.00", "Старшая", "Петрова", "Зал", "в рассрочку"},
        {"Бэлла", "", "01.03.2024", "", "-", "Младшая", "Петрова", "Зал", ""},
        {"Вера", "1500.00", "10.03.2024", "1512.50", "+12.50", "Старшая", "Петрова", "Зал", ""}};
    // Table cells are counted from 1 with the headings as row 1, while the lists count from 0. So
    // cell (2, 5) is compared with rows[0][4], which is "-500.00".
    for (int c = 1; c <= 9; ++c) {
        const auto& head = table.cell(1, c);
        EXPECT_EQ(head.text(), headings[c - 1]);
        EXPECT_EQ(head.fill, "BFBFBF") << c;
        EXPECT_EQ(head.paragraphs.front().alignment, "center") << c;
        for (int r = 2; r <= 4; ++r) {
            const auto& cell = table.cell(r, c);
            EXPECT_EQ(cell.text(), rows[r - 2][c - 1]) << r << "," << c;
            EXPECT_TRUE(cell.fill.isEmpty());
            // Name and note, the first and last columns, hold running text and stand at the left;
            // the rest is centred.
            EXPECT_EQ(cell.paragraphs.front().alignment, c == 1 || c == 9 ? "left" : "center")
                << r << "," << c;
            for (const auto& run : cell.paragraphs.front().runs) {
                EXPECT_EQ(run.font, "Times New Roman");
                EXPECT_EQ(run.halfPoints, 20);
            }
        }
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(table.cell(r, c).verticalAlignment, "center") << r << "," << c;
    }
    for (int r = 1; r <= 4; ++r) {
        // The rows vector counts from 0, unlike table.cell, hence r - 1.
        EXPECT_DOUBLE_EQ(table.rows[static_cast<size_t>(r - 1)].height, 25) << r;
        EXPECT_EQ(table.rows[static_cast<size_t>(r - 1)].heading, r == 1) << r;
        EXPECT_TRUE(table.rows[static_cast<size_t>(r - 1)].cantSplit) << r; // no row breaks over two pages
    }
}

// Both statements refuse a list without rows before any document is made, and each tells the user
// so.
TEST_F(StatementTest, AnEmptyTableIsRefusedByBothStatements) {
    MonthStatement empty = sampleStatement();
    // Only the rows are removed. The titles stay filled in, so the refusal can come from nothing
    // but the empty list.
    empty.rows.clear();
    EXPECT_EQ(ExcelStatement::run(empty).outcome, core::OfficeJob::Outcome::Skipped);
    EXPECT_EQ(WordStatement::run(empty).outcome, core::OfficeJob::Outcome::Skipped);
    // One warning from each of the two runs.
    ASSERT_EQ(env.prompt.asked.size(), 2);
    for (const auto& q : env.prompt.asked) {
        EXPECT_EQ(q.text, "Не заполнен список спортсменов!");
        EXPECT_EQ(q.icon, ui::Icon::Warning);
    }
    // Nothing was handed to the shell to open, so a refusal leaves the user with the warning
    // alone.
    EXPECT_TRUE(env.shell.opened.isEmpty());
}
