/*
 * Fills the tree of athletes from the database and answers the user's clicks, ticks and typing in
 * it. FillList turns the rows of EditorAthletes into items, and sorting, search, marking and
 * colouring then work on the items' texts alone. A row can be marked in two ways, by its tick or
 * by selection; Labels counts both and tickSelected turns selection into ticks. Code that changes
 * items raises m_quiet, so that itemChanged does not take the change for the user's tick. Nothing
 * reacts until wire has run.
 */
#include "orders/editor/EditorAthleteList.h"

#include "core/MainState.h"
#include "orders/editor/EditorAthletes.h"
#include "orders/editor/OrderList.h"
#include "orders/editor/PrintOrderControls.h"
#include "platform/db/TextRules.h"
#include "platform/ui/KeyReleaseGate.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

namespace orders {
namespace {

using C = PrintOrderControls::AthleteColumn;

// Rows order by the texts of the sort column, names as a Russian reader
// expects them.
class AthleteItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The tree calls this while it sorts. An item outside a tree has no sort column and is
    // compared by column 0.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return db::text::compareRussian(text(column), other.text(column)) < 0;
    }
};

// The colour of an athlete that is already in the order: the system's window
// frame colour.
const QColor kInOrder(100, 100, 100);

} // namespace

// The controls are copied here once, so the editor must have built them before this object is
// made. The editor itself is held by reference and must outlive it.
EditorAthleteList::EditorAthleteList(AthleteListEditor& editor, QObject* parent)
    : QObject(parent), w(editor), m_ui(editor.listControls()) {}

// Call it once: a second call would connect every handler again, and each click would then act
// twice.
void EditorAthleteList::wire() {
    connect(m_ui.list, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) { itemChanged(item, column); });
    connect(m_ui.list, &QTreeWidget::itemDoubleClicked, this,
            [this] { w.runGuarded([this] { doubleClicked(); }); });
    connect(m_ui.list->header(), &QHeaderView::sectionClicked, this, [this](int c) { ColumnClick(c); });
    // clicked comes from the user's click and not from setChecked, so setting an option in code
    // does not read the database. Clicking the option that is already chosen refills the list.
    for (QRadioButton* option : m_ui.shown)
        connect(option, &QRadioButton::clicked, this, [this] { w.runGuarded([this] { FillList(); }); });
    // An item view receives its mouse events on the viewport, so a filter on the list itself would
    // miss them.
    m_ui.list->viewport()->installEventFilter(this);
    m_ui.search->installEventFilter(this);
    // Enter in the search box acts on its release: only on one whose press came there.
    ui::KeyReleaseGate::install(m_ui.search);
}

// Watches events without consuming them: each one still reaches its widget, and work that depends
// on the widget's own handling is put off with a zero timer.
bool EditorAthleteList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui.list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // Copied now because the event no longer exists when the timer fires.
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        // After the list's own handling, so that the selection has moved.
        QTimer::singleShot(0, this, [this, button] { w.runGuarded([this, button] { mouseUp(button); }); });
    } else if (watched == m_ui.search && event->type() == QEvent::KeyRelease) {
        searchKeyUp(static_cast<QKeyEvent*>(event)->key());
    } else if (watched == m_ui.search && event->type() == QEvent::FocusIn) {
        // A mouse press that brings the focus places the cursor afterwards, which would undo a
        // selection made at once.
        QTimer::singleShot(0, m_ui.search, [this] { m_ui.search->selectAll(); });
    }
    return QObject::eventFilter(watched, event);
}

// Rebuilds every item, so ticks, selection and colours of the old rows do not carry over.
void EditorAthleteList::FillList() {
    QTreeWidget* list = m_ui.list;
    // Read before the list is touched: if the query throws, the old rows and m_quiet stay as they
    // were.
    const std::vector<EditorAthletes::Row> rows =
        EditorAthletes::list(w.dataFile(), w.sectionKey(), m_ui.shown[1]->isChecked(), w.gradeShortNames());
    m_quiet = true;
    list->setUpdatesEnabled(false);
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const EditorAthletes::Row& r : rows) {
        // The texts stand in the order of the column constants. The empty one is the row number,
        // which is not known until the rows are sorted.
        auto* item = new AthleteItem(
            QStringList{r.name, r.year, r.birth, r.group, r.coach, r.grade, r.key, QString(), r.dayNumber});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(C::Name, Qt::Unchecked);
        for (int c : {C::Year, C::Birth, C::Grade, C::Number})
            item->setTextAlignment(c, Qt::AlignCenter);
        items << item;
    }
    list->addTopLevelItems(items);
    // Before the first header click the query's order by name stands; after it, the chosen column
    // and direction survive each refill.
    if (m_sorted)
        list->sortItems(m_sortColumn, m_order);
    // Numbered after sorting, so the top row gets 1. A later header click moves the numbers along
    // with their rows.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setText(C::Number, QString::number(i + 1));
    list->setUpdatesEnabled(true);
    m_quiet = false;
    m_ui.listed->setText(QString::number(list->topLevelItemCount()));
}

// A row that is both ticked and selected counts once: two ticked rows, one of them selected, and a
// third only selected give 3.
void EditorAthleteList::Labels() {
    int marked = 0;
    for (int i = 0; i < m_ui.list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_ui.list->topLevelItem(i);
        if (item->checkState(C::Name) == Qt::Checked || item->isSelected())
            ++marked;
    }
    m_ui.marked->setText(QString::number(marked));
}

// Only draws the arrow; it sorts nothing and leaves m_sorted off.
void EditorAthleteList::showStartDirection() {
    const QStyle::StandardPixmap arrow =
        m_order == Qt::AscendingOrder ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown;
    m_ui.list->headerItem()->setIcon(C::Name, m_ui.list->style()->standardIcon(arrow));
}

// Every click reverses the one shared direction, whichever column it hits. As m_order starts
// ascending, the first click sorts descending and the next, even on another column, ascending.
void EditorAthleteList::ColumnClick(int column) {
    QTreeWidgetItem* header = m_ui.list->headerItem();
    for (int c = 0; c < header->columnCount(); ++c)
        header->setIcon(c, QIcon());
    // The shown birth date begins with the day of the month, so its text would not sort by time;
    // the day number column is sorted instead. The arrow below still goes to the clicked header.
    m_sortColumn = column == C::Birth ? C::DayNumber : column;
    m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    header->setIcon(column, m_ui.list->style()->standardIcon(
                                m_order == Qt::AscendingOrder ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    m_sorted = true;
    m_quiet = true;
    m_ui.list->sortItems(m_sortColumn, m_order);
    m_quiet = false;
}

// Runs on release, when the box already holds the typed character. It selects the first match from
// the top in the order shown. With no match the current row just loses its selection; an empty
// text matches the first row. Ticks are not touched.
void EditorAthleteList::searchKeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_ui.list->setFocus();
        return;
    }
    QTreeWidget* list = m_ui.list;
    if (QTreeWidgetItem* current = list->currentItem())
        current->setSelected(false);
    const QString typed = m_ui.search->text();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->text(C::Name).startsWith(typed, Qt::CaseInsensitive)) {
            list->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
            list->scrollToItem(item);
            return;
        }
    }
}

// Without m_quiet, each tick removed would reach itemChanged, which selects the row and recounts.
void EditorAthleteList::unmarkAll() {
    m_quiet = true;
    for (int i = 0; i < m_ui.list->topLevelItemCount(); ++i)
        m_ui.list->topLevelItem(i)->setCheckState(C::Name, Qt::Unchecked);
    m_ui.list->clearSelection();
    m_quiet = false;
    m_ui.marked->setText(QStringLiteral("0"));
}

// Rows ticked earlier are returned too, selected or not. The pointers belong to the tree and are
// dead after the next FillList.
std::vector<QTreeWidgetItem*> EditorAthleteList::tickSelected() {
    std::vector<QTreeWidgetItem*> ticked;
    m_quiet = true;
    for (int i = 0; i < m_ui.list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_ui.list->topLevelItem(i);
        if (item->isSelected())
            item->setCheckState(C::Name, Qt::Checked);
        if (item->checkState(C::Name) == Qt::Checked)
            ticked.push_back(item);
    }
    m_quiet = false;
    return ticked;
}

// Clears both marks, because a row left selected would be ticked again by the next tickSelected.
// The count is not refreshed here; that takes a call of Labels.
void EditorAthleteList::untick(QTreeWidgetItem* item) {
    m_quiet = true;
    item->setCheckState(C::Name, Qt::Unchecked);
    item->setSelected(false);
    m_quiet = false;
}

// Takes the texts as FillList wrote them, without reading the database again.
OrderRows::Athlete EditorAthleteList::athleteOf(const QTreeWidgetItem* item) {
    OrderRows::Athlete a;
    a.name = item->text(C::Name);
    a.key = item->text(C::Key);
    a.year = item->text(C::Year);
    a.birth = item->text(C::Birth);
    a.group = item->text(C::Group);
    a.coach = item->text(C::Coach);
    a.grade = item->text(C::Grade);
    return a;
}

// Athletes are matched by key, so two with the same name are told apart.
void EditorAthleteList::colour(const OrderList& list) {
    m_quiet = true;
    for (int i = 0; i < m_ui.list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_ui.list->topLevelItem(i);
        const bool inOrder = list.holds(item->text(C::Key));
        // An empty QVariant removes the row's own colour and brings back the palette's, which
        // resets athletes taken out of the order. Each setData can emit itemChanged, hence
        // m_quiet.
        for (int c = 0; c < item->columnCount(); ++c)
            item->setData(c, Qt::ForegroundRole, inOrder ? QVariant(kInOrder) : QVariant());
    }
    m_quiet = false;
}

// The signal comes for any change of any column, but the tick box sits in the name column. Ticking
// and unticking both select the row.
void EditorAthleteList::itemChanged(QTreeWidgetItem* item, int column) {
    if (m_quiet || column != C::Name || w.orderLocked())
        return;
    m_quiet = true;
    item->setSelected(true);
    m_quiet = false;
    Labels();
}

void EditorAthleteList::doubleClicked() {
    if (w.orderLocked())
        return;
    w.addMarkedToOrder();
}

// wire connects no selection signal, so the count is refreshed on each release, whatever the
// button and even in a locked order.
void EditorAthleteList::mouseUp(Qt::MouseButton button) {
    Labels();
    if (button != Qt::RightButton || m_ui.list->topLevelItemCount() == 0 || w.orderLocked())
        return;
    w.showListPopup();
}

} // namespace orders
