#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// LibreOffice's own answers, asked headless through python3-uno
// (tests/paper/lo_layout.py): where its line-break finder lets a line end,
// how many lines each cell of a Word document's tables takes in Writer's
// layout, and how high each row of a workbook is written and how high Calc's
// optimal height would make it. The judge of the program's own measure.
namespace libreoffice {

// python3 with the uno module, and soffice.
bool layoutAvailable();

// For each text, the positions before which LibreOffice lets a line end.
std::vector<std::vector<int>> lineBreaks(const QStringList& texts);

// For each document: its tables in order, each row's cells' line counts.
using TableLines = std::vector<std::vector<int>>;
std::vector<std::vector<TableLines>> writerLines(const QStringList& documents);

struct RowHeight {
    int row = 0; // from 1
    double written = 0, optimal = 0; // points
    bool visible = true;
    bool filled = true; // a cell of it holds a text, a number or a formula
};
// The page a sheet prints on, as Calc has it set up, points.
struct SheetPage {
    double width = 0, height = 0;
    double top = 0, bottom = 0, left = 0, right = 0; // a header's or a footer's room in them
    bool landscape = false;
    int scale = 100;                  // percent, where it is not fitted to pages
    int pagesWide = 0, pagesTall = 0; // fitted to so many pages (0: not)
    double columns = 0;               // its used columns' width at full size
    double titleRows = 0;             // the rows every page repeats
    // The zoom Calc prints it at: its scale, or the whole percent at which
    // its columns fill the pages it is fitted to wide.
    double zoom() const;
};
struct SheetHeights {
    QString name;
    std::vector<RowHeight> rows;
    SheetPage page;
    // The tallest a row is written by the program's rule, points: half the
    // room a page has below the rows every page repeats, at its zoom, within
    // a row of one line and the 409 pt of the tallest row a sheet keeps.
    double tallest() const;
};
// For each workbook: each sheet's rows.
std::vector<std::vector<SheetHeights>> calcHeights(const QStringList& workbooks);

// The visible rows of a sheet that hold something and are written lower than
// Calc's optimal height for them by more than LibreOffice's rounding of a row
// to whole dots (its text cut on paper), but a row cut between two lines at
// half a page, as the rule cuts a longer text (see tallest): one line each.
QStringList rowsLowerThanCalcNeeds(const SheetHeights& sheet);
// Those rows, and the visible rows that hold something and are written half
// a line or more higher than Calc's optimal height (an empty line in them);
// `line`: how far apart the lines of a row's text stand, points.
QStringList rowsNotAsHighAsCalc(const SheetHeights& sheet, const std::function<double(int row)>& line);

} // namespace libreoffice
