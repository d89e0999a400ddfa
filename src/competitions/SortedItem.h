#pragma once

#include <QTreeWidgetItem>

namespace competitions {

// A row of the competition lists, which keep themselves sorted by one column:
// digit strings (day numbers, running numbers) by their value, other texts
// in the Russian order of names.
class SortedItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override;
    static bool textLess(const QString& a, const QString& b);
};

} // namespace competitions
