/*
 * Starts work in other windows from the card's buttons. For orders and reference books,
 * core::AskSaveCard deals with unsaved edits before the window opens. The windows take no
 * arguments: a request travels through MainState fields, which must be set before the CardWindows
 * call. The flags FromCombo, LoadOrd and AddItem are raised just for the length of such a call and
 * lowered when it returns.
 */
#include "athletes/CardActions.h"

#include "athletes/CardWindows.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/Prompt.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace athletes {

CardActions::CardActions(MainState& state, MainHooks& hooks, CardWindows& windows, std::function<Card()> card,
                         AddedName addedName)
    : m_state(state), m_hooks(hooks), m_windows(windows), m_card(std::move(card)),
      m_addedName(std::move(addedName)) {}

// With an empty athlete list it warns and opens nothing. This covers newOrder too, which ends here
// after filling in the order's fields.
void CardActions::AddOrder() {
    if (!m_card().listHasRows) {
        ui::prompt().msgBox(QStringLiteral("Не заполнен список спортсменов!"), ui::Buttons::Ok,
                            ui::Icon::Warning);
        return;
    }
    core::AskSaveCard(m_state, m_hooks);
    m_state.NewOrder = true;
    m_windows.frmPrintOrder();
}

// A negative grade keeps the card's own grade. Otherwise the button's number is raised by one,
// because index 0 of the grade list is "б/р": grade 0 becomes NewGrade 1.
void CardActions::newOrder(std::int16_t kind, int grade) {
    core::AskSaveCard(m_state, m_hooks);
    // Read after the question, so the order starts from the card as the question left it.
    const Card card = m_card();
    m_state.OrderInd = kind;
    m_state.NewGroup = static_cast<std::int16_t>(card.group);
    m_state.OldGroup = QString::number(card.group);
    m_state.NewCoach = static_cast<std::int16_t>(card.coach);
    m_state.OldCoach = static_cast<std::int16_t>(card.coach);
    m_state.NewGrade = static_cast<std::int16_t>(grade < 0 ? card.grade : grade + 1);
    m_state.FromCombo = true;
    AddOrder();
    m_state.FromCombo = false;
}

void CardActions::Command3_Click(int index) {
    newOrder(static_cast<std::int16_t>(index), -1);
}

// Grades 0 to 4 give an order of kind 4, higher ones kind 6: grade 5 opens kind 6 with NewGrade 6.
void CardActions::Command4_Click(int grade) {
    newOrder(grade <= 4 ? 4 : 6, grade);
}

void CardActions::Command5_Click(int grade) {
    newOrder(grade <= 4 ? 5 : 7, grade);
}

// An empty tag means that no saved order stands behind the button: the question is still asked,
// but no window opens.
void CardActions::savedOrder(std::int16_t kind, const QString& tag) {
    core::AskSaveCard(m_state, m_hooks);
    if (tag.isEmpty())
        return;
    m_state.SavedKey = tag;
    m_state.NewOrder = false;
    m_state.LoadOrd = true;
    m_state.OrderInd = kind;
    m_windows.frmPrintOrder();
    m_state.LoadOrd = false;
}

void CardActions::Command6_Click(int index, const QString& tag) {
    savedOrder(static_cast<std::int16_t>(index), tag);
}

void CardActions::Command7_Click(int, const QString& tag) {
    savedOrder(4, tag);
}

void CardActions::Command8_Click(int, const QString& tag) {
    savedOrder(5, tag);
}

void CardActions::Command2_Click(int index) {
    if (index >= 0 && index <= 3) {
        core::AskSaveCard(m_state, m_hooks);
        if (m_state.CardChanged)
            return; // the card could not be saved: its edits stay and no editor opens
        // Taken before the editor opens, because its closing reloads the card and the added name
        // belongs to this athlete.
        const std::int64_t athlete = m_card().id;
        QString added;
        // Stays -1 for the grade editor, which returns no name to pass on.
        int list = -1;
        m_state.AddItem = true;
        switch (index) {
        case 0:
            added = m_windows.frmSetBase();
            list = 0;
            break;
        case 1:
            added = m_windows.frmSetGroup();
            list = 1;
            break;
        case 2:
            m_windows.frmSetGrade();
            break;
        default:
            added = m_windows.frmSetCoach();
            list = 2;
            break;
        }
        m_state.AddItem = false;
        if (list >= 0 && !added.isEmpty() && m_addedName)
            m_addedName(list, added, athlete);
        return;
    }
    if (index != 4)
        return;
    const Card card = m_card();
    if (card.email.isEmpty()) {
        ui::prompt().msgBox(QStringLiteral("Для ") + card.name +
                                QStringLiteral(" не указан адрес электронной почты!"),
                            ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    if (CheckMail()) {
        m_state.MailFrom = QStringLiteral("SingleGirl");
        m_windows.frmMailSingle();
        return;
    }
    if (ui::prompt().msgBox(QStringLiteral("Не настроена почта отправителя! Перейти к настройкам сейчас?"),
                            ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
        m_windows.frmMailSet();
}

// An absent setting reads as the empty default, so absent and empty count alike, and one such
// value is enough for false.
bool CardActions::CheckMail() {
    const sys::SettingsStore store(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    for (const char* key : {"smtpserver", "sendusername", "sendpassword"})
        if (store.value(QStringLiteral("mail"), QLatin1String(key), QString()).isEmpty())
            return false;
    return true;
}

} // namespace athletes
