/*
 * Seeds athletes in a test database, runs the main data report on them, then opens the produced
 * workbook again and checks what was really written. Cell values are read through the workbook
 * reader, while fonts, borders, widths, filter and frozen pane come from the sheet's XML. Each
 * fixture test follows one order: add athletes, set the options in the shared state, run the
 * report, and only then read the document. The composing rule for a text with its date is tested
 * on its own, without a workbook.
 */
#include "ReportsFixture.h"

#include "reports/MainDataReport.h"
#include "support/OfficeFiles.h"

#include "platform/office/WorkbookReader.h"

#include <QFileInfo>

using reports::MainDataReport;
using namespace reports_test;

namespace {

class MainDataReportTest : public ReportsFixture {
protected:
    // The three athletes become rows 2 to 4, below the titles. Each lacks something the others
    // have, so one run covers full, partial and absent values. A change here shifts the
    // expectations of both tests that call it.
    void addThree() {
        // GIRL_EXIST 0 is the value that yields "Отчислен". The insurance date stands without a
        // number, so its cell must stay empty, and the phone starts with a zero to show whether it
        // is kept as text.
        addGirl(QStringLiteral("Иванова Анна"), {{"GIRL_DOB", "2012-04-05"},
                                                 {"GIRL_GRADE", "I юн"},
                                                 {"GIRL_GDADE_DATE", "2025-12-31"},
                                                 {"GIRL_SPRAVKA_N", "123"},
                                                 {"GIRL_SPRAVKA_DATE", "2025-06-30"},
                                                 {"GIRL_STRAH_DATE", "2025-07-01"},
                                                 {"GIRL_TEL1", "012345"},
                                                 {"GIRL_EXIST", 0},
                                                 {"GIRL_IN", "3 от 01.09.2019"},
                                                 {"GIRL_MS_1", "9 от 09.09.2024"}});
        // The reverse of the first athlete: a grade and an insurance number without dates, which
        // must appear bare, with no dangling " до ".
        addGirl(QStringLiteral("Борисова Вера"),
                {{"GIRL_GRADE", "КМС"}, {"GIRL_EXIST", 1}, {"GIRL_STRAH_N", "77"}});
        // A NULL GIRL_EXIST must leave column 24 empty just as 1 does; only the 0 of the first
        // athlete fills it.
        addGirl(QStringLiteral("Власова Галина"),
                {{"GIRL_GDADE_DATE", "2025-12-31"}, {"GIRL_EXIST", db::Value()}});
    }
    office::WorkbookReader read() { return office::WorkbookReader::open(document()); }
    // The sheet index counts from 0, but rows and columns count from 1, so row 1 holds the titles
    // and the first athlete is in row 2.
    static QString text(const office::WorkbookReader& book, int row, int column) {
        return book.cell(0, row, column).toText();
    }
};

// The composed cells: the first field and " до " with its date, nothing
// without the first field.
TEST(MainDataRules, UntilTexts) {
    using db::Value;
    // NULL and the empty string must behave alike in both places, and a date may arrive as
    // 2025-12-31 or already as 31.12.2025 with the same result.
    const struct {
        Value first, date;
        QString expected;
    } cases[] = {
        {Value("I юн"), Value("2025-12-31"), "I юн до 31.12.2025"},
        {Value("КМС"), Value(), "КМС"},
        {Value("КМС"), Value(""), "КМС"},
        {Value(), Value("2025-12-31"), ""},
        {Value(""), Value("2025-12-31"), ""},
        {Value("5"), Value("31.12.2025"), "5 до 31.12.2025"},
    };
    for (const auto& c : cases) {
        const auto v = MainDataReport::until(c.first, c.date);
        const auto* text = std::get_if<QString>(&v);
        EXPECT_EQ(text ? *text : QString(), c.expected) << c.expected.toStdString();
        // A null QString compares equal to an empty one, so the check above can't tell "no text"
        // from an empty text. This one demands that the variant holds no string at all when
        // nothing is expected.
        EXPECT_EQ(text == nullptr, c.expected.isEmpty());
    }
}

// All athletes without the order columns: 24 titles, a row per athlete in
// list order, the composed texts, "Отчислен", the widths, the filter and the
// frozen title row.
TEST_F(MainDataReportTest, AllAthletesWithoutOrders) {
    addThree();
    state.OnlySel = false;
    state.ShowOrders = 0;
    ASSERT_EQ(MainDataReport::run(input()).outcome, core::OfficeJob::Outcome::HandedOver)
        << env.prompt.messages().join('|').toStdString();
    EXPECT_EQ(QFileInfo(document()).fileName(), QStringLiteral("Основные сведения.xlsx"));
    officefiles::keepForInspection(document(), QStringLiteral("main-data.xlsx"));
    const auto book = read();
    EXPECT_EQ(book.columnCount(0), 24);
    EXPECT_EQ(book.rowCount(0), 4);
    const QStringList titles = MainDataReport::titles(false);
    // Stops the test on a wrong size, because the lines below index the list up to 23.
    ASSERT_EQ(titles.size(), 24);
    for (int c = 1; c <= 24; ++c)
        EXPECT_EQ(text(book, 1, c), titles[c - 1]) << c;
    EXPECT_EQ(titles[6], QStringLiteral("Разряд"));
    EXPECT_EQ(titles[12], QStringLiteral("Свид-во о рождении"));
    EXPECT_EQ(titles[23], QStringLiteral("Отчислен"));

    EXPECT_EQ(book.cell(0, 2, 1).type, office::CellValue::Type::Number);
    EXPECT_EQ(text(book, 4, 1), QStringLiteral("3"));
    EXPECT_EQ(text(book, 3, 2), QStringLiteral("Борисова Вера"));
    EXPECT_TRUE(book.cell(0, 2, 3).isDate());
    EXPECT_EQ(text(book, 2, 3), QStringLiteral("05.04.2012"));
    EXPECT_EQ(text(book, 2, 7), QStringLiteral("I юн до 31.12.2025"));
    EXPECT_EQ(text(book, 3, 7), QStringLiteral("КМС"));
    EXPECT_TRUE(book.cell(0, 4, 7).isEmpty()); // a date without a grade
    // As a number 012345 would lose its leading zero, hence the check of the type as well as the
    // text.
    EXPECT_EQ(book.cell(0, 2, 9).type, office::CellValue::Type::Text);
    EXPECT_EQ(text(book, 2, 9), QStringLiteral("012345"));
    EXPECT_EQ(text(book, 2, 19), QStringLiteral("123 до 30.06.2025"));
    EXPECT_TRUE(book.cell(0, 2, 20).isEmpty()); // an insurance date without its number
    EXPECT_EQ(text(book, 3, 20), QStringLiteral("77"));
    EXPECT_EQ(text(book, 2, 24), QStringLiteral("Отчислен"));
    EXPECT_TRUE(book.cell(0, 3, 24).isEmpty());
    EXPECT_TRUE(book.cell(0, 4, 24).isEmpty());

    using officefiles::xlsxStyle;
    const auto title = xlsxStyle(document(), QStringLiteral("X1"));
    EXPECT_EQ(title.borders, QStringLiteral("LRTB"));
    EXPECT_EQ(title.horizontal, QStringLiteral("center"));
    EXPECT_EQ(title.fill, QStringLiteral("FFD9D9D9"));
    EXPECT_FALSE(title.bold);
    EXPECT_TRUE(title.wrap);
    // K3 is column 11 of the second athlete, who has no value there.
    const auto empty = xlsxStyle(document(), QStringLiteral("K3")); // NULL: empty but framed
    EXPECT_EQ(empty.borders, QStringLiteral("LRTB"));
    EXPECT_EQ(empty.vertical, QStringLiteral("center"));
    EXPECT_TRUE(empty.horizontal.isEmpty() || empty.horizontal == QLatin1String("general"));
    EXPECT_TRUE(empty.fill.isEmpty());
    EXPECT_TRUE(empty.wrap);

    const auto sheet = officefiles::xlsxSheet(document());
    QMap<int, double> widths;
    // One col element may cover a range of columns from min to max, so each range is spread into
    // one entry per column before comparing.
    for (const auto* c : sheet.all(QStringLiteral("col")))
        for (int k = c->attr(QStringLiteral("min")).toInt(); k <= c->attr(QStringLiteral("max")).toInt(); ++k)
            widths.insert(k, c->attr(QStringLiteral("width")).toDouble());
    // Excel keeps a width with its padding: 20 characters are 20.71.
    const QMap<int, double> expected = {{1, 3.71}, {2, 35.71}, {13, 40.71}, {14, 40.71}, {23, 50.71}};
    // Columns missing from the expected map must have the common 20.71. A column without a width
    // in the file reads as 0 and fails.
    for (int c = 1; c <= 24; ++c)
        EXPECT_NEAR(widths.value(c), expected.value(c, 20.71), 0.01) << c;
    EXPECT_FALSE(widths.contains(25));
    EXPECT_EQ(sheet.all(QStringLiteral("autoFilter")).front()->attr(QStringLiteral("ref")),
              QStringLiteral("A1:X4"));
    const auto* pane = sheet.all(QStringLiteral("pane")).front();
    EXPECT_EQ(pane->attr(QStringLiteral("state")), QStringLiteral("frozen"));
    EXPECT_EQ(pane->attr(QStringLiteral("topLeftCell")), QStringLiteral("A2"));
    EXPECT_EQ(pane->attr(QStringLiteral("ySplit")), QStringLiteral("1"));
    EXPECT_TRUE(pane->attr(QStringLiteral("xSplit")).isEmpty());
}

// With the order columns: 43 columns up to AQ, award before confirmation.
TEST_F(MainDataReportTest, TheOrderColumnsFollowOnRequest) {
    addThree();
    state.ShowOrders = 1;
    ASSERT_EQ(MainDataReport::run(input()).outcome, core::OfficeJob::Outcome::HandedOver);
    const auto book = read();
    // AQ is column 26 + 17 = 43, so the order columns add 19 to the basic 24.
    EXPECT_EQ(book.columnCount(0), 43);
    EXPECT_EQ(text(book, 1, 25), QStringLiteral("Приказ о приеме"));
    EXPECT_EQ(text(book, 1, 28), QStringLiteral("3-й юн. Приказ"));
    EXPECT_EQ(text(book, 1, 29), QStringLiteral("3-й юн. Подтв."));
    EXPECT_EQ(text(book, 1, 40), QStringLiteral("КМС Приказ"));
    EXPECT_EQ(text(book, 1, 43), QStringLiteral("МС Подтв."));
    EXPECT_EQ(text(book, 2, 25), QStringLiteral("3 от 01.09.2019"));
    EXPECT_EQ(text(book, 2, 43), QStringLiteral("9 от 09.09.2024"));
    const auto sheet = officefiles::xlsxSheet(document());
    EXPECT_EQ(sheet.all(QStringLiteral("autoFilter")).front()->attr(QStringLiteral("ref")),
              QStringLiteral("A1:AQ4"));
    // The third athlete has no orders, yet the last cell of that row must still be framed.
    EXPECT_EQ(officefiles::xlsxStyle(document(), QStringLiteral("AQ4")).borders, QStringLiteral("LRTB"));
}

// Only the selected athlete: the fifth of the list is row 2, numbered 1;
// with no athlete selected the sheet holds its title row alone.
TEST_F(MainDataReportTest, OnlyTheSelectedAthlete) {
    for (const char* name : {"Антонова", "Белова", "Волкова", "Голубева", "Данилова", "Егорова"})
        addGirl(QString::fromUtf8(name));
    // Positions count from 1: the fifth name is "Данилова".
    select(5);
    state.OnlySel = true;
    ASSERT_EQ(MainDataReport::run(input()).outcome, core::OfficeJob::Outcome::HandedOver);
    auto book = read();
    EXPECT_EQ(book.rowCount(0), 2);
    EXPECT_EQ(text(book, 2, 1), QStringLiteral("1"));
    EXPECT_EQ(text(book, 2, 2), QStringLiteral("Данилова"));

    select(0);
    ASSERT_EQ(MainDataReport::run(input()).outcome, core::OfficeJob::Outcome::HandedOver);
    // The second run produced a new document, so the workbook has to be read again; the earlier
    // one still holds two rows.
    book = read();
    EXPECT_EQ(book.rowCount(0), 1);
    const auto sheet = officefiles::xlsxSheet(document());
    EXPECT_EQ(sheet.all(QStringLiteral("autoFilter")).size(), 1u);
    EXPECT_EQ(sheet.all(QStringLiteral("pane")).size(), 1u);

    // An empty list: nothing at all.
    list.clear();
    EXPECT_EQ(MainDataReport::run(input()).outcome, core::OfficeJob::Outcome::Skipped);
    // Still the two documents of the runs above: the skipped run opened none.
    EXPECT_EQ(env.shell.opened.size(), 2);
    EXPECT_TRUE(env.prompt.asked.isEmpty());
}

} // namespace
