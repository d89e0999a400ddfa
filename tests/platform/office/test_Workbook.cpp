#include "SampleDocuments.h"

#include "platform/office/Formula.h"
#include "platform/office/OfficeError.h"
#include "platform/office/SheetFit.h"
#include "platform/office/TextWidth.h"
#include "platform/office/Workbook.h"
#include "platform/office/WorkbookReader.h"
#include "support/OfficeFiles.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace office;

namespace {

QString saved(Workbook& book, const QString& name) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    book.save(path);
    officefiles::keepForInspection(path);
    return path;
}

// The zoom LibreOffice prints a sheet one page wide at, from the widths its
// file keeps: it draws a column a digit of Calibri's stand-in (Carlito 11 pt,
// 5.5645 pt) a character, fits the columns to a landscape A4 less Excel's
// margins at the whole percent that holds them, and on a sheet of several
// pages takes 2 % off that where it spares a page at the foot (assumed
// here). `fitted` gives the whole percent before the 2 %.
double libreOfficeZoom(const QString& path, double* fitted = nullptr) {
    double characters = 0;
    const officefiles::XmlNode sheet = officefiles::xlsxSheet(path);
    for (const auto* col : sheet.all(QStringLiteral("col")))
        characters +=
            col->attr(QStringLiteral("width")).toDouble() *
            (col->attr(QStringLiteral("max")).toInt() - col->attr(QStringLiteral("min")).toInt() + 1);
    const double percent = std::floor(100 * (841.9 - 2 * 0.7 * 72) / (characters * 5.5645));
    if (fitted)
        *fitted = percent / 100;
    return std::floor(percent * 0.98) / 100;
}

// A paragraph of a coach's notes, and a note of some `length` characters.
QString notes(int length) {
    QString note;
    while (note.size() < length)
        note += QStringLiteral("Отработка перекатов мяча по рукам и спине. ");
    note.truncate(length);
    return note;
}

const QString kLongWord = QStringLiteral("Гиперэкстензионносгибательнокоординационный");

// The height of a row of `lines` lines of the workbook's font.
double linesHigh(int lines) {
    return SheetFit::heightOf(CellStyle{}, lines);
}

// The rows' heights of a sheet, first to last, as it prints them.
double rowsHigh(const Worksheet& s, int first, int last) {
    double sum = 0;
    for (int r = first; r <= last; ++r)
        sum += s.rowHeight(r).value_or(15);
    return sum;
}

} // namespace

TEST(Workbook, ValuesComeBackAsTheyWereWritten) {
    Workbook book;
    Worksheet& s = book.sheet();
    s.setNumber(1, 1, 42);
    s.setNumber(1, 2, -1250.5);
    s.setText(1, 3, QStringLiteral("012"));
    s.setText(1, 4, QStringLiteral("12.35"));
    s.setText(1, 5, QStringLiteral("+7 (900) 123-45-67"));
    s.setDate(1, 6, QDate(2009, 3, 5));
    s.setBoolean(1, 7, true);
    s.setText(1, 8, QStringLiteral("Строка\nвторая"));
    s.setText(1, 9, QString());
    s.setDateTime(1, 10, QDateTime(QDate(2025, 1, 31), QTime(14, 30)));
    const QString path = saved(book, QStringLiteral("values.xlsx"));

    const WorkbookReader reader = WorkbookReader::open(path);
    EXPECT_EQ(reader.sheetNames(), QStringList{QStringLiteral("Лист1")});
    EXPECT_EQ(reader.cell(0, 1, 1).type, CellValue::Type::Number);
    EXPECT_EQ(reader.cell(0, 1, 1).toText(), QStringLiteral("42"));
    EXPECT_EQ(reader.cell(0, 1, 2).toText(), QStringLiteral("-1250.5"));
    for (int c : {3, 4, 5})
        EXPECT_EQ(reader.cell(0, 1, c).type, CellValue::Type::Text) << c;
    EXPECT_EQ(reader.cell(0, 1, 3).toText(), QStringLiteral("012"));
    EXPECT_EQ(reader.cell(0, 1, 4).toText(), QStringLiteral("12.35"));
    EXPECT_EQ(reader.cell(0, 1, 5).toText(), QStringLiteral("+7 (900) 123-45-67"));
    EXPECT_TRUE(reader.cell(0, 1, 6).isDate());
    EXPECT_EQ(reader.cell(0, 1, 6).toText(), QStringLiteral("05.03.2009"));
    EXPECT_EQ(officefiles::xlsxStyle(path, QStringLiteral("F1")).numberFormat, QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(reader.cell(0, 1, 7).toText(), QStringLiteral("True"));
    EXPECT_EQ(reader.cell(0, 1, 8).toText(), QStringLiteral("Строка\nвторая"));
    EXPECT_TRUE(reader.cell(0, 1, 9).isEmpty());
    EXPECT_EQ(reader.cell(0, 1, 10).toText(), QStringLiteral("31.01.2025 14:30:00"));
}

TEST(Workbook, FormulasInR1C1AreWrittenInA1WithTheirValues) {
    Workbook book;
    Worksheet& s = book.sheet();
    // The statement's columns: amounts, a settled balance "-", a total row.
    for (int r = 7; r <= 9; ++r)
        s.setNumber(r, 3, 100.25 * (r - 6));
    s.setText(8, 6, QStringLiteral("-"));
    s.setNumber(7, 6, -12.5);
    s.setNumber(9, 6, 12.5);
    s.setFormulaR1C1(10, 3, QStringLiteral("=SUM(R[-8]C:R[-1]C)"));
    s.setFormulaR1C1(10, 6, QStringLiteral("=SUM(R[-8]C:R[-1]C)"));
    // A row total over month columns, then a grand total over formulas.
    s.setFormulaR1C1(7, 7, QStringLiteral("=SUM(RC[-4]:RC[-1])"));
    s.setFormulaR1C1(11, 3, QStringLiteral("=R10C3*2-R[-4]C"));
    const QString path = saved(book, QStringLiteral("formulas.xlsx"));

    EXPECT_EQ(s.formula(10, 3), QStringLiteral("=SUM(C2:C9)"));
    EXPECT_EQ(s.formula(7, 7), QStringLiteral("=SUM(C7:F7)"));
    EXPECT_EQ(s.formula(11, 3), QStringLiteral("=$C$10*2-C7"));
    const auto sheet = officefiles::xlsxSheet(path);
    QMap<QString, QString> formulas;
    QMap<QString, QString> values;
    for (const auto* c : sheet.all(QStringLiteral("c"))) {
        if (const auto* f = c->child(QStringLiteral("f")))
            formulas.insert(c->attr(QStringLiteral("r")), f->text);
        if (const auto* v = c->child(QStringLiteral("v")))
            values.insert(c->attr(QStringLiteral("r")), v->text);
    }
    EXPECT_EQ(formulas.value(QStringLiteral("C10")), QStringLiteral("SUM(C2:C9)"));
    EXPECT_EQ(formulas.value(QStringLiteral("F10")), QStringLiteral("SUM(F2:F9)"));
    EXPECT_DOUBLE_EQ(values.value(QStringLiteral("C10")).toDouble(), 601.5);
    EXPECT_DOUBLE_EQ(values.value(QStringLiteral("F10")).toDouble(), 0); // the text "-" is passed by
    EXPECT_DOUBLE_EQ(values.value(QStringLiteral("G7")).toDouble(), 100.25 - 12.5);
    EXPECT_DOUBLE_EQ(values.value(QStringLiteral("C11")).toDouble(), 601.5 * 2 - 100.25);
    // The reader takes the cached values.
    EXPECT_EQ(WorkbookReader::open(path).cell(0, 10, 3).toText(), QStringLiteral("601.5"));
}

TEST(Workbook, R1C1ConversionAndEvaluation) {
    struct Case {
        const char* r1c1;
        int row, column;
        const char* a1;
    };
    for (const Case& c :
         {Case{"=SUM(R[-8]C:R[-1]C)", 10, 3, "=SUM(C2:C9)"},
          Case{"=SUM(RC[-18]:RC[-1])", 7, 21, "=SUM(C7:T7)"}, Case{"=R1C1+R[1]C[1]", 5, 5, "=$A$1+F6"},
          Case{"=COUNT(R2C:R[-1]C)", 9, 28, "=COUNT(AB$2:AB8)"}, Case{"=\"RC\"&R[-1]C", 2, 1, "=\"RC\"&A1"},
          Case{"=SUM(R[-1]C[-1]:R[-1]C[1])", 2, 2, "=SUM(A1:C1)"}}) {
        EXPECT_EQ(r1c1ToA1(QString::fromUtf8(c.r1c1), c.row, c.column), QString::fromUtf8(c.a1)) << c.r1c1;
    }
    EXPECT_THROW(r1c1ToA1(QStringLiteral("=R[-5]C"), 3, 1), Error);

    auto cells = [](int r, int c) {
        FormulaOperand v;
        if (c == 1 && r <= 3) {
            v.kind = FormulaOperand::Kind::Number;
            v.number = r * 10;
        } else if (c == 2) {
            v.kind = FormulaOperand::Kind::Text;
        }
        return v;
    };
    EXPECT_EQ(evaluateFormula(QStringLiteral("=SUM(A1:A5)"), cells), 60.0);
    EXPECT_EQ(evaluateFormula(QStringLiteral("=AVERAGE(A1:A3)+MAX(A1:B3)-MIN(A1:A3)"), cells),
              20.0 + 30 - 10);
    EXPECT_EQ(evaluateFormula(QStringLiteral("=SUM(A1:B3)*2/4"), cells), 30.0);
    EXPECT_EQ(evaluateFormula(QStringLiteral("=-(A1+A2)*3"), cells), -90.0);
    EXPECT_FALSE(evaluateFormula(QStringLiteral("=A1/0"), cells));
    EXPECT_FALSE(evaluateFormula(QStringLiteral("=B1+1"), cells)); // text in arithmetic
    EXPECT_FALSE(evaluateFormula(QStringLiteral("=VLOOKUP(A1,A1:B2,2)"), cells));
}

TEST(Workbook, FormatsMergesOutlineFilterAndPanesAreWritten) {
    Workbook book = samples::workbook();
    Worksheet& s = book.sheet();
    const QString path = saved(book, QStringLiteral("sample.xlsx"));
    using officefiles::xlsxStyle;

    const auto title = xlsxStyle(path, QStringLiteral("A1"));
    EXPECT_TRUE(title.bold);
    EXPECT_DOUBLE_EQ(title.fontSize, 14);
    EXPECT_EQ(title.horizontal, QStringLiteral("center"));
    const auto head = xlsxStyle(path, QStringLiteral("B3"));
    EXPECT_EQ(head.borders, QStringLiteral("LRTB"));
    EXPECT_EQ(head.fill, QStringLiteral("FFD9D9D9"));
    EXPECT_EQ(head.horizontal, QStringLiteral("center"));
    EXPECT_FALSE(head.bold);
    const auto amount = xlsxStyle(path, QStringLiteral("C5"));
    EXPECT_EQ(amount.numberFormat, QStringLiteral("0.00;[Red]0.00"));
    EXPECT_EQ(xlsxStyle(path, QStringLiteral("C4")).vertical, QStringLiteral("center"));
    // The row of two lines prints from its top, beside its first line.
    EXPECT_EQ(amount.vertical, QStringLiteral("top"));
    EXPECT_TRUE(xlsxStyle(path, QStringLiteral("F5")).wrap);
    const auto total = xlsxStyle(path, QStringLiteral("C7"));
    EXPECT_EQ(total.borders, QStringLiteral("RTB"));
    EXPECT_EQ(total.fill, QStringLiteral("FFF2F2F2"));
    EXPECT_EQ(xlsxStyle(path, QStringLiteral("B7")).horizontal, QStringLiteral("right"));

    const auto sheet = officefiles::xlsxSheet(path);
    const auto merges = sheet.all(QStringLiteral("mergeCell"));
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges.front()->attr(QStringLiteral("ref")), QStringLiteral("A1:F1"));
    EXPECT_EQ(sheet.all(QStringLiteral("autoFilter")).front()->attr(QStringLiteral("ref")),
              QStringLiteral("A3:F7"));
    const auto* pane = sheet.all(QStringLiteral("pane")).front();
    EXPECT_EQ(pane->attr(QStringLiteral("topLeftCell")), QStringLiteral("C4"));
    EXPECT_EQ(pane->attr(QStringLiteral("state")), QStringLiteral("frozen"));
    EXPECT_EQ(pane->attr(QStringLiteral("xSplit")), QStringLiteral("2"));
    EXPECT_EQ(pane->attr(QStringLiteral("ySplit")), QStringLiteral("3"));
    QMap<int, const officefiles::XmlNode*> rows;
    for (const auto* r : sheet.all(QStringLiteral("row")))
        rows.insert(r->attr(QStringLiteral("r")).toInt(), r);
    for (int r : {5, 6}) {
        EXPECT_EQ(rows[r]->attr(QStringLiteral("outlineLevel")), QStringLiteral("1")) << r;
        EXPECT_EQ(rows[r]->attr(QStringLiteral("hidden")), QStringLiteral("1")) << r;
    }
    EXPECT_EQ(rows[7]->attr(QStringLiteral("collapsed")), QStringLiteral("1"));
    EXPECT_TRUE(rows[4]->attr(QStringLiteral("outlineLevel")).isEmpty());
    // The wrapped two-line note makes its row two lines high.
    EXPECT_NEAR(rows[5]->attr(QStringLiteral("ht")).toDouble(), linesHigh(2), 0.01);
    // The 14-pt title's row is written as high as its font asks: LibreOffice
    // keeps a row written without its height at the sheet's 15 pt.
    ASSERT_TRUE(rows.value(1));
    EXPECT_GE(rows[1]->attr(QStringLiteral("ht")).toDouble(), 15.0 * 14 / 11 - 0.01);
    EXPECT_TRUE(rows.value(3) == nullptr || rows[3]->attr(QStringLiteral("ht")).isEmpty())
        << "a row of the sheet's own font is left to the office program";
    QMap<int, double> widths;
    for (const auto* c : sheet.all(QStringLiteral("col")))
        widths.insert(c->attr(QStringLiteral("min")).toInt(), c->attr(QStringLiteral("width")).toDouble());
    EXPECT_NEAR(widths.value(6), 20.71, 0.01); // 20 characters and Excel's padding
    // AutoFit: the names in B are wider than the numbers in A, and the
    // merged title over A1:F1 widens neither.
    EXPECT_GT(s.columnWidth(2), s.columnWidth(1));
    EXPECT_LT(s.columnWidth(1), 5);
    EXPECT_GT(s.columnWidth(2), 13);
}

TEST(Workbook, AutoFitFollowsTheContentAtTheTimeOfTheCall) {
    Workbook book;
    Worksheet& s = book.sheet();
    s.setText(2, 1, QStringLiteral("№"));
    s.autoFitColumns(1, 2);
    const double narrow = s.columnWidth(1);
    EXPECT_DOUBLE_EQ(s.columnWidth(2), 8.43); // empty: the standard width
    // The title written after the fit runs over; the width stays.
    s.setText(1, 1, QStringLiteral("Оплата за Сентябрь 2025г. — длинная строка заголовка"));
    EXPECT_DOUBLE_EQ(s.columnWidth(1), narrow);
    s.autoFitColumns(1, 1);
    EXPECT_GT(s.columnWidth(1), 30);
    // Bold and larger text needs more room than plain text.
    s.setText(3, 3, QStringLiteral("Спортсмен"));
    s.autoFitColumns(3, 3);
    const double plain = s.columnWidth(3);
    s.cell(3, 3).setBold().setFontSize(14);
    s.autoFitColumns(3, 3);
    EXPECT_GT(s.columnWidth(3), plain * 1.2);
}

TEST(Workbook, BadInputFailsClearlyAndLeavesNoFile) {
    QTemporaryDir dir;
    Workbook book;
    Worksheet& s = book.sheet();
    EXPECT_THROW(s.setNumber(0, 1, 1), Error);
    EXPECT_THROW(s.setText(1, 16385, QStringLiteral("x")), Error);
    EXPECT_THROW(s.range(QStringLiteral("A1:ZZZZ2")), Error);
    EXPECT_THROW(book.addSheet(QStringLiteral("Лист1")), Error);
    EXPECT_THROW(book.addSheet(QStringLiteral("a/b")), Error);
    s.setText(1, 1, QString(40000, QLatin1Char('x')));
    const QString path = dir.filePath(QStringLiteral("too-long.xlsx"));
    try {
        book.save(path);
        FAIL() << "saved";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("32767"))) << e.message().toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    s.setText(1, 1, QStringLiteral("ok"));
    EXPECT_THROW(book.save(dir.filePath(QStringLiteral("missing/book.xlsx"))), Error);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A value holding line breaks wraps, as Excel makes it, so its row is fitted
// to its lines (at the line height the office programs set them at); a row
// of one line keeps the standard height.
TEST(Workbook, LinesOfACellWrapAndTheirRowIsFittedToThem) {
    Workbook book;
    Worksheet& s = book.sheet();
    s.setText(1, 1, QStringLiteral("Отработка перекатов\nКонтроль осанки\nРавновесия"));
    s.setText(2, 1, QStringLiteral("Одна строка"));
    s.autoFitColumns(1, 1);
    s.autoFitRows(1, 2);
    EXPECT_TRUE(s.style(1, 1).wrap);
    EXPECT_FALSE(s.style(2, 1).wrap);
    ASSERT_TRUE(s.rowHeight(1).has_value());
    EXPECT_NEAR(*s.rowHeight(1), linesHigh(3), 0.01);
    EXPECT_FALSE(s.rowHeight(2).has_value());
    // The column is as wide as the longest line, not as the lines joined.
    EXPECT_LT(s.columnWidth(1), 25);
    const QString path = saved(book, QStringLiteral("lines.xlsx"));
    EXPECT_TRUE(officefiles::xlsxStyle(path, QStringLiteral("A1")).wrap);
}

// A fitted column's own width is its widest line, up to a readable width;
// the sheet's width is what the columns' own widths add up to, shared where
// the rows come out shortest: a column of names gives a note the room its
// words spare where that saves lines, and a texts' rows grow to their lines.
// Texts that fit keep one line; no width is given where nothing is to gain.
TEST(Workbook, FittedColumnsShareTheirWidthWhereTheRowsComeOutShortest) {
    {
        Workbook book;
        Worksheet& s = book.sheet();
        s.setText(1, 1, QStringLiteral("Константинопольская Александра"));
        s.setText(1, 2, QStringLiteral("07.09.2026"));
        s.autoFitColumns(1, 2);
        EXPECT_GT(s.columnWidth(1), 25);
        EXPECT_LT(s.columnWidth(1), Worksheet::kReadableWidth);
        EXPECT_FALSE(s.style(1, 1).wrap);
        EXPECT_FALSE(s.rowHeight(1).has_value());
    }
    Workbook book;
    Worksheet& s = book.sheet();
    s.setText(1, 1, QStringLiteral("Спортсмен"));
    s.setText(1, 2, QStringLiteral("Цель"));
    for (int r = 2; r <= 6; ++r) {
        s.setText(r, 1, QStringLiteral("Константинопольская Александра Вениаминовна"));
        s.setText(r, 2, notes(r == 2 ? 420 : 90));
    }
    s.autoFitColumns(1, 2);
    const double total = s.columnWidth(1) + s.columnWidth(2);
    EXPECT_NEAR(total, 2 * Worksheet::kReadableWidth, 0.05) << "the columns' own widths";
    EXPECT_TRUE(s.style(2, 2).wrap);
    // No other sharing of the same width, every word whole, is shorter.
    const double found = rowsHigh(s, 1, 6);
    for (double name = 20; name <= total - 12; name += 0.5) {
        Workbook other;
        Worksheet& o = other.sheet();
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 2; ++c)
                o.setText(r, c, s.text(r, c));
        o.setColumnWidth(1, name);
        o.setColumnWidth(2, total - name);
        o.range(1, 1, 6, 2).setWrapText();
        o.autoFitRows(1, 6);
        EXPECT_LE(found, rowsHigh(o, 1, 6) + 0.01) << "the name column " << name << " wide";
    }
    ASSERT_TRUE(s.rowHeight(2).has_value());
    EXPECT_GT(*s.rowHeight(2), linesHigh(4)) << "the long note's row grows to its lines";
}

// A printed sheet keeps its columns' own widths, one page wide at the zoom
// they take (portrait while they fit it); where that zoom is under 60 % its
// fitted columns share the width of a page at 60 %, and only where even
// their widest pieces (and the widths its builder set, never narrowed) do
// not fit does it print at full size over pages across. LibreOffice, which draws
// the columns some 6 % wider and may take 2 % more off, prints it at 60 % or
// more. The print layout may be declared before or after the fit.
TEST(Workbook, ASheetPrintedOnePageWideKeepsSixtyPercentInLibreOfficeToo) {
    struct Case {
        const char* name;
        int columns;
        double width; // set, or 0: texts of paragraphs fitted
        bool shared;  // narrower than its own width, to fit a page at 60 %
        bool onePageWide;
    };
    for (const Case c :
         {Case{"fitted, fits as it is", 5, 0, false, true}, Case{"fitted, shared at 60 %", 7, 0, true, true},
          Case{"fitted, its words too wide even at 60 %", 30, 0, false, false},
          Case{"set, too wide at 60 %", 11, 20.5, false, false},
          Case{"set, at 60 % in LibreOffice", 10, 20, false, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<double> widths[2];
        for (const bool printFirst : {true, false}) {
            SCOPED_TRACE(printFirst ? "declared first" : "declared after");
            Workbook book;
            Worksheet& s = book.sheet();
            const Worksheet::PrintTitles titles{
                .firstRow = 1, .lastRow = 1, .firstColumn = 1, .lastColumn = 1};
            if (printFirst)
                s.printOnA4(titles);
            for (int col = 1; col <= c.columns; ++col) {
                s.setText(1, col, QStringLiteral("Заметки"));
                s.setText(2, col, notes(300));
            }
            if (c.width > 0) {
                for (int col = 1; col <= c.columns; ++col)
                    s.setColumnWidth(col, c.width);
                s.range(2, 1, 2, c.columns).setWrapText();
                s.autoFitRows(2, 2);
            } else {
                s.autoFitColumns(1, c.columns);
            }
            if (!printFirst)
                s.printOnA4(titles);
            EXPECT_EQ(s.printSetup().pagesWide, c.onePageWide ? 1 : 0);
            EXPECT_EQ(s.columnWidth(1) < (c.width > 0 ? c.width : Worksheet::kReadableWidth) - 0.05,
                      c.shared);
            for (int col = 1; col <= c.columns; ++col)
                widths[printFirst ? 0 : 1].push_back(s.columnWidth(col));
            const QString path = saved(book, QStringLiteral("sixty.xlsx"));
            if (c.onePageWide) {
                EXPECT_GE(libreOfficeZoom(path), Worksheet::kLeastZoom);
            }
            if (c.shared) {
                double fitted = 0;
                libreOfficeZoom(path, &fitted);
                EXPECT_LT(fitted, 0.63) << "as wide as a page holds at 60 %";
                // The rows grow to the lines the narrower columns take.
                ASSERT_TRUE(s.rowHeight(2).has_value());
                EXPECT_GT(*s.rowHeight(2), linesHigh(9));
            }
        }
        EXPECT_EQ(widths[0], widths[1]) << "declared in either order, fitted alike";
    }
}

// Every piece a column can hold prints whole: a 43-letter word widens its
// column, the others giving what they spare, beside notes too long for a
// row; a link, wider than any page, breaks wherever its lines end and asks
// for nothing.
TEST(Workbook, AFittedColumnHoldsItsLongestWordWhereThePageAllows) {
    struct Case {
        const char* name;
        QString word;
        bool longNotes; // notes of 2,000 and 7,000 characters beside the word
        bool held;
    };
    QString link = QStringLiteral("https://docs.example.org/club/");
    while (link.size() < 240)
        link += QStringLiteral("AbCdEfGhIjKlMnOpQrSt");
    for (const Case& c : {Case{"a long word in a short note", kLongWord, false, true},
                          Case{"beside notes too long for a row", kLongWord, true, true},
                          Case{"a link no page holds", link, false, false}}) {
        SCOPED_TRACE(c.name);
        Workbook book;
        Worksheet& s = book.sheet();
        s.printOnA4({.firstRow = 1, .lastRow = 1, .firstColumn = 1, .lastColumn = 2});
        const QStringList head{"№",    "Спортсмен", "Начислено", "Дата оплаты", "Оплачено",
                               "Долг", "Группа",    "Тренер",    "База",        "Примечания"};
        for (int col = 1; col <= 10; ++col)
            s.setText(1, col, head[col - 1]);
        for (int r = 2; r <= 31; ++r) {
            s.setNumber(r, 1, r - 1);
            s.setText(r, 2, QStringLiteral("Абрамова Александра Вениаминовна"));
            s.setNumber(r, 3, 12500);
            s.setText(r, 4, QStringLiteral("15.12.2026"));
            s.setNumber(r, 5, 12500);
            s.setNumber(r, 6, -112500);
            for (int col = 7; col <= 9; ++col)
                s.setText(r, col, QStringLiteral("Старшая-2"));
            QString note = QStringLiteral("Оплата наличными через кассу, квитанция № 125");
            if (r % 5 == 3)
                note = QStringLiteral("Упражнение ") + c.word + QStringLiteral(" выполнено.");
            else if (c.longNotes && r == 5)
                note = notes(2000);
            else if (c.longNotes && r == 11)
                note = notes(7000);
            s.setText(r, 10, note);
        }
        s.autoFitColumns(1, 10);
        EXPECT_EQ(s.printSetup().pagesWide, 1);
        EXPECT_GE(libreOfficeZoom(saved(book, QStringLiteral("word.xlsx"))), Worksheet::kLeastZoom);
        // The word (43 letters) is held; a link, which stands after a blank
        // and so breaks nowhere, asks for nothing and is cut where its lines end.
        const double widest = SheetFit::widthOf(CellStyle{}, c.word);
        EXPECT_EQ(s.columnWidth(10) >= widest, c.held) << s.columnWidth(10) << " for " << widest;
        for (int col = 2; col <= 9; ++col) {
            const double word =
                SheetFit::widthOf(CellStyle{}, col == 2 ? QStringLiteral("Александра") : s.text(2, col));
            EXPECT_GE(s.columnWidth(col), word) << "column " << col << " holds its words";
        }
    }
}

// A row is never taller than half a page below the heading rows (nor than
// 409 pt, the tallest Excel keeps): a sheet's row does not break over pages,
// so a taller one would leave the page before it half empty. What a longer
// text does not hold there is cut at the row's foot; its row prints from its
// top, so that the text's beginning always shows, its date beside it.
TEST(Workbook, ARowIsNoTallerThanHalfAPageAndPrintsFromItsTop) {
    for (const int length : {600, 9000}) {
        SCOPED_TRACE(length);
        Workbook book;
        Worksheet& s = book.sheet();
        s.setText(1, 1, QStringLiteral("Дата"));
        s.setText(1, 2, QStringLiteral("Анализ тренировки"));
        s.setText(2, 1, QStringLiteral("07.09.2026"));
        s.setText(2, 2, notes(length));
        s.range(2, 1, 2, 2).setVerticalAlignment(CellVerticalAlign::Center);
        s.printOnA4({.firstRow = 1, .lastRow = 1, .firstColumn = 1, .lastColumn = 1});
        s.autoFitColumns(1, 2);
        ASSERT_TRUE(s.rowHeight(2).has_value());
        // Portrait A4 less the margins, at the zoom the sheet prints at.
        const double page = 841.9 - 2 * 0.75 * 72;
        EXPECT_FALSE(s.printSetup().landscape);
        EXPECT_LE(*s.rowHeight(2), (page - 15) / 2 + 0.01);
        if (length == 600) {
            EXPECT_LT(*s.rowHeight(2), (page - 15) / 2 - 15) << "the whole note";
        }
        const QString path = saved(book, QStringLiteral("long-note.xlsx"));
        EXPECT_TRUE(officefiles::xlsxStyle(path, QStringLiteral("B2")).wrap);
        for (const char* cell : {"A2", "B2"})
            EXPECT_EQ(officefiles::xlsxStyle(path, QString::fromLatin1(cell)).vertical, QStringLiteral("top"))
                << cell;
        EXPECT_TRUE(officefiles::xlsxStyle(path, QStringLiteral("B1")).vertical.isEmpty())
            << "one line: as set";
    }
}

// The lines above a table (a title, the section, the group) print whole: a
// line the empty cells to its right hold, or its merge, keeps its cell as
// its builder made it; a longer one is merged across the table (one page
// wide) or the name columns every page repeats (pages across), wraps there,
// and its row grows to its lines. A cell beside it with a value of its own
// keeps it.
TEST(Workbook, LinesAboveTheTablePrintWholeWithinThePage) {
    const QString section = QStringLiteral(
        "Секция: Синхронное плавание и прыжки в воду, отделение спортивного совершенствования и высшего "
        "спортивного мастерства, группа олимпийского резерва при физкультурно-спортивном центре");
    struct Case {
        const char* name;
        int columns;
        double width; // of every column but the name column B
        double names; // of B
        QString line;
        bool mergedAtG; // the line's cell merged across A to G by its builder
        bool valueInF;  // a value of its own in F beside the line
        int mergedTo;   // 0: the cell kept as it was
        int lines;      // at least
    };
    for (const Case& c :
         {Case{"short", 10, 11, 11, QStringLiteral("Секция: Плавание"), false, false, 0, 1},
          Case{"short, merged", 37, 3, 30, QStringLiteral("Секция: Плавание"), true, false, 0, 1},
          Case{"longer than its merge", 37, 3, 30, section.left(110), true, false, 37, 1},
          Case{"longer than the table", 10, 11, 11, section, false, false, 10, 2},
          Case{"beside a value", 10, 11, 11, section, false, true, 5, 3},
          Case{"over pages across", 40, 12, 35, section, false, false, 2, 4}}) {
        SCOPED_TRACE(c.name);
        Workbook book;
        Worksheet& s = book.sheet();
        s.setText(1, 1, c.line);
        if (c.mergedAtG)
            s.range(1, 1, 1, 7).merge();
        if (c.valueInF)
            s.setNumber(1, 6, 2026);
        for (int col = 1; col <= c.columns; ++col) {
            s.setText(3, col, QStringLiteral("Заголовок"));
            s.setColumnWidth(col, col == 2 ? c.names : c.width);
        }
        s.printOnA4({.firstRow = 3, .lastRow = 3, .firstColumn = 1, .lastColumn = 2});
        s.keepLinesOnPage(1, 2);
        const QString path = saved(book, QStringLiteral("lines.xlsx"));
        QStringList merges;
        for (const auto& m : s.merges())
            merges << QStringLiteral("%1-%2").arg(m.column1).arg(m.column2);
        const QString expected = c.mergedTo > 0 ? QStringLiteral("1-%1").arg(c.mergedTo)
                                 : c.mergedAtG  ? QStringLiteral("1-7")
                                                : QString();
        EXPECT_EQ(merges.join(u','), expected);
        EXPECT_EQ(s.style(1, 1).wrap, c.mergedTo > 0);
        EXPECT_GE(s.rowHeight(1).value_or(15), linesHigh(c.lines) - 0.01);
        EXPECT_LE(s.rowHeight(1).value_or(15), linesHigh(c.lines + 1));
        if (c.mergedTo == 0 || c.lines == 1) {
            EXPECT_EQ(s.rowHeight(1).value_or(15), 15.0) << "one line";
        }
        EXPECT_EQ(s.text(1, 1), c.line);
        if (c.valueInF) {
            EXPECT_EQ(s.number(1, 6), 2026);
        }
        EXPECT_EQ(officefiles::xlsxStyle(path, QStringLiteral("A1")).wrap, c.mergedTo > 0);
    }
}

// A builder that declares the print layout after fitting its columns (the
// month's statement) gets the sheet it would have got declaring it first,
// and a width its builder set is the column's own: kept where the sharing
// has nothing to gain.
TEST(Workbook, APrintLayoutDeclaredAfterTheFitGivesTheSameSheet) {
    QString log = QStringLiteral("Журнал взносов:"); // a line a payment
    for (int k = 1; k <= 45; ++k)
        log += QStringLiteral("\nВзнос %1: 500.00 наличными через кассу").arg(k);
    for (const int columns : {10, 24}) {
        SCOPED_TRACE(columns);
        struct Fitted {
            std::vector<double> widths, heights;
            Worksheet::PrintSetup setup;
        };
        const auto fit = [&](bool printFirst) {
            Workbook book;
            Worksheet& s = book.sheet();
            s.setText(1, 1, QStringLiteral("№"));
            s.setText(1, 2, QStringLiteral("Спортсмен"));
            for (int col = 3; col <= columns; ++col)
                s.setText(1, col, QStringLiteral("Начислено"));
            for (int r = 2; r <= 6; ++r) {
                s.setNumber(r, 1, r - 1);
                s.setText(r, 2, QStringLiteral("Абрамова Александра Вениаминовна"));
                for (int col = 3; col < columns; ++col)
                    s.setNumber(r, col, 12500);
                s.setText(r, columns,
                          r == 3   ? notes(900)
                          : r == 5 ? log
                                   : QStringLiteral("Оплата наличными"));
            }
            const Worksheet::PrintTitles titles{
                .firstRow = 1, .lastRow = 1, .firstColumn = 1, .lastColumn = 2};
            if (printFirst)
                s.printOnA4(titles);
            s.autoFitColumns(1, columns);
            if (!printFirst)
                s.printOnA4(titles);
            Fitted out{{}, {}, s.printSetup()};
            for (int col = 1; col <= columns; ++col)
                out.widths.push_back(s.columnWidth(col));
            for (int r = 1; r <= 6; ++r)
                out.heights.push_back(s.rowHeight(r).value_or(0));
            return out;
        };
        const Fitted first = fit(true);
        const Fitted after = fit(false);
        EXPECT_EQ(after.widths, first.widths);
        EXPECT_EQ(after.heights, first.heights);
        EXPECT_EQ(after.setup.pagesWide, first.setup.pagesWide);
        EXPECT_EQ(after.setup.landscape, first.setup.landscape);
    }
    Workbook book;
    Worksheet& s = book.sheet();
    s.setText(1, 1, QStringLiteral("Спортсмен"));
    s.setText(2, 1, QStringLiteral("Абрамова Александра"));
    s.setColumnWidth(1, 40);
    s.printOnA4({.firstRow = 1, .lastRow = 1});
    EXPECT_DOUBLE_EQ(s.columnWidth(1), 40) << "nothing to gain: as set";
}

// A merged title prints its lines across the merge: its row is as high as
// they are there, not in its first column alone.
TEST(Workbook, AWrappedTitleMergedAcrossColumnsTakesTheLinesItNeedsThere) {
    struct Case {
        const char* title;
        int lines; // in the four columns of 12 characters merged
    };
    for (const Case c : {Case{"Тренировки", 1}, Case{"Константинопольская-Преображенская Александра", 1},
                         Case{"Константинопольская-Преображенская Александра Вениаминовна, "
                              "Художественная гимнастика",
                              2}}) {
        SCOPED_TRACE(c.title);
        Workbook book;
        Worksheet& s = book.sheet();
        s.setText(1, 1, QString::fromUtf8(c.title));
        for (int col = 1; col <= 4; ++col)
            s.setColumnWidth(col, 12);
        s.range(1, 1, 1, 4).merge();
        s.range(1, 1, 1, 1).setWrapText();
        s.autoFitRows(1, 1);
        if (c.lines == 1) {
            EXPECT_FALSE(s.rowHeight(1).has_value());
        } else {
            ASSERT_TRUE(s.rowHeight(1).has_value());
            EXPECT_NEAR(*s.rowHeight(1), linesHigh(c.lines), 0.01);
        }
    }
}

// A narrow column (the journal's days, 2.71) widens to a number wider than
// it, so that the number never shows as "###"; one that fits keeps it.
TEST(Workbook, ANarrowColumnWidensToItsWidestNumber) {
    struct Case {
        double number;
        bool formula;
        bool widened;
    };
    for (const Case c : {Case{7, false, false}, Case{40, false, false}, Case{1240, false, true},
                         Case{1240, true, true}, Case{125000, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.number << (c.formula ? " by a formula" : ""));
        Workbook book;
        Worksheet& s = book.sheet();
        s.setColumnWidth(1, 2.71);
        s.setText(1, 1, QStringLiteral("+"));
        s.setText(2, 1, QStringLiteral("Итого посещений")); // text runs over, not "###"
        if (c.formula) {
            s.setNumber(3, 2, c.number);
            s.setFormula(3, 1, QStringLiteral("=B3"));
        } else {
            s.setNumber(3, 1, c.number);
        }
        s.printOnA4({});
        if (c.widened) {
            EXPECT_GT(s.columnWidth(1), QString::number(c.number, 'g', 11).size());
            EXPECT_LT(s.columnWidth(1), QString::number(c.number, 'g', 11).size() + 1.5);
        } else {
            EXPECT_DOUBLE_EQ(s.columnWidth(1), 2.71);
        }
    }
}

// A4, portrait while the columns fit a portrait page, landscape beyond; one
// page wide while that keeps at least 60 % of the size, else at full size
// over as many pages across as it takes, the name columns on each and the
// pages across printed before the pages down. The heading rows are printed
// on every page either way.
TEST(Workbook, ASheetPrintsReadablyInTheOrientationAndZoomItsColumnsNeed) {
    struct Case {
        int columns;
        double width;
        bool landscape;
        bool onePageWide;
    };
    for (const Case c : {Case{5, 10, false, true}, Case{12, 10, true, true}, Case{20, 2.71, false, true},
                         Case{38, 2.71, true, true}, Case{15, 10, true, true}, Case{23, 10, true, false},
                         Case{43, 20, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.width);
        Workbook book;
        Worksheet& s = book.sheet();
        for (int col = 1; col <= c.columns; ++col) {
            s.setText(1, col, QStringLiteral("Заголовок"));
            s.setColumnWidth(col, c.width);
        }
        s.printOnA4({.firstRow = 1, .lastRow = 1, .firstColumn = 1, .lastColumn = 2});
        EXPECT_EQ(s.printSetup().landscape, c.landscape);
        EXPECT_EQ(s.printSetup().pagesWide, c.onePageWide ? 1 : 0);
        const QString path = saved(book, QStringLiteral("print.xlsx"));
        const auto sheet = officefiles::xlsxSheet(path);
        const auto setups = sheet.all(QStringLiteral("pageSetup"));
        ASSERT_EQ(setups.size(), 1u);
        const auto* setup = setups.front();
        EXPECT_EQ(setup->attr(QStringLiteral("paperSize")), QStringLiteral("9"));
        EXPECT_EQ(setup->attr(QStringLiteral("orientation")),
                  c.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        EXPECT_TRUE(setup->attr(QStringLiteral("scale")).isEmpty()); // 100 %
        const auto fit = sheet.all(QStringLiteral("pageSetUpPr"));
        if (c.onePageWide) {
            EXPECT_EQ(setup->attr(QStringLiteral("fitToHeight")), QStringLiteral("0"));
            ASSERT_EQ(fit.size(), 1u);
            EXPECT_EQ(fit.front()->attr(QStringLiteral("fitToPage")), QStringLiteral("1"));
        } else {
            EXPECT_EQ(fit.size(), 0u);
        }
        // Pages across come first: a row goes on on the next page.
        EXPECT_EQ(setup->attr(QStringLiteral("pageOrder")),
                  c.onePageWide ? QString() : QStringLiteral("overThenDown"));
        EXPECT_EQ(s.printSetup().overThenDown, !c.onePageWide);
        // The heading row on every page; the name columns only where there
        // are pages across.
        const QString titles =
            QString::fromUtf8(officefiles::zipPart(path, QStringLiteral("xl/workbook.xml")));
        EXPECT_TRUE(titles.contains(QStringLiteral("_xlnm.Print_Titles")));
        EXPECT_TRUE(titles.contains(QStringLiteral("$1:$1")));
        EXPECT_EQ(titles.contains(QStringLiteral("$A:$B")), !c.onePageWide);
    }
    // Name columns that would fill half a page across are not repeated.
    Workbook wide;
    Worksheet& w = wide.sheet();
    for (int col = 1; col <= 10; ++col) {
        w.setText(1, col, QStringLiteral("Заголовок"));
        w.setColumnWidth(col, 40);
    }
    w.printOnA4({.firstRow = 1, .lastRow = 1, .firstColumn = 1, .lastColumn = 2});
    EXPECT_EQ(w.printSetup().titles.firstColumn, 0);
    EXPECT_EQ(w.printSetup().titles.firstRow, 1);
    // A sheet whose builder sets nothing prints as Excel's default.
    Workbook plain;
    plain.sheet().setText(1, 1, QStringLiteral("Список"));
    const auto sheet = officefiles::xlsxSheet(saved(plain, QStringLiteral("plain.xlsx")));
    EXPECT_EQ(sheet.all(QStringLiteral("pageSetUpPr")).size(), 0u);
    for (const auto* setup : sheet.all(QStringLiteral("pageSetup")))
        EXPECT_TRUE(setup->attr(QStringLiteral("paperSize")).isEmpty());
}

// A cell stores the text as typed, character for character, a link and
// numbers joined by a dash too, in a fitted sheet printed on A4 and in the
// lines above its table.
TEST(Workbook, EveryTextIsStoredAsTyped) {
    const QStringList texts = {
        QStringLiteral("Протокол: https://disk.yandex.ru/d/Protokol_Chempionata/2027_programma.pdf?id=5&x=y"),
        QStringLiteral("Сезон 2008-2009, 2008–2009, 14.11.2026 - 15.11.2026"),
        QStringLiteral("1:02:33,4 12,5/13,0 10\u00A0000 руб. +7 (912) 345-67-89"),
        QStringLiteral("C:\\Users\\Школа\\протокол.docx www.club.example.org/news"),
    };
    Workbook book;
    Worksheet& s = book.sheet();
    s.setText(1, 1, texts[0]);
    s.keepLinesOnPage(1, 1);
    for (int r = 0; r < texts.size(); ++r) {
        s.setText(r + 3, 1, QStringLiteral("%1").arg(r + 1));
        s.setText(r + 3, 2, texts[r]);
    }
    s.printOnA4({.firstRow = 3, .lastRow = 3, .firstColumn = 1, .lastColumn = 1});
    s.autoFitColumns(1, 2);
    s.autoFitRows(3, 2 + static_cast<int>(texts.size()));
    const WorkbookReader reader = WorkbookReader::open(saved(book, QStringLiteral("as-typed.xlsx")));
    EXPECT_EQ(reader.cell(0, 1, 1).toText(), texts[0]);
    for (int r = 0; r < texts.size(); ++r)
        EXPECT_EQ(reader.cell(0, r + 3, 2).toText(), texts[r]);
}

// Calc lets one blank hang past a full line; the blanks after it begin the
// next line and take their room there, a word that does not fit beside them
// going on to the line after.
TEST(Workbook, BlanksPastAFullLineBeginTheNextLineOfACell) {
    const CellStyle style;
    const QString word = QStringLiteral("Равновесие");
    // The narrowest column that holds the word on one line.
    double width = 1;
    while (SheetFit::lines(style, word, width) > 1)
        width += 0.05;
    const struct {
        QString text;
        int lines;
    } cases[] = {
        {word + QStringLiteral(" "), 1},
        {word + QStringLiteral("  "), 2},
        {word + QStringLiteral(" ") + word, 2},
        {word + QStringLiteral("  ") + word, 3},
        {word + QStringLiteral("\n") + word, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SheetFit::lines(style, c.text, width), c.lines) << qPrintable(c.text);
}

// Calc, unlike the word processor, ends a line right after a tab: a word
// after a tab that does not fit goes to the next line whole, the tab staying
// behind, where the word processor would cut it.
TEST(Workbook, AWordAfterATabThatDoesNotFitBeginsTheNextLineOfACell) {
    const CellStyle style;
    const QString word = QStringLiteral("Равновесие");
    // The narrowest column that holds the word on a line of its own.
    double width = 1;
    while (SheetFit::lines(style, QStringLiteral("Разминка\n") + word, width) > 2)
        width += 0.05;
    EXPECT_EQ(SheetFit::lines(style, QStringLiteral("Разминка\nа\t") + word, width), 3);
    EXPECT_EQ(SheetFit::lines(style, QStringLiteral("а\t") + word, width), 2);
}
