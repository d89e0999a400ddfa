/*
 * Builds the list and card panels, copies their control pointers into the register's own fields,
 * then creates the parts that work on those shared controls. Most operations are simply passed on
 * to the part or tab that does the work. What stays here is the timing of the history fills, the
 * exchange of the card's photo labels and the common handler for database errors. GirlID names the
 * athlete on the card, while selectedId() asks the list, and the two can differ.
 */
#include "athletes/AthleteRegister.h"

#include "athletes/AthleteDeletion.h"
#include "athletes/AttachedFile.h"
#include "athletes/CardActions.h"
#include "athletes/EventsTab.h"
#include "athletes/OrdersTab.h"
#include "athletes/PaymentsTab.h"
#include "athletes/PhotoBox.h"
#include "athletes/RegisterCard.h"
#include "athletes/RegisterFilters.h"
#include "athletes/RegisterList.h"
#include "athletes/RegisterWiring.h"
#include "athletes/frmAddGirl.h"
#include "core/LookStyle.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/system/Clock.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/Prompt.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace athletes;

AthleteRegister::AthleteRegister(MainState& state, const db::Database& database, MainHooks& main,
                                 QObject* parent)
    : QObject(parent), m_state(state), m_db(database), m_main(main), m_list(new AthleteListPanel),
      m_card(new AthleteCardPanel) {
    // These fields are second pointers to controls the panels created, and they own nothing. They
    // are set before the parts below are built, because each part receives the register itself and
    // may reach the controls through it.
    Frame1 = m_list;
    Text3 = m_list->Text3;
    Command13 = m_list->Command13;
    Label15 = m_list->Label15;
    Picture23 = m_list->Picture23;
    Command11[0] = m_list->Command11[0];
    Command11[1] = m_list->Command11[1];
    Combo9 = m_list->Combo9;
    Label14 = m_list->Label14;
    Label12 = m_list->Label12;
    Frame23 = m_list->Frame23;
    Label7 = m_list->Label7;
    Combo13 = m_list->Combo13;
    Check9 = m_list->Check9;
    ListView1 = m_list->ListView1;
    cardPage = m_card;
    Frame10 = m_card->Frame10;
    Check1[0] = m_card->Check1[0];
    Check1[1] = m_card->Check1[1];
    horizon = sys::Clock::today();
    m_listPart = new RegisterList(*this);
    m_cardPart = new RegisterCard(*this);
    m_filters = new RegisterFilters(*this);
    buildTabs();
    buildPhoto();
    // Wiring comes last: buildPhoto deletes the card's first Image2 and Image4, so a connection
    // made to them earlier would vanish with them.
    m_wiring = new RegisterWiring(*this);
    m_wiring->connectList();
    m_wiring->connectCard();
    m_wiring->connectCardActions();
}

// A pane with a parent is left to that parent. For one without, the local unique_ptr deletes it at
// the end of its loop pass; null pointers are skipped.
AthleteRegister::~AthleteRegister() {
    // The window takes the panes over when it places them; what it never
    // placed goes with the register.
    for (QWidget* w : {static_cast<QWidget*>(Frame1), cardPage, static_cast<QWidget*>(ListView2),
                       static_cast<QWidget*>(ListView3), static_cast<QWidget*>(ListView4), Picture3})
        if (w && !w->parent())
            std::unique_ptr<QWidget> owned(w);
}

void AthleteRegister::buildTabs() {
    // Turns the list's "0 for none" into an empty optional: 0 gives nullopt, 42 gives 42. The
    // lambda asks the list on each call, so its holders follow the selection without being told of
    // changes.
    const auto selected = [this]() -> std::optional<std::int64_t> {
        const std::int64_t id = selectedId();
        return id ? std::optional<std::int64_t>(id) : std::nullopt;
    };
    const CardContext context{m_db, m_state, m_main, m_windows, selected};
    m_orders = std::make_unique<OrdersTab>(context);
    m_events = std::make_unique<EventsTab>(context);
    m_payments = std::make_unique<PaymentsTab>(context);
    ListView3 = m_orders->ListView3;
    ListView2 = m_events->ListView2;
    ListView4 = m_payments->ListView4;
    Picture3 = m_orders->Picture3;
    Combo8 = m_orders->Combo8;
    Combo8->setMinimumWidth(150);
    // The first callback reads the controls anew on each call, so the actions work with what the
    // card shows then, unsaved edits included. Its id is GirlID, the card's athlete, and not the
    // row selected in the list.
    m_actions = std::make_unique<CardActions>(
        m_state, m_main, m_windows,
        [this] {
            CardActions::Card c;
            c.listHasRows = !listIsEmpty();
            c.group = m_card->Combo1[1]->currentIndex();
            c.coach = m_card->Combo1[2]->currentIndex();
            c.grade = m_card->Combo1[4]->currentIndex();
            c.name = m_card->Text1[0]->text();
            c.email = m_card->Text4[10]->text();
            c.id = GirlID;
            return c;
        },
        [this](int list, const QString& name, std::int64_t athlete) {
            m_cardPart->showAddedName(list, name, athlete);
        });
    // Both file buttons act on the athlete selected in the list, through the same lambda as the
    // tabs.
    m_personalFile = new AttachedFile(AttachedFile::Kind::PersonalFile, m_card->Command9, m_db, selected);
    m_contract = new AttachedFile(AttachedFile::Kind::Contract, m_card->Command15, m_db, selected);
}

void AthleteRegister::buildPhoto() {
    // The photo box takes the card's photo place and shows the stored photo.
    QWidget* frame = m_card->Image2->parentWidget();
    m_photo = new PhotoBox(
        m_state, [this] { return !listIsEmpty(); }, frame);
    // replaceWidget hands the old label's layout item to the caller, so the temporary unique_ptr
    // deletes it. Image4 is only taken out, since the photo box brings its own.
    if (QLayout* layout = frame->layout()) {
        std::unique_ptr<QLayoutItem>(layout->replaceWidget(m_card->Image2, m_photo));
        layout->removeWidget(m_card->Image4);
    }
    // The old labels are deleted only after they have left the layout. The card's pointers are
    // dangling until the next two assignments aim them at the photo box's labels, so nothing may
    // use them in between.
    std::unique_ptr<QLabel>(m_card->Image2);
    std::unique_ptr<QLabel>(m_card->Image4);
    m_card->Image2 = m_photo->Image2;
    m_card->Image4 = m_photo->Image4;
    m_card->photoShown = [this](const QByteArray& bytes) { m_photo->showStored(bytes); };
}

// Only db::Error is caught here; any other exception passes on to the caller.
void AthleteRegister::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const db::Error& e) {
        // A handler that throws halfway through a fill may leave the Filling flag set and the list
        // busy. Both are reset before the message appears.
        m_state.Filling = false;
        m_listPart->setBusy(false);
        ui::prompt().msgBox(QStringLiteral("Ошибка %1 %2").arg(e.code()).arg(e.message()), ui::Buttons::Ok,
                            ui::Icon::Warning);
    }
}

// ---- the history lists ----------------------------------------------------

void AthleteRegister::setShownTab(int tab) {
    // Must be set before fillHistory runs: that compares its tab with this value, and with the old
    // one it would take the tab for a hidden one and clear it again.
    m_shownTab = tab;
    // The range check comes first because bitset::test throws for a position beyond its four bits.
    // Tab 0, the card, has no history to fill.
    if (tab >= Orders && tab <= Payments && m_historyStale.test(static_cast<size_t>(tab)))
        fillHistory(static_cast<HistoryTab>(tab));
}

// With Orders (1) in front, a request for Payments (3) sets bit 3 and empties ListView4;
// setShownTab(3) later finds the bit and fills the list. While m_shownTab is still unset, each
// request fills at once.
void AthleteRegister::fillHistory(HistoryTab tab) {
    if (m_shownTab && *m_shownTab != tab) {
        // Nothing of the athlete shown before stays in it meanwhile.
        m_historyStale.set(static_cast<size_t>(tab));
        // Indexed by HistoryTab, so the order must follow the enum: ListView3 is 1, ListView2 is
        // 2. Slot 0 only pads for the card tab.
        QTreeWidget* const lists[] = {nullptr, ListView3, ListView2, ListView4};
        lists[tab]->clear();
        return;
    }
    m_historyStale.reset(static_cast<size_t>(tab));
    switch (tab) {
    case Orders:
        m_orders->FillOrders();
        break;
    case Events:
        m_events->FillEvent();
        break;
    case Payments:
        m_payments->FillPayment();
        break;
    }
}

// Callers ask for a fill here and not on the tab object, which would bypass the postponing for
// hidden tabs.
void AthleteRegister::FillEvent() {
    fillHistory(Events);
}
void AthleteRegister::FillOrders() {
    fillHistory(Orders);
}
void AthleteRegister::FillPayment() {
    fillHistory(Payments);
}

// ---- the parts' operations under their names ------------------------------

void AthleteRegister::FillList() {
    // The forwards add no error handling: a db::Error that leaves a part reaches the caller,
    // unless the call runs inside guarded.
    m_listPart->FillList();
}
std::int64_t AthleteRegister::selectedId() const {
    return m_listPart->selectedId();
}
bool AthleteRegister::selectById(std::int64_t id) {
    return m_listPart->selectById(id);
}

void AthleteRegister::FillCard() {
    m_cardPart->FillCard();
}
bool AthleteRegister::SaveCard() {
    return m_cardPart->SaveCard();
}
bool AthleteRegister::AskSaveCard() {
    return m_cardPart->AskSaveCard();
}
void AthleteRegister::Labels() {
    m_cardPart->Labels();
}
void AthleteRegister::FillCardLists() {
    m_cardPart->FillCardLists();
}
void AthleteRegister::FillOrderKinds() {
    m_cardPart->FillOrderKinds();
}

void AthleteRegister::DelFilters() {
    m_filters->DelFilters();
}
void AthleteRegister::clearFilters() {
    m_filters->clearFilters();
}

// ---- the rest -------------------------------------------------------------

bool AthleteRegister::listIsEmpty() const {
    return ListView1->topLevelItemCount() == 0;
}

// Reads the edit box, so a name changed but not yet saved is the one returned.
QString AthleteRegister::cardName() const {
    return m_card->Text1[0]->text();
}

// With no row selected, GirlID keeps its value.
void AthleteRegister::takeSelectedAsCard() {
    if (const QTreeWidgetItem* row = m_list->selectedRow())
        GirlID = static_cast<std::int32_t>(AthleteListPanel::rowId(row));
}

// moveSection expects display positions, hence visualIndex. Logical column numbers stay as they
// are, so code reading cells by ColNumber is unaffected, and a second call moves position 0 to 0.
void AthleteRegister::ArrangeColumns() {
    // "№", the list's third column, is shown first.
    ListView1->header()->moveSection(ListView1->header()->visualIndex(AthleteListPanel::ColNumber), 0);
}

// The settings are looked up under the program file's name without its last suffix. Only the
// presence of the three values is tested, not whether the account works.
bool AthleteRegister::CheckMail() const {
    const sys::SettingsStore mail(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    const QString section = QStringLiteral("mail");
    for (const char* key : {"smtpserver", "sendusername", "sendpassword"})
        if (mail.value(section, QString::fromLatin1(key)).isEmpty())
            return false;
    return true;
}

core::Look AthleteRegister::cardLook() const {
    return m_cardLook;
}

// Only the look is remembered for cardLook(); lastText4 and allDates serve this call alone.
void AthleteRegister::setCardLook(const core::Look& look, int lastText4, bool allDates) {
    m_cardLook = look;
    m_card->applyLook(look, lastText4, allDates);
}

void AthleteRegister::AddGirl() {
    // An unchanged card raises no question. A false answer means the edits could not be saved, so
    // the window stays closed and the card is kept.
    if (m_state.CardChanged && !AskSaveCard())
        return;
    athletes::frmAddGirl window(m_db, m_state, m_main, *this, m_list->window());
    window.exec();
}

// Deletes by the list's selection, not by GirlID. Without a selection the deletion code receives
// nullopt and an empty name.
void AthleteRegister::DelGirl() {
    QTreeWidgetItem* row = m_list->selectedRow();
    const std::int64_t id = selectedId();
    AthleteDeletion::DelGirl(m_db, m_state, m_main, id ? std::optional<std::int64_t>(id) : std::nullopt,
                             row ? row->text(AthleteListPanel::ColName) : QString());
}

// Orders are added through the card actions, which read the card's fields, whereas events and
// payments are added by their own tabs.
void AthleteRegister::AddOrder() {
    m_actions->AddOrder();
}
void AthleteRegister::AddEvent() {
    m_events->AddEvent();
}
void AthleteRegister::EditEvent() {
    m_events->EditEvent();
}
void AthleteRegister::AddPayment() {
    m_payments->AddPayment();
}
