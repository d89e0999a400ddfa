#pragma once

#include "platform/office/CellStyle.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace office {

class Worksheet;
class Workbook;

// A rectangle of cells, for formatting after the values are written, as the
// documents do through Excel's Range: sheet.range("A6:J6").setBorders(AllEdges).
// Formatting an empty cell keeps it empty but formatted.
class CellRange {
public:
    CellRange(Worksheet& sheet, int row1, int column1, int row2, int column2);
    int firstRow() const { return m_row1; }
    int firstColumn() const { return m_col1; }
    int lastRow() const { return m_row2; }
    int lastColumn() const { return m_col2; }

    CellRange& setBold(bool bold = true);
    CellRange& setItalic(bool italic = true);
    CellRange& setFontSize(double points);
    CellRange& setFontName(const QString& name);
    CellRange& setFontColor(const QColor& color);
    CellRange& setHorizontalAlignment(HorizontalAlign alignment);
    CellRange& setVerticalAlignment(CellVerticalAlign alignment);
    CellRange& setWrapText(bool wrap = true);
    // Adds thin lines on the given edges of every cell (Borders(e).LineStyle = 1).
    CellRange& setBorders(std::uint8_t edges = AllEdges);
    CellRange& setFill(const QColor& color); // invalid: no fill
    CellRange& setNumberFormat(const QString& format);
    // Merges the rectangle into one cell that shows the top-left value;
    // the values of the other cells are dropped, as Excel drops them.
    CellRange& merge();

private:
    Worksheet& m_sheet;
    int m_row1, m_col1, m_row2, m_col2;
};

// One sheet of a Workbook, held in memory until the workbook is saved. Rows
// and columns count from 1, as Excel's Cells(row, column) does.
class Worksheet {
public:
    enum class Type : std::uint8_t { Empty, Number, Text, Boolean, Formula };

    explicit Worksheet(const QString& name);

    const QString& name() const { return m_name; }

    // --- values --------------------------------------------------------
    void setNumber(int row, int column, double value);
    // Text stays text: "012", "12.35" and phone numbers are not read as numbers.
    // An empty text leaves the cell empty (its format stays).
    void setText(int row, int column, const QString& text);
    void setBoolean(int row, int column, bool value);
    // A date as Excel keeps it (a day number); a cell without a number format
    // gets "dd.mm.yyyy" (with the time "dd.mm.yyyy hh:mm:ss").
    void setDate(int row, int column, const QDate& date);
    void setDateTime(int row, int column, const QDateTime& moment);
    // A formula in R1C1 notation, as written to FormulaR1C1; it is kept in
    // A1 notation and its value is computed when the workbook is saved.
    void setFormulaR1C1(int row, int column, const QString& formula);
    void setFormula(int row, int column, const QString& a1Formula);
    void clear(int row, int column); // the value only

    Type type(int row, int column) const;
    double number(int row, int column) const;   // a number, date or Boolean; 0 otherwise
    QString text(int row, int column) const;    // a text; empty otherwise
    QString formula(int row, int column) const; // A1 form, with "="; empty when no formula
    const CellStyle& style(int row, int column) const;

    // --- formats -------------------------------------------------------
    CellRange range(int row1, int column1, int row2, int column2);
    CellRange range(const QString& address); // "A1:G1" or "C7"; throws office::Error
    CellRange cell(int row, int column) { return range(row, column, row, column); }

    // Width in characters of the default font, as Excel's ColumnWidth.
    void setColumnWidth(int column, double width);
    double columnWidth(int column) const; // 8.43 when never set
    // Excel's EntireColumn.AutoFit at this moment: the width of the widest
    // content of each column (merged cells do not count), estimated from the
    // text, its font size and weight; an empty column gets the standard width.
    // A column is fitted up to kReadableWidth: a text wider than that wraps in
    // its cell, and its row grows to show every line. Such a column is as
    // wide as its longest word (on a sheet one page wide, the other columns
    // that wrap anyway giving what they spare without any row growing), and
    // a text whose lines would need a row taller than Excel keeps (409 pt)
    // widens its column as far as it must,
    // once every column of the range has its width, up to what prints on one
    // page beside the name columns, and on a sheet that prints one page wide
    // no further than keeps it so at kLeastZoom (a printOnA4 declared after
    // the fit narrows it to that again); a word longer than that breaks and
    // asks for no width, and what still does not fit is cut at the row's
    // foot. A row whose text wraps over several lines prints every cell from
    // its top: the beginning of a text always shows, and the other cells
    // stand beside its first line.
    void autoFitColumns(int firstColumn, int lastColumn);
    // Some 35 characters: five or six words a line. A sheet that would print
    // one page wide at kLeastZoom with these columns narrower (a diary's six
    // columns of notes) has them narrowed as far as that takes.
    static constexpr double kReadableWidth = 35;
    // Widens each column that is narrower than its widest number, so that no
    // number shows as "###"; wider columns keep their width.
    void widenToNumbers(int firstColumn, int lastColumn);
    void setRowHeight(int row, double points);
    std::optional<double> rowHeight(int row) const;
    // Excel's EntireRow.AutoFit: rows whose wrapped text needs more lines, or
    // whose font is larger, get the height it needs, up to 409 pt (a wrapped
    // text merged across columns: the lines it takes across them); the others
    // keep the standard. A wrapped text too long for 409 pt widens its column
    // first, and a row of wrapped lines prints from its top, as with
    // autoFitColumns.
    void autoFitRows(int firstRow, int lastRow);

    // Rows("first:last").Group, then, with `collapse`, ShowDetail = False:
    // the rows go one outline level deeper and are folded under the row after them.
    void groupRows(int firstRow, int lastRow, bool collapse);
    int outlineLevel(int row) const;
    bool rowHidden(int row) const;
    bool rowCollapsed(int row) const;

    // AutoFilter on a range; a range of one row reaches down over the rows
    // below it that hold something in its columns, as Excel's does.
    void setAutoFilter(int row1, int column1, int row2, int column2);
    // Freezes the panes above and left of the cell (row, column), as
    // selecting that cell and FreezePanes does: freezePanes(7, 3) keeps rows
    // 1-6 and columns A-B in view.
    void freezePanes(int row, int column);

    // The rows that head the table and the columns that name its rows: they
    // are printed again on every page down and across (Excel's print titles).
    // 0 leaves either out.
    struct PrintTitles {
        int firstRow = 0, lastRow = 0;
        int firstColumn = 0, lastColumn = 0;
    };
    // How the sheet prints (Excel's PageSetup). A new sheet has none of its
    // own: the printer's paper, portrait, at 100 %.
    struct PrintSetup {
        bool a4 = false;
        bool landscape = false;
        int pagesWide = 0;         // FitToPagesWide: the zoom that fits the columns on so many pages; 0: none
        int pagesTall = 0;         // with pagesWide: 0 lets the rows run on over as many pages as they need
        bool overThenDown = false; // the pages across before the pages down (Excel's xlOverThenDown)
        PrintTitles titles;
    };
    // The sheet is handed out to be printed on A4 with these titles. How it
    // fits the paper follows from its column widths as they are when it is
    // saved (see printSetup), so it may be declared before the widths are final.
    // Declared after them, it narrows again a column that a text too long for
    // its row widened before the page's layout was known, to what the page
    // then leaves it, and grows that text's rows to their lines: a sheet is
    // fitted alike whichever its builder declares first.
    void printOnA4(const PrintTitles& titles);
    // The print set-up by the widths at this moment: portrait at 100 % when
    // the columns fit a portrait page, else landscape one page wide when the
    // zoom that takes stays at least kLeastZoom, in LibreOffice too (which
    // draws the columns wider than Excel); a sheet wider still prints
    // landscape at 100 % over as many pages across as it needs, its name
    // columns repeated on each (unless they would fill half the page), the
    // pages across printed first: a row goes on on the page after it. The
    // heading rows repeat on every page.
    PrintSetup printSetup() const;
    static constexpr double kLeastZoom = 0.6;
    // Rows first to last hold lines of text above the table (a title, the
    // section, the group), each in the first cell of its row, that print
    // whole: a line longer than the width it has on paper (the empty cells it
    // runs over, or its merge) is merged across the columns that print it (a
    // sheet one page wide: the table's; over pages across: the name columns
    // every page repeats, else those of the first page), wraps there, and its
    // row grows to its lines. The lines are fitted as the workbook is saved,
    // when the columns have their widths; a line that fits keeps its cell as
    // its builder made it.
    void keepLinesOnPage(int firstRow, int lastRow);
    // The width of columns first to last on paper, in points.
    double printedWidth(int firstColumn, int lastColumn) const;

    struct Merge {
        int row1, column1, row2, column2;
    };
    const std::vector<Merge>& merges() const { return m_merges; }
    int rowCount() const { return static_cast<int>(m_rows.size()); } // the last row used
    int columnCount() const;                                         // the last column used

private:
    friend class CellRange;
    friend class Workbook;

    struct Cell {
        Type type = Type::Empty;
        std::uint32_t style = 0;
        double number = 0;       // Number, Boolean, Formula's value
        std::uint32_t index = 0; // into m_texts or m_formulas
    };
    struct Row {
        std::vector<Cell> cells;
        std::optional<double> height;
        std::uint8_t level = 0;
        bool hidden = false;
        bool collapsed = false;
    };
    struct FormulaText {
        QString a1;
        std::optional<double> value;
        bool evaluating = false;
        bool evaluated = false;
    };

    Cell& at(int row, int column);
    const Cell* find(int row, int column) const;
    Row& rowAt(int row);
    void check(int row, int column) const;
    std::uint32_t intern(const CellStyle& style);
    void restyle(const CellRange& range, const std::function<void(CellStyle&)>& change);
    void computeFormulas();
    std::optional<double> formulaValue(std::uint32_t index);
    double estimatedWidth(const Cell& cell) const;
    // The height row `row` needs, columns `skip` and `skipToo` left out.
    double neededHeight(int row, int skip = 0, int skipToo = 0) const;
    // The width a cell's text has: its column's, or a merge's across its columns.
    double shownWidth(int row, int column) const;
    // The height a wrapped text cell needs in a column `width` characters wide.
    double wrappedHeight(const Cell& cell, double width) const;
    // Widens each column until the wrapped texts of its rows first to last
    // break none of their words (with `wholeWords`; the shortest word of
    // all first) and need no row taller than Excel keeps, up to
    // widestPrintedColumn.
    struct Span {
        int column, firstRow, lastRow;
    };
    void widenToHold(const std::vector<Span>& spans, bool wholeWords);
    // Widens `column` to hold a word `word` wide, taking from the columns
    // that wrap anyway what they spare on a sheet one page wide; a word no
    // width the page allows holds asks for none.
    void holdWord(int column, double word);
    // Widens `column` until its wrapped texts of rows first to last need no
    // row taller than Excel keeps, or as far as the page allows.
    void fitRowsWithin(int column, int firstRow, int lastRow);
    // The widest `column` may be: what prints on one landscape page beside
    // the name columns, and (with `keepOnePageWide`) on a sheet one page
    // wide no more than keeps it so at kLeastZoom.
    double widestPrintedColumn(int column, bool keepOnePageWide = true) const;
    // The wrapped texts of `column` in rows first to last, merges across
    // columns left out.
    std::vector<const Cell*> wrappedTexts(int column, int firstRow, int lastRow) const;
    // The width that holds the longest word of `cells` no wider than `widest`.
    double longestWord(const std::vector<const Cell*>& cells, double widest) const;
    // The columns autoFitColumns stopped at the readable width, beside
    // `column` and not widened themselves, each with the narrowest it may
    // give way to (narrowestGiving).
    std::vector<std::pair<int, double>> giversBeside(int column) const;
    // The narrowest `column` may be to give `taker` room: what it holds on
    // one line still on one, its own words whole, and (`rowsAsTheyAre`) no
    // row taller.
    double narrowestGiving(int column, int taker, bool rowsAsTheyAre = true) const;
    // Narrows `givers` until `column` may be `width` wide on its page.
    void takeFromReadable(int column, double width, std::vector<std::pair<int, double>> givers);
    // A width set by the fits, which keeps their records.
    void setWidth(int column, double width);
    // The width on paper, in points, of a column `columnWidth` characters wide.
    static double printedWidthOf(double columnWidth);
    // On a sheet printed one page wide only with its columns that wrap
    // anyway narrower, narrows them alike, as little as keeps it so at
    // kLeastZoom, each no narrower than what it holds on one line and its
    // longest word.
    void narrowToOnePage();
    // The widest the columns may be, in points as printedWidth counts them,
    // that a landscape page holds at kLeastZoom or more as LibreOffice and
    // Excel fit them to its width; and whether columns so wide fit.
    static double widestOnOnePage();
    static bool fitsOnePageWide(double printed);
    // Widens again, against the print layout now declared, the columns
    // widenToHold widened before it, and grows their texts' rows.
    void refitWidenedColumns();
    // A text of the row wraps over more than one line.
    bool wrapsOverLines(int row) const;
    // Every cell of the row, up to its last one used, aligned to the top.
    void alignToTop(int row);
    // The lines keepLinesOnPage keeps, each whole within the columns every
    // page prints of it.
    void fitLinesToPage();
    int lastColumnOnEveryPage() const;
    bool repeatsNameColumns() const;
    // The estimated width of the widest value of a column (of its numbers
    // alone), cells merged across columns left out.
    double widestIn(int column, bool numbersOnly) const;
    bool inMultiColumnMerge(int row, int column) const;

    QString m_name;
    std::vector<Row> m_rows;
    std::vector<QString> m_texts;
    std::vector<FormulaText> m_formulas;
    std::vector<CellStyle> m_styles;
    std::unordered_map<CellStyle, std::uint32_t, CellStyleHash> m_styleIndex;
    std::vector<double> m_widths; // < 0: not set
    // A column widenToHold widened for the texts of rows first to last (and
    // their words), the width it had before, and the rows autoFitRows fitted
    // since; forgotten once its width is set otherwise.
    struct Widened {
        int column, firstRow, lastRow;
        double before;
        bool wholeWords = false;
        int fittedFirst = 1, fittedLast = 0;
    };
    std::vector<Widened> m_widened;
    // The columns autoFitColumns stopped at the readable width, whose texts
    // wrap anyway, and those of them narrowed (to give another room for its
    // longest word, or to keep the sheet one page wide) with the width each
    // had before; forgotten once set otherwise.
    std::vector<int> m_readable;
    struct Gave {
        int column;
        double before;
    };
    std::vector<Gave> m_gave;
    std::vector<Merge> m_merges;
    std::optional<Merge> m_filter;
    int m_freezeRow = 0; // rows above the frozen cell
    int m_freezeColumn = 0;
    bool m_valuesChanged = false;
    bool m_printed = false;
    PrintTitles m_titles;
    std::vector<std::pair<int, int>> m_lines; // rows of keepLinesOnPage
};

} // namespace office
