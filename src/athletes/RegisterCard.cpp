/*
 * Carries one athlete between the database and the card, and turns picks in the card's lists into
 * offers to write an order. FillCard overwrites the card and drops the changed flag, so callers
 * settle unsaved edits through AskSaveCard or SavePending first. The methods cooperate through
 * flags in MainState: Filling silences Combo1_Click while code fills the widgets, CardChanged
 * marks unsaved edits, and FromCombo is set just while an order is added from a list pick.
 */
#include "athletes/RegisterCard.h"

#include "athletes/AthleteCard.h"
#include "athletes/AthleteCardPanel.h"
#include "athletes/AthleteListPanel.h"
#include "athletes/AthleteRegister.h"
#include "athletes/CardValidation.h"
#include "athletes/ExpiryMarking.h"
#include "athletes/GradeValidity.h"
#include "athletes/PhotoBox.h"
#include "athletes/ReferenceLists.h"
#include "athletes/RegisterList.h"
#include "athletes/StatusSummary.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/system/Clock.h"
#include "platform/ui/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace athletes {
namespace {
const QColor kScrollBarColour(200, 200, 200);
} // namespace

// The register is also the QObject parent and so deletes this object.
RegisterCard::RegisterCard(AthleteRegister& reg) : QObject(&reg), r(reg) {}

void RegisterCard::FillCard() {
    MainState& state = r.state();
    AthleteCardPanel* card = r.cardPanel();
    // Has to be on before the first widget is touched, or filling the lists would count as the
    // user's picks.
    state.Filling = true;
    const QDate today = sys::Clock::today();
    // Cleared before the lookup, so with no row selected, or no record for it, the card stays
    // blank.
    card->clearCard(today);
    QTreeWidgetItem* row = r.listPanel()->selectedRow();
    std::optional<AthleteCard> shown;
    if (row)
        shown = AthleteCard::load(r.database(), AthleteListPanel::rowId(row));
    if (shown) {
        card->showCard(*shown, today);
        ExpiryMarking::CardInput in = card->markInput();
        in.filterCertificate = r.expiryFilter.certificate;
        in.filterInsurance = r.expiryFilter.insurance;
        in.filterGrade = r.expiryFilter.grade;
        // Without the tick the horizon stays as markInput supplied it.
        if (r.listPanel()->Check9->isChecked())
            in.horizon = r.horizon;
        card->showMarks(ExpiryMarking::cardMarks(in));
        // The tick is renewed from the record just loaded. It has to come before Labels, whose
        // colourNameBox reads it.
        r.list().setRowTick(row, shown->exist);
        // Also while the history lists and the diary, which set it as they
        // load, wait behind their tabs.
        state.GirlKey = shown->key;
    } else {
        card->showMarks({});
    }
    // Reset only after the widgets are filled, so that nothing their handlers set on the way is
    // taken for an edit.
    state.CardChanged = false;
    state.Filling = false;
    // SaveCard writes to GirlID, so it has to name the athlete whose data the card now holds.
    if (shown)
        r.GirlID = static_cast<std::int32_t>(shown->id);
    Labels();
    r.hooks().FillEvent();
    r.hooks().FillOrders();
    r.hooks().FillPayment();
    r.hooks().FillDiary();
    // Comes after FillDiary, because loading the text may itself set the flag.
    state.DiaryTextChanged = false;
}

// True means the caller may go on, which includes an empty list with nothing to save. After a
// failed check or a database error it is false, and CardChanged stays set so that the edits can
// still be saved.
bool RegisterCard::SaveCard() {
    AthleteCardPanel* card = r.cardPanel();
    if (r.listIsEmpty())
        return true;
    AthleteCard::Edits edits = card->edits();
    const QString fault = CardValidation::check(edits);
    if (!fault.isEmpty()) {
        ui::prompt().msgBox(fault, ui::Buttons::Ok, ui::Icon::Warning);
        return false;
    }
    PhotoBox* photo = r.photoBox();
    r.PhotoChanged = photo->PhotoChanged;
    // Without a photo change edits.photo is left as the panel gave it. A cleared photo has no
    // bitmap and is passed as empty bytes, which is how the removal reaches the save.
    if (r.PhotoChanged) {
        r.PhotoData = photo->storedBitmap();
        edits.photo = r.PhotoData.value_or(QByteArray());
    }
    try {
        AthleteCard::save(r.database(), r.GirlID, edits);
    } catch (const db::Error& e) {
        ui::prompt().msgBox(
            QStringLiteral("Карточка спортсмена не сохранена.\nОшибка %1 %2").arg(e.code()).arg(e.message()),
            ui::Buttons::Ok, ui::Icon::Warning);
        return false;
    }
    // From here on the save has succeeded: the list row takes the new name, and only now are the
    // changed flags lowered.
    r.list().renameRow(r.GirlID, card->Text1[0]->text());
    colourNameBox();
    r.PhotoChanged = false;
    photo->PhotoChanged = false;
    r.state().CardChanged = false;
    Labels();
    return true;
}

// False means the user wanted to save and the save failed, so the caller should stay on this card.
// Any answer but Yes lowers the flag and lets the caller go on; the typed values remain in the
// widgets until the next fill.
bool RegisterCard::AskSaveCard() {
    if (!r.state().CardChanged)
        return true;
    if (ui::prompt().msgBox(QStringLiteral("Данные изменены. Сохранить изменения?"), ui::Buttons::YesNo,
                            ui::Icon::Question) == ui::Answer::Yes)
        return SaveCard();
    r.state().CardChanged = false;
    return true;
}

bool RegisterCard::SavePending() {
    // The diary is saved only once the card is settled; a failed card save leaves it untouched.
    if (!AskSaveCard())
        return false;
    r.hooks().SaveDiaryPending();
    return true;
}

// Remembers the position before the user picks; Combo1_Click compares with it and names the old
// item from it.
void RegisterCard::Combo1_GotFocus(int index) {
    r.OldIndex[static_cast<size_t>(index)] =
        static_cast<std::int16_t>(r.cardPanel()->Combo1[static_cast<size_t>(index)]->currentIndex());
}

OrderOffer::Lists RegisterCard::listPositions() const {
    const auto& lists = r.cardPanel()->Combo1;
    return {lists[1]->currentIndex(), lists[2]->currentIndex(), lists[4]->currentIndex()};
}

// Decides what a pick leads to. Lists 0 and 3 only mark the card as changed, 1 (group) and 2
// (coach) may offer an order, and 4 (grade) may offer an order or else sets the grade date.
void RegisterCard::Combo1_Click(int index) {
    MainState& state = r.state();
    AthleteCardPanel* card = r.cardPanel();
    if (state.Filling || r.listIsEmpty())
        return;
    const auto& lists = card->Combo1;
    const int picked = lists[static_cast<size_t>(index)]->currentIndex();
    const int old = r.OldIndex[static_cast<size_t>(index)];
    // Picking the shown item again is no change, except for the grade, where it still leads to the
    // order question or the date.
    if (index != 4 && picked == old)
        return;
    state.CardChanged = true;
    // Position 0 is the blank entry, for which no order is offered. The grade list passes, as its
    // date has to be set even without Check1[0].
    if (index != 4 && (picked == 0 || !card->Check1[0]->isChecked()))
        return;
    const OrderOffer::Lists now = listPositions();
    QComboBox* c = lists[static_cast<size_t>(index)];
    if (index == 1 || index == 2) {
        const OrderOffer offer = index == 1
                                     ? OrderOffer::groupPicked(now, old, c->itemText(old), c->currentText())
                                     : OrderOffer::coachPicked(now, old, c->itemText(old), c->currentText());
        // The details go into the state before the question, so they are in place when AddOrder
        // runs.
        offer.handOver(state);
        offerOrder(offer.question);
        return;
    }
    if (index != 4)
        return;
    const OrderOffer offer = OrderOffer::gradePicked(now, c->currentText());
    offer.handOver(state);
    // The box is tested first, so without it nobody is asked. A Yes leaves the date alone and
    // returns; a No, like an unticked box, goes on to set the date below.
    if (card->Check1[0]->isChecked() &&
        ui::prompt().msgBox(offer.question, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes) {
        state.FromCombo = true;
        r.hooks().AddOrder();
        state.FromCombo = false;
        return;
    }
    // Starts from the date in the database, not the one on the card, which an earlier pick may
    // already have moved.
    const db::Value stored =
        r.database().scalar(QStringLiteral("SELECT GIRL_GDADE_DATE FROM GIRLS WHERE ID = ?"),
                            {static_cast<long long>(r.selectedId())});
    card->DTPicker6->setDate(
        GradeValidity::forPick(stored, picked, card->markInput().gradeCount, sys::Clock::today()));
}

void RegisterCard::showAddedName(int list, const QString& name, std::int64_t athlete) {
    // The editor's refresh rebuilt the list and shows its first athlete; the
    // name belongs on the card it was added from.
    if (athlete != 0 && r.selectedId() != athlete && r.selectById(athlete)) {
        r.listPanel()->markBold(r.listPanel()->selectedRow());
        FillCard();
    }
    QComboBox* c = r.cardPanel()->Combo1[static_cast<size_t>(list)];
    // Gives -1 if the rebuilt list lacks the name exactly as written, case included; the card then
    // stays as it is.
    const int i = c->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0 || r.listIsEmpty())
        return;
    // Taken as the user's own pick: from the item shown to the name added.
    r.OldIndex[static_cast<size_t>(list)] = static_cast<std::int16_t>(c->currentIndex());
    // Moved after OldIndex was taken, so that Combo1_Click sees two different positions. If the
    // group was at 2 and the new name is at 5, it offers the change from 2 to 5.
    c->setCurrentIndex(i);
    Combo1_Click(list);
}

void RegisterCard::Check1_Click(int index) {
    if (index != 1)
        return;
    // Box 1 switches the order boxes between typing and read-only; the other boxes need no action
    // here.
    const bool typing = r.cardPanel()->Check1[1]->isChecked();
    for (QLineEdit* e : r.cardPanel()->orderBoxes())
        e->setReadOnly(!typing);
}

// Expects the offer to have been handed over to the state already. FromCombo is lowered again as
// soon as AddOrder returns.
void RegisterCard::offerOrder(const QString& question) {
    if (ui::prompt().msgBox(question, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    r.state().FromCombo = true;
    r.hooks().AddOrder();
    r.state().FromCombo = false;
}

// ---- reference lists ------------------------------------------------------

void RegisterCard::FillCardLists() {
    MainState& state = r.state();
    AthleteCardPanel* card = r.cardPanel();
    const db::Database& database = r.database();
    // The earlier value is put back at the end instead of false, so a caller that is itself
    // filling stays silenced.
    const bool filling = state.Filling;
    state.Filling = true;
    const QString section = state.SectionKEY;
    // The blank in front makes position 0 mean no choice, which Combo1_Click relies on.
    card->setListItems(0, QStringList{QString()} + ReferenceLists::basesByIndex(database));
    const QStringList groups = ReferenceLists::groups(database, section);
    card->setListItems(1, QStringList{QString()} + groups);
    // The attendance journal lists the same groups.
    if (r.journalGroups)
        r.journalGroups(groups);
    card->setListItems(2, QStringList{QString()} + ReferenceLists::coaches(database, section));
    card->setListItems(3, {QString()});
    // The grades have no blank: this entry takes position 0, and the first grade of the query
    // stands at 1.
    card->setListItems(4, QStringList{QStringLiteral("б/р")} + ReferenceLists::grades(database));
    state.Filling = filling;
}

void RegisterCard::FillOrderKinds() {
    MainState& state = r.state();
    const bool filling = state.Filling;
    state.Filling = true;
    r.Combo8->clear();
    r.Combo8->addItems(QStringList{QStringLiteral("Все приказы")} + ReferenceLists::orderKinds(r.database()));
    // Done while Filling is still on, so handlers that respect the flag ignore the reset to all
    // orders.
    r.Combo8->setCurrentIndex(0);
    state.Filling = filling;
}

// ---- status bar -----------------------------------------------------------

void RegisterCard::Labels() {
    AthleteCardPanel* card = r.cardPanel();
    QLabel* counter = r.listPanel()->Label12;
    const int count = r.listPanel()->ListView1->topLevelItemCount();
    if (count > 0)
        setStatusPanel(
            1, StatusSummary::athlete(card->Text1[0]->text(), card->DTPicker1->shownDate().value_or(QDate()),
                                      card->Combo1[1]->currentText(), card->Combo1[0]->currentText(),
                                      card->Combo1[2]->currentText()));
    else {
        setStatusPanel(1, {});
        counter->setText(QStringLiteral("0"));
    }
    const QStringList choices = StatusSummary::filterChoices(r.state().FilterNewStr);
    // The choices start at panel 3; up to five of them fit before panel 8, which the certificate
    // filter takes below.
    for (int i = 0; i < choices.size(); ++i)
        setStatusPanel(3 + i, choices[i]);
    setStatusPanel(8, StatusSummary::certificatePanel(r.expiryFilter.certificate));
    setStatusPanel(9, StatusSummary::insurancePanel(r.expiryFilter.insurance));
    setStatusPanel(10, StatusSummary::gradePanel(r.expiryFilter.grade));
    // For an empty list the counter already shows 0, and there is no name to colour.
    if (count == 0)
        return;
    counter->setText(QString::number(count));
    colourNameBox();
}

void RegisterCard::setStatusPanel(int panel, const QString& text) {
    // Panels are numbered from 1 and stored from 0, so panel 8 is element 7. A panel without a
    // label is skipped.
    if (QLabel* label = r.StatusPanels.at(static_cast<size_t>(panel - 1)))
        label->setText(text);
}

void RegisterCard::colourNameBox() {
    QTreeWidgetItem* row = r.listPanel()->selectedRow();
    if (!row)
        return;
    AthleteCardPanel* card = r.cardPanel();
    QPalette p = card->Text1[0]->palette();
    // A ticked row gives the name box the background of Text1[5], an unticked one the grey. Only
    // Base is changed in the copied palette, so the other colours stay.
    p.setColor(QPalette::Base, row->checkState(AthleteListPanel::ColName) == Qt::Checked
                                   ? card->Text1[5]->palette().color(QPalette::Base)
                                   : kScrollBarColour);
    card->Text1[0]->setPalette(p);
}

} // namespace athletes
