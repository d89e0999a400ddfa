#pragma once

#include "attendance/JournalLayout.h"

#include <QStyledItemDelegate>

class QTableWidget;
class QTableWidgetItem;

namespace attendance {

class JournalMonth;
class VisitPictures;

// Shows a JournalMonth in the grid MSFlexGrid5 by the journal's layout: the
// header row with the day numbers and the mark pictures over the totals, the
// numbered athlete rows with their names, shaded inactive days, mark
// pictures and totals, the totals row under the sum sign, and the athlete's
// key in a hidden column. A day cell that shows a mark or shading also
// carries them under the roles below, for whoever reads the grid; a cell
// that shows nothing has no item, which keeps a large month quick to build.
class JournalGrid {
public:
    static constexpr int kMarkRole = Qt::UserRole + 1;     // int: -1 or 0 to 3
    static constexpr int kInactiveRole = Qt::UserRole + 2; // bool
    static constexpr int kPictureAlignRole = Qt::UserRole + 3;

    JournalGrid(QTableWidget* grid, const VisitPictures& pictures);

    // Sizes the grid for the month and writes every cell.
    void build(const JournalMonth& month);
    // Shows the change of one day of the month's row `r` (from 0): the day's
    // picture and the totals it moves.
    void showChange(const JournalMonth& month, int r, int day);

    const JournalLayout& layout() const { return m_layout; }
    // The mark a cell shows; -1 for none and for a cell that is no day.
    int markAt(int row, int column) const;

private:
    QTableWidgetItem* cell(int row, int column);
    void fill(const JournalMonth& month, const JournalLayout& l);
    void showDay(const JournalMonth& month, int r, int day);
    void showTotals(const JournalMonth& month, int r, int day);

    QTableWidget* m_grid;
    const VisitPictures& m_pictures;
    JournalLayout m_layout{0, 0};
};

// Draws a cell's picture centred (or where kPictureAlignRole says) over its
// background, then its text: the grid's pictures stand alone in their cells.
class JournalCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // A name longer than its cell ends with "…" there: it shows whole as
    // the cell's tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

} // namespace attendance
