/*
 * Drives the window listing all competitions through its public widgets, menu names and toolbar
 * names, with a scripted prompt and recorders in place of real dialogs and documents. The shared
 * state is filled before a window is built, because the caller's name, section and keys in it
 * decide what gets listed and selected. Choosing a competition in the first list refills the
 * second with its participants, and commands act on that choice. Effects are then read from the
 * lists, the state, the recorders and the tables.
 */
#include "CompetitionFixture.h"

#include "athletes/HistoryListView.h"
#include "competitions/ListRows.h"
#include "competitions/ParticipantsList.h"
#include "competitions/frmEventEdit.h"
#include "competitions/frmEventsAll.h"
#include "core/ElidingStatusBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QStatusBar>
#include <QTimer>

#include <gtest/gtest.h>

using namespace competitions;
using ui::Answer;

namespace {

class ListWindowTest : public competitions_test::CompetitionFixture {
protected:
    // Creation order differs from date order, and in the winter competition Вера is stored before
    // Анна, so both lists have to sort to pass. By first day the rows are winter 0, spring 1,
    // autumn 2. The competition in section2 must not appear in the list of section 1.
    ListWindowTest() {
        anna = athlete("Абрамова Анна");
        vera = athlete("Белова Вера");
        spring = competition("Весенний кубок", "2024-04-20", "2024-04-21", "1", "Городские", "Пермь");
        winter = competition("Зимний кубок", "2023-12-20", {}, "1", "Областные", "Казань");
        autumn = competition("Осенний кубок", "2024-10-01", "2024-10-02");
        competition("Чужой", "2024-01-01", {}, section2);
        participation(winter, vera, {{"EVENT_BALL", "9"}});
        participation(winter, anna, {{"EVENT_BALL", "8"}});
        participation(spring, anna);
        participation(autumn, vera);
    }
    // Reads the cells from top to bottom, so comparing the result checks content, order and row
    // count at once.
    static QStringList column(const frmEventsAll& w, int c) {
        QStringList out;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i)
            out << w.ListView1->cell(i, c);
        return out;
    }

    QString anna, vera, spring, winter, autumn;
    // Refers to the prompt inside the fixture's env, so answers given here reach the windows built
    // from context().
    ui::ScriptedPrompt& prompt = env.prompt;
};

TEST_F(ListWindowTest, PlainModeListsByFirstDayAndParticipantsByName) {
    state.EvCallFrom = "frmEventsAll";
    frmEventsAll w(context());
    w.show();
    EXPECT_EQ(w.windowTitle(), "Все соревнования (Гимнастика)");
    EXPECT_EQ(column(w, 2), (QStringList{"Зимний кубок", "Весенний кубок", "Осенний кубок"}));
    EXPECT_EQ(w.ListView1->cell(0, 0), "20.12.2023");
    // The winter competition has no last day, which shows as an empty cell; the status line below
    // likewise has nothing after its dash.
    EXPECT_EQ(w.ListView1->cell(0, 1), "");
    EXPECT_EQ(w.shownKey(), winter);
    ASSERT_EQ(w.ListView2->topLevelItemCount(), 2);
    EXPECT_EQ(w.ListView2->cell(0, 0), "1");
    EXPECT_EQ(w.ListView2->cell(0, 1), "Абрамова Анна");
    EXPECT_EQ(w.ListView2->cell(0, ParticipantRow::Ball), "8");
    EXPECT_EQ(ListRows::selected(w.ListView2), 0);
    EXPECT_EQ(w.StatusBar1->currentMessage(), "20.12.2023- Зимний кубок. Участников - 2");

    // Row 2 is the autumn competition. Selecting it must also replace the participants, or the
    // second list would still show those of winter.
    ListRows::select(w.ListView1, 2);
    EXPECT_EQ(w.shownKey(), autumn);
    EXPECT_EQ(w.ListView2->cell(0, 1), "Белова Вера");
}

TEST_F(ListWindowTest, AthleteModeSelectsTheCompetitionAndTheAthlete) {
    state.EvCallFrom = "frmMainTable";
    state.EventNumber = spring;
    state.GirlKey = anna;
    frmEventsAll w(context());
    w.show();
    // Row 1 is the spring competition, so the selection follows EventNumber and not the default
    // first row.
    EXPECT_EQ(ListRows::selected(w.ListView1), 1);
    EXPECT_EQ(w.shownKey(), spring);
    EXPECT_EQ(ListRows::selected(w.ListView2), 0);

    // In a competition without her no participant is selected, and the
    // result actions have nobody to open.
    ListRows::select(w.ListView1, 2);
    EXPECT_EQ(w.ListView2->topLevelItemCount(), 1);
    EXPECT_EQ(ListRows::selected(w.ListView2), -1);
    // Serves as a marker: a result command that went ahead would be expected to change the
    // caller's name, so finding it unchanged shows that both the menu and the toolbar stopped
    // early.
    state.CallFrom = "frmMain";
    w.mnuRes_Click();
    w.Toolbar1_ButtonClick("tlbRes");
    EXPECT_EQ(state.CallFrom, "frmMain");
    EXPECT_EQ(state.GirlKey, anna);

    // A key no longer listed leaves the first competition selected.
    state.EventNumber = "999";
    w.FillEvents(1);
    EXPECT_EQ(w.shownKey(), winter);
}

TEST_F(ListWindowTest, DeleteAsksAndLeavesTheParticipations) {
    frmEventsAll w(context());
    w.show();
    ListRows::select(w.ListView1, 1);
    // The answer is set before the command, because the question is asked and answered inside the
    // click itself.
    prompt.answer(Answer::No);
    w.menuClick("mnuDelEvent");
    EXPECT_EQ(prompt.messages(), QStringList{"Удалить соревнование Весенний кубок?"});
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 3);
    prompt.answer(Answer::Yes);
    w.Toolbar1_ButtonClick("tlbDelEvent");
    EXPECT_EQ(column(w, 2), (QStringList{"Зимний кубок", "Осенний кубок"}));
    EXPECT_EQ(ListRows::selected(w.ListView1), 0);
    EXPECT_EQ(w.shownKey(), winter);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS_HEADER WHERE EVENTS_H_KEY = ?", {spring}), 0);
    // Only the header goes; the participation of Анна in the spring competition stays in EVENTS.
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS WHERE EVENT_HEADER = ?", {spring}), 1);
    // One entry for two attempts: the refused deletion must not make the main window refresh.
    EXPECT_EQ(hooks.calls, QStringList{"FillEvent"});

    // The documents: the application is for the shown competition.
    state.EventNumber.clear();
    w.menuClick("mnuEventReq");
    w.Toolbar1_ButtonClick("tlbEventCard");
    w.menuClick("mnuUnload");
    // Clearing EventNumber beforehand matters: the winter key found there afterwards can only have
    // been put back by these commands.
    EXPECT_EQ(documents.asked, (QStringList{"EventReq list", "EventCard list", "UnloadList list"}));
    EXPECT_EQ(state.EventNumber, winter);
}

TEST_F(ListWindowTest, AnEmptySectionTurnsTheCommandsIntoNoOps) {
    // No competition belongs to this section, so the list is empty and nothing is selected.
    state.SectionKEY = "77";
    state.SectionNAME = "Плавание";
    frmEventsAll w(context());
    w.show();
    EXPECT_EQ(w.windowTitle(), "Все соревнования (Плавание)");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    // Includes deletion, which must return before asking; an unanswered question would be seen in
    // prompt.asked.
    for (const char* item : {"mnuOpenEvent", "mnuDelEvent", "mnuEventCard", "mnuEventReq", "mnuUnload"})
        w.menuClick(item);
    w.Toolbar1_ButtonClick("tlbRes");
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_TRUE(documents.asked.isEmpty());

    // Adding opens the editor on a new competition.
    QString opened;
    // Has to be queued before the click, since the editor opens modally and menuClick returns only
    // once it is closed. The timer fires inside the editor's own event loop, notes its name and
    // closes it. If no editor appeared, opened would stay empty and the check below would fail.
    QTimer::singleShot(0, [&opened] {
        if (auto* editor = qobject_cast<frmEventEdit*>(QApplication::activeModalWidget())) {
            opened = editor->objectName();
            editor->close();
        }
    });
    w.menuClick("mnuAddEvent");
    EXPECT_EQ(opened, "frmEventEdit");
    EXPECT_TRUE(state.toAdd);
    EXPECT_EQ(state.EvCallFrom, "frmEventsAll");
}

// A save in the editor opened from the list window refills the list and
// selects the same position again.
TEST_F(ListWindowTest, TheEditorsSaveRefillsTheListAtTheSamePosition) {
    frmEventsAll w(context());
    w.show();
    ListRows::select(w.ListView1, 1);
    state.toAdd = true;
    state.EvCallFrom = "frmEventsAll";
    // Declared after the list window and so destroyed before it, which keeps the window pointer
    // valid for the editor's whole life.
    frmEventEdit editor(context(), &w);
    editor.setListWindow(&w);
    editor.show();
    editor.Combo1->setEditText("Новогодний турнир");
    // Earlier than all stored first days, so the new competition enters at row 0 and pushes the
    // others down by one. Row 1 was spring before the save and is winter after it.
    editor.DTPicker1[0]->setDate(QDate(2023, 1, 5));
    ASSERT_TRUE(editor.SaveEvent());
    EXPECT_EQ(column(w, 2),
              (QStringList{"Новогодний турнир", "Зимний кубок", "Весенний кубок", "Осенний кубок"}));
    EXPECT_EQ(ListRows::selected(w.ListView1), 1) << "the position, not the competition";
    EXPECT_EQ(w.shownKey(), winter);
}

} // namespace
