/*
 * Lists the selected athlete's fee rows and starts adding, editing, deleting and exporting them.
 * FillPayment rebuilds the list from PaymentLedger. The add and edit handlers pass their request
 * to the payment window through MainState, so toAdd and the keys have to be set before frmPayment
 * is called. Deletion is done here, first in the database and then in the list.
 */
#include "athletes/PaymentsTab.h"

#include "athletes/CardWindows.h"
#include "athletes/PaymentLedger.h"
#include "core/Guarded.h"
#include "core/ListColumns.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/system/Clock.h"
#include "platform/ui/Prompt.h"

#include <QMenu>
#include <QVBoxLayout>

#include <memory>

namespace athletes {
namespace {

// The order is fixed by the Column enum and by the cells FillPayment passes to addRow; all three
// have to change together. Entries 5, 6 and 10, given with 0, carry data and are left out of the
// index list in the constructor.
const std::vector<HistoryListView::Column> kColumns = {
    {"Дата оплаты", 1500, Qt::AlignLeft},
    {"Оплачено", 1500, Qt::AlignHCenter},
    {"За месяц", 1500, Qt::AlignLeft},
    {"Год", 750, Qt::AlignHCenter},
    {"Примечания", 4000, Qt::AlignLeft},
    {"ID", 0},
    {"SortKey", 0},
    {"Начислено", 1440, Qt::AlignHCenter},
    {"Долг", 1500, Qt::AlignHCenter},
    {"0", 1200, Qt::AlignLeft},
    {"Отчислен", 0},
};

} // namespace

PaymentsTab::PaymentsTab(CardContext context, QWidget* parent) : QWidget(parent), m_ctx(std::move(context)) {
    setObjectName(QStringLiteral("PaymentsTab"));
    ListView4 = new HistoryListView(QStringLiteral("ListView4"), kColumns, {0, 7, 1, 2, 3, 8, 4, 9}, this);
    using Kind = core::ListColumns::Kind;
    core::ListColumns::install(ListView4, {{0, Kind::Value},
                                           {7, Kind::Value},
                                           {1, Kind::Value},
                                           {3, Kind::Value},
                                           {8, Kind::Value},
                                           {9, Kind::Value},
                                           {2, Kind::Text},
                                           {4, Kind::Text}});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView4);

    mnuPopup4 = new QMenu(this);
    mnuPopup4->setObjectName(QStringLiteral("mnuPopup4"));
    mnuPaymensAll = mnuPopup4->addAction(QStringLiteral("Все оплаты"));
    mnuPaymensAll->setObjectName(QStringLiteral("mnuPaymensAll"));
    mnuAddPayment = mnuPopup4->addAction(QStringLiteral("Добавить оплату"));
    mnuAddPayment->setObjectName(QStringLiteral("mnuAddPayment"));
    mnuEditPayment = mnuPopup4->addAction(QStringLiteral("Изменить оплату"));
    mnuEditPayment->setObjectName(QStringLiteral("mnuEditPayment"));
    mnuDelPayment = mnuPopup4->addAction(QStringLiteral("Удалить оплату"));
    mnuDelPayment->setObjectName(QStringLiteral("mnuDelPayment"));
    // The menu entry stays hidden, yet deletion is reachable through the list's deleteReleased
    // signal, connected below to the same DelPayment.
    mnuDelPayment->setVisible(false);
    mnuPopup4->addSeparator();
    mnuToExcelPayment = mnuPopup4->addAction(QStringLiteral("Выгрузить в Excel"));
    mnuToExcelPayment->setObjectName(QStringLiteral("mnuToExcelPayment"));

    connect(mnuPaymensAll, &QAction::triggered, this, &PaymentsTab::mnuPaymensAll_Click);
    connect(mnuAddPayment, &QAction::triggered, this, &PaymentsTab::mnuAddPayment_Click);
    connect(mnuEditPayment, &QAction::triggered, this, &PaymentsTab::mnuEditPayment_Click);
    connect(mnuDelPayment, &QAction::triggered, this, core::guarded([this] { mnuDelPayment_Click(); }));
    connect(mnuToExcelPayment, &QAction::triggered, this,
            [this] { m_ctx.windows.mnuToExcelPayment_Click(); });
    connect(ListView4, &QTreeWidget::itemDoubleClicked, this, &PaymentsTab::mnuEditPayment_Click);
    connect(ListView4, &HistoryListView::enterPressed, this, &PaymentsTab::mnuEditPayment_Click);
    connect(ListView4, &HistoryListView::deleteReleased, this, core::guarded([this] { DelPayment(); }));
    connect(ListView4, &HistoryListView::rightReleased, this, &PaymentsTab::showPopup);
}

// The list is cleared before anything is looked up, so it stays blank when no athlete is selected
// or nothing is to be listed.
void PaymentsTab::FillPayment() {
    ListView4->clear();
    const auto key = m_ctx.selectedKey();
    if (!key)
        return;
    // Set before the rows are loaded, so that it names this athlete even if there are no payments
    // and the method returns early.
    m_ctx.state.GirlKey = *key;
    const auto rows = PaymentLedger::load(m_ctx.database, *key);
    if (rows.empty())
        return;
    // Looked up once as of today: the same two dates are repeated in each row, whatever month the
    // row is for.
    const PaymentLedger::Enrolment dates =
        PaymentLedger::enrolment(m_ctx.database, *key, sys::Clock::today());
    for (const PaymentLedger::Row& r : rows)
        ListView4->addRow({r.date, r.paidText(), r.month, r.year, r.note, r.key, r.monthIndex,
                           r.chargedText(), r.debt, dates.enrolled, dates.expelled},
                          r.id);
    ListView4->selectRow(0);
}

void PaymentsTab::mnuEditPayment_Click() {
    if (ListView4->topLevelItemCount() == 0)
        return;
    MainState& s = m_ctx.state;
    s.toAdd = false;
    // With no row selected selectedRow is negative and qMax falls back to row 0; the count check
    // above makes sure that row exists.
    s.PaymentKey = ListView4->cell(qMax(0, ListView4->selectedRow()), Key);
    s.CallPayFrom = QStringLiteral("frmMain");
    m_ctx.windows.frmPayment();
}

void PaymentsTab::DelPayment() {
    // Unlike editing, deletion has no fallback to the first row: without a selection nothing is
    // asked or deleted.
    const int row = ListView4->selectedRow();
    if (row < 0)
        return;
    const QString text = QStringLiteral("Удалить оплату ") + ListView4->cell(row, Paid) +
                         QStringLiteral(" от ") + ListView4->cell(row, Date) + u'?';
    if (ui::prompt().msgBox(text, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    // The state receives the payment's key, while the statement below goes by the row id kept with
    // the list item.
    m_ctx.state.PaymentKey = ListView4->cell(row, Key);
    // The row itself: a key may be shared with rows of other athletes.
    m_ctx.database.exec(QStringLiteral("DELETE FROM PAYMENTS WHERE PAYMENT_ID = ?"), {ListView4->rowId(row)});
    // takeTopLevelItem hands the item over to the caller, and the unnamed unique_ptr destroys it
    // at once. This comes after the DELETE, so if that throws, the row remains in the list.
    std::unique_ptr<QTreeWidgetItem>(ListView4->takeTopLevelItem(row));
}

// Leaves CallPayFrom to the caller, which has to set it beforehand, as mnuAddPayment_Click does.
void PaymentsTab::AddPayment() {
    const auto key = m_ctx.selectedKey();
    if (!key) {
        ui::prompt().msgBox(QStringLiteral("Не заполнен список спортсменов!"), ui::Buttons::Ok,
                            ui::Icon::Warning);
        return;
    }
    m_ctx.state.GirlKey = *key;
    // Tells an added payment from an edited one, for which mnuEditPayment_Click sets false and a
    // PaymentKey.
    m_ctx.state.toAdd = true;
    m_ctx.windows.frmPayment();
}

void PaymentsTab::mnuAddPayment_Click() {
    // As the add-payment button of the toolbar would: the card's edits first.
    m_ctx.hooks.AskSaveCard();
    m_ctx.state.CallPayFrom = QStringLiteral("frmMainTAB");
    AddPayment();
}

void PaymentsTab::mnuPaymensAll_Click() {
    m_ctx.windows.frmPaymentsAll();
}

// Editing and deleting depend on the list having rows, not on a selection. The entries are set
// before exec, which returns only when the menu has closed.
void PaymentsTab::showPopup(const QPoint& pos) {
    const bool rows = ListView4->topLevelItemCount() > 0;
    mnuEditPayment->setEnabled(rows);
    mnuDelPayment->setEnabled(rows);
    mnuPopup4->exec(pos);
}

} // namespace athletes
