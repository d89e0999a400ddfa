#pragma once

#include "payments/MonthRow.h"

#include <QTreeWidget>

#include <vector>

namespace payments {

// The month table's list `ListView1`: one row per athlete, the cells of
// MonthRow by column number, the key columns hidden, the visible ones in
// their own order. A header click sorts by that column's texts, the
// direction flipping with every click; the rows of later loads keep that
// order.
class MonthTableView : public QTreeWidget {
    Q_OBJECT
public:
    explicit MonthTableView(QWidget* parent = nullptr);

    static int pixels(int twips) { return (twips + 7) / 15; }

    // Replaces the rows; athletes not active show their name in the colour
    // of window frames.
    void setRows(const std::vector<MonthRow>& rows);
    // Every row in the order shown.
    std::vector<MonthRow> rows() const;
    MonthRow row(int index) const;
    // Rewrites the cells of a row; colours stay.
    void setRow(int index, const MonthRow& row);
    void setRowColor(int index, const QColor& color);
    int selectedRow() const;
    void selectRow(int index);
    // The header click: sorts by the column, the other way from the last sort.
    void sortByColumn(int column);
    Qt::SortOrder sortDirection() const { return m_order; }

signals:
    void enterReleased();
    void rightReleased(const QPoint& globalPos);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_sortColumn = MonthRow::Name;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};

} // namespace payments
