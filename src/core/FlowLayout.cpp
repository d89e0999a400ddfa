/*
 * Measures and places wrapped rows of items with one routine, arrange. heightForWidth runs it
 * without placing and setGeometry runs it with placing, so the height reported for a width matches
 * the rows formed at that width. Both walk the same item list in the order items were added, and
 * the layout deletes whatever that list still holds.
 */
#include "core/FlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace core {

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), m_horizontal(horizontalSpacing), m_vertical(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // takeAt gives null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

int FlowLayout::count() const {
    return static_cast<int>(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return m_items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QSize FlowLayout::sizeHint() const {
    // All in one row.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        const QSize s = item->sizeHint();
        width += s.width() + (width > 0 ? m_horizontal : 0);
        height = std::max(height, s.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize FlowLayout::minimumSize() const {
    // The widest item alone in its row.
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int FlowLayout::arrange(const QRect& rect, bool place) const {
    const QMargins m = contentsMargins();
    const QRect room = rect.marginsRemoved(m);
    int x = room.x();
    int y = room.y();
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        const QSize s = item->sizeHint();
        // An item wider than the room stays at the row's start, since wrapping it would only leave
        // an empty row above. right() is the last pixel inside, hence the + 1: in a room 100 wide,
        // two items of 47 with spacing 6 exactly fit.
        if (x > room.x() && x + s.width() > room.right() + 1) {
            x = room.x();
            y += rowHeight + m_vertical;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), s));
        x += s.width() + m_horizontal;
        rowHeight = std::max(rowHeight, s.height());
    }
    // y already includes the top margin, so only the bottom one is added.
    return y + rowHeight - rect.y() + m.bottom();
}

} // namespace core
