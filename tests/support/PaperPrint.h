#pragma once

#include "platform/office/WordFormat.h"

#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

// Where every cell of a Word document or a workbook prints. A copy of the
// document is written with each cell's text in a colour of its own (a colour
// changes no width, so the copy lays out as the document does), the copy is
// printed, and pdftohtml gives each printed line with its colour: the line's
// table, row and cell. The documents are read back as the office program sees
// them: the text of each cell with its fonts, the widths of the columns, the
// heights of the rows, the page.
namespace paper {

// --- text as lines break it -------------------------------------------------

// A piece of text that a line cannot break: from one place where a line may
// break (as Qt's line-break finder gives them, which a link breaks at its
// "/", and where the program writes an optional break into a link) to the
// next, the blanks after it left out.
struct Piece {
    qsizetype start = 0;
    qsizetype length = 0;
};
std::vector<Piece> pieces(const QString& text);
// A line may break before `position` of `text`.
bool mayBreakBefore(const QString& text, qsizetype position);
// Every character a letter (a hyphen may end the piece: it prints with it).
bool lettersOnly(QStringView piece);

// --- a Word document as written ---------------------------------------------

struct Paragraph {
    QString text; // tabs as '\t', line breaks as '\n'; no-break spaces and hyphens kept
    std::vector<office::CharFormat> font; // of each character of `text`
    double spaceBefore = 0, spaceAfter = 0;
    QSizeF picture; // the largest picture in it, points; empty: none
};

struct WordCell {
    int column = 0; // its first column of the table's grid, from 0
    int span = 1;
    bool continued = false; // the lower part of cells merged down
    bool topAligned = true; // its text from its top, not centred nor at its foot
    bool noWrap = false;    // each of its lines printed whole
    double marginLeft = 0, marginRight = 0;
    std::vector<Paragraph> paragraphs;
    QString text() const; // the paragraphs joined by '\n'
    bool hasPicture() const;
};

struct WordRow {
    bool heading = false; // repeated at the top of every page
    bool cantSplit = false;
    double height = 0; // points; 0: as its content needs
    bool exact = false;
    // One row of the document written as several: no rule above it, below it.
    bool joinedAbove = false, joinedBelow = false;
    std::vector<WordCell> cells;
    bool hasText() const;
};

struct WordTable {
    std::vector<double> grid; // points
    std::vector<WordRow> rows;
    double width() const;
};

struct WordLayout {
    double pageWidth = 0, pageHeight = 0;
    double top = 0, bottom = 0, left = 0, right = 0;
    std::vector<WordTable> tables;     // every w:tbl, in the order they start
    std::vector<Paragraph> paragraphs; // outside tables
};
WordLayout readWord(const QString& docx);

// --- a workbook's first sheet as written --------------------------------------

struct SheetEntry {
    int row = 0, column = 0; // from 1
    QString text;
    bool isText = false; // a text, not a number or a date
    office::CharFormat font;
    bool wrap = false;
    bool merged = false; // part of a merged range
};

struct SheetLayout {
    std::map<int, double> widths;  // characters, by column; missing: kDefaultWidth
    std::map<int, double> heights; // points, the rows whose height is set
    std::set<int> hidden;          // rows
    double defaultHeight = 15;
    int titleRowFirst = 0, titleRowLast = 0; // the rows repeated on every page (0: none)
    int titleColumnFirst = 0, titleColumnLast = 0;
    bool landscape = false;
    bool overThenDown = false;
    double pageWidth = 0, pageHeight = 0; // points, as printed
    double top = 0, bottom = 0, left = 0, right = 0;
    int pagesWide = 0; // fitted to so many pages wide (0: printed at its scale)
    int scale = 100;   // percent
    std::vector<SheetEntry> cells; // every cell holding something, row by row
    int lastColumn = 0;
    // The cell at row and column holding something; none when empty.
    const SheetEntry* at(int row, int column) const;

    static constexpr double kDefaultWidth = 8.43;
    double width(int column) const;
    double height(int row) const;
    // Its columns up to the last that holds something, as LibreOffice prints
    // them at 100 %, points.
    double printedWidth() const;
    // The zoom LibreOffice prints it at: the whole percent at which its
    // columns fill the pages it is fitted to wide (on a sheet of several
    // pages LibreOffice may take 2 % less to spare one), or its scale.
    double zoom() const;
    bool isTitleColumn(int column) const {
        return titleColumnFirst > 0 && column >= titleColumnFirst && column <= titleColumnLast;
    }
    bool isTitleRow(int row) const {
        return titleRowFirst > 0 && row >= titleRowFirst && row <= titleRowLast;
    }
    // The first row of the table: the first repeated row, or the first row.
    int tableTop() const { return titleRowFirst > 0 ? titleRowFirst : 1; }

private:
    friend SheetLayout readSheet(const QString& xlsx);
    std::map<std::pair<int, int>, size_t> m_index;
};
SheetLayout readSheet(const QString& xlsx);
// A column `characters` wide as LibreOffice prints it at 100 %, points.
double columnPoints(double characters);
// Room LibreOffice leaves between a cell's text and each of its sides, points at 100 %.
constexpr double kSheetCellPadding = 2.0;

// --- where each cell prints ----------------------------------------------------

// A cell of a document: Word's table, row and cell (from 0, a cell counted in
// its row as written), or a sheet's row and column (from 1; table 0).
struct CellId {
    int table = 0, row = 0, cell = 0;
    auto operator<=>(const CellId&) const = default;
};

// A line of a cell as printed, points from the page's top left.
struct Line {
    int page = 0; // from 1
    double top = 0, bottom = 0, left = 0, right = 0;
    double size = 0; // the text's size as printed, points
    QString text;
};

struct Printed {
    std::map<CellId, std::vector<Line>> cells; // each cell's lines, page by page, top to bottom
    std::vector<Line> others;                  // the lines outside any cell
    std::vector<QSizeF> pages;                 // each page's size, points
    QString pdf;
    bool read = false; // false: no PDF, or one pdftohtml could not read
    int pageCount() const { return static_cast<int>(pages.size()); }
    // Every line on `page`, of the cells and outside them.
    std::vector<Line> linesOn(int page) const;
};

// New widths for some tables of a Word document: points by grid column.
using Sharing = std::map<int, std::vector<double>>;

// Writes to `copy` the document `file` (.docx or .xlsx) with each cell's text
// in its colour, and the tables of `sharing` at those widths; false when the
// file cannot be read.
bool writeProbe(const QString& file, const QString& copy, const Sharing& sharing = {});
// The PDF of a probe read back: each line with the cell it belongs to.
Printed readPrinted(const QString& pdf, bool word);
// The pages of a PDF that show a picture.
std::set<int> picturePages(const QString& pdf);
// Where rules at least `least` points long run across page `page` of a PDF
// (a table's cell borders), points from the page's top, top to bottom.
std::vector<double> horizontalRules(const QString& pdf, int page, double least);

// Lines of one cell on one page (a line broken into several pieces by
// pdftohtml joined), in reading order.
std::vector<Line> joinedLines(const std::vector<Line>& lines);
// The number of lines of `lines` on `page` (all pages: 0).
int lineCount(const std::vector<Line>& lines, int page = 0);

// Where a cell's text printed across lines: the positions in `text` before
// which a printed line begins (not the first). `aligned` is false when the
// printed lines do not follow the text (the text is then taken as printed up
// to where they part). A heading row printed whole on a page and again on the
// next is read again from its start.
struct Cuts {
    std::vector<qsizetype> before;
    std::vector<int> pages; // the page of the line that begins at each
    bool aligned = true;
};
Cuts cutsOf(const QString& text, const std::vector<Line>& lines);

} // namespace paper
