#pragma once

#include <QTreeWidgetItem>

namespace comm {

// A row of the mailing list; rows sort by the sorted column's text in the
// Russian order every list of the program uses.
class MailListItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override;
};

} // namespace comm
