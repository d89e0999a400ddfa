#pragma once

#include <QString>

class QTreeWidget;

namespace competitions {

// Rows of a report list by position, as the competition windows address
// them: column 0 is the row's text, column k its sub-item k.
class ListRows {
public:
    static int count(const QTreeWidget* list);
    // The selected row's position, -1 when none is selected.
    static int selected(const QTreeWidget* list);
    // Selects the row alone and brings it into view.
    static void select(QTreeWidget* list, int row);
    static QString cell(const QTreeWidget* list, int row, int column);
    static void setCell(QTreeWidget* list, int row, int column, const QString& text);
};

} // namespace competitions
