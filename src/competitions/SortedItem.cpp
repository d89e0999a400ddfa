/*
 * Supplies the comparison by which a tree widget sorts its rows: operator<() picks the column and
 * textLess() compares the two texts in it.
 */
#include "competitions/SortedItem.h"

#include "platform/db/TextRules.h"

namespace competitions {
namespace {

bool allDigits(const QString& s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

bool SortedItem::textLess(const QString& a, const QString& b) {
    // Without leading zeros the longer digit string is the larger number, so "9" comes before
    // "10". Nothing is converted, so long strings cannot overflow.
    if (allDigits(a) && allDigits(b) && a.size() != b.size())
        return a.size() < b.size();
    return db::text::compareRussian(a, b) < 0;
}

bool SortedItem::operator<(const QTreeWidgetItem& other) const {
    const QTreeWidget* tree = treeWidget();
    int column = tree ? tree->sortColumn() : 0;
    // A column sorted by another one's key (a date by its day number).
    if (tree) {
        // A missing or negative property keeps the tree's own sort column.
        const QVariant key = tree->property("sortKeyColumn");
        if (key.isValid() && key.toInt() >= 0)
            column = key.toInt();
    }
    return textLess(text(column), other.text(column));
}

} // namespace competitions
