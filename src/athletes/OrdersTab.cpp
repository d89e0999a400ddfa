/*
 * Shows the selected athlete's orders and lets the user filter, open and delete them. FillOrders
 * queries by athlete key and by the kind chosen in Combo8, sorts the rows by day and adds them
 * with their ORDER_ID. Cells the user has no need of hold the saved key and kind, so opening or
 * deleting works from the row without another query. The shared state carries the choice to the
 * order window, and its Filling flag keeps the combo from refilling the list while its own items
 * are rebuilt.
 */
#include "athletes/OrdersTab.h"

#include "athletes/CardWindows.h"
#include "core/DayNumber.h"
#include "core/Guarded.h"
#include "core/ListColumns.h"
#include "core/MainState.h"
#include "platform/ui/Prompt.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace athletes {
namespace {

// The order must match the Column enum and the order in which FillOrders appends cells. The four
// columns of width 0 (3, 5, 11 and 12) carry data for the code.
const std::vector<HistoryListView::Column> kColumns = {
    {"Номер приказа", 1500, Qt::AlignLeft},
    {"Дата", 1000, Qt::AlignHCenter},
    {"В группу", 1000, Qt::AlignHCenter},
    {"ID", 0},
    {"Тип приказа", 2500, Qt::AlignLeft},
    {"SortKey", 0},
    {"Из группы", 1000, Qt::AlignHCenter},
    {"От тренера", 1440, Qt::AlignHCenter},
    {"К тренеру", 1440, Qt::AlignHCenter},
    {"Присвоить разряд", 1440, Qt::AlignHCenter},
    {"С даты", 1000, Qt::AlignHCenter},
    {"SavedKey", 0},
    {"SavedInd", 0},
};

// Gives the sort key for a stored date; one that does not parse gives an empty key instead of an
// error.
QString dayNumberOf(const db::Value& v) {
    const auto date = core::DayNumber::parseStored(v.toString());
    return date ? core::DayNumber::text(*date) : QString();
}

} // namespace

OrdersTab::OrdersTab(CardContext context, QWidget* parent) : QWidget(parent), m_ctx(std::move(context)) {
    setObjectName(QStringLiteral("OrdersTab"));
    // The index list names the nine columns that have a width, order type first, and leaves out
    // the four data columns.
    ListView3 =
        new HistoryListView(QStringLiteral("ListView3"), kColumns, {4, 0, 1, 6, 7, 2, 8, 9, 10}, this);
    using Kind = core::ListColumns::Kind;
    core::ListColumns::install(ListView3, {{0, Kind::Value},
                                           {1, Kind::Value},
                                           {10, Kind::Value},
                                           {4, Kind::Text},
                                           {2, Kind::Text},
                                           {6, Kind::Text},
                                           {7, Kind::Text},
                                           {8, Kind::Text},
                                           {9, Kind::Text}});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView3);

    Picture3 = new QWidget(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    auto* box = new QHBoxLayout(Picture3);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(new QLabel(QStringLiteral("Тип приказа:")));
    Combo8 = new QComboBox;
    Combo8->setObjectName(QStringLiteral("Combo8"));
    box->addWidget(Combo8);
    // Hidden until the orders tab is chosen; the toolbar takes it over when placed.
    Picture3->hide();

    mnuPopup2 = new QMenu(this);
    mnuPopup2->setObjectName(QStringLiteral("mnuPopup2"));
    mnuEditOrder = mnuPopup2->addAction(QStringLiteral("Открыть приказ"));
    mnuEditOrder->setObjectName(QStringLiteral("mnuEditOrder"));
    mnuPopup2->addSeparator();
    mnuToExcelOrders = mnuPopup2->addAction(QStringLiteral("Выгрузить в Excel"));
    mnuToExcelOrders->setObjectName(QStringLiteral("mnuToExcelOrders"));

    connect(mnuEditOrder, &QAction::triggered, this, &OrdersTab::mnuEditOrder_Click);
    connect(mnuToExcelOrders, &QAction::triggered, this, [this] { m_ctx.windows.mnuToExcelOrders_Click(); });
    connect(ListView3, &QTreeWidget::itemDoubleClicked, this, &OrdersTab::mnuEditOrder_Click);
    connect(ListView3, &HistoryListView::enterPressed, this, &OrdersTab::mnuEditOrder_Click);
    connect(ListView3, &HistoryListView::deleteReleased, this, core::guarded([this] { DelOrder(); }));
    connect(ListView3, &HistoryListView::rightReleased, this, &OrdersTab::showPopup);
    connect(Combo8, &QComboBox::currentIndexChanged, this, core::guarded([this] {
                if (!m_ctx.state.Filling)
                    FillOrders();
            }));
}

// Rebuilds the combo without touching the list: Filling mutes the change handler, so a caller that
// wants the rows to follow has to call FillOrders itself.
void OrdersTab::FillCombo8() {
    // The earlier value is put back at the end instead of false, so a caller that is itself
    // filling stays muted.
    const bool filling = m_ctx.state.Filling;
    m_ctx.state.Filling = true;
    const int keep = Combo8->currentIndex();
    Combo8->clear();
    Combo8->addItem(QStringLiteral("Все приказы"));
    for (const db::Record& r : m_ctx.database.query(
             QStringLiteral("SELECT ORDER_SET_NAME FROM ORDER_SET ORDER BY ORDER_SET_INDEX")))
        Combo8->addItem(r.at(0).toString());
    // The choice is kept by position, not by name. Position 3 survives if at least four items
    // remain; otherwise, and on the first fill where keep is -1, "Все приказы" is chosen.
    Combo8->setCurrentIndex(keep > 0 && keep < Combo8->count() ? keep : 0);
    m_ctx.state.Filling = filling;
}

// The list is cleared before the key is looked up, so with no athlete selected it stays empty
// instead of showing the previous one's orders.
void OrdersTab::FillOrders() {
    ListView3->clear();
    const auto key = m_ctx.selectedKey();
    if (!key)
        return;
    m_ctx.state.GirlKey = *key;
    QString sql = QStringLiteral(
        "SELECT ORDER_NUMBER, ORDER_DATE, ORDER_GROUP_TO, ORDER_KEY, ORDER_TYPE, ORDER_GROUP_FROM, "
        "ORDER_COACH_FROM, ORDER_COACH_TO, ORDER_GRADE, ORDER_FROM_DATE, ORDER_SAVED_KEY, ORDER_TYPE_IND, "
        "ORDER_ID FROM ORDERS WHERE ORDER_PARENT = ?");
    std::vector<db::Value> params{*key};
    // Item 0 means no filter, which shifts the kinds by one: item 3 selects ORDER_TYPE_IND 2. An
    // empty combo has index -1 and does not filter either.
    if (const int p = Combo8->currentIndex(); p > 0) {
        sql += QStringLiteral(" AND ORDER_TYPE_IND = ?");
        params.emplace_back(p - 1);
    }
    sql += QStringLiteral(" ORDER BY ORDER_ID");
    std::vector<std::pair<QStringList, qint64>> rows;
    for (const db::Record& r : m_ctx.database.query(sql, params)) {
        QStringList t;
        // ORDER_DATE goes in twice, once as display text and once as the day number to sort by.
        // ORDER_ID is not a cell but travels beside the row as its id.
        t << r.at(0).toString() << core::DayNumber::display(r.at(1).toString()) << r.at(2).toString()
          << r.at(3).toString() << r.at(4).toString() << dayNumberOf(r.at(1)) << r.at(5).toString()
          << r.at(6).toString() << r.at(7).toString() << r.at(8).toString()
          << core::DayNumber::display(r.at(9).toString()) << r.at(10).toString() << r.at(11).toString();
        rows.emplace_back(t, r.at(12).toInt());
    }
    // The sort has to be stable: orders of the same day then keep the ORDER_ID order the query
    // gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return core::DayNumber::keyLess(a.first[SortKey], b.first[SortKey]);
    });
    for (const auto& [t, id] : rows)
        ListView3->addRow(t, id);
    if (!rows.empty())
        ListView3->selectRow(0);
}

// Opens the saved order behind the selected row; a row without a saved key has nothing to open and
// is ignored. A kind that is no number leaves the state's OrderInd as it was.
void OrdersTab::mnuEditOrder_Click() {
    const int row = ListView3->selectedRow();
    if (row < 0)
        return;
    const QString savedKey = ListView3->cell(row, SavedKey);
    if (savedKey.isEmpty())
        return;
    MainState& s = m_ctx.state;
    s.SavedKey = savedKey;
    s.NewOrder = false;
    bool ok = false;
    const int kind = ListView3->cell(row, SavedInd).toInt(&ok);
    if (ok)
        s.OrderInd = static_cast<std::int16_t>(kind);
    // LoadOrd is true only during this call, and SavedKey, NewOrder and OrderInd must be set
    // before it.
    s.LoadOrd = true;
    m_ctx.windows.frmPrintOrder();
    s.LoadOrd = false;
}

// Deletes one history row after a question; any answer but Yes leaves everything alone.
void OrdersTab::DelOrder() {
    const int row = ListView3->selectedRow();
    if (row < 0)
        return;
    if (ui::prompt().msgBox(QStringLiteral("Удалить ") + ListView3->cell(row, Number) + u'?',
                            ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    m_ctx.state.OrderKEY = ListView3->cell(row, Key);
    // The row itself: every athlete of one executed order shares its key.
    m_ctx.database.exec(QStringLiteral("DELETE FROM ORDERS WHERE ORDER_ID = ?"), {ListView3->rowId(row)});
    // The row leaves the list only after the DELETE, so a database exception keeps it on screen.
    // takeTopLevelItem hands ownership to the caller, and the temporary unique_ptr frees the item
    // at once.
    std::unique_ptr<QTreeWidgetItem>(ListView3->takeTopLevelItem(row));
}

void OrdersTab::showPopup(const QPoint& pos) {
    // This looks at whether there are rows, not at the selection; without a selected row the click
    // handler simply returns.
    mnuEditOrder->setEnabled(ListView3->topLevelItemCount() > 0);
    mnuPopup2->exec(pos);
}

} // namespace athletes
