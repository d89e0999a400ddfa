/*
 * Shows row 0 of the table in a second view laid over the top margin, while the table itself
 * scrolls the remaining rows. Both views share one model, so a header text is set once, on the
 * table's own row 0. Column widths and the horizontal scroll position pass from the table to the
 * overlay by signals, and fixHeaderRow copies the rest after the grid is rebuilt. Mouse and key
 * releases go out as signals once the base class has handled them.
 */
#include "attendance/JournalTable.h"

#include "platform/ui/KeyReleaseGate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

namespace attendance {

JournalTable::JournalTable(QWidget* parent) : QTableWidget(parent), m_fixed(new QTableView(this)) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Enter steps a mark on its release: only on one whose press came here.
    ui::KeyReleaseGate::install(this);

    m_fixed->setObjectName(QStringLiteral("fixedRow"));
    m_fixed->setModel(model());
    m_fixed->horizontalHeader()->hide();
    m_fixed->verticalHeader()->hide();
    // The overlay never takes the keyboard focus, so keys keep reaching the table and its release
    // signal.
    m_fixed->setFocusPolicy(Qt::NoFocus);
    m_fixed->setSelectionMode(QAbstractItemView::NoSelection);
    m_fixed->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_fixed->setFrameShape(QFrame::NoFrame);
    m_fixed->hide();
    // The link runs one way, from table to overlay. Both scroll per pixel, so the same value means
    // the same offset in each.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_fixed->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_fixed,
            [this](int column, int, int size) { m_fixed->setColumnWidth(column, size); });
}

void JournalTable::fixHeaderRow() {
    const int rows = rowCount();
    // An empty grid has no row to pin, so the overlay and the header's reserved room both go.
    if (rows == 0 || columnCount() == 0) {
        m_fixed->hide();
        horizontalHeader()->hide();
        return;
    }
    const int height = rowHeight(0) > 0 ? rowHeight(0) : verticalHeader()->sectionSize(0);
    m_fixed->setRowHeight(0, height);
    // The shared model would show every row in the overlay too, so all but row 0 are hidden there.
    for (int r = 0; r < rows; ++r)
        m_fixed->setRowHidden(r, r != 0);
    for (int c = 0; c < columnCount(); ++c) {
        m_fixed->setColumnHidden(c, isColumnHidden(c));
        m_fixed->setColumnWidth(c, columnWidth(c));
    }
    // Hidden in the table itself, or the row would appear twice, once pinned and once scrolling.
    setRowHidden(0, true);
    // The table keeps the room of its own (empty) column header above the
    // rows; the fixed row covers it exactly.
    horizontalHeader()->setFixedHeight(height);
    horizontalHeader()->show();
    m_fixed->show();
    m_fixed->raise();
    m_fixed->viewport()->update();
    placeFixedRow();
    // The scroll link reacts only to changes, so a table that is already scrolled needs its offset
    // copied here.
    m_fixed->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}

// Starts inside the frame, where the column header's room begins, and takes the viewport's width,
// so it doesn't cover a vertical scroll bar.
void JournalTable::placeFixedRow() {
    const int f = frameWidth();
    m_fixed->setGeometry(f, f, viewport()->width(), m_fixed->rowHeight(0));
}

void JournalTable::mouseReleaseEvent(QMouseEvent* event) {
    // The base class goes first, so receivers of the signal find the table's own handling of the
    // release done.
    QTableWidget::mouseReleaseEvent(event);
    emit mouseReleased(event->button(), event->position().toPoint(), event->globalPosition().toPoint());
}

void JournalTable::keyReleaseEvent(QKeyEvent* event) {
    QTableWidget::keyReleaseEvent(event);
    // A held key sends repeated releases; only the real one at the end is reported.
    if (!event->isAutoRepeat())
        emit keyReleased(event->key());
}

void JournalTable::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    placeFixedRow();
}

} // namespace attendance
