/*
 * Uses a tree widget as a flat table whose cells are addressed by fixed column numbers, whatever
 * order the header shows them in. The constructor sets up the columns and remembers their
 * alignment, which addRow then applies to each new row. The ID of the stored row travels as hidden
 * data on column 0. Key and mouse events become signals, and acting on them is left to the
 * receiver.
 */
#include "athletes/HistoryListView.h"

#include "platform/ui/KeyReleaseGate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace athletes {

HistoryListView::HistoryListView(const QString& name, const std::vector<Column>& columns,
                                 const std::vector<int>& displayOrder, QWidget* parent)
    : QTreeWidget(parent) {
    setObjectName(name);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    // Delete acts on its release: only on one whose press came here.
    ui::KeyReleaseGate::install(this);
    setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const Column& c : columns) {
        headers << QString::fromUtf8(c.header);
        // Kept by column number because addRow looks up one entry for each column.
        m_alignment.push_back(c.alignment);
    }
    setHeaderLabels(headers);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const Column& c = columns[static_cast<size_t>(i)];
        if (c.widthTwips <= 0)
            setColumnHidden(i, true);
        else
            setColumnWidth(i, pixels(c.widthTwips));
        headerItem()->setTextAlignment(i, c.alignment | Qt::AlignVCenter);
    }
    QHeaderView* h = header();
    // Otherwise the last visible column would be widened to fill the view instead of keeping its
    // set width.
    h->setStretchLastSection(false);
    // Each move shifts other sections, so the current visual index is asked for anew every time.
    // With the order {2, 0, 1}, column 2 goes to the front and the others follow; the column
    // numbers used by cell() do not change.
    for (int visual = 0; visual < static_cast<int>(displayOrder.size()); ++visual)
        h->moveSection(h->visualIndex(displayOrder[static_cast<size_t>(visual)]), visual);
}

namespace {
constexpr int kRowIdRole = Qt::UserRole + 1;
} // namespace

QTreeWidgetItem* HistoryListView::addRow(const QStringList& texts, qint64 rowId) {
    auto* item = new QTreeWidgetItem(this);
    item->setData(0, kRowIdRole, rowId);
    for (int i = 0; i < columnCount(); ++i) {
        // A list shorter than the columns gives empty cells, and surplus texts are ignored.
        item->setText(i, texts.value(i));
        item->setTextAlignment(i, m_alignment[static_cast<size_t>(i)] | Qt::AlignVCenter);
    }
    return item;
}

qint64 HistoryListView::rowId(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    // A row that does not exist gives 0, the same as a row added without an ID.
    return item ? item->data(0, kRowIdRole).toLongLong() : 0;
}

QString HistoryListView::cell(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

int HistoryListView::selectedRow() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.first());
}

void HistoryListView::selectRow(int row) {
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        setCurrentItem(item);
        item->setSelected(true);
    }
}

void HistoryListView::keyPressEvent(QKeyEvent* event) {
    // The key is consumed here and does not reach the base class; in an empty list it does.
    // Key_Enter is the one on the keypad.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && topLevelItemCount() > 0) {
        emit enterPressed();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void HistoryListView::keyReleaseEvent(QKeyEvent* event) {
    // A held key can send repeated releases; only the real one counts, so one press gives one
    // signal.
    if (event->key() == Qt::Key_Delete && topLevelItemCount() > 0 && !event->isAutoRepeat())
        emit deleteReleased();
    QTreeWidget::keyReleaseEvent(event);
}

void HistoryListView::mouseReleaseEvent(QMouseEvent* event) {
    // The base class finishes its own handling of the release before receivers of the signal run.
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightReleased(event->globalPosition().toPoint());
}

} // namespace athletes
