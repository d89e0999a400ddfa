#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace athletes {

// One sheet of the workbook being imported, as the preview reads it: cells by
// row and column, both from 1; a cell outside the sheet is empty.
class ImportSheet {
public:
    struct Cell {
        QString text;              // the cell as text (a date value as dd.mm.yyyy)
        std::optional<QDate> date; // set when the cell holds a date value
        bool isEmpty() const { return text.isEmpty() && !date; }
    };

    virtual ~ImportSheet() = default;
    // The last row that holds a cell.
    virtual int rowCount() const = 0;
    virtual Cell cell(int row, int column) const = 0;
};

} // namespace athletes
