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

    // Width in characters of the default font, as Excel's ColumnWidth. A
    // width set here is the column's own: the fit keeps it, but where a
    // piece of its texts or a number is wider (see autoFitColumns).
    void setColumnWidth(int column, double width);
    double columnWidth(int column) const; // 8.43 when never set
    // Excel's EntireColumn.AutoFit at this moment: the columns are fitted to
    // the cells they hold now (merged cells across columns, the lines of
    // keepLinesOnPage and hidden rows do not count); a value written later
    // runs over. Every fitted sheet follows one rule (TableFit), the same as
    // Word's tables: each column is at least as wide as its widest piece
    // that a line cannot break (a number is one piece) and its own width is
    // its widest line, up to kReadableWidth; the sheet's width is what its
    // columns' own widths add up to, and it is shared where that makes the
    // printed rows shortest, a text wider than its column wrapping and its
    // row growing to its lines (up to 409 pt, the tallest row Excel keeps;
    // a longer text is cut at the row's foot on paper). A row whose text
    // wraps over lines prints every cell from its top. An empty column gets
    // the standard width.
    void autoFitColumns(int firstColumn, int lastColumn);
    // Some 35 characters: five or six words a line.
    static constexpr double kReadableWidth = 35;
    void setRowHeight(int row, double points);
    std::optional<double> rowHeight(int row) const;
    // Excel's EntireRow.AutoFit: the rows get the height their wrapped texts
    // need at their columns' widths (a text merged across columns: the lines
    // it takes across them), up to 409 pt; a row of one line keeps the
    // standard height. Their wrapped texts count in the sharing of the
    // sheet's width (see autoFitColumns).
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
    // The sheet is handed out to be printed on A4 with these titles, one
    // page wide: portrait while its columns' own widths fit a portrait page,
    // else landscape at the zoom those widths take, shared by the rule of
    // autoFitColumns. Where that zoom would be under kLeastZoom (as
    // LibreOffice fits a sheet to its page: it draws the columns some 6 %
    // wider than Excel and may take 2 % more off), the columns share the
    // width a page holds at kLeastZoom; where their widest pieces do not fit
    // even so, the sheet prints at full size over as many pages across as it
    // needs, the pages across first, its name columns on each (unless they
    // would fill half a page), a column widening where its rows would
    // otherwise be taller than 409 pt, up to what a page holds beside them.
    // It may be declared before or after the widths: the sheet is fitted
    // alike.
    void printOnA4(const PrintTitles& titles);
    PrintSetup printSetup() const;
    static constexpr double kLeastZoom = 0.6;
    // Rows first to last hold lines of text above the table (a title, the
    // section, the group), each in the first cell of its row, that print
    // whole: a line longer than the width it has on paper (the empty cells it
    // runs over, or its merge) is merged across the columns that print it (a
    // sheet one page wide: the table's; over pages across: the name columns
    // every page repeats, else those of the first page), wraps there, and its
    // row grows to its lines. They count in no column's width.
    void keepLinesOnPage(int firstRow, int lastRow);
    // The width of columns first to last on paper, in points.
    double printedWidth(int firstColumn, int lastColumn) const;
    // The width on paper, in points, of a column `columnWidth` characters wide.
    static double printedWidthOf(double columnWidth);

    struct Merge {
        int row1, column1, row2, column2;
    };
    const std::vector<Merge>& merges() const {
        ensureFitted();
        return m_merges;
    }
    int rowCount() const { return static_cast<int>(m_rows.size()); } // the last row used
    int columnCount() const;                                         // the last column used

private:
    friend class CellRange;
    friend class Workbook;
    friend class SheetFit;

    struct Cell {
        Type type = Type::Empty;
        std::uint32_t style = 0;
        double number = 0;       // Number, Boolean, Formula's value
        std::uint32_t index = 0; // into m_texts or m_formulas
    };
    struct Row {
        std::vector<Cell> cells;
        std::optional<double> height; // as the builder set it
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
    bool inMultiColumnMerge(int row, int column) const;

    // The sheet fitted again by what its builder declared: what the last
    // fit made is undone first, so that the declarations' order never
    // matters. Nothing is fitted before something asks for it.
    // Called before any change: the fit's own changes are undone, and the
    // sheet is fitted again when next looked at or saved.
    void changing();
    void ensureFitted() const;
    void refit();
    void undoFit();
    // The fit's own change of a cell's style, undone by the next fit.
    // `changed`: each style this change made of another, known to the next call.
    void restyleForFit(int row, int column, const std::function<void(CellStyle&)>& change,
                       std::unordered_map<std::uint32_t, std::uint32_t>& changed);
    // The lines of keepLinesOnPage, each whole within the columns every
    // page prints of it.
    void fitLinesToPage();
    int lastColumnOnEveryPage() const;
    bool repeatsNameColumns() const;
    double neededMergedHeight(int row) const;

    QString m_name;
    std::vector<Row> m_rows;
    std::vector<QString> m_texts;
    std::vector<FormulaText> m_formulas;
    std::vector<CellStyle> m_styles;
    std::unordered_map<CellStyle, std::uint32_t, CellStyleHash> m_styleIndex;
    std::vector<double> m_widths; // set by the builder; < 0: not set
    std::vector<Merge> m_merges;
    std::optional<Merge> m_filter;
    int m_freezeRow = 0; // rows above the frozen cell
    int m_freezeColumn = 0;
    bool m_valuesChanged = false;

    // What the builder declared of the fit.
    std::unordered_map<int, std::vector<int>> m_fitted; // autoFitColumns: a column and the rows it counted
    std::vector<std::pair<int, int>> m_rowFits;         // autoFitRows
    bool m_printed = false;
    PrintTitles m_titles;
    std::vector<std::pair<int, int>> m_lines; // keepLinesOnPage

    // What the last fit made, undone by the next.
    std::vector<double> m_fitWidths;                             // empty: no fit
    std::unordered_map<int, std::optional<double>> m_fitHeights; // a row's height as fitted (none: standard)
    struct Restyled {
        int row, column;
        std::uint32_t style;
    };
    std::vector<Restyled> m_restyled;     // the cells' styles before the fit
    std::vector<Merge> m_mergesBeforeFit; // the builder's merges, which the fit may replace
    PrintSetup m_setup;
    bool m_fitApplied = false;
    bool m_fitDirty = false;
};

} // namespace office
