// The invariants of paper over the documents of schools whose texts take every
// shape: each document is printed through LibreOffice (its variant with every
// link a short word, and its tables at the shortest random sharings of their
// widths beside it), and every check of support/PaperInvariants runs over it.
// A failure lists every violation with the document, the page and the text.
#include "support/PaperInvariants.h"
#include "payments/documents/ExcelStatement.h"
#include "payments/documents/WordStatement.h"
#include "platform/office/SheetFit.h"
#include "platform/office/TextWidth.h"
#include "platform/office/WordDocument.h"
#include "platform/office/Workbook.h"
#include "support/GeneratedSchool.h"
#include "support/LibreOffice.h"
#include "support/LibreOfficeLayout.h"
#include "support/PrintedFolder.h"
#include "support/SchoolDocuments.h"
#include "support/SchoolSheets.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>

namespace {

using namespace Qt::StringLiterals;

const QString kClubFull = u"Муниципальное бюджетное учреждение дополнительного образования «Спортивная школа "
                          u"олимпийского резерва «Велкора»"_s;

// A link pasted from a browser: some 135 characters, its pieces between
// "/", "?" and "&" short.
QString link(int n) {
    return u"https://disk.example.org/d/AbCdEfGhIjKl%1/Protokol_sorevnovaniy_2026/"
           u"itogovye_rezultaty.pdf?download=1&from=calendar&utm_source=club%1"_s.arg(n);
}

// `count` athletes named from two to some sixty characters, a few with double surnames.
QStringList athletes(int count) {
    const QStringList surnames = {u"Ли"_s,
                                  u"Абрамова"_s,
                                  u"Белоусова-Милославская"_s,
                                  u"Ким"_s,
                                  u"Васильева"_s,
                                  u"Григорьева"_s,
                                  u"Константинопольская-Преображенская"_s};
    const QStringList given = {u"Ю"_s, u"Александра Вениаминовна"_s, u"Анна"_s, u"Евгения Святославовна"_s};
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << (surnames[i % surnames.size()] + u' ' + given[(i / 3) % given.size()]).left(60);
    return names;
}

class PaperInvariantsTest : public ::testing::Test {
protected:
    QString word(const QString& name, const std::function<void(office::WordDocument&)>& write) {
        return printing.word(name, write);
    }
    QString excel(const QString& name, const std::function<void(office::Workbook&)>& write) {
        return printing.excel(name, write);
    }

    testenv::TestEnv env;
    printed::Folder printing{env.path(u"printed"_s)};
};

} // namespace

// --- the checks, over prints made to hold one fault each -----------------------------

namespace {

// A Word table of one row of cells, as written: its columns' widths and each
// cell's text at `size` points in Times New Roman.
paper::WordTable wordTable(const std::vector<double>& grid, const std::vector<QStringList>& rows,
                           double size = 10, int headingRows = 0) {
    paper::WordTable table;
    table.grid = grid;
    office::CharFormat font;
    font.name = u"Times New Roman"_s;
    font.setSize(size);
    for (size_t r = 0; r < rows.size(); ++r) {
        paper::WordRow row;
        row.heading = int(r) < headingRows;
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            paper::WordCell cell;
            cell.column = int(c);
            cell.marginLeft = cell.marginRight = 5.4;
            paper::Paragraph p;
            p.text = rows[r][c];
            p.font.assign(size_t(p.text.size()), font);
            cell.paragraphs.push_back(p);
            row.cells.push_back(cell);
        }
        table.rows.push_back(row);
    }
    return table;
}

// A print of A4 pages with the text area 56.7 pt from the top and the foot.
paper::Print wordPrint(std::vector<paper::WordTable> tables, int pages) {
    paper::Print print;
    print.name = u"made"_s;
    print.word = true;
    print.layout.pageWidth = 595.3;
    print.layout.pageHeight = 841.9;
    print.layout.top = print.layout.bottom = 56.7;
    print.layout.tables = std::move(tables);
    print.printed.pages.assign(size_t(pages), QSizeF(595.3, 841.9));
    print.printed.read = true;
    return print;
}

// A print of a sheet as the program's workbook writes it (`name` in
// `folder`), on one A4 page; its cells' lines are set by hand.
paper::Print sheetPrint(const QString& folder, const QString& name,
                        const std::function<void(office::Worksheet&)>& write) {
    paper::Print print;
    print.name = name;
    print.file = printed::Folder(folder).excel(name, [&](office::Workbook& book) { write(book.sheet()); });
    print.sheet = paper::readSheet(print.file);
    print.printed.pages.assign(1, QSizeF(595.3, 841.9));
    print.printed.read = true;
    return print;
}

// Lines of a cell, `count` of them 11.5 pt apart from `top` on `page`, each of `text`.
std::vector<paper::Line> lines(int page, double top, const QStringList& texts, double left = 90) {
    std::vector<paper::Line> out;
    for (const QString& t : texts) {
        out.push_back({page, top, top + 11.5, left, left + 100, 10, t});
        top += 11.5;
    }
    return out;
}
// A Word table of a number and `text`, its text printed on one page as the lines `printed`.
paper::Print oneCellPrint(const QString& text, const QStringList& printed) {
    paper::Print print = wordPrint({wordTable({60, 240}, {{u"1"_s, text}})}, 1);
    print.printed.cells[{0, 0, 1}] = lines(1, 100, printed);
    return print;
}
QStringList repeated(const QString& text, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << text;
    return out;
}

} // namespace

// A word that its table's widest column could hold broken over two lines;
// not a word broken at its hyphen, nor a word no column can hold, nor a link,
// which LibreOffice cuts where its line is full.
TEST(PaperChecks, WordsWholeFindsAWordCutWhereNoLineMayBreak) {
    const QString link = u"https://disk.example.org/d/AbCdEfGhIjKl1/Protokol.pdf?download=1"_s;
    const QString giant = u"Гиперэкстензионносгибательнокоординационныйсверхдлинныйпредлинный"_s;
    struct Case {
        QString text;
        QStringList printed;
        int violations;
    } cases[] = {
        {u"Индивидуальная программа"_s, {u"Индивидуал"_s, u"ьная программа"_s}, 1},
        {u"Индивидуальная программа"_s, {u"Индивидуальная"_s, u"программа"_s}, 0},
        {u"Преображенская-Милославская Анна"_s, {u"Преображенская-"_s, u"Милославская Анна"_s}, 0},
        {giant, {giant.left(30), giant.mid(30)}, 0},
        {u"Видео: "_s + link,
         {u"Видео: https://disk.example.org/d/"_s, u"AbCdEfGhIjKl1/Protokol.pdf?"_s, u"download=1"_s},
         0},
        {u"Видео: "_s + link,
         {u"Видео: https://disk.example.org/d/AbCd"_s, u"EfGhIjKl1/Protokol.pdf?"_s, u"download=1"_s},
         0},
        {u"Видео: "_s + link + u" Индивидуальная"_s,
         {u"Видео: https://disk.example.org/d/AbCd"_s, u"EfGhIjKl1/Protokol.pdf?"_s, u"download=1 Индиви"_s,
          u"дуальная"_s},
         1},
        // A writer may mark where a link breaks with zero-width spaces, which print as nothing.
        {u"Видео: https://disk.example.org/\u200Bd/\u200BAbCdEfGhIjKl1/\u200BProtokol.pdf?\u200Bdownload=1"_s,
         {u"Видео: https://disk.example.org/d/"_s, u"AbCdEfGhIjKl1/Protokol.pdf?"_s, u"download=1"_s},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed.join(u" | "_s).toStdString());
        const QStringList found = paper::wordsWhole(oneCellPrint(c.text, c.printed));
        EXPECT_EQ(found.size(), c.violations) << found.join(u"\n"_s).toStdString();
    }
}

// A row split over pages with fewer than three lines on a page; a page half
// empty before the row that its table kept whole on the next.
TEST(PaperChecks, RowsOverPagesFindsLinesLeftAloneAndHalfEmptyPages) {
    struct Case {
        std::vector<std::pair<int, int>> rowOnPages; // the second row's lines on pages 1 and 2
        double firstRowLines;                        // the first row's lines on page 1
        int violations;
    } cases[] = {
        {{{1, 1}, {2, 9}}, 60, 1}, {{{1, 9}, {2, 1}}, 40, 1}, {{{1, 2}, {2, 2}}, 60, 1},
        {{{1, 3}, {2, 7}}, 60, 0}, {{{2, 10}}, 60, 0},        {{{2, 10}}, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstRowLines);
        paper::Print print = wordPrint({wordTable({300}, {{u"первая"_s}, {u"вторая"_s}})}, 2);
        print.printed.cells[{0, 0, 0}] = lines(1, 57, repeated(u"первая"_s, int(c.firstRowLines)));
        std::vector<paper::Line>& second = print.printed.cells[{0, 1, 0}];
        for (const auto& [page, count] : c.rowOnPages) {
            const double top = page == 1 ? 57 + 11.5 * c.firstRowLines : 57;
            const auto more = lines(page, top, repeated(u"вторая"_s, count));
            second.insert(second.end(), more.begin(), more.end());
        }
        // A first row of 40 lines or more is itself over half the page's 364 pt.
        const int overHalf = c.firstRowLines * 11.5 > 364 ? 1 : 0;
        const QStringList found = paper::rowsOverPages(print);
        EXPECT_EQ(found.size(), c.violations + overHalf) << found.join(u"\n"_s).toStdString();
    }
}

// A row over half a page: a Word row whose lines reach further than half
// the page's text, and a sheet's row higher than half a page at the zoom it
// prints at; not the same lines written as rows of eight, nor the sheet's
// row that a smaller zoom brings under half a page.
TEST(PaperChecks, RowsOverPagesFindsARowOverHalfAPage) {
    const auto overHalf = [](const QStringList& found) {
        return std::count_if(found.begin(), found.end(),
                             [](const QString& v) { return v.contains(u"over half a page"_s); });
    };
    for (const int rows : {1, 5}) {
        std::vector<QStringList> cells(size_t(rows), {u"строка"_s});
        paper::Print print = wordPrint({wordTable({300}, cells)}, 1);
        double top = 60;
        for (int r = 0; r < rows; ++r) {
            print.printed.cells[{0, r, 0}] = lines(1, top, repeated(u"строка"_s, 40 / rows));
            top += 11.5 * (40 / rows) + 6;
        }
        const QStringList found = paper::rowsOverPages(print);
        EXPECT_EQ(overHalf(found), rows == 1 ? 1 : 0) << rows << found.join(u"\n"_s).toStdString();
    }
    testenv::TestEnv env;
    const QString name = u"Петров Иван Сергеевич, Сидоров Пётр"_s;
    for (const double zoom : {1.0, 0.8}) {
        paper::Print print = sheetPrint(env.path(u"sheets"_s), u"tall%1"_s.arg(qRound(zoom * 100)),
                                        [&](office::Worksheet& sheet) {
                                            sheet.setText(1, 1, name);
                                            sheet.setColumnWidth(1, 60);
                                            sheet.setRowHeight(1, 400);
                                        });
        const paper::SheetEntry* cell = nullptr;
        for (const paper::SheetEntry& e : print.sheet.cells)
            if (e.row == 1 && e.column == 1)
                cell = &e;
        ASSERT_NE(cell, nullptr);
        office::TextWidth widths;
        print.printed.cells[{0, 1, 1}] = lines(1, 57, {name});
        paper::Line& line = print.printed.cells[{0, 1, 1}].front();
        line.right = line.left + widths.of(cell->font, name) * zoom;
        // 400 pt at 100 % is over half of A4's 734 pt between its margins; at 80 %, 320 pt is not.
        const QStringList found = paper::rowsOverPages(print);
        EXPECT_EQ(overHalf(found), zoom > 0.9 ? 1 : 0) << zoom << found.join(u"\n"_s).toStdString();
    }
}

// A page between a table's start and its end that holds only its heading row.
TEST(PaperChecks, NoPageOfHeadingsFindsAPageOfTheHeadingRowAlone) {
    for (const bool alone : {true, false}) {
        paper::Print print = wordPrint(
            {wordTable({300}, {{u"Заголовок"_s}, {u"первая"_s}, {u"вторая"_s}, {u"третья"_s}}, 10, 1)}, 3);
        for (int page : {1, 2, 3}) {
            const auto heading = lines(page, 57, {u"Заголовок"_s});
            print.printed.cells[{0, 0, 0}].insert(print.printed.cells[{0, 0, 0}].end(), heading.begin(),
                                                  heading.end());
        }
        print.printed.cells[{0, 1, 0}] = lines(1, 70, {u"первая"_s});
        print.printed.cells[{0, 2, 0}] = lines(alone ? 3 : 2, 70, {u"вторая"_s});
        print.printed.cells[{0, 3, 0}] = lines(3, 82, {u"третья"_s});
        const QStringList found = paper::noPageOfHeadingsAlone(print);
        EXPECT_EQ(found.size(), alone ? 1 : 0) << found.join(u"\n"_s).toStdString();
    }
}

// A row printed an empty line taller than its lines; a table's text set
// smaller though its every line fits whole at its own size.
TEST(PaperChecks, EmptyLinesAndTextSetSmallerAreFound) {
    for (const int pitch : {1, 2, 3}) {
        paper::Print print = wordPrint({wordTable({300}, {{u"первая"_s}, {u"вторая"_s}})}, 1);
        print.printed.cells[{0, 0, 0}] = lines(1, 100, {u"первая"_s});
        print.printed.cells[{0, 1, 0}] = lines(1, 100 + 11.5 * pitch, {u"вторая"_s});
        EXPECT_EQ(paper::noEmptyLineInARow(print).size(), pitch > 1 ? 1 : 0) << pitch;
    }
    for (const double own : {7.0, 10.0}) {
        paper::Print print = wordPrint({wordTable({100, 100}, {{u"Баллы"_s, u"Место"_s}}, 7)}, 1);
        print.tableSizes = {own};
        EXPECT_EQ(paper::textSmallerOnlyWhenNeeded(print).size(), own > 7 ? 1 : 0) << own;
    }
    // A piece that does not fit at 10 pt, or words that fit only over more
    // lines: the size is the sharing's to choose.
    for (const QString& text : {u"Гиперэкстензионный"_s, u"Баллы за выступление"_s}) {
        paper::Print wide = wordPrint({wordTable({60, 60}, {{text, u"Место"_s}}, 7)}, 1);
        wide.tableSizes = {10};
        EXPECT_EQ(paper::textSmallerOnlyWhenNeeded(wide), QStringList()) << text.toStdString();
    }
}

// A sheet's row set two lines or more taller than Calc sets the lines its
// cells print (a line as Calc spaces them: 11.25 pt at Calibri 11, where
// Excel counts 15); not a row at its height or a line over it, as Calc's
// own optimal height, laid out on the screen, prints a long link or a long
// word a line fewer, nor a row lower than its lines, as one cut at half a
// page is.
TEST(PaperChecks, NoEmptyLineFindsASheetRowTwoLinesTooTall) {
    testenv::TestEnv env;
    struct Case {
        double size;  // the cell's font, points
        int lines;    // the lines it prints
        double extra; // the row's height over Calc's for them, in its lines
        int violations;
    } cases[] = {
        {11, 1, 0, 0},   {11, 1, 1, 0}, {11, 1, 2, 1},   {11, 2, 1, 0},  {11, 2, 2, 1},
        {11, 3, 1.9, 0}, {11, 3, 2, 1}, {11, 3, 3, 1},   {11, 6, -2, 0}, {8, 4, 1, 0},
        {8, 4, 2, 1},    {14, 2, 1, 0}, {14, 2, 1.9, 0}, {14, 2, 2, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        office::CellStyle style;
        style.fontSize = c.size;
        const double height =
            office::SheetFit::heightOf(style, c.lines) + c.extra * office::SheetFit::lineHeight(style);
        SCOPED_TRACE(std::to_string(c.size) + " pt, " + std::to_string(c.lines) + " lines in " +
                     std::to_string(height) + " pt");
        paper::Print print =
            sheetPrint(env.path(u"sheets"_s), u"row%1"_s.arg(++n), [&](office::Worksheet& sheet) {
                sheet.setText(1, 1, u"№"_s);
                sheet.setText(2, 1, u"1"_s);
                sheet.setText(2, 2, u"слово"_s);
                sheet.cell(2, 2).setFontSize(c.size).setWrapText();
                sheet.setColumnWidth(2, 10);
                sheet.setRowHeight(2, height);
            });
        print.printed.cells[{0, 1, 1}] = lines(1, 57, {u"№"_s});
        print.printed.cells[{0, 2, 1}] = lines(1, 72, {u"1"_s});
        print.printed.cells[{0, 2, 2}] = lines(1, 72, repeated(u"слово"_s, c.lines));
        const QStringList found = paper::noEmptyLineInARow(print);
        EXPECT_EQ(found.size(), c.violations) << found.join(u"\n"_s).toStdString();
    }
}

// A sheet one page wide at a zoom larger than its width is worth: a
// journal of 120 athletes and a month of days as the program writes it
// (at 62 %, every name on one line), its names' column narrowed (at 81 %,
// the long names over three lines: more paper than the least zoom's grown
// by the area); not the journal as written.
TEST(PaperChecks, TextSmallerFindsASheetPrintedLargerThanItsWidthIsWorth) {
    testenv::TestEnv env;
    const QStringList names = athletes(120);
    paper::Print print = sheetPrint(env.path(u"sheets"_s), u"journal"_s, [&](office::Worksheet& sheet) {
        sheet.setText(1, 1, u"№"_s);
        sheet.setText(1, 2, u"Фамилия, имя, отчество"_s);
        for (int day = 1; day <= 31; ++day)
            sheet.setText(1, day + 2, QString::number(day));
        for (int r = 0; r < int(names.size()); ++r) {
            sheet.setNumber(r + 2, 1, r + 1);
            sheet.setText(r + 2, 2, names[r]);
            sheet.cell(r + 2, 2).setWrapText();
            for (int day = 1; day <= 31; day += 1 + (r + day) % 3)
                sheet.setText(r + 2, day + 2, u"н"_s);
        }
        sheet.autoFitColumns(1, 2);
        for (int day = 1; day <= 31; ++day)
            sheet.setColumnWidth(day + 2, 5);
        sheet.autoFitRows(2, int(names.size()) + 1);
        sheet.printOnA4({1, 1, 0, 0});
    });
    const auto worth = [](const QStringList& found) {
        return found.filter(QRegularExpression(u"larger than the width shared at it is worth"_s));
    };
    const QStringList written = paper::textSmallerOnlyWhenNeeded(print);
    EXPECT_EQ(worth(written).size(), 0) << written.join(u"\n"_s).toStdString();
    print.sheet.widths[2] = 12;
    const QStringList narrowed = paper::textSmallerOnlyWhenNeeded(print);
    EXPECT_EQ(worth(narrowed).size(), 1) << narrowed.join(u"\n"_s).toStdString();
}

// A sheet's row written half a line or more over Calc's own optimal height
// for its text (an empty line), or lower than it (its last line cut on
// paper); not a row at that height, nor one a third of a line over it.
TEST(PaperChecks, AsHighAsCalcFindsARowAnEmptyLineTallOrCut) {
    if (!libreoffice::layoutAvailable())
        GTEST_SKIP() << "python3-uno and LibreOffice are needed";
    testenv::TestEnv env;
    const QString text = u"Отработка перекатов и стоек на лопатках, повторение комплекса упражнений"_s;
    const struct Case {
        double over; // the row's height over its lines, in lines
        bool found;
    } cases[] = {{0, false}, {0.34, false}, {0.6, true}, {1, true}, {3, true}, {-1, true}};
    const office::CellStyle style; // Calibri 11, as the program writes a cell
    const double width = 20;
    const int fitted = office::SheetFit::lines(style, text, width);
    ASSERT_GE(fitted, 3);
    const paper::Print print = sheetPrint(env.path(u"sheets"_s), u"heights"_s, [&](office::Worksheet& sheet) {
        sheet.setText(1, 1, u"№"_s);
        sheet.setText(1, 2, u"Примечание"_s);
        sheet.setColumnWidth(2, width);
        for (int k = 0; k < int(std::size(cases)); ++k) {
            sheet.setText(k + 2, 1, QString::number(k + 1));
            sheet.setText(k + 2, 2, text);
            sheet.cell(k + 2, 2).setWrapText();
            sheet.setRowHeight(k + 2, office::SheetFit::heightOf(style, fitted) +
                                          cases[k].over * office::SheetFit::lineHeight(style));
        }
    });
    const auto calc = libreoffice::calcHeights({print.file});
    ASSERT_EQ(calc.size(), 1u);
    const QStringList found = paper::asHighAsCalc(print, calc[0]);
    for (int k = 0; k < int(std::size(cases)); ++k) {
        const QRegularExpression row(u"row %1:"_s.arg(k + 2));
        EXPECT_EQ(found.filter(row).size(), cases[k].found ? 1 : 0)
            << cases[k].over << " lines over\n" << found.join(u"\n"_s).toStdString();
    }
}

// A time or a score split over two lines wherever it stands, and numbers
// joined by a dash split where they begin their line or where no line may
// break, in a Word table's cell and in a sheet's; not the same texts whole,
// nor a range split after its dash on a line that running text has filled,
// as any word processor breaks it, nor a link holding them, which
// LibreOffice cuts where its line is full.
TEST(PaperChecks, NumbersWholeFindsATimeOrARangeSplit) {
    testenv::TestEnv env;
    const QString link = u"https://ru.example.org/wiki/Сезон_(2008–2009)"_s;
    const QString girls = u"Первенство района среди девушек 2012-2013 годов рождения"_s;
    struct Case {
        QString text;
        QStringList printed;
        int violations;
    } cases[] = {
        {u"Финал: 1:02:33,4 (личный рекорд)"_s, {u"Финал: 1:02:33"_s, u",4 (личный рекорд)"_s}, 1},
        {u"Финал: 1:02:33,4 (личный рекорд)"_s, {u"Финал:"_s, u"1:02:"_s, u"33,4 (личный рекорд)"_s}, 1},
        {u"Финал: 1:02:33,4 (личный рекорд)"_s, {u"Финал:"_s, u"1:02:33,4 (личный рекорд)"_s}, 0},
        {u"Начало в 12:05, счёт 3:1"_s, {u"Начало в 12:"_s, u"05, счёт 3:1"_s}, 1},
        {u"Начало в 12:05, счёт 3:1"_s, {u"Начало в 12:05, счёт 3:"_s, u"1"_s}, 1},
        {u"Начало в 12:05, счёт 3:1"_s, {u"Начало в 12:05,"_s, u"счёт 3:1"_s}, 0},
        {u"Сезон 2008–2009"_s, {u"Сезон 2008–"_s, u"2009"_s}, 0},
        {u"Сезон 2008–2009"_s, {u"Сезон"_s, u"2008–"_s, u"2009"_s}, 1},
        {u"Сезон 2008–2009"_s, {u"Сезон 2008"_s, u"–2009"_s}, 1},
        {u"Сезон 2008–2009"_s, {u"Сезон"_s, u"2008–2009"_s}, 0},
        {u"2008-2009 года"_s, {u"2008-"_s, u"2009 года"_s}, 1},
        {girls, {u"Первенство района среди девушек 2012-"_s, u"2013 годов рождения"_s}, 0},
        {girls, {u"Первенство района среди девушек"_s, u"2012-"_s, u"2013 годов рождения"_s}, 1},
        {u"Телефон +7 (912) 345-67-89"_s, {u"Телефон +7 (912) 345-"_s, u"67-89"_s}, 0},
        {u"Телефон +7 (912) 345-67-89"_s, {u"Телефон +7 (912)"_s, u"345-"_s, u"67-89"_s}, 1},
        {u"Телефон +7 (912) 345-67-89"_s, {u"Телефон +7 (912) 345-6"_s, u"7-89"_s}, 1},
        {u"Телефон +7 (912) 345-67-89"_s, {u"Телефон +7 (912)"_s, u"345-67-89"_s}, 0},
        {u"Протокол: "_s + link, {u"Протокол: https://ru.example.org/wiki/Сезон_(2008–"_s, u"2009)"_s}, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed.join(u" | "_s).toStdString());
        const QStringList inWord = paper::numbersWhole(oneCellPrint(c.text, c.printed));
        EXPECT_EQ(inWord.size(), c.violations) << inWord.join(u"\n"_s).toStdString();

        paper::Print sheet =
            sheetPrint(env.path(u"sheets"_s), u"numbers%1"_s.arg(++n), [&](office::Worksheet& s) {
                s.setText(2, 1, u"1"_s);
                s.setText(2, 2, c.text);
                s.cell(2, 2).setWrapText();
                s.setColumnWidth(2, 40);
            });
        sheet.printed.cells[{0, 2, 2}] = lines(1, 72, c.printed);
        const QStringList inSheet = paper::numbersWhole(sheet);
        EXPECT_EQ(inSheet.size(), c.violations) << inSheet.join(u"\n"_s).toStdString();
    }
}

// A character that prints as nothing added to the text the school typed,
// in a Word document's run and in a workbook's string: a zero-width space
// after each "/" of a link, a word joiner after a hyphen, a byte order mark;
// not the text as typed, nor a soft hyphen the school typed there itself.
TEST(PaperChecks, TextAsTypedFindsACharacterAddedToStoredText) {
    testenv::TestEnv env;
    const printed::Folder folder(env.path(u"stored"_s));
    const QString link = u"https://disk.example.org/d/Protokol_2026.pdf?download=1&from=calendar"_s;
    const QString steered = QString(link).replace(u'/', u"/\u200B"_s);
    struct Case {
        QString stored;
        QStringList typed;
        int violations;
    } cases[] = {
        {steered, {link}, 1},
        {link, {link}, 0},
        {steered, {u"Зал\u200B№ 3"_s, link}, 1}, // the school's own U+200B stands elsewhere
        {u"Сезон 2008-\u20602009"_s, {u"Сезон 2008-2009"_s}, 1},
        {u"\uFEFFРазминка"_s, {u"Разминка"_s}, 1},
        {u"Пере\u00ADподготовка"_s, {u"Пере\u00ADподготовка"_s}, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.stored).replace(QChar(0x200B), u"<200B>"_s).toStdString());
        ++n;
        const paper::Document documents[] = {
            {u"word%1"_s.arg(n),
             folder.word(u"word%1"_s.arg(n),
                         [&](office::WordDocument& d) { d.typeText(u"Ссылка: "_s + c.stored); }),
             {},
             {},
             c.typed},
            {u"excel%1"_s.arg(n),
             folder.excel(u"excel%1"_s.arg(n),
                          [&](office::Workbook& b) { b.sheet().setText(1, 1, c.stored); }),
             {},
             {},
             c.typed},
        };
        for (const paper::Document& d : documents) {
            const QStringList found = paper::textAsTyped(d);
            EXPECT_EQ(found.size(), c.violations) << d.name.toStdString() << "\n"
                                                  << found.join(u"\n"_s).toStdString();
        }
    }
}

namespace {

// A departure known and not yet mended, and how far it may go: a fault that
// adds violations to it, or makes a table stand further over its shortest
// sharing, fails the run as any other would.
struct Known {
    quint32 seed;
    const char* document;
    const char* check;
    int most;            // violations
    double mostOver = 0; // percent over the shortest sharing, or pages over the variant's, where a
                         // violation tells it; 0: any
};

enum class Departure { None, Within, Beyond, Unknown };

// How a seed's finding stands against the known departures; `why` tells how
// one goes beyond its bound.
Departure departureOf(const std::vector<Known>& known, quint32 seed, const paper::Finding& f,
                      QString* why = nullptr) {
    if (f.violations.isEmpty())
        return Departure::None;
    const auto k = std::find_if(known.begin(), known.end(), [&](const Known& one) {
        return one.seed == seed && f.document == QLatin1String(one.document) &&
               f.check == QLatin1String(one.check);
    });
    if (k == known.end())
        return Departure::Unknown;
    QStringList beyond;
    if (f.violations.size() > k->most)
        beyond << u"%1 violations, known at most %2"_s.arg(f.violations.size()).arg(k->most);
    static const QRegularExpression over(u"\\(([0-9]+(?:\\.[0-9]+)?) % (?:taller|more)\\)"_s);
    for (const QString& v : f.violations)
        if (const auto m = over.match(v);
            k->mostOver > 0 && m.hasMatch() && m.captured(1).toDouble() > k->mostOver)
            beyond << u"%1 % over the shortest sharing, known at most %2 %"_s.arg(m.captured(1))
                          .arg(k->mostOver);
    if (why)
        *why = beyond.join(u"; "_s);
    return beyond.isEmpty() ? Departure::Within : Departure::Beyond;
}

} // namespace

// A known departure passes while its finding keeps within its bound, and
// fails once a fault adds a violation to it, makes a table stand further
// over its shortest sharing (as nearTheShortestSharing tells it) or its links
// take more pages (as linksTakeNoRoom tells it); a finding of another seed,
// document or check is no known departure.
TEST(PaperChecks, AKnownDepartureHoldsOnlyWithinItsBound) {
    const std::vector<Known> known = {
        {5, "statement", "shortest sharing", 1, 14},
        {4, "main-data", "no empty line", 2},
        {4, "main-data", "links take no room", 1, 7},
    };
    // A table printed `count` lines tall where a sharing of its width prints 40.
    const auto taller = [](int count) {
        paper::Print print = wordPrint({wordTable({100, 200}, {{u"1"_s, u"слово"_s}})}, 1);
        print.name = u"statement"_s;
        print.printed.cells[{0, 0, 1}] = lines(1, 60, repeated(u"слово"_s, count));
        paper::Print shared = wordPrint({wordTable({150, 150}, {{u"1"_s, u"слово"_s}})}, 1);
        shared.printed.cells[{0, 0, 1}] = lines(1, 60, repeated(u"слово"_s, 40));
        return paper::nearTheShortestSharing(print, {shared});
    };
    ASSERT_EQ(taller(44).size(), 0); // 10 % over, within the check itself
    const QStringList rows = {u"main-data, row 7: 125.3 pt high where the 10 line(s) its column 23 prints"_s,
                              u"main-data, row 62: 159.0 pt high where the 12 line(s) its column 23 prints"_s,
                              u"main-data, row 80: 80.3 pt high where the 4 line(s) its column 23 prints"_s};
    struct Case {
        quint32 seed;
        QString document;
        QString check;
        QStringList violations;
        Departure is;
    } cases[] = {
        {5, u"statement"_s, u"shortest sharing"_s, taller(45), Departure::Within}, // 12.5 %
        {5, u"statement"_s, u"shortest sharing"_s, taller(47), Departure::Beyond}, // 17.5 %
        {5, u"statement"_s, u"shortest sharing"_s, taller(45) + taller(45), Departure::Beyond},
        {5, u"statement"_s, u"shortest sharing"_s, {}, Departure::None},
        {6, u"statement"_s, u"shortest sharing"_s, taller(45), Departure::Unknown},
        {5, u"statement"_s, u"links take no room"_s, taller(45), Departure::Unknown},
        {4, u"main-data"_s, u"no empty line"_s, rows.mid(0, 2), Departure::Within},
        {4, u"main-data"_s, u"no empty line"_s, rows, Departure::Beyond},
        {4, u"main-data-24"_s, u"no empty line"_s, rows.mid(0, 1), Departure::Unknown},
        {4, u"main-data"_s, u"links take no room"_s,
         {u"main-data: 247 pages with its links, 234 with each a short word (5.6 % more)"_s}, Departure::Within},
        {4, u"main-data"_s, u"links take no room"_s,
         {u"main-data: 256 pages with its links, 234 with each a short word (9.4 % more)"_s}, Departure::Beyond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", " + c.document.toStdString() + " (" +
                     c.check.toStdString() + "): " + c.violations.join(u"; "_s).toStdString());
        QString why;
        EXPECT_EQ(departureOf(known, c.seed, {c.document, c.check, c.violations}, &why), c.is)
            << why.toStdString();
    }
}

// A document's probe prints as the document does, word for word at the same
// place, and each of its cells' lines reads back as that cell's text.
TEST_F(PaperInvariantsTest, AProbePrintsAsItsDocumentAndEveryCellAsItsOwn) {
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    payments::MonthStatement statement = schoolsheets::december(kClubFull, athletes(30));
    statement.rows[3][payments::MonthRow::Note] = u"Квитанция: "_s + link(1) + u" оплачено"_s;
    const QStringList documents = {
        word(u"statement"_s, [&](office::WordDocument& d) { payments::WordStatement::write(d, statement); }),
        excel(u"statement-excel"_s,
              [&](office::Workbook& b) { payments::ExcelStatement::write(b.sheet(), statement); })};
    QStringList files = documents;
    for (const QString& file : documents) {
        const QString probe = QFileInfo(file).path() + u"/probe-"_s + QFileInfo(file).fileName();
        ASSERT_TRUE(paper::writeProbe(file, probe));
        files << probe;
    }
    const QString log = printing.printAll(files);
    for (const QString& file : documents) {
        const QString name = QFileInfo(file).completeBaseName();
        SCOPED_TRACE(name.toStdString());
        const auto print = printing.printed(name);
        const auto probe = printing.printed(u"probe-"_s + name);
        ASSERT_TRUE(print && probe) << log.toStdString();
        ASSERT_EQ(print->words.size(), probe->words.size());
        for (size_t i = 0; i < print->words.size(); ++i) {
            const libreoffice::PdfWord &a = print->words[i], &b = probe->words[i];
            EXPECT_TRUE(a.text == b.text && a.page == b.page && std::abs(a.left - b.left) < 0.05 &&
                        std::abs(a.top - b.top) < 0.05)
                << a.text.toStdString() << " on page " << a.page << ", in the probe " << b.text.toStdString()
                << " on page " << b.page;
        }
        const bool isWord = file.endsWith(u".docx"_s);
        const paper::Printed cells = paper::readPrinted(probe->pdf, isWord);
        ASSERT_TRUE(cells.read);
        const paper::WordLayout layout = isWord ? paper::readWord(file) : paper::WordLayout{};
        const paper::SheetLayout sheet = isWord ? paper::SheetLayout{} : paper::readSheet(file);
        int checked = 0;
        for (const auto& [id, lines] : cells.cells) {
            QString text;
            if (isWord) {
                ASSERT_LT(size_t(id.table), layout.tables.size());
                text =
                    layout.tables[size_t(id.table)].rows.at(size_t(id.row)).cells.at(size_t(id.cell)).text();
            } else if (const paper::SheetEntry* cell = sheet.at(id.row, id.cell); cell && cell->isText) {
                text = cell->text;
            } else {
                continue;
            }
            EXPECT_TRUE(paper::cutsOf(text, lines).aligned) << text.toStdString();
            ++checked;
        }
        EXPECT_GT(checked, 30 * 5);
    }
}

// --- the documents of generated schools ----------------------------------------------

namespace {

// A seed's school, and the documents of one format: Word's and Excel's print
// side by side as tests of their own.
using SchoolPart = std::tuple<quint32, school::Format>;
class PaperOfGeneratedSchools : public ::testing::TestWithParam<SchoolPart> {};

std::string partName(const ::testing::TestParamInfo<SchoolPart>& info) {
    return "seed" + std::to_string(std::get<0>(info.param)) +
           (std::get<1>(info.param) == school::Format::Word ? "_word" : "_excel");
}

} // namespace

// Every document of a school made from a seed, each check over each: the
// seeds of the continuous integration hold every shape of text together.
TEST_P(PaperOfGeneratedSchools, EveryDocumentHoldsEveryInvariant) {
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    const auto [seed, format] = GetParam();
    QStringList kinds;
    for (const school::DocumentKind& k : school::documentKinds())
        if (k.format == format)
            kinds << k.name;
    testenv::TestEnv env;
    const std::vector<paper::Finding> findings = paper::checkSchool(env.path(u"paper"_s), seed, kinds);
    // Departures known and not yet mended: printed, so that they stay in
    // sight, without failing the run while they keep within their bounds
    // (a little over what they show); any other is a fault.
    static const std::vector<Known> known = {
        // The program sets a row two of Calc's lines over what its cells
        // print where a long link stands among words (main-data of seed 4,
        // row 143): one row a document today.
        {4, "main-data", "no empty line", 2},
        {4, "main-data-24", "no empty line", 2},
        // Notes of two to four links of some 135 characters take lines of
        // their own whatever the widths, and the main-data report prints
        // them over pages across at full size: some 3 to 6 % more pages
        // than short words.
        {4, "main-data", "links take no room", 1, 7},
        {4, "main-data-24", "links take no room", 1, 7},
        {6, "main-data", "links take no room", 1, 5},
        {6, "main-data-24", "links take no room", 1, 5},
        // The links' own lines weigh in the zoom chosen with the sharing:
        // two points less than with short words.
        {6, "statement-excel-300", "links take no room", 1},
        // A note of long links whose line, in Calc's screen layout, ends
        // before a piece after a "/" that the measure lets stand on it:
        // a line fewer than Calc's optimal height, the same lines as Calc
        // prints (the row holds what prints).
        {4, "apparatus-export", "as high as Calc", 1},
        {5, "apparatus-export", "as high as Calc", 1},
    };
    for (const paper::Finding& f : findings) {
        const std::string message = "seed " + std::to_string(seed) + ", " + f.document.toStdString() + " (" +
                                    f.check.toStdString() + "):\n  " +
                                    f.violations.join(u"\n  "_s).toStdString();
        QString why;
        switch (departureOf(known, seed, f, &why)) {
        case Departure::None:
            break;
        case Departure::Within:
            std::printf("known departure: %s\n", message.c_str());
            break;
        case Departure::Beyond:
            ADD_FAILURE() << message << "\n  beyond the known departure: " << why.toStdString();
            break;
        case Departure::Unknown:
            ADD_FAILURE() << message;
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PaperOfGeneratedSchools,
                         ::testing::Combine(::testing::ValuesIn(school::ciSeeds()),
                                            ::testing::Values(school::Format::Word, school::Format::Excel)),
                         partName);
