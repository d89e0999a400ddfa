/*
 * Fills the athlete list from the database and keeps the selected row, its tick, its colour and
 * the card in step. User actions arrive as method calls, most of which first settle the card's
 * unsaved edits, then change the selection or rebuild the rows, and end in FillCard. While code
 * itself changes the tree, m_busy is raised so that the tree's signals are not taken for the
 * user's. The selected ID, the horizon date and the card are shared through the register, the
 * filter and the CardChanged flag through MainState.
 */
#include "athletes/RegisterList.h"

#include "athletes/AthleteFilter.h"
#include "athletes/AthleteListPanel.h"
#include "athletes/AthleteListQuery.h"
#include "athletes/AthleteRegister.h"
#include "athletes/ExpiryMarking.h"
#include "athletes/OrderOffer.h"
#include "athletes/RegisterCard.h"
#include "core/ExpiryHorizon.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/system/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace athletes {
namespace {

const QColor kListText(0, 0, 0x40); // &H400000, the list's own text colour
const QColor kMarkRed(255, 0, 0);
const QColor kSearchMiss(192, 0, 0);
const QColor kSearchHit(0, 128, 0);
constexpr int kTickRole = Qt::UserRole + 1; // the tick as last stored, to tell a tick from other item changes

// What a row shows; the dates of the expiry rule are read only while the
// marking is on, so that the list reads no more than it shows.
const QString kShownColumns = QStringLiteral("ID, GIRL_NAME, GIRL_EXIST");
// Appended after the three shown columns, so these are read by position as columns 3 to 8 in
// FillList; a change of order here must be made there too.
const QString kMarkingColumns = QStringLiteral(", GIRL_SPRAVKA_N, GIRL_SPRAVKA_DATE, GIRL_STRAH_N, "
                                               "GIRL_STRAH_DATE, GIRL_GRADE, GIRL_GDADE_DATE");

} // namespace

RegisterList::RegisterList(AthleteRegister& reg) : QObject(&reg), r(reg) {}

// Rebuilds the rows, selects the first one and loads its card. It asks nothing and drops the
// CardChanged flag, so a caller that may have unsaved edits has to settle them beforehand.
void RegisterList::FillList() {
    AthleteListPanel* list = r.listPanel();
    QTreeWidget* lv = list->ListView1;
    MainState& state = r.state();
    // Clearing the tree and setting the current row both emit selection signals, which would run
    // ListView1_ItemClick on a half-built list.
    m_busy = true;
    lv->clear();
    const bool marking = list->Check9->isChecked();
    const QDate horizonDay = r.horizon;
    // The section's athletes of the chosen status that meet the filter
    // window's criteria.
    const AthleteListQuery::Sql q = AthleteListQuery::build(
        AthleteFilter::criteria(state), state.SectionKEY, list->Combo9->currentIndex(),
        marking ? kShownColumns + kMarkingColumns : kShownColumns);
    state.FillRequest = q.text;
    // A list of thousands is not first held as records: only what a row
    // shows, put in the Russian order of the names here.
    QStringList names;
    // These vectors run parallel to the names: each record adds one entry to each, because
    // listOrder returns indexes that are used on all of them.
    std::vector<std::int64_t> ids;
    std::vector<bool> ticked;
    std::vector<bool> expiring;
    db::Statement rows = r.database().prepare(q.text);
    rows.bindAll(q.params);
    while (rows.step()) {
        ids.push_back(rows.column(0).toInt());
        names << rows.column(1).toString();
        ticked.push_back(rows.column(2).toBool());
        expiring.push_back(marking && ExpiryMarking::isExpiring(rows.column(3), rows.column(4),
                                                                rows.column(5), rows.column(6),
                                                                rows.column(7), rows.column(8), horizonDay));
    }
    QList<QTreeWidgetItem*> items;
    items.reserve(names.size());
    for (const std::size_t i : AthleteListQuery::listOrder(names, ids)) {
        // The third column is the place in the sorted list: the size is taken before the row is
        // appended, so the first row gets 1.
        auto* item = new QTreeWidgetItem(QStringList{
            names[static_cast<qsizetype>(i)], QString::number(ids[i]), QString::number(items.size() + 1)});
        item->setCheckState(AthleteListPanel::ColName, ticked[i] ? Qt::Checked : Qt::Unchecked);
        // Stored before the row joins the tree, so that tickChanged finds the box and the stored
        // tick equal until the user clicks.
        item->setData(0, kTickRole, static_cast<bool>(ticked[i]));
        item->setTextAlignment(AthleteListPanel::ColNumber, Qt::AlignCenter);
        if (expiring[i])
            item->setForeground(AthleteListPanel::ColName, kMarkRed);
        items << item;
    }
    lv->addTopLevelItems(items);
    const bool hasRows = !items.isEmpty();
    r.cardPanel()->setInputsEnabled(hasRows);
    list->Text3->setEnabled(hasRows);
    if (hasRows) {
        lv->setCurrentItem(items.first());
        list->markBold(items.first());
        r.GirlID = static_cast<std::int32_t>(AthleteListPanel::rowId(items.first()));
    }
    m_busy = false;
    state.CardChanged = false;
    r.FillCard();
    if (!hasRows)
        list->Label12->setText(QStringLiteral("0"));
}

// The new status goes into the state before the question, so the old one is kept for the way back.
// While Filling is set the status is recorded without a refill.
void RegisterList::Combo9_Click() {
    MainState& state = r.state();
    QComboBox* status = r.listPanel()->Combo9;
    const std::int16_t before = state.FilterShowNew;
    state.FilterShowNew = static_cast<std::int16_t>(status->currentIndex());
    if (state.Filling)
        return;
    if (!r.AskSaveCard()) {
        // The card could not be saved: the list stays as it is, and so does its status.
        const QSignalBlocker quiet(status);
        status->setCurrentIndex(before);
        state.FilterShowNew = before;
        return;
    }
    FillList();
}

void RegisterList::ListView1_ItemClick() {
    AthleteListPanel* list = r.listPanel();
    QTreeWidgetItem* row = list->selectedRow();
    if (!row)
        return;
    // Set before the question, because a refused move counts as handled too: the mouse release
    // that follows must not ask a second time.
    m_selectedByPress = true;
    if (!r.card().SavePending()) {
        selectRow(list->rowById(r.GirlID)); // the card keeps its athlete and its edits
        return;
    }
    list->markBold(row);
    r.FillCard();
}

// The box already shows the new tick when this runs, so the negated value is the one to put back
// if the card cannot be left or the update fails.
void RegisterList::ListView1_ItemCheck(QTreeWidgetItem* row) {
    const bool ticked = row->checkState(AthleteListPanel::ColName) == Qt::Checked;
    if (!r.card().SavePending()) {
        setRowTick(row, !ticked);
        return;
    }
    // A tick can be clicked on a row other than the selected one; the card has to show the athlete
    // whose tick is stored.
    selectRow(row);
    try {
        r.database().exec(QStringLiteral("UPDATE GIRLS SET GIRL_EXIST = ? WHERE ID = ?"),
                          {ticked, static_cast<long long>(AthleteListPanel::rowId(row))});
    } catch (const db::Error&) {
        setRowTick(row, !ticked); // the tick shows what is stored
        throw;
    }
    setRowTick(row, ticked);
    r.FillCard();
    r.card().colourNameBox();
    // The list positions are read after FillCard, so they belong to the ticked athlete. The offer
    // is handed to the state in either case, while the question depends on the card's first check
    // box.
    const OrderOffer offer = OrderOffer::ticked(r.card().listPositions(), ticked);
    offer.handOver(r.state());
    if (r.cardPanel()->Check1[0]->isChecked())
        r.card().offerOrder(offer.question);
}

void RegisterList::ListView1_MouseUp(Qt::MouseButton button, const QPoint& globalPos) {
    AthleteListPanel* list = r.listPanel();
    const bool hasRows = list->ListView1->topLevelItemCount() > 0;
    if (button != Qt::LeftButton) {
        emit r.listPopupRequested(hasRows, globalPos);
        return;
    }
    // The press that moved the selection has shown (or kept) the athlete already.
    if (!hasRows || !list->selectedRow() || std::exchange(m_selectedByPress, false))
        return;
    // A click on the athlete already shown reloads the card: its edits are asked about first.
    if (!r.card().SavePending())
        return;
    list->markBold(list->selectedRow());
    r.FillCard();
}

// The answer is not used here: the focus stays in the box even if the card was not saved, and
// Text3_KeyUp asks again while CardChanged is set.
void RegisterList::Text3_GotFocus() {
    r.listPanel()->Text3->selectAll();
    r.AskSaveCard();
}

// Finds the first row whose name begins with the typed text, ignoring case: "iv" becomes "IV" and
// meets "Ivanov", cut to two letters and raised to "IV". An empty box matches the first row. The
// miss colour is set first and stays if no row fits, with the selection unmoved.
void RegisterList::Text3_KeyUp(int key) {
    AthleteListPanel* list = r.listPanel();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        list->ListView1->setFocus();
        return;
    }
    if (r.state().CardChanged && !r.AskSaveCard())
        return;
    QLineEdit* box = list->Text3;
    QPalette p = box->palette();
    p.setColor(QPalette::Text, kSearchMiss);
    box->setPalette(p);
    const QString wanted = box->text().toUpper();
    QTreeWidget* lv = list->ListView1;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        list->markBold(nullptr);
        QTreeWidgetItem* row = lv->topLevelItem(i);
        if (row->text(AthleteListPanel::ColName).left(wanted.size()).toUpper() != wanted)
            continue;
        // Selected quietly, so ListView1_ItemClick does not run; the bold mark and the card are
        // therefore updated here.
        selectRow(row);
        lv->scrollToItem(row);
        list->markBold(row);
        p.setColor(QPalette::Text, kSearchHit);
        box->setPalette(p);
        r.FillCard();
        return;
    }
}

void RegisterList::Command13_Click() {
    r.listPanel()->Text3->clear();
    r.listPanel()->Text3->setFocus();
    // Setting the focus sends no focus event when the box already has it, so the handler is called
    // directly.
    Text3_GotFocus();
}

// ---- expiry marking -------------------------------------------------------

void RegisterList::Check9_Click() {
    AthleteListPanel* list = r.listPanel();
    const bool on = list->Check9->isChecked();
    if (!r.AskSaveCard()) {
        // The box is wired to its clicked signal, which setChecked does not emit, so putting the
        // tick back does not call this method again.
        list->Check9->setChecked(!on); // the card could not be saved: nothing changes
        return;
    }
    // The list position is passed as the number of months from today, and no selection (-1) counts
    // as 0. The horizon must be set before MakeClearMarks, whose refill compares the dates with
    // it.
    if (on)
        r.horizon = core::ExpiryHorizon::AddMonthsClamped(sys::Clock::today(),
                                                          std::max(0, list->Combo13->currentIndex()));
    list->setMarkingCaption(on);
    MakeClearMarks(on ? 1 : 0);
}

void RegisterList::Combo13_Click() {
    AthleteListPanel* list = r.listPanel();
    // With the marking off nothing is reloaded, so no question is needed: the position and the
    // horizon are just kept for later.
    if (list->Check9->isChecked() && !r.AskSaveCard()) {
        list->Combo13->setCurrentIndex(m_horizonIndex); // the card could not be saved: nothing changes
        return;
    }
    m_horizonIndex = std::max(0, list->Combo13->currentIndex());
    r.horizon = core::ExpiryHorizon::AddMonthsClamped(sys::Clock::today(), m_horizonIndex);
    if (list->Check9->isChecked())
        MakeClearMarks(1);
}

// Turning marks on needs a refill, since the expiry dates are read only then; turning them off
// recolours the existing rows without a query. The place in the list is noted first because
// FillList moves the selection to the first row.
void RegisterList::MakeClearMarks(int ind) {
    AthleteListPanel* list = r.listPanel();
    QTreeWidget* lv = list->ListView1;
    const int position = list->selectedPosition();
    if (ind == 1) {
        FillList();
        if (QTreeWidgetItem* row = lv->topLevelItem(position)) {
            selectRow(row);
            list->markBold(row);
            r.FillCard();
        }
    } else if (ind == 0) {
        m_busy = true;
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            lv->topLevelItem(i)->setForeground(AthleteListPanel::ColName, kListText);
        list->markBold(nullptr);
        m_busy = false;
        r.FillCard();
        if (QTreeWidgetItem* row = lv->topLevelItem(position))
            list->markBold(row);
    }
}

// ---- list helpers ---------------------------------------------------------

std::int64_t RegisterList::selectedId() const {
    return AthleteListPanel::rowId(r.listPanel()->selectedRow());
}

// Returns false and leaves the selection alone when the athlete is not in the list, for instance
// when the filter hides it.
bool RegisterList::selectById(std::int64_t id) {
    QTreeWidgetItem* row = r.listPanel()->rowById(id);
    if (!row)
        return false;
    selectRow(row);
    r.listPanel()->ListView1->scrollToItem(row);
    return true;
}

// Lowers m_busy at the end whatever it was before, so a call inside a longer busy stretch would
// end that stretch early.
void RegisterList::selectRow(QTreeWidgetItem* row) {
    if (!row)
        return;
    m_busy = true;
    r.listPanel()->ListView1->setCurrentItem(row);
    m_busy = false;
}

void RegisterList::setRowTick(QTreeWidgetItem* row, bool ticked) {
    m_busy = true;
    row->setData(0, kTickRole, ticked);
    row->setCheckState(AthleteListPanel::ColName, ticked ? Qt::Checked : Qt::Unchecked);
    m_busy = false;
}

// With a stored tick of true, an unticked box gives true; a new text or colour leaves both equal
// and gives false.
bool RegisterList::tickChanged(const QTreeWidgetItem* row) {
    return (row->checkState(AthleteListPanel::ColName) == Qt::Checked) != row->data(0, kTickRole).toBool();
}

void RegisterList::renameRow(std::int64_t id, const QString& name) {
    if (QTreeWidgetItem* row = r.listPanel()->rowById(id)) {
        m_busy = true;
        row->setText(AthleteListPanel::ColName, name);
        m_busy = false;
    }
    resort();
}

// The selected row is held by pointer across the sort, so sortByName must move the items and not
// recreate them. The card is not reloaded, as the athlete stays the same.
void RegisterList::resort() {
    AthleteListPanel* list = r.listPanel();
    QTreeWidgetItem* selected = list->selectedRow();
    m_busy = true;
    list->sortByName();
    if (selected) {
        list->ListView1->setCurrentItem(selected);
        list->ListView1->scrollToItem(selected);
    }
    m_busy = false;
}

} // namespace athletes
