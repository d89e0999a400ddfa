/*
 * Shows month rows as a flat list and turns Enter and the right button into signals. Cells are
 * stored under MonthRow's column numbers, while the header alone holds the order seen on screen,
 * so reading and writing cells do not depend on it. Sorting happens only on a header click or when
 * the rows are replaced, and both use the column and direction kept in the members. Row numbers
 * are places in the current order, so they go stale after either.
 */
#include "payments/MonthTableView.h"

#include "core/ListColumns.h"
#include "core/VisibleRows.h"
#include "platform/db/TextRules.h"
#include "platform/ui/KeyReleaseGate.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace payments {
namespace {

// Header text, starting width and alignment of one column. Widths pass through pixels(), which
// rounds to the nearest: 1240 gives 1247 / 15 = 83.
struct ColumnSpec {
    const char* header;
    int widthTwips; // 0: hidden
    Qt::Alignment alignment;
};

// Indexed by MonthRow::Column, so the entries must stand in the order of that enum and not in the
// order shown on screen.
const ColumnSpec kColumns[MonthRow::ColumnCount] = {
    {"Спортсмен", 3000, Qt::AlignLeft},
    {"Дата оплаты", 1350, Qt::AlignHCenter},
    {"Оплачено", 1240, Qt::AlignHCenter},
    {"Месяц", 0, Qt::AlignHCenter},
    {"Год", 0, Qt::AlignHCenter},
    {"Группа", 1440, Qt::AlignLeft},
    {"Тренер", 1440, Qt::AlignLeft},
    {"Примечание", 2000, Qt::AlignLeft},
    {"GirlKey", 0, Qt::AlignLeft},
    {"PayKey", 0, Qt::AlignLeft},
    {"База", 1400, Qt::AlignLeft},
    {"К оплате", 1240, Qt::AlignHCenter},
    {"Долг (+/-)**", 1240, Qt::AlignHCenter},
    {"Зачислен*", 1200, Qt::AlignHCenter},
    {"Отчислен*", 1200, Qt::AlignHCenter},
    {"Exist", 0, Qt::AlignLeft},
};

// The visible columns from the left, then the hidden ones.
const int kShownOrder[MonthRow::ColumnCount] = {
    MonthRow::Name,    MonthRow::Enrolled, MonthRow::Expelled, MonthRow::Charged,
    MonthRow::PayDate, MonthRow::Paid,     MonthRow::Debt,     MonthRow::Group,
    MonthRow::Coach,   MonthRow::Base,     MonthRow::Note,     MonthRow::GirlKey,
    MonthRow::Month,   MonthRow::PayKey,   MonthRow::Year,     MonthRow::Exist};

// Cells compare as texts, in the Russian order of the lists: dates by their
// day first, amounts by their first digits.
class MonthItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The texts are compared, not the values: "02.01.2024" comes after "01.12.2024", and "1000.00"
    // before "200.00". An item not yet in a list has no sort column and compares by its name.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return db::text::compareRussian(text(column), other.text(column)) < 0;
    }
};

} // namespace

MonthTableView::MonthTableView(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("ListView1"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // With automatic sorting a changed cell could move its row at once, and an index used for
    // setRow would then point to another row in setRowColor.
    setSortingEnabled(false);
    // Enter opens the payment dialog on its release: only on one whose press came here.
    ui::KeyReleaseGate::install(this);
    setColumnCount(MonthRow::ColumnCount);
    QStringList headers;
    for (const ColumnSpec& c : kColumns)
        headers << QString::fromUtf8(c.header);
    setHeaderLabels(headers);
    QHeaderView* h = header();
    h->setStretchLastSection(false);
    // Turning sorting off also switches off header clicks and the sort arrow, so both are switched
    // on again after it. The arrow matters beyond its look: sortColumn(), which MonthItem compares
    // by, reads the column from it.
    h->setSectionsClickable(true);
    h->setSortIndicatorShown(true);
    for (int i = 0; i < MonthRow::ColumnCount; ++i) {
        if (kColumns[i].widthTwips <= 0)
            setColumnHidden(i, true);
        else
            setColumnWidth(i, pixels(kColumns[i].widthTwips));
        headerItem()->setTextAlignment(i, kColumns[i].alignment | Qt::AlignVCenter);
    }
    for (int visual = 0; visual < MonthRow::ColumnCount; ++visual)
        h->moveSection(h->visualIndex(kShownOrder[visual]), visual);
    h->setSortIndicator(MonthRow::Name, Qt::AscendingOrder);
    connect(h, &QHeaderView::sectionClicked, this, &MonthTableView::sortByColumn);
    // Dates and amounts whole; the names take the room first, then the
    // group, coach, base and note take what is left.
    using Kind = core::ListColumns::Kind;
    // Only the shown columns are named here; a column made visible in kColumns needs an entry here
    // as well.
    core::ListColumns::install(this, {{MonthRow::Name, Kind::Name, pixels(2000)},
                                      {MonthRow::Enrolled, Kind::Value},
                                      {MonthRow::Expelled, Kind::Value},
                                      {MonthRow::Charged, Kind::Value},
                                      {MonthRow::PayDate, Kind::Value},
                                      {MonthRow::Paid, Kind::Value},
                                      {MonthRow::Debt, Kind::Value},
                                      {MonthRow::Group, Kind::Text},
                                      {MonthRow::Coach, Kind::Text},
                                      {MonthRow::Base, Kind::Text},
                                      {MonthRow::Note, Kind::Text}});
    core::VisibleRows::keep(this);
}

void MonthTableView::setRows(const std::vector<MonthRow>& rows) {
    // Painting is held back until the new rows are in and sorted, so the half-filled list is not
    // drawn.
    setUpdatesEnabled(false);
    // Deletes the old items, and with them the selection and any colours given by setRowColor.
    clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    // The list's own palette carries the tables' look; the frame colour is the system's.
    const QColor frame = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    for (const MonthRow& r : rows) {
        // Created without a parent; the list takes ownership in addTopLevelItems.
        auto* item = new MonthItem;
        for (int c = 0; c < MonthRow::ColumnCount; ++c) {
            item->setText(c, r.cells[static_cast<size_t>(c)]);
            item->setTextAlignment(c, kColumns[c].alignment | Qt::AlignVCenter);
        }
        if (r.inactive())
            item->setForeground(MonthRow::Name, frame);
        items << item;
    }
    addTopLevelItems(items);
    // Must follow the insertion, since automatic sorting is off. Until the first header click this
    // is by name, ascending.
    sortItems(m_sortColumn, m_order);
    setUpdatesEnabled(true);
}

MonthRow MonthTableView::row(int index) const {
    // An index outside the list leaves all cells empty. `created` is not kept in the list, so it
    // is false in every row read back.
    MonthRow r;
    if (const QTreeWidgetItem* item = topLevelItem(index))
        for (int c = 0; c < MonthRow::ColumnCount; ++c)
            r.cells[static_cast<size_t>(c)] = item->text(c);
    return r;
}

std::vector<MonthRow> MonthTableView::rows() const {
    std::vector<MonthRow> out;
    out.reserve(static_cast<size_t>(topLevelItemCount()));
    for (int i = 0; i < topLevelItemCount(); ++i)
        out.push_back(row(i));
    return out;
}

void MonthTableView::setRow(int index, const MonthRow& r) {
    // Only texts change and nothing is sorted again, so the row keeps its place even when the sort
    // column's cell changes.
    if (QTreeWidgetItem* item = topLevelItem(index))
        for (int c = 0; c < MonthRow::ColumnCount; ++c)
            item->setText(c, r.cells[static_cast<size_t>(c)]);
}

void MonthTableView::setRowColor(int index, const QColor& color) {
    if (QTreeWidgetItem* item = topLevelItem(index))
        for (int c = 0; c < MonthRow::ColumnCount; ++c)
            item->setForeground(c, color);
}

int MonthTableView::selectedRow() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    // The selected row comes first; without one, the current row (the one with keyboard focus)
    // stands in, and -1 means neither exists.
    if (!items.isEmpty())
        return indexOfTopLevelItem(items.first());
    return currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
}

void MonthTableView::selectRow(int index) {
    // An index outside the list leaves the present selection as it was.
    if (QTreeWidgetItem* item = topLevelItem(index)) {
        clearSelection();
        setCurrentItem(item);
        item->setSelected(true);
        scrollToItem(item);
    }
}

void MonthTableView::sortByColumn(int column) {
    // The direction flips even when another column is clicked: from the starting ascending order,
    // a first click on the group column sorts it descending, and a click on the coach column then
    // sorts ascending.
    m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    sortItems(m_sortColumn, m_order);
}

void MonthTableView::keyReleaseEvent(QKeyEvent* event) {
    QTreeWidget::keyReleaseEvent(event);
    // Return is the main key and Enter the keypad's. A held key also sends repeated releases;
    // skipping those gives one signal, when the key is really let go.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat())
        emit enterReleased();
}

void MonthTableView::mouseReleaseEvent(QMouseEvent* event) {
    // The list's own handling runs first, so it is finished before a slot reacts to the signal.
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightReleased(event->globalPosition().toPoint());
}

} // namespace payments
