#pragma once

#include <QString>
#include <QStringList>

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
};
struct SheetHeights {
    QString name;
    std::vector<RowHeight> rows;
};
// For each workbook: each sheet's rows.
std::vector<std::vector<SheetHeights>> calcHeights(const QStringList& workbooks);

} // namespace libreoffice
