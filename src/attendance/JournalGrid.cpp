/*
 * Turns a JournalMonth into the items of a QTableWidget and paints them. `build` reshapes the
 * table, keeps the layout and has `fill` write the cells. After that `showChange` rewrites one day
 * cell and the totals that depend on it, so the month passed in must already hold the new mark and
 * have the shape of the last build. `markAt` reads a mark back from the item data, and the
 * delegate set in the constructor draws the pictures from that same data.
 */
#include "attendance/JournalGrid.h"

#include "attendance/JournalMonth.h"
#include "attendance/VisitMarks.h"
#include "attendance/VisitPictures.h"
#include "core/ListColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolTip>

namespace attendance {
namespace {

constexpr double kTwipsPerPixel = 15;

// At 15 twips to the pixel, a day column of 300 twips becomes 20 pixels wide.
int px(int twips) {
    return qRound(twips / kTwipsPerPixel);
}

// A count of zero gives an empty text, so a total that falls back to 0 is blanked.
QString countText(int n) {
    return n > 0 ? QString::number(n) : QString();
}

} // namespace

JournalGrid::JournalGrid(QTableWidget* grid, const VisitPictures& pictures)
    : m_grid(grid), m_pictures(pictures) {
    // The view does not take ownership of a delegate; the grid as its parent deletes it.
    m_grid->setItemDelegate(new JournalCellDelegate(m_grid));
}

// Makes the item on first use, not editable, and hands it to the table, which owns it. Calling
// this just to look at a cell would leave an item behind.
QTableWidgetItem* JournalGrid::cell(int row, int column) {
    QTableWidgetItem* item = m_grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setTextAlignment(Qt::AlignCenter);
        m_grid->setItem(row, column, item);
    }
    return item;
}

void JournalGrid::build(const JournalMonth& month) {
    const JournalLayout l(month.days(), month.rowCount());
    // Set before `fill`, because `showDay` finds its columns through `m_layout`.
    m_layout = l;
    // Going down to no rows deletes the old items, so no mark or shading of the previous month
    // survives.
    m_grid->setRowCount(0);
    m_grid->setColumnCount(l.cols);
    m_grid->setRowCount(l.rows);
    // The views learn of the new shape above; the cells are written with the
    // model quiet and drawn once at the end, which spares a change signal per
    // cell and per view on a month of thousands of rows.
    {
        const QSignalBlocker quiet(m_grid->model());
        fill(month, l);
    }
    // The view got no change signals while the model was blocked, so the repaint has to be asked
    // for.
    m_grid->viewport()->update();
    m_grid->resizeColumnToContents(0);
}

void JournalGrid::fill(const JournalMonth& month, const JournalLayout& l) {
    const QBrush totals(VisitPictures::totalsShade());
    // A cell without an item shows the grid's own colours and nothing else:
    // only cells with a text, a picture or a colour of their own get one.
    for (int r = 1; r <= l.rows - 2; ++r)
        cell(r, 0)->setText(QString::number(r));
    m_grid->setRowHeight(0, px(JournalLayout::kHeaderHeightTwips));
    cell(0, 0)->setText(QStringLiteral("№"));
    cell(0, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cell(0, 1)->setText(QStringLiteral("Спортсмен"));
    for (int d = 1; d <= l.days; ++d)
        cell(0, l.dayColumn(d))->setText(QString::number(d));
    // For 30 days there are 38 columns: days in 2 to 31, totals in 32 to 35, the key in 36. This
    // loop ends at 35, the last total.
    for (int c = 2; c <= l.days + 5; ++c)
        m_grid->setColumnWidth(c, px(JournalLayout::kDayWidthTwips));

    for (int d = 1; d <= l.days; ++d)
        cell(l.totalsRow(), l.dayColumn(d))->setBackground(totals);
    for (int r = 1; r <= l.rows - 1; ++r) {
        for (int c = l.cols - 6; c <= l.cols - 2; ++c)
            cell(r, c)->setBackground(totals);
        // The key's text gets the colour of its own background.
        cell(r, l.cols - 2)->setForeground(totals);
    }
    // Visible columns are set too, since the hidden state outlasts a rebuild: column 34 holds the
    // key in a month of 28 days but a total in one of 31.
    for (int c = 0; c < l.cols; ++c)
        m_grid->setColumnHidden(c, c >= l.keyColumn());
    for (int m = 0; m < VisitMarks::kCount; ++m)
        cell(0, l.totalColumn(m))->setData(Qt::DecorationRole, m_pictures.Image1(m));
    QTableWidgetItem* sum = cell(l.totalsRow(), 1);
    sum->setData(Qt::DecorationRole, m_pictures.Image9());
    sum->setData(kPictureAlignRole, static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));

    // The athletes: name, key, shading, marks, totals.
    const QBrush shade(VisitPictures::inactiveShade());
    for (int r = 0; r < month.rowCount(); ++r) {
        const int row = r + 1;
        QTableWidgetItem* name = cell(row, 1);
        name->setText(month.row(r).name);
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        cell(row, l.keyColumn())->setText(month.row(r).key);
        for (int d = 1; d <= l.days; ++d) {
            if (month.inactive(r, d)) {
                QTableWidgetItem* day = cell(row, l.dayColumn(d));
                day->setData(kInactiveRole, true);
                day->setBackground(shade);
            }
            // Skipping unmarked days here saves a `showDay` call that would find nothing to do or
            // just store "no mark".
            if (VisitMarks::isMark(month.mark(r, d)))
                showDay(month, r, d);
        }
        for (int m = 0; m < VisitMarks::kCount; ++m)
            cell(row, l.totalColumn(m))->setText(countText(month.rowTotal(r, m)));
    }
    for (int d = 1; d <= l.days; ++d)
        cell(l.totalsRow(), l.dayColumn(d))->setText(countText(month.dayVisits(d)));
    for (int m = 0; m < VisitMarks::kCount; ++m)
        cell(l.totalsRow(), l.totalColumn(m))->setText(countText(month.grandTotal(m)));
}

void JournalGrid::showDay(const JournalMonth& month, int r, int day) {
    const int mark = month.mark(r, day);
    // An unmarked cell that already has an item goes on, so that its old mark and picture are
    // cleared.
    if (!VisitMarks::isMark(mark) && !m_grid->item(r + 1, m_layout.dayColumn(day)))
        return; // nothing shown, nothing to clear
    QTableWidgetItem* item = cell(r + 1, m_layout.dayColumn(day));
    item->setData(kMarkRole, mark);
    item->setData(Qt::DecorationRole,
                  VisitMarks::isMark(mark) ? QVariant(m_pictures.Image1(mark)) : QVariant());
}

// One changed day can move the row's totals, the grand totals and that day's visit count, so the
// other rows and days are left alone.
void JournalGrid::showTotals(const JournalMonth& month, int r, int day) {
    for (int m = 0; m < VisitMarks::kCount; ++m) {
        cell(r + 1, m_layout.totalColumn(m))->setText(countText(month.rowTotal(r, m)));
        cell(m_layout.totalsRow(), m_layout.totalColumn(m))->setText(countText(month.grandTotal(m)));
    }
    cell(m_layout.totalsRow(), m_layout.dayColumn(day))->setText(countText(month.dayVisits(day)));
}

void JournalGrid::showChange(const JournalMonth& month, int r, int day) {
    showDay(month, r, day);
    showTotals(month, r, day);
}

int JournalGrid::markAt(int row, int column) const {
    // The layout dates from the last build, so the cell is checked against the table's present
    // size as well.
    if (!m_layout.isDayCell(row, column) || row >= m_grid->rowCount() || column >= m_grid->columnCount())
        return VisitMarks::kNone;
    const QTableWidgetItem* item = m_grid->item(row, column);
    // A day that is shaded but was never marked has an item without this role. Its invalid value
    // would turn into 0, which is a real mark, hence the `isValid` test.
    return item && item->data(kMarkRole).isValid() ? item->data(kMarkRole).toInt() : VisitMarks::kNone;
}

void JournalCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    // The picture is taken out of the option before the style draws background and text; otherwise
    // the style would draw it too, in its own place.
    opt.icon = QIcon();
    opt.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (picture.isNull())
        return;
    const QVariant align = index.data(JournalGrid::kPictureAlignRole);
    const Qt::Alignment alignment = align.isValid() ? Qt::Alignment(align.toInt()) : Qt::AlignCenter;
    // The size in logical pixels keeps a high-resolution picture from being drawn too large.
    const QSize size = picture.deviceIndependentSize().toSize();
    const QRect place =
        QStyle::alignedRect(opt.direction, alignment, size, option.rect.adjusted(1, 0, -1, 0));
    painter->drawPixmap(place, picture);
}

bool JournalCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip) {
        // An empty text means there is nothing to add, and the base class handles the event as
        // usual.
        if (const QString whole = core::ListColumns::cutText(view, index); !whole.isEmpty()) {
            QToolTip::showText(event->globalPos(), whole, view->viewport(), option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace attendance
