/*
 * Checks what the athlete card's buttons put into the shared MainState before a window opens, and
 * what is left there afterwards. A recorder notes the window calls, and its hook copies the state
 * during the call, because some flags are raised just for that time. The card comes through a
 * lambda that returns the fixture's current copy, so a test can change its fields between clicks.
 * Unsaved edits lead to a scripted question first, and the answer decides whether the card is
 * saved and whether the window opens at all.
 */
#include "RecordingWindows.h"

#include "athletes/CardActions.h"
#include "platform/system/SettingsStore.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

using athletes::CardActions;
using athletes_test::RecordingWindows;

namespace {

class CardActionsTest : public ::testing::Test {
protected:
    CardActionsTest() {
        card.listHasRows = true;
        card.group = 2;
        card.coach = 3;
        card.grade = 7;
        card.name = "Иванова Анна";
        // Each call records the hand-over as the opened window sees it.
        windows.onCall = [this](const QString& name) {
            // arg() fills the lowest-numbered marker still left, so the calls must follow the
            // order of the markers, %10 and %11 included.
            seen << QStringLiteral(
                        "%1 kind=%2 group=%3/%4 coach=%5/%6 grade=%7 from=%8 load=%9 add=%10 key=%11")
                        .arg(name)
                        .arg(state.OrderInd)
                        .arg(state.NewGroup)
                        .arg(state.OldGroup)
                        .arg(state.NewCoach)
                        .arg(state.OldCoach)
                        .arg(state.NewGrade)
                        .arg(state.FromCombo)
                        .arg(state.LoadOrd)
                        .arg(state.AddItem)
                        .arg(state.SavedKey);
        };
    }
    // The mail test writes the sender's account here and CheckMail() then finds it, so both have
    // to open the store under the same name, that of the running program.
    static sys::SettingsStore mailStore() {
        return sys::SettingsStore(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    }
    testenv::TestEnv env;
    // Members are built in the order they are declared: state has to come before windows, and both
    // before actions.
    MainState state;
    RecordingWindows windows{state};
    CardActions::Card card;
    QStringList seen;
    QStringList added; // names handed to the card's lists
    // One recorder fills two parameters, so saving the card and opening a window land in the same
    // calls list and their order can be compared.
    CardActions actions{state, windows, windows, [this] { return card; },
                        [this](int list, const QString& name, std::int64_t athlete) {
                            added << QStringLiteral("%1 %2 %3").arg(list).arg(name).arg(athlete);
                        }};
};

TEST_F(CardActionsTest, OrderButtonsHandOverKindGroupsCoachAndGrade) {
    // The award and the confirmation replace the card's grade 7 with their own: index 5 hands over
    // grade 6, index 4 grade 5. The transfer below keeps 7.
    actions.Command4_Click(5); // "I вз", award
    actions.Command5_Click(4); // "II вз", confirmation
    // Item 0 is handed over as it is: the window opens with group=0/0 and no question is asked.
    card.group = 0;
    actions.Command3_Click(2); // transfer, the group list on its empty item
    EXPECT_EQ(seen, (QStringList{
                        "frmPrintOrder kind=6 group=2/2 coach=3/3 grade=6 from=1 load=0 add=0 key=",
                        "frmPrintOrder kind=5 group=2/2 coach=3/3 grade=5 from=1 load=0 add=0 key=",
                        "frmPrintOrder kind=2 group=0/0 coach=3/3 grade=7 from=1 load=0 add=0 key=",
                    }));
    // FromCombo was 1 during all three calls and is dropped once they return, while NewOrder stays
    // set.
    EXPECT_FALSE(state.FromCombo);
    EXPECT_TRUE(state.NewOrder);
    EXPECT_TRUE(env.prompt.asked.isEmpty());

    // A changed card is asked about once, not again inside AddOrder.
    state.CardChanged = true;
    env.prompt.answer(ui::Answer::No);
    actions.Command3_Click(0);
    EXPECT_EQ(env.prompt.messages(), QStringList{"Данные изменены. Сохранить изменения?"});
    // After No the mark is gone and the order still goes ahead, which brings the calls from three
    // to four.
    EXPECT_FALSE(state.CardChanged);
    EXPECT_EQ(windows.calls.size(), 4);

    // An empty athlete list opens nothing.
    card.listHasRows = false;
    actions.AddOrder();
    EXPECT_EQ(env.prompt.messages().last(), "Не заполнен список спортсменов!");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    EXPECT_EQ(windows.calls.size(), 4);
}

TEST_F(CardActionsTest, SavedOrderButtonsOpenTheirTagAndShortcutsAddItems) {
    // An empty tag means there is no saved order to open, so the click is ignored.
    actions.Command6_Click(1, "");
    EXPECT_TRUE(seen.isEmpty());
    actions.Command6_Click(3, "41");
    actions.Command7_Click(7, "42");
    actions.Command8_Click(0, "43");
    // A saved order is handed over by its key alone. Group, coach and grade keep their initial
    // values, and OldGroup is still blank, hence nothing after the slash.
    EXPECT_EQ(seen, (QStringList{
                        "frmPrintOrder kind=3 group=0/ coach=0/0 grade=0 from=0 load=1 add=0 key=41",
                        "frmPrintOrder kind=4 group=0/ coach=0/0 grade=0 from=0 load=1 add=0 key=42",
                        "frmPrintOrder kind=5 group=0/ coach=0/0 grade=0 from=0 load=1 add=0 key=43",
                    }));
    EXPECT_FALSE(state.LoadOrd);
    EXPECT_FALSE(state.NewOrder);

    windows.calls.clear();
    for (int i = 0; i < 4; ++i)
        actions.Command2_Click(i);
    EXPECT_EQ(windows.calls, (QStringList{"frmSetBase", "frmSetGroup", "frmSetGrade", "frmSetCoach"}));
    // AddItem was 1 while the editor was up and is cleared afterwards. The key 43 is left from the
    // last saved order, as the shortcuts do not touch SavedKey.
    EXPECT_TRUE(seen.last().endsWith("add=1 key=43"));
    EXPECT_FALSE(state.AddItem);
    EXPECT_TRUE(added.isEmpty()) << "nothing added, nothing put into the card";
}

// The editors reload the card when they close: the card's edits are asked
// about first; a name added there goes into the card's list of its book.
TEST_F(CardActionsTest, ShortcutsAskAboutTheCardAndHandTheAddedNameBack) {
    card.id = 57;
    windows.addedName = "Новая";
    state.CardChanged = true;
    env.prompt.answer(ui::Answer::Yes);
    actions.Command2_Click(1);
    EXPECT_EQ(env.prompt.messages(), QStringList{"Данные изменены. Сохранить изменения?"});
    EXPECT_EQ(windows.calls, (QStringList{"SaveCard", "frmSetGroup"}));
    actions.Command2_Click(0);
    actions.Command2_Click(3);
    actions.Command2_Click(2); // the grades editor adds nothing
    // The list number is not the button's index: buttons 1, 0 and 3 feed lists 1, 0 and 2, because
    // the grades editor at index 2 adds nothing. 57 is the card's id.
    EXPECT_EQ(added, (QStringList{"1 Новая 57", "0 Новая 57", "2 Новая 57"}));

    // A card that could not be saved keeps its edits: no editor opens.
    windows.calls.clear();
    windows.saves = false;
    state.CardChanged = true;
    env.prompt.answer(ui::Answer::Yes);
    actions.Command2_Click(1);
    EXPECT_EQ(windows.calls, QStringList{"SaveCard"});
    EXPECT_TRUE(state.CardChanged);
    EXPECT_FALSE(state.AddItem);
}

TEST_F(CardActionsTest, MailButtonNeedsAnAddressAndTheSendersAccount) {
    // The sender's account is not set up yet either, but the address is checked first and is the
    // one thing reported.
    actions.Command2_Click(4);
    EXPECT_EQ(env.prompt.messages(), QStringList{"Для Иванова Анна не указан адрес электронной почты!"});

    card.email = "anna@example.ru";
    sys::SettingsStore store = mailStore();
    store.setValue("mail", "smtpserver", "smtp.example.ru");
    store.setValue("mail", "sendusername", "club@example.ru");
    EXPECT_FALSE(CardActions::CheckMail()); // the password is missing
    // No leaves the windows alone and Yes opens the settings, so two clicks record one call.
    env.prompt.answer(ui::Answer::No).answer(ui::Answer::Yes);
    actions.Command2_Click(4);
    actions.Command2_Click(4);
    EXPECT_EQ(env.prompt.messages().last(), "Не настроена почта отправителя! Перейти к настройкам сейчас?");
    EXPECT_EQ(windows.calls, QStringList{"frmMailSet"});

    // The password completes the account: server and user name without it were not enough above.
    store.setValue("mail", "sendpassword", "x");
    EXPECT_TRUE(CardActions::CheckMail());
    actions.Command2_Click(4);
    EXPECT_EQ(windows.calls.last(), "frmMailSingle");
    EXPECT_EQ(state.MailFrom, "SingleGirl");
    EXPECT_FALSE(state.AddItem);
}

} // namespace
