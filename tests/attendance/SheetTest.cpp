// The month of the journal in Excel, read back from the workbook handed to
// the shell.
#include "AttendanceFixture.h"

#include "attendance/JournalMonth.h"
#include "attendance/JournalSheet.h"
#include "platform/office/Formula.h"
#include "platform/office/WorkbookReader.h"
#include "support/OfficeFiles.h"

#include <QMap>

using attendance::JournalMonth;
using attendance::JournalSheet;

namespace attendance_test {
namespace {

// Runs the export and reads the result in two ways: cell texts and types through WorkbookReader,
// merges and column widths from the sheet's XML, where they are stored.
class SheetTest : public AttendanceFixture {
protected:
    static QString text(const office::WorkbookReader& book, const QString& address) {
        return cell(book, address).toText();
    }
    static office::CellValue cell(const office::WorkbookReader& book, const QString& address) {
        int row = 0, column = 0;
        // An address that cannot be parsed is reported, but the read still goes on, so look at
        // this failure first when both appear.
        EXPECT_TRUE(office::parseCellAddress(address, row, column)) << address.toStdString();
        return book.cell(0, row, column);
    }
    static QStringList merges(const QString& path) {
        QStringList out;
        // The parsed sheet is held in a local so that it outlives the node pointers the loop
        // walks.
        const officefiles::XmlNode sheet = officefiles::xlsxSheet(path);
        for (const auto* m : sheet.all("mergeCell"))
            out << m->attr("ref");
        return out;
    }
    QString exported(const JournalSheet::Values& values) {
        // A failed outcome does not stop the test here, which is why callers assert that the
        // returned path is not empty before they open it.
        EXPECT_EQ(JournalSheet::run(values).outcome, core::OfficeJob::Outcome::HandedOver);
        return document();
    }
};

TEST(JournalSheetTexts, TitleHeadersAndTheMergedTitleByTheMonthsLength) {
    EXPECT_EQ(JournalSheet::title("Март", "2024"), "Журнал посещений за Март 2024г.");
    const QStringList head = JournalSheet::headers(28);
    // 34 headers are the number, the name, 28 days and four letters. The title spans the same
    // columns, so column 34 gives AH, and each further day moves the end by one, up to AK for 31
    // days.
    ASSERT_EQ(head.size(), 34);
    EXPECT_EQ(head.mid(0, 3), (QStringList{"№", "Спортсмен", "1"}));
    EXPECT_EQ(head.mid(29), (QStringList{"28", "+", "Б", "У", "Н"}));
    EXPECT_EQ(JournalSheet::titleRange(28), "A1:AH1");
    EXPECT_EQ(JournalSheet::titleRange(29), "A1:AI1");
    EXPECT_EQ(JournalSheet::titleRange(30), "A1:AJ1");
    EXPECT_EQ(JournalSheet::titleRange(31), "A1:AK1");
}

TEST_F(SheetTest, MonthWithMarksShadingTotalsAndLegend) {
    // March 2024: Анна active all month, Вера from the 10th with a mark on a
    // shaded day.
    JournalMonth month(3, 2024, 31);
    // True marks a day on which the athlete is not active. Index 0 is the 1st, so the loop's
    // indexes 0 to 8 shade the 1st to the 9th.
    std::vector<bool> fromTenth(31, false);
    for (int d = 0; d < 9; ++d)
        fromTenth[static_cast<size_t>(d)] = true;
    month.addRow("1", "Анна Иванова", std::vector<bool>(31, false));
    // The key differs from the row's position on purpose: cell A7 must show the running number 2,
    // not 012.
    month.addRow("012", "Вера Петрова", fromTenth);
    month.loadMark(0, 1, 0);
    month.loadMark(0, 2, 1);
    month.loadMark(0, 3, 2);
    month.loadMark(0, 31, 3);
    month.loadMark(1, 1, 0);
    month.loadMark(1, 5, 3); // on a shaded day
    const QString path =
        exported(JournalSheet::of(month, "Март", "2024", "Художественная гимнастика", "Все"));
    ASSERT_FALSE(path.isEmpty());
    officefiles::keepForInspection(path, "attendance.xlsx");
    const auto book = office::WorkbookReader::open(path);

    // Rows 1 to 4 hold the title block, 5 the header, 6 and 7 the athletes, 8 the totals, 9 to 12
    // the letters of the legend and 13 the sample of the shading. Day d is in column d + 2, so C
    // is the 1st and AG the 31st. Marks on shaded days count too: AK8 is 2, from the 31st of one
    // athlete and the 5th of the other. Under a day, row 8 counts visits alone, so D8 stays empty
    // although the 2nd has a mark.
    const QMap<QString, QString> texts = {
        {"A1", "Журнал посещений за Март 2024г."},
        {"A2", ""},
        {"A3", "Секция: Художественная гимнастика"},
        {"A4", "Группа: Все"},
        {"A5", "№"},
        {"B5", "Спортсмен"},
        {"C5", "1"},
        {"AG5", "31"},
        {"AH5", "+"},
        {"AI5", "Б"},
        {"AJ5", "У"},
        {"AK5", "Н"},
        {"AL5", ""},
        {"A6", "1"},
        {"B6", "Анна Иванова"},
        {"C6", "+"},
        {"D6", "Б"},
        {"E6", "У"},
        {"F6", ""},
        {"AG6", "Н"},
        {"AH6", "1"},
        {"AI6", "1"},
        {"AJ6", "1"},
        {"AK6", "1"},
        {"A7", "2"},
        {"B7", "Вера Петрова"},
        {"C7", "+"},
        {"G7", "Н"},
        {"AH7", "1"},
        {"AI7", ""}, // zero stays empty
        {"AK7", "1"},
        {"A8", ""},
        {"B8", "Итого посещений:"},
        {"C8", "2"},
        {"D8", ""},
        {"AH8", "2"},
        {"AI8", "1"},
        {"AJ8", "1"},
        {"AK8", "2"},
        {"A9", "+"},
        {"B9", "Посещение"},
        {"A10", "Б"},
        {"B10", "Болезнь"},
        {"A11", "У"},
        {"B11", "Уважительная причина"},
        {"A12", "Н"},
        {"B12", "Без уважительной причины"},
        {"A13", ""},
        {"B13", "Не действующие (по датам приказов)"},
        {"A14", ""},
    };
    for (auto it = texts.begin(); it != texts.end(); ++it)
        EXPECT_EQ(text(book, it.key()), it.value()) << it.key().toStdString();
    // The text comparison above would pass for digits stored as text, so the cell type is checked
    // separately.
    for (const char* number : {"A6", "A7", "AH6", "C8", "AK8"})
        EXPECT_EQ(cell(book, number).type, office::CellValue::Type::Number) << number;

    // The list is compared in the order the file stores it, with the title's merge last.
    EXPECT_EQ(merges(path), (QStringList{"A3:G3", "A4:G4", "A1:AK1"}));

    using officefiles::xlsxStyle;
    const auto title = xlsxStyle(path, "A1");
    EXPECT_TRUE(title.bold);
    EXPECT_DOUBLE_EQ(title.fontSize, 14);
    EXPECT_EQ(title.horizontal, "center");
    EXPECT_TRUE(xlsxStyle(path, "A3").bold);
    EXPECT_TRUE(xlsxStyle(path, "A4").bold);

    // The header's fill is pinned to one colour here, and the later checks compare with it, so a
    // change of shade needs a change in one place.
    const QString grey = xlsxStyle(path, "C5").fill;
    EXPECT_EQ(grey, "FFD9D9D9");
    for (const char* head : {"A5", "B5", "C5", "AK5"}) {
        const auto s = xlsxStyle(path, head);
        EXPECT_EQ(s.borders, "LRTB") << head;
        EXPECT_EQ(s.horizontal, "center") << head;
        EXPECT_EQ(s.fill, grey) << head;
        EXPECT_FALSE(s.bold) << head;
    }
    // A row: framed, centred but for the name, grey totals; shaded days grey,
    // a mark on one keeps both.
    for (const char* c : {"A6", "C6", "AG6", "AH6", "AK6", "A8", "C8"}) {
        const auto s = xlsxStyle(path, c);
        EXPECT_EQ(s.borders, "LRTB") << c;
        EXPECT_EQ(s.horizontal, "center") << c;
        EXPECT_EQ(s.vertical, "center") << c;
    }
    const auto name = xlsxStyle(path, "B6");
    EXPECT_EQ(name.borders, "LRTB");
    // An empty string means that the style sets no horizontal alignment, so names keep the default
    // one.
    EXPECT_EQ(name.horizontal, "");
    EXPECT_EQ(xlsxStyle(path, "B8").horizontal, "");
    // A mark alone brings no fill; C7 below holds the same letter and is grey because its day is
    // shaded.
    EXPECT_EQ(xlsxStyle(path, "C6").fill, "");
    EXPECT_EQ(xlsxStyle(path, "C7").fill, grey);
    EXPECT_EQ(xlsxStyle(path, "G7").fill, grey);
    EXPECT_EQ(xlsxStyle(path, "K7").fill, grey); // the 9th
    EXPECT_EQ(xlsxStyle(path, "L7").fill, "");   // the 10th: active
    for (const char* c : {"AH6", "AK7", "A8", "B8", "C8", "AK8"})
        EXPECT_EQ(xlsxStyle(path, c).fill, grey) << c;
    for (const char* c : {"A9", "A12"}) {
        EXPECT_TRUE(xlsxStyle(path, c).bold) << c;
        EXPECT_EQ(xlsxStyle(path, c).horizontal, "center") << c;
    }
    EXPECT_FALSE(xlsxStyle(path, "B9").bold);
    const auto sample = xlsxStyle(path, "A13");
    EXPECT_EQ(sample.fill, grey);
    EXPECT_EQ(sample.borders, "LRTB");

    // The days, the totals and the two columns after them are narrow; A and
    // B are fitted, and the merged title does not widen them.
    QMap<int, double> widths;
    const officefiles::XmlNode sheet = officefiles::xlsxSheet(path);
    // One col element can cover a run of columns from min to max, so its width is spread over each
    // column number before single columns are looked up.
    for (const auto* c : sheet.all("col"))
        for (int i = c->attr("min").toInt(); i <= c->attr("max").toInt(); ++i)
            widths.insert(i, c->attr("width").toDouble());
    const double narrow = widths.value(3);
    EXPECT_GT(narrow, 2.7);
    EXPECT_LT(narrow, 4);
    // Columns 3 to 33 are the days, 34 to 37 the totals, and 38 and 39 the two after them; column
    // 40 must have no width of its own.
    for (int c = 3; c <= 39; ++c)
        EXPECT_DOUBLE_EQ(widths.value(c), narrow) << c;
    EXPECT_FALSE(widths.contains(40));
    EXPECT_GT(widths.value(2), narrow * 3);
    EXPECT_LT(widths.value(2), 40); // the names, not the title
}

// With no athletes the totals row moves up to row 6, directly under the header, and the legend
// follows from row 7 to its shading sample in row 11. February 2024 has 29 days, so the last day
// is in column 31 (AE) and the title ends in column 35 (AI).
TEST_F(SheetTest, GroupWithoutAthletesHasHeaderTotalsAndLegendOnly) {
    const JournalMonth month(2, 2024, 29);
    const QString path = exported(JournalSheet::of(month, "Февраль", "2024", "Секция", "Старшая"));
    ASSERT_FALSE(path.isEmpty());
    const auto book = office::WorkbookReader::open(path);
    EXPECT_EQ(text(book, "A1"), "Журнал посещений за Февраль 2024г.");
    EXPECT_EQ(text(book, "A4"), "Группа: Старшая");
    EXPECT_EQ(text(book, "AE5"), "29");
    EXPECT_EQ(text(book, "AF5"), "+");
    EXPECT_EQ(text(book, "B6"), "Итого посещений:");
    EXPECT_EQ(text(book, "C6"), "");
    EXPECT_EQ(text(book, "A7"), "+");
    EXPECT_EQ(text(book, "B11"), "Не действующие (по датам приказов)");
    EXPECT_TRUE(merges(path).contains("A1:AI1"));
}

} // namespace
} // namespace attendance_test
