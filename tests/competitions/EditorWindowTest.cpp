/*
 * Drives the competition editor through its controls and handlers and checks its lists, questions
 * and stored rows. The shared state says, before a window is built, whether it adds or loads a
 * competition. Answers are queued ahead of the action that asks, and documents are only recorded
 * by name, not built. Triggers in the data file make saves fail, to show that a failed save
 * changes neither the data nor the editor. The last test measures the layout at its extremes.
 */
#include "CompetitionFixture.h"

#include "athletes/HistoryListView.h"
#include "competitions/ListRows.h"
#include "competitions/ParticipantsList.h"
#include "competitions/frmEventEdit.h"
#include "core/ElidingStatusBar.h"
#include "core/VisibleRows.h"
#include "platform/system/SettingsStore.h"
#include "support/CutTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace competitions;
using ui::Answer;

namespace {

class EditorWindowTest : public competitions_test::CompetitionFixture {
protected:
    EditorWindowTest() {
        // A new competition starts with today's date in both fields, so the day is fixed before a
        // window is built.
        env.fixToday(QDate(2024, 4, 10));
        anna = athlete("Абрамова Анна", {{"GIRL_EXIST", 1}, {"GIRL_DOB", "2013-06-01"}});
        // The only inactive athlete, and the only one with a grade order: the grade column shows
        // "I вз" for her and "б/р" for Яковлева, who has none.
        vera = athlete("Белова Вера", {{"GIRL_EXIST", 0}, {"GIRL_DOB", "2011-01-15"}, {"GIRL_1VZ", "Пр. 4"}});
        olga = athlete("Яковлева Ольга", {{"GIRL_EXIST", 1}});
        // Another section's athlete and type must stay out of the editor. "Чужой" is inserted
        // before the section's own types, so taking the very first type without looking at the
        // section would be noticed.
        athlete("Чужая Мария", {{"GIRL_EXIST", 1}}, section2);
        insert("TYPE_SET", {{"TYPE_SECTION", section2}, {"TYPE_NAME", "Чужой"}});
        insert("TYPE_SET", {{"TYPE_SECTION", "1"}, {"TYPE_NAME", "Индивидуальная"}});
        insert("TYPE_SET", {{"TYPE_SECTION", "1"}, {"TYPE_NAME", "Групповая"}});
    }
    static QTreeWidgetItem* row(const frmEventEdit& w, int i) { return w.ListView1->topLevelItem(i); }
    // Each participant as number and name, so one comparison covers the order and the numbering.
    static QStringList names(const frmEventEdit& w) {
        QStringList out;
        for (int i = 0; i < w.ListView2->topLevelItemCount(); ++i)
            out << w.ListView2->cell(i, 0) + " " + w.ListView2->cell(i, 1);
        return out;
    }

    QString anna, vera, olga;
    ui::ScriptedPrompt& prompt = env.prompt;
};

TEST_F(EditorWindowTest, NewCompetitionTakesTickedAndFoundAthletes) {
    state.toAdd = true;
    frmEventEdit w(context());
    w.show();
    EXPECT_EQ(w.windowTitle(), "Соревнование");
    EXPECT_EQ(w.Combo1->currentText(), "");
    EXPECT_EQ(w.DTPicker1[0]->date(), QDate(2024, 4, 10));
    EXPECT_EQ(w.StatusBar1->currentMessage(), "");
    EXPECT_FALSE(w.EventChanged);
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(w.Label15->text(), "3");
    EXPECT_EQ(w.ListView1->cell(1, 1), "2011");
    EXPECT_EQ(w.ListView1->cell(1, 2), "15.01.2011");
    EXPECT_EQ(w.ListView1->cell(1, 5), "I вз");
    EXPECT_EQ(w.ListView1->cell(2, 5), "б/р");

    // Ticked from the bottom up, so that the bold row, the last ticked, is not simply the lowest,
    // and the participants' order below cannot come from the order of ticking.
    row(w, 2)->setCheckState(0, Qt::Checked);
    row(w, 1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(w.Label4->text(), "2");
    EXPECT_TRUE(row(w, 1)->font(0).bold()) << "the row ticked last is bold";
    EXPECT_FALSE(row(w, 2)->font(0).bold());
    // The handler is called directly because setText sends no key event. The search selects
    // Абрамова without ticking her.
    w.Text6->setText("абр");
    w.Text6_KeyUp(Qt::Key_R);
    EXPECT_EQ(ListRows::selected(w.ListView1), 0);
    // Takes the ticked rows together with the selected one: two ticks and the found athlete give
    // three participants, sorted by name. The ticks are then cleared, so a second press does not
    // add the same rows again.
    w.Command2[0]->click();

    EXPECT_EQ(names(w), (QStringList{"1 Абрамова Анна", "2 Белова Вера", "3 Яковлева Ольга"}));
    EXPECT_EQ(w.Label12->text(), "3");
    EXPECT_EQ(w.Label4->text(), "0");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(row(w, i)->checkState(0), Qt::Unchecked);
    const ParticipantRow annaRow = w.ListView2->participant(0);
    // The age group is the year of birth: 2013-06-01 gives "2013".
    EXPECT_EQ(annaRow.ageGroup, "2013");
    EXPECT_EQ(annaRow.type, "Индивидуальная") << "the section's first type";
    EXPECT_EQ(annaRow.girlKey, anna);
    EXPECT_EQ(w.ListView2->participant(2).ageGroup, "") << "no birth date, no group";
    EXPECT_TRUE(w.EventChanged);
    // The gap before the full stop is where the name goes; it is still empty.
    EXPECT_EQ(w.StatusBar1->currentMessage(), "10.04.2024 - 10.04.2024 . Участников - 3");

    // Adding an athlete already listed asks once per row of hers.
    ListRows::select(w.ListView1, 0);
    prompt.answer(Answer::No);
    w.ListView1_DblClick();
    EXPECT_EQ(prompt.messages(),
              QStringList{"Абрамова Анна уже есть в списке участников, все равно добавить?"});
    EXPECT_EQ(w.ListView2->topLevelItemCount(), 3);
    prompt.answer(Answer::Yes);
    w.ListView1_DblClick();
    prompt.asked.clear();
    // Анна is now listed twice, so two questions come. Yes and then No leaves four rows: agreeing
    // to the first does not outweigh the second refusal.
    prompt.answer(Answer::Yes).answer(Answer::No);
    w.ListView1_DblClick();
    EXPECT_EQ(prompt.messages().size(), 2);
    EXPECT_EQ(w.ListView2->topLevelItemCount(), 4);

    // Removing takes the selected row without a question; clearing asks.
    ListRows::select(w.ListView2, 3);
    prompt.asked.clear();
    w.Command2[6]->click();
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_EQ(w.Label12->text(), "3");
    prompt.answer(Answer::No);
    w.Command2[2]->click();
    EXPECT_EQ(prompt.messages(), QStringList{"Удалить из соревнования всех участников?"});
    EXPECT_EQ(w.ListView2->topLevelItemCount(), 3);
}

TEST_F(EditorWindowTest, SaveRefusesABlankNameAndStoresOnlyWhatCommitted) {
    state.toAdd = true;
    // Despite its name, true switches on the option that lists active athletes only: Белова, with
    // GIRL_EXIST 0, drops out and two of three remain.
    state.EvShowAll = true;
    frmEventEdit w(context());
    w.show();
    EXPECT_TRUE(w.Option1[1]->isChecked());
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2) << "only the active athletes";
    for (int i = 0; i < 2; ++i)
        w.ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
    w.Command2[0]->click();

    // Spaces alone count as no name, and the refusal comes before anything is written.
    w.Combo1->setEditText("   ");
    EXPECT_FALSE(w.SaveEvent());
    EXPECT_EQ(prompt.messages(), QStringList{"Не указано название соревнования!"});
    EXPECT_EQ(prompt.last().icon, ui::Icon::Warning);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS_HEADER"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS"), 0);

    // The data file refuses the second participant: nothing is stored and the
    // editor stays as it was, so saving again stores the competition once.
    w.Combo1->setEditText(" Кубок города ");
    w.Combo2->setEditText("Казань");
    // The header and the first participant are accepted before this refuses Яковлева, so the zero
    // counts below show that the whole save is undone as one.
    database.execScript(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON EVENTS WHEN NEW.EVENT_PARENT = "
                       "'%1' BEGIN SELECT RAISE(ABORT, 'refused'); END")
            .arg(olga));
    prompt.asked.clear();
    sys::SettingsStore().setValue("Links", "SupportMail", "help@club.example.org");
    EXPECT_FALSE(w.SaveEvent());
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages()[0].startsWith("Ошибка "));
    EXPECT_TRUE(prompt.messages()[0].endsWith(". Обратитесь к разработчику: help@club.example.org"))
        << "the support address of the settings";
    EXPECT_EQ(prompt.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(state.toAdd);
    EXPECT_TRUE(w.EventChanged);
    // The new keys reach the list only after a commit. A key left from the failed save would make
    // the next one look for a row that does not exist.
    EXPECT_EQ(w.ListView2->cell(0, ParticipantRow::Key), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS_HEADER"), 0);
    EXPECT_TRUE(hooks.calls.isEmpty());

    database.execScript("DROP TRIGGER refuse");
    EXPECT_TRUE(w.SaveEvent());
    EXPECT_FALSE(state.toAdd);
    EXPECT_FALSE(w.EventChanged);
    EXPECT_EQ(state.EventNumber, value("SELECT EVENTS_H_KEY FROM EVENTS_HEADER"));
    EXPECT_EQ(value("SELECT EVENTS_H_NAME FROM EVENTS_HEADER"), " Кубок города ") << "stored as typed";
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS_HEADER"), 1);
    // After the commit each list row holds the key of its stored row, in the same order; the
    // second save relies on these keys to update instead of insert.
    EXPECT_EQ(
        column("SELECT EVENT_KEY FROM EVENTS ORDER BY EVENT_ID"),
        (QStringList{w.ListView2->cell(0, ParticipantRow::Key), w.ListView2->cell(1, ParticipantRow::Key)}));
    EXPECT_EQ(hooks.calls, QStringList{"FillEvent"});

    // Saving again edits the same rows.
    w.Combo3->setEditText("Областные");
    EXPECT_TRUE(w.SaveEvent());
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS_HEADER"), 1);
    EXPECT_EQ(column("SELECT DISTINCT EVENT_LEVEL FROM EVENTS"), QStringList{"Областные"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS"), 2);
}

TEST_F(EditorWindowTest, ClosingAsksAndKeepsTheWindowWhenTheSaveCannotBeDone) {
    state.toAdd = true;
    frmEventEdit w(context());
    w.show();
    w.close();
    EXPECT_TRUE(prompt.asked.isEmpty()) << "an unchanged window closes without a question";

    // A second editor on the same state, still a new competition because the first one saved
    // nothing.
    frmEventEdit changed(context());
    changed.show();
    changed.Option1[1]->click();
    // Only the start is moved. The end stays on 10.04.2024, and the status line shows both dates
    // as they are set.
    changed.DTPicker1[0]->setDate(QDate(2024, 4, 12));
    EXPECT_TRUE(changed.EventChanged);
    EXPECT_EQ(changed.StatusBar1->currentMessage(), "12.04.2024 - 10.04.2024 . Участников - 0");
    prompt.answer(Answer::Cancel);
    changed.close();
    EXPECT_EQ(prompt.messages(), QStringList{"Соревнования изменены. Сохранить изменения?"});
    EXPECT_EQ(prompt.last().buttons, ui::Buttons::YesNoCancel);
    EXPECT_TRUE(changed.isVisible());
    EXPECT_TRUE(state.EvShowAll) << "the option is kept even when the closing is cancelled";

    prompt.asked.clear();
    // Yes starts a save, which is refused for the missing name. The window has to stay open then,
    // or the edits would be lost.
    prompt.answer(Answer::Yes);
    changed.close();
    EXPECT_EQ(prompt.messages(), (QStringList{"Соревнования изменены. Сохранить изменения?",
                                              "Не указано название соревнования!"}));
    EXPECT_TRUE(changed.isVisible());
    // No drops the changes: the window closes and nothing is stored.
    prompt.answer(Answer::No);
    changed.close();
    EXPECT_FALSE(changed.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS_HEADER"), 0);
}

TEST_F(EditorWindowTest, OpenedFromTheCardLoadsTheCompetitionAndSelectsTheAthlete) {
    const QString ev = competition("Кубок", "2024-03-01", "2024-03-02", "1", "Городские", "Пермь");
    participation(ev, vera);
    // Яковлева has two entries, and only the key tells which one the window selects. It must be
    // the earlier one, although the list itself is ordered by name and not by entry.
    const QString firstOlga = participation(ev, olga, {{"EVENT_BALL", "5"}});
    participation(ev, olga);
    participation(ev, anna);
    state.toAdd = false;
    state.EventNumber = ev;
    // These two values are what make the editor select an athlete on opening: she comes third by
    // name, so her first row is index 2.
    state.EvCallFrom = "frmMainTable";
    state.GirlKey = olga;
    frmEventEdit w(context());
    w.show();
    EXPECT_EQ(w.Combo1->currentText(), "Кубок");
    EXPECT_EQ(w.Combo2->currentText(), "Пермь");
    EXPECT_EQ(w.Combo3->currentText(), "Городские");
    EXPECT_EQ(w.DTPicker1[1]->date(), QDate(2024, 3, 2));
    EXPECT_EQ(names(w),
              (QStringList{"1 Абрамова Анна", "2 Белова Вера", "3 Яковлева Ольга", "4 Яковлева Ольга"}));
    EXPECT_EQ(ListRows::selected(w.ListView2), 2);
    EXPECT_EQ(w.ListView2->cell(2, ParticipantRow::Key), firstOlga);
    EXPECT_EQ(w.StatusBar1->currentMessage(), "01.03.2024 - 02.03.2024 Кубок. Участников - 4");
    // Filling the boxes while loading must not count as an edit, or the document below would ask
    // to save first.
    EXPECT_FALSE(w.EventChanged);

    // Documents of a saved, unchanged competition start at once; a changed one asks first.
    w.Toolbar1_ButtonClick("tlbReq");
    EXPECT_EQ(documents.asked, QStringList{"EventReq editor"});
    w.Combo2->setEditText("Казань");
    // With No the card is not started: the recorder still holds only the earlier request.
    prompt.answer(Answer::No);
    w.Toolbar1_ButtonClick("tlbEventCard");
    EXPECT_EQ(prompt.messages(),
              QStringList{"Соревнование не сохранено. Для печати карточки необходимо сохранить "
                          "соревнование. Сохранить?"});
    EXPECT_EQ(documents.asked.size(), 1);
    prompt.answer(Answer::Yes);
    w.Toolbar1_ButtonClick("tlbEventCard");
    EXPECT_EQ(documents.asked, (QStringList{"EventReq editor", "EventCard editor"}));
    // The new city in the participants' rows shows that Yes really saved before the card was
    // started.
    EXPECT_EQ(column("SELECT DISTINCT EVENT_CITY FROM EVENTS"), QStringList{"Казань"});
    w.Toolbar1_ButtonClick("tlbUnload");
    EXPECT_EQ(documents.asked.last(), "UnloadList editor");

    // A new competition's result window asks to save it first; No opens nothing.
    state.toAdd = true;
    prompt.asked.clear();
    prompt.answer(Answer::No);
    // Cleared so that it can serve as a sign: it would be filled on the way to the result window,
    // so an empty value afterwards means that none was opened.
    state.CallFrom.clear();
    w.mnuRes_Click();
    EXPECT_EQ(prompt.messages(), QStringList{"Соревнование не сохранено. Сохранить?"});
    EXPECT_EQ(state.CallFrom, "");
    // The second way to stop: the user agrees to save, but the blank name makes the save refuse,
    // and the result window must stay shut again.
    w.Combo1->setEditText(" ");
    prompt.asked.clear();
    prompt.answer(Answer::Yes);
    w.mnuRes_Click();
    EXPECT_EQ(prompt.messages(),
              (QStringList{"Соревнование не сохранено. Сохранить?", "Не указано название соревнования!"}));
    EXPECT_EQ(state.CallFrom, "");

    // A save that fails opens no document.
    w.Combo1->setEditText("Кубок");
    // The trigger is on INSERT because with toAdd set the save adds a new header instead of
    // updating the loaded one.
    database.execScript(
        "CREATE TRIGGER refuse BEFORE INSERT ON EVENTS_HEADER BEGIN SELECT RAISE(ABORT, 'refused'); END");
    prompt.asked.clear();
    prompt.answer(Answer::Yes);
    w.Toolbar1_ButtonClick("tlbReq");
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_TRUE(prompt.messages()[1].startsWith("Ошибка "));
    // The one request is from the start of the test; the failed save added no second.
    EXPECT_EQ(documents.asked.count("EventReq editor"), 1);
    EXPECT_TRUE(state.toAdd);
}

TEST_F(EditorWindowTest, ColumnClicksFlipTheOrderAndTheBirthDateSortsByDay) {
    // This date tells the two ways of sorting apart. By day 31.12.2009 is the earliest, but
    // compared as text it would come after 15.01.2011 and 01.06.2013.
    athlete("Вишнева Дарья", {{"GIRL_DOB", "2009-12-31"}});
    state.toAdd = true;
    frmEventEdit w(context());
    w.show();
    w.ListView1_ColumnClick(2);
    EXPECT_EQ(w.ListView1->cell(0, 0), "Абрамова Анна") << "the first click sorts descending";
    // The second click on the column turns the order to ascending: no date, then 2009, 2011 and
    // 2013.
    w.ListView1_ColumnClick(2);
    EXPECT_EQ(w.ListView1->cell(0, 0), "Яковлева Ольга") << "no birth date comes first";
    EXPECT_EQ(w.ListView1->cell(1, 0), "Вишнева Дарья");
    w.ListView1_ColumnClick(0);
    EXPECT_EQ(w.ListView1->cell(0, 0), "Яковлева Ольга");
    w.FillList();
    EXPECT_EQ(w.ListView1->cell(0, 0), "Яковлева Ольга") << "the order stays after a refill";
    EXPECT_EQ(w.ListView1->cell(0, 7), "1");
}

} // namespace

namespace {

// The controls of a bar that lie over one another.
QStringList overlapping(const QWidget* bar) {
    // Compares each pair of the bar's direct children once. Their geometries are all in the bar's
    // coordinates, so they can be compared as they are, and isVisibleTo leaves out controls hidden
    // within the bar.
    QStringList found;
    const QList<QWidget*> controls = bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            if (controls[i]->isVisibleTo(bar) && controls[j]->isVisibleTo(bar) &&
                controls[i]->geometry().intersects(controls[j]->geometry()))
                found << controls[i]->objectName() + " / " + controls[j]->objectName();
    return found;
}

// Dragged to either end, the splitter leaves each pane the room its bars,
// options and caption need: nothing overlaps and nothing is cut; however
// small the window, its lists keep a few rows.
TEST_F(EditorWindowTest, TheSplitterLeavesEachPaneItsControls) {
    state.toAdd = true;
    frmEventEdit w(context());
    w.show();
    QApplication::processEvents();
    // Zero and a million lie beyond both ends, so SizeControls itself has to hold the splitter
    // within the room each pane needs.
    for (double x : {0.0, 1e6}) {
        SCOPED_TRACE(x);
        w.SizeControls(x);
        // Lets pending layout work finish, since the geometries read below would otherwise be
        // those from before the move.
        QApplication::processEvents();
        for (const char* bar : {"Picture1", "Picture2", "Frame11"})
            EXPECT_EQ(overlapping(w.findChild<QWidget*>(QString::fromLatin1(bar))), QStringList{}) << bar;
        EXPECT_EQ(testenv::cutTexts(&w), QStringList{});
    }
    // Made as small as it goes, the window keeps the panes' controls apart
    // and the lists a few rows high.
    w.resize(100, 100);
    QApplication::processEvents();
    EXPECT_GE(w.width(), w.minimumWidth());
    w.SizeControls(0);
    EXPECT_EQ(overlapping(w.findChild<QWidget*>(QStringLiteral("Picture2"))), QStringList{});
    EXPECT_GE(w.ListView1->height(), core::VisibleRows::height(w.ListView1, core::VisibleRows::kRows));
    EXPECT_GE(w.ListView2->height(), core::VisibleRows::height(w.ListView2, core::VisibleRows::kRows));
}

} // namespace
