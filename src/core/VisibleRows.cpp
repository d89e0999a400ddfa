/*
 * Keeps a view's minimum height large enough for a set number of rows. keep() sets it once and
 * leaves an object on the view, which owns it and sets the height again on a font or style change.
 */
#include "core/VisibleRows.h"

#include "core/ListColumns.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace core {

VisibleRows::VisibleRows(QAbstractItemView* view, int rows) : QObject(view), m_view(view), m_rows(rows) {
    view->installEventFilter(this);
}

void VisibleRows::keep(QAbstractItemView* view, int rows) {
    (new VisibleRows(view, rows))->apply();
}

int VisibleRows::height(const QAbstractItemView* view, int rows) {
    // Stands in for a row while the list is empty; row 0's own hint can only raise it.
    int row = view->fontMetrics().height() + 4;
    if (view->model() && view->model()->rowCount(view->rootIndex()) > 0)
        row = std::max(row, view->sizeHintForRow(0));
    // With 4 rows of 20, a frame of 1 and a scroll bar of 17: 80 + 2 + 17 = 99, before the header.
    int h = rows * row + 2 * view->frameWidth() +
            view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    if (const QHeaderView* header = ListColumns::header(view); header && !header->isHidden())
        h += header->sizeHint().height();
    return h;
}

void VisibleRows::apply() {
    m_view->setMinimumHeight(height(m_view, m_rows));
}

bool VisibleRows::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        apply();
    // False lets the view handle the event too.
    return false;
}

} // namespace core
