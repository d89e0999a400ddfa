/*
 * Wraps QTreeWidget so that callers can address top-level rows by number. A missing list or a row
 * out of range is harmless: reads give 0, -1 or empty text, and writes do nothing.
 */
#include "competitions/ListRows.h"

#include <QTreeWidget>

namespace competitions {

int ListRows::count(const QTreeWidget* list) {
    return list ? list->topLevelItemCount() : 0;
}

int ListRows::selected(const QTreeWidget* list) {
    if (!list)
        return -1;
    const QList<QTreeWidgetItem*> items = list->selectedItems();
    // If several rows are selected, the first one Qt returns counts, which need not be the
    // topmost.
    return items.isEmpty() ? -1 : list->indexOfTopLevelItem(items.first());
}

void ListRows::select(QTreeWidget* list, int row) {
    if (!list)
        return;
    QTreeWidgetItem* item = list->topLevelItem(row);
    if (!item)
        return;
    // Clearing comes first so that a list allowing multiple selection also ends up with just this
    // row selected.
    list->clearSelection();
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
}

QString ListRows::cell(const QTreeWidget* list, int row, int column) {
    const QTreeWidgetItem* item = list ? list->topLevelItem(row) : nullptr;
    return item && column >= 0 ? item->text(column) : QString();
}

void ListRows::setCell(QTreeWidget* list, int row, int column, const QString& text) {
    if (QTreeWidgetItem* item = list ? list->topLevelItem(row) : nullptr)
        item->setText(column, text);
}

} // namespace competitions
