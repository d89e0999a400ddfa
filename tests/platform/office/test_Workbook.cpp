#include "SampleDocuments.h"

#include "platform/office/Formula.h"
#include "platform/office/OfficeError.h"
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
    for (const auto* col : officefiles::xlsxSheet(path).all(QStringLiteral("col")))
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
    // The wrapped two-line note makes its row twice as high.
    EXPECT_DOUBLE_EQ(rows[5]->attr(QStringLiteral("ht")).toDouble(), 30);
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
// to its lines; a row of one line keeps the standard height.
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
    EXPECT_NEAR(*s.rowHeight(1), 45, 0.01); // three lines of 15 pt
    EXPECT_FALSE(s.rowHeight(2).has_value());
    // The column is as wide as the longest line, not as the lines joined.
    EXPECT_LT(s.columnWidth(1), 25);
    const QString path = saved(book, QStringLiteral("lines.xlsx"));
    EXPECT_TRUE(officefiles::xlsxStyle(path, QStringLiteral("A1")).wrap);
}

// A paragraph would make its column as wide as a page: the fit stops at a
// readable width, the texts wider than that wrap, and their rows grow to
// their lines (a word wider than a page is broken where the line ends).
// Texts that fit keep one line, and a column of them its own width.
TEST(Workbook, AFittedColumnStopsAtAReadableWidthAndItsLongerTextsWrap) {
    Workbook book;
    Worksheet& s = book.sheet();
    QString paragraph;
    for (int i = 0; i < 8; ++i)
        paragraph += QStringLiteral("Отработка перекатов мяча по рукам и спине. ");
    s.setText(1, 1, QStringLiteral("Цель"));
    s.setText(2, 1, paragraph.trimmed());
    s.setText(3, 1, QStringLiteral("Контрольная тренировка"));
    s.setText(4, 1, QString(200, QChar(u'ж')));
    s.setText(1, 2, QStringLiteral("Константинопольская Александра")); // fits the readable width
    s.autoFitColumns(1, 2);
    EXPECT_DOUBLE_EQ(s.columnWidth(1), Worksheet::kReadableWidth);
    EXPECT_GT(s.columnWidth(2), 25);
    EXPECT_LT(s.columnWidth(2), Worksheet::kReadableWidth);
    EXPECT_TRUE(s.style(2, 1).wrap);
    EXPECT_TRUE(s.style(4, 1).wrap);
    for (const auto& [row, column] : {std::pair{1, 1}, {3, 1}, {1, 2}})
        EXPECT_FALSE(s.style(row, column).wrap) << row << ", " << column;
    // Eight sentences of some 42 characters in lines of some 34: ten or eleven
    // lines, not the eight that the text's width alone would give.
    ASSERT_TRUE(s.rowHeight(2).has_value());
    EXPECT_GE(*s.rowHeight(2), 10 * 15);
    EXPECT_LE(*s.rowHeight(2), 12 * 15);
    // 200 wide letters (some 270 characters' room) broken over eight lines.
    ASSERT_TRUE(s.rowHeight(4).has_value());
    EXPECT_DOUBLE_EQ(*s.rowHeight(4), 8 * 15);
    EXPECT_FALSE(s.rowHeight(1).has_value());
    EXPECT_FALSE(s.rowHeight(3).has_value());
    const QString path = saved(book, QStringLiteral("readable.xlsx"));
    EXPECT_TRUE(officefiles::xlsxStyle(path, QStringLiteral("A2")).wrap);
}

// A text whose lines would need a row taller than Excel keeps (409 pt)
// widens its column as far as it must, up to what prints on one landscape
// page beside the name columns; past that its row keeps 409 pt and what does
// not fit is cut at the row's foot. A row whose text wraps over lines prints
// from its top, whatever its builder asked, so that the text's beginning
// always shows.
TEST(Workbook, ATextTooLongForARowWidensItsColumnAndPrintsFromItsTop) {
    struct Case {
        int length;
        bool fittedColumns; // autoFitColumns, or a width set and autoFitRows alone
        enum { Kept, Widened, Widest } width;
    };
    for (const Case c :
         {Case{600, true, Case::Kept}, Case{2000, true, Case::Widened}, Case{9000, true, Case::Widest},
          Case{600, false, Case::Kept}, Case{2000, false, Case::Widened}, Case{9000, false, Case::Widest}}) {
        SCOPED_TRACE(testing::Message() << c.length << (c.fittedColumns ? " fitted" : " set"));
        QString note;
        while (note.size() < c.length)
            note += QStringLiteral("Отработка перекатов мяча по рукам и спине. ");
        Workbook book;
        Worksheet& s = book.sheet();
        s.setText(1, 1, QStringLiteral("Дата"));
        s.setText(1, 2, QStringLiteral("Анализ тренировки"));
        s.setText(2, 1, QStringLiteral("07.09.2026"));
        s.setText(2, 2, note.left(c.length));
        s.range(2, 1, 2, 2).setVerticalAlignment(CellVerticalAlign::Center);
        s.printOnA4({.firstRow = 1, .lastRow = 1, .firstColumn = 1, .lastColumn = 1});
        const double first = c.fittedColumns ? Worksheet::kReadableWidth : 50;
        if (c.fittedColumns) {
            s.autoFitColumns(1, 2);
        } else {
            s.setColumnWidth(1, 12);
            s.setColumnWidth(2, first);
            s.range(1, 1, 2, 2).setWrapText();
        }
        s.autoFitRows(2, 2);
        ASSERT_TRUE(s.rowHeight(2).has_value());
        // Beside the date column, on a landscape page less Excel's margins,
        // with room for LibreOffice's slightly wider characters.
        const double page = 841.9 - 2 * 0.7 * 72;
        EXPECT_LE(s.printedWidth(1, 2) * 1.06, page);
        switch (c.width) {
        case Case::Kept:
            EXPECT_DOUBLE_EQ(s.columnWidth(2), first);
            EXPECT_LT(*s.rowHeight(2), 409);
            break;
        case Case::Widened:
            EXPECT_GT(s.columnWidth(2), first);
            EXPECT_GT(s.printedWidth(1, 2) * 1.08, page / 2) << "no wider than the text needs";
            EXPECT_GT(*s.rowHeight(2), 409 - 2 * 15) << "no wider than the text needs";
            EXPECT_LE(*s.rowHeight(2), 409);
            break;
        case Case::Widest:
            EXPECT_GT(s.printedWidth(1, 2) * 1.08 + 8, page) << "as wide as the page holds";
            EXPECT_DOUBLE_EQ(*s.rowHeight(2), 409);
            break;
        }
        // The row prints from its top, its date beside the note's first line.
        const QString path = saved(book, QStringLiteral("long-note.xlsx"));
        EXPECT_TRUE(officefiles::xlsxStyle(path, QStringLiteral("B2")).wrap);
        for (const char* cell : {"A2", "B2"})
            EXPECT_EQ(officefiles::xlsxStyle(path, QString::fromLatin1(cell)).vertical, QStringLiteral("top"))
                << cell;
        EXPECT_TRUE(officefiles::xlsxStyle(path, QStringLiteral("B1")).vertical.isEmpty())
            << "one line: as set";
    }
}

// On a sheet that prints one page wide (a diary's export: a number, a date
// and five or six columns of notes), a note too long for its row widens its
// column only as far as the sheet still prints one page wide at the least
// zoom; what its row cannot hold then is cut at its end. The other columns
// count at their fitted widths, wherever the note stands among them. A sheet
// printed over pages across anyway widens the column as before.
TEST(Workbook, ALongNoteWidensOnlyAsFarAsItsSheetStaysOnePageWide) {
    struct Case {
        int texts;          // columns of notes beside the number and the date
        int noted;          // the one (from 1) holding a note of 2,000 characters
        bool fittedColumns; // autoFitColumns, or widths set and autoFitRows alone
        bool onePageWide;
        bool widened; // six columns of notes leave the note no room at 60 %
    };
    const double page = 841.9 - 2 * 0.7 * 72;
    const QString paragraph = notes(6 * 43);
    const QString note = notes(2000);
    for (const Case c :
         {Case{5, 5, true, true, true}, Case{6, 6, true, true, false}, Case{6, 1, true, true, false},
          Case{5, 1, false, true, true}, Case{24, 24, true, false, true}}) {
        SCOPED_TRACE(testing::Message()
                     << c.texts << " columns, note in " << c.noted << (c.fittedColumns ? " fitted" : " set"));
        Workbook book;
        Worksheet& s = book.sheet();
        const int last = c.texts + 2;
        const int noted = c.noted + 2;
        s.setText(1, 1, QStringLiteral("№"));
        s.setText(1, 2, QStringLiteral("Дата"));
        for (int r = 2; r <= 4; ++r) {
            s.setNumber(r, 1, r - 1);
            s.setText(r, 2, QStringLiteral("07.09.2026"));
        }
        for (int col = 3; col <= last; ++col) {
            s.setText(1, col, QStringLiteral("Заметки"));
            for (int r = 2; r <= 4; ++r)
                s.setText(r, col, r == 3 && col == noted ? note : paragraph);
        }
        s.printOnA4({.firstRow = 1, .lastRow = 1, .firstColumn = 1, .lastColumn = 2});
        if (c.fittedColumns) {
            s.autoFitColumns(1, last);
        } else {
            s.setColumnWidth(1, 4);
            s.setColumnWidth(2, 11);
            for (int col = 3; col <= last; ++col)
                s.setColumnWidth(col, Worksheet::kReadableWidth);
            s.range(1, 1, 4, last).setWrapText();
        }
        s.autoFitRows(2, 4);
        // The other columns of notes alike: at the readable width where the
        // page holds them so, else narrowed as far as keeps it one page wide.
        const int other = noted == 3 ? 4 : 3;
        if (c.widened) {
            EXPECT_GT(s.columnWidth(noted), Worksheet::kReadableWidth) << "widened";
        } else {
            EXPECT_LT(s.columnWidth(noted), Worksheet::kReadableWidth) << "no room to widen";
        }
        for (int col = 3; col <= last; ++col) {
            if (col != noted) {
                EXPECT_DOUBLE_EQ(s.columnWidth(col), s.columnWidth(other)) << col;
            }
        }
        EXPECT_EQ(s.columnWidth(other) == Worksheet::kReadableWidth, c.texts == 5 || !c.onePageWide);
        ASSERT_TRUE(s.rowHeight(3).has_value());
        EXPECT_LE(*s.rowHeight(3), 409);
        EXPECT_EQ(s.printSetup().pagesWide, c.onePageWide ? 1 : 0);
        const QString path = saved(book, QStringLiteral("long-note-one-page.xlsx"));
        if (c.onePageWide) {
            double fitted = 0;
            EXPECT_GE(libreOfficeZoom(path, &fitted), Worksheet::kLeastZoom);
            if (*s.rowHeight(3) < 409) {
                EXPECT_GT(*s.rowHeight(3), 409 - 2 * 15) << "no wider than the note needs";
            } else {
                EXPECT_LT(fitted, 0.63) << "as wide as the page holds at the least zoom";
            }
            EXPECT_GE(fitted, 0.62);
        } else {
            // As wide as the note needs, within a page beside the name columns.
            EXPECT_LE(s.printedWidth(1, 2) + s.printedWidth(noted, noted), page);
            EXPECT_GT(*s.rowHeight(3), 409 - 2 * 15) << "no wider than the note needs";
        }
    }
}

// A sheet prints one page wide only where LibreOffice, which draws its
// columns some 6 % wider than Excel and takes 2 % off its zoom to spare a
// page at the foot, still prints it at 60 % or more; a sheet wider than
// that prints over pages across at full size. Its columns that wrap anyway
// are narrowed first where that keeps it one page wide.
TEST(Workbook, ASheetPrintedOnePageWideKeepsSixtyPercentInLibreOfficeToo) {
    struct Case {
        const char* name;
        int columns;
        double width;  // set, or 0: texts of paragraphs fitted
        bool narrowed; // its fitted columns narrowed below the readable width
        bool onePageWide;
    };
    for (const Case c : {Case{"fitted, fits as it is", 5, 0, false, true},
                         Case{"fitted, narrowed to one page", 7, 0, true, true},
                         Case{"fitted, too wide even narrowed", 30, 0, false, false},
                         Case{"set, at 60 % by Excel's reckoning alone", 11, 20.5, false, false},
                         Case{"set, at 60 % in LibreOffice", 10, 20, false, true}}) {
        SCOPED_TRACE(c.name);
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
            } else {
                s.autoFitColumns(1, c.columns);
            }
            if (!printFirst)
                s.printOnA4(titles);
            EXPECT_EQ(s.printSetup().pagesWide, c.onePageWide ? 1 : 0);
            EXPECT_EQ(s.columnWidth(1) < (c.width > 0 ? c.width : Worksheet::kReadableWidth), c.narrowed);
            const QString path = saved(book, QStringLiteral("sixty.xlsx"));
            if (c.onePageWide) {
                EXPECT_GE(libreOfficeZoom(path), Worksheet::kLeastZoom);
            }
            if (c.narrowed) {
                double fitted = 0;
                libreOfficeZoom(path, &fitted);
                EXPECT_LT(fitted, 0.63) << "narrowed no more than it takes";
                // The rows grow to the lines the narrower columns take.
                ASSERT_TRUE(s.rowHeight(2).has_value());
                EXPECT_GT(*s.rowHeight(2), 9 * 15);
            }
        }
    }
}

// A column fitted to its texts stops at the readable width, and its texts
// wrap there; but it is at least as wide as its longest word, so that no
// word of the language breaks, where the page allows it: on a sheet one page
// wide, at 60 % or more, the other columns that wrap anyway giving what they
// spare without any row growing. A word no width the page allows can hold (a
// pasted link) breaks, and asks for no width. The print layout may be
// declared before or after the fit.
TEST(Workbook, AFittedColumnHoldsItsLongestWordWhereThePageAllows) {
    struct Case {
        const char* name;
        QString word;
        QString heads;  // the group, the coach and the base, or empty: short ones
        bool longNotes; // notes of 2,000 and 7,000 characters beside the word
        bool held;
    };
    QString link = QStringLiteral("https://docs.example.org/club/");
    while (link.size() < 240)
        link += QStringLiteral("statement_of_payments_");
    const QString heads =
        QStringLiteral("Константинопольская-Преображенская Александра Вениаминовна, Белоусова Ирина");
    for (const Case& c : {Case{"a long word in a short note", kLongWord, {}, false, true},
                          Case{"beside notes too long for a row", kLongWord, {}, true, true},
                          Case{"the others giving room", kLongWord, heads, true, true},
                          Case{"a link no page holds", link, {}, false, false}}) {
        SCOPED_TRACE(c.name);
        struct Fitted {
            std::vector<double> widths, heights;
        };
        std::vector<Fitted> fits;
        for (const bool printFirst : {true, false}) {
            Workbook book;
            Worksheet& s = book.sheet();
            const Worksheet::PrintTitles titles{
                .firstRow = 1, .lastRow = 1, .firstColumn = 1, .lastColumn = 2};
            if (printFirst)
                s.printOnA4(titles);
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
                    s.setText(r, col, c.heads.isEmpty() ? QStringLiteral("Старшая-2") : c.heads);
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
            if (!printFirst)
                s.printOnA4(titles);
            Fitted out;
            for (int col = 1; col <= 10; ++col)
                out.widths.push_back(s.columnWidth(col));
            for (int r = 1; r <= 31; ++r)
                out.heights.push_back(s.rowHeight(r).value_or(0));
            fits.push_back(out);
            EXPECT_EQ(s.printSetup().pagesWide, 1);
            EXPECT_GE(libreOfficeZoom(saved(book, QStringLiteral("word.xlsx"))), Worksheet::kLeastZoom);
        }
        EXPECT_EQ(fits[1].widths, fits[0].widths);
        EXPECT_EQ(fits[1].heights, fits[0].heights);
        const Fitted& fit = fits[0];
        // The 43 letters are some 43 digits of Calibri wide.
        EXPECT_EQ(fit.widths[9] >= 43, c.held) << fit.widths[9];
        if (!c.held) {
            EXPECT_DOUBLE_EQ(fit.widths[9], Worksheet::kReadableWidth) << "a word that breaks takes nothing";
        }
        if (!c.heads.isEmpty()) {
            // The group, the coach and the base gave, no row the taller.
            EXPECT_LT(fit.widths[6] + fit.widths[7] + fit.widths[8], 3 * Worksheet::kReadableWidth);
            EXPECT_EQ(fit.heights[2], 3 * 15.0) << "the heads keep their three lines";
        }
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
        EXPECT_GE(s.rowHeight(1).value_or(15), c.lines * 15.0);
        EXPECT_LE(s.rowHeight(1).value_or(15), (c.lines + 1) * 15.0);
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
// month's statement) gets the sheet it would have got declaring it first: a
// column that a text too long for its row widened goes back to what the
// page leaves it beside the name columns (on a sheet one page wide, to what
// keeps it so), and that text's rows grow to the lines it takes there. A
// width the builder set after the fit stays as set.
TEST(Workbook, APrintLayoutDeclaredAfterTheFitLimitsALongTextsColumnAlike) {
    struct Case {
        const char* name;
        int columns;        // the notes in the last, a number and a name first
        bool fittedColumns; // autoFitColumns, or widths set and autoFitRows alone
        bool onePageWide;
    };
    QString note; // some 900 characters
    while (note.size() < 900)
        note += QStringLiteral("Взнос внесён переводом, чек сохранён, долг погашен. ");
    QString log = QStringLiteral("Журнал взносов:"); // a line a payment: no width holds it
    for (int k = 1; k <= 45; ++k)
        log += QStringLiteral("\nВзнос %1: 500.00 наличными через кассу").arg(k);
    const double page = 841.9 - 2 * 0.7 * 72;
    for (const Case c : {Case{"statement", 10, true, true}, Case{"statement by rows", 10, false, true},
                         Case{"wide", 24, true, false}, Case{"wide by rows", 24, false, false}}) {
        SCOPED_TRACE(c.name);
        struct Fitted {
            std::vector<double> widths, heights;
            Worksheet::PrintSetup setup;
        };
        const auto fit = [&](bool printFirst, const std::function<void(Worksheet&)>& beforePrint) {
            Workbook book;
            Worksheet& s = book.sheet();
            s.setText(1, 1, QStringLiteral("№"));
            s.setText(1, 2, QStringLiteral("Спортсмен"));
            for (int col = 3; col <= c.columns; ++col)
                s.setText(1, col, QStringLiteral("Начислено"));
            for (int r = 2; r <= 6; ++r) {
                s.setNumber(r, 1, r - 1);
                s.setText(r, 2, QStringLiteral("Абрамова Александра Вениаминовна"));
                for (int col = 3; col < c.columns; ++col)
                    s.setNumber(r, col, 12500);
                s.setText(r, c.columns, r == 3 ? note : r == 5 ? log : QStringLiteral("Оплата наличными"));
            }
            const Worksheet::PrintTitles titles{
                .firstRow = 1, .lastRow = 1, .firstColumn = 1, .lastColumn = 2};
            if (printFirst)
                s.printOnA4(titles);
            if (c.fittedColumns) {
                s.autoFitColumns(1, c.columns);
            } else {
                s.setColumnWidth(1, 4);
                s.setColumnWidth(2, 30);
                for (int col = 3; col <= c.columns; ++col)
                    s.setColumnWidth(col, col == c.columns ? 50 : 10);
                s.range(1, 1, 6, c.columns).setWrapText();
                s.autoFitRows(2, 6);
            }
            if (beforePrint)
                beforePrint(s);
            if (!printFirst)
                s.printOnA4(titles);
            Fitted out{{}, {}, s.printSetup()};
            for (int col = 1; col <= c.columns; ++col)
                out.widths.push_back(s.columnWidth(col));
            for (int r = 1; r <= 6; ++r)
                out.heights.push_back(s.rowHeight(r).value_or(0));
            return out;
        };
        const Fitted first = fit(true, {});
        const Fitted after = fit(false, {});
        EXPECT_EQ(after.widths, first.widths);
        EXPECT_EQ(after.heights, first.heights);
        EXPECT_EQ(after.setup.pagesWide, c.onePageWide ? 1 : 0);
        EXPECT_EQ(after.setup.titles.firstColumn, c.onePageWide ? 0 : 1);
        // The notes print beside the number and the name, with room for
        // LibreOffice's slightly wider characters.
        const double notes = std::floor(after.widths.back() * 7 + 5) * 0.75;
        const double names =
            (std::floor(after.widths[0] * 7 + 5) + std::floor(after.widths[1] * 7 + 5)) * 0.75;
        EXPECT_LE((names + notes) * 1.06, page);
        EXPECT_GT(after.widths.back(), c.fittedColumns ? Worksheet::kReadableWidth : 50) << "widened";
        if (!c.fittedColumns) {
            EXPECT_DOUBLE_EQ(after.heights[4], 409) << "the log is cut at the row's foot";
        }
        EXPECT_LT(after.heights[2], 409) << "the note of 900 characters is whole";
        // A width set on purpose after the fit is the builder's.
        const Fitted set = fit(false, [&](Worksheet& s) { s.setColumnWidth(c.columns, 150); });
        EXPECT_DOUBLE_EQ(set.widths.back(), 150);
    }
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
            EXPECT_EQ(s.rowHeight(1), std::optional<double>(c.lines * 15.0));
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
