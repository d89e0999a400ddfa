/*
 * Orders two rows by the text in their tree's current sort column, or in column 0 when the row
 * belongs to no tree.
 */
#include "comm/MailListItem.h"

#include "platform/db/TextRules.h"

#include <QTreeWidget>

namespace comm {

bool MailListItem::operator<(const QTreeWidgetItem& other) const {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return db::text::compareRussian(text(column), other.text(column)) < 0;
}

} // namespace comm
