/*
 * Tests the window that manages element tables: adding, renaming, deleting, ticking the sections a
 * table is shown in, and saving its description. Each test queues the answers, clicks a button or
 * changes a row, then checks three places: the window's own lists, the rows in the database, and
 * the panel's table list, which is refilled through the hooks. The order of queued answers
 * matters, since one click can raise two questions. The prompt also records what was asked, and
 * tests clear that record when they need to count from a fresh start.
 */
#include "ElementsFixture.h"

#include "diary/elements/frmSetSymbols.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace elements;
using ui::Answer;

namespace {

class TablesWindowTest : public elements_test::ElementsFixture {
protected:
    static QStringList listed(const frmSetSymbols& w) {
        QStringList out;
        for (int i = 0; i < w.List1->count(); ++i)
            out << w.List1->item(i)->text();
        return out;
    }
    // Reads the fixture panel's list rather than the window's, so a change shows up here only if
    // the window asked the hooks for FillCombo7.
    QStringList diaryList() const {
        QStringList out;
        for (int i = 0; i < panel->Combo7[0]->count(); ++i)
            out << panel->Combo7[0]->itemText(i);
        return out;
    }
    // The buttons by index: 0 closes the window, 1 saves the description, 2 adds a table, 3
    // renames the current one and 4 deletes it.
    static void click(frmSetSymbols& w, int button) { w.Command1[static_cast<size_t>(button)]->click(); }
    static void tick(frmSetSymbols& w, int row, bool on) {
        w.List2->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    QString sectionsOf(const QString& name) {
        return value("SELECT SYM_SET_SECTIONS FROM SYM_SET WHERE SYM_SET_NAME = ?", {name}).toString();
    }
    // The same prompt that answer() and answerText() queue into, so what was asked can be checked
    // next to what was answered.
    ui::ScriptedPrompt& prompt = env.prompt;
};

TEST_F(TablesWindowTest, ANewTableIsInNoSectionUntilOneIsTicked) {
    frmSetSymbols w(database, state, hooks);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Наборы Элементов (для дневника)");
    // One row for each section of the fixture: row 0 is section "1", row 1 is section2.
    EXPECT_EQ(w.List2->count(), 2);
    EXPECT_EQ(w.Command1[2]->toolTip(), "Добавить набор");

    answerText("  Прыжки ");
    click(w, 2);
    EXPECT_EQ(prompt.last().text, "Новый набор символов:");
    EXPECT_EQ(listed(w), QStringList{"Прыжки"});
    EXPECT_EQ(hooks.calls, QStringList{"FillCombo7"});
    // A table that was never ticked has a null section list, which is not the same as the "#" left
    // after the last tick is removed; both mean that no section shows it.
    EXPECT_TRUE(value("SELECT SYM_SET_SECTIONS FROM SYM_SET").isNull());
    EXPECT_EQ(value("SELECT SYM_SET_CLUB FROM SYM_SET").toString(), state.ClubKey);
    EXPECT_TRUE(diaryList().isEmpty()) << "a new table is shown in no section";

    tick(w, 0, true);
    EXPECT_EQ(sectionsOf("Прыжки"), "#1#");
    EXPECT_EQ(diaryList(), QStringList{"Прыжки"});
    tick(w, 1, true);
    // Every key is closed by a "#" that also opens the next one. If section2 were "2", the two
    // ticks would give "#1#" and then "#1#2#".
    EXPECT_EQ(sectionsOf("Прыжки"), "#1#" + section2 + "#");
    tick(w, 0, false);
    tick(w, 1, false);
    EXPECT_EQ(sectionsOf("Прыжки"), "#");
    EXPECT_TRUE(diaryList().isEmpty());
    // One refresh for adding the table and one for each of the four tick changes.
    EXPECT_EQ(hooks.calls.size(), 5);

    // The same name in other letters, a cancelled or empty answer: nothing is stored.
    prompt.asked.clear();
    answerText("ПРЫЖКИ");
    click(w, 2);
    // The input box was asked as well, but messages() holds only the warning; last() does report
    // input boxes, as the check of the first prompt shows.
    EXPECT_EQ(prompt.messages(), QStringList{"Набор с таким названием уже существует!"});
    EXPECT_EQ(prompt.last().icon, ui::Icon::Warning);
    // Nothing queued: the input box is cancelled.
    click(w, 2);
    answerText("   ");
    click(w, 2);
    // Three attempts have been made since the first table was stored, and none added a row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYM_SET"), 1);
}

TEST_F(TablesWindowTest, TheCardShowsTheTicksOfItsTableAndASecondTableBecomesCurrent) {
    table("Прыжки", QString("#%1#").arg(section2), QString("Описание прыжков"));
    frmSetSymbols w(database, state, hooks);
    w.show();
    EXPECT_EQ(w.Text1->toPlainText(), "Описание прыжков");
    EXPECT_EQ(w.List2->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(w.List2->item(1)->checkState(), Qt::Checked);
    // Filling the card from the database must not count as an edit, or the window would ask to
    // save on every change of row.
    EXPECT_FALSE(w.descriptionChanged());

    answerText("Повороты");
    click(w, 2);
    EXPECT_EQ(w.List1->currentItem()->text(), "Повороты");
    EXPECT_EQ(w.Text1->toPlainText(), "");
    EXPECT_EQ(w.List2->item(1)->checkState(), Qt::Unchecked);
    // A tick is written to the current table only, so the first table keeps its own section list.
    tick(w, 0, true);
    EXPECT_EQ(sectionsOf("Повороты"), "#1#");
    EXPECT_EQ(sectionsOf("Прыжки"), "#" + section2 + "#");
}

TEST_F(TablesWindowTest, RenamingAcceptsACaseChangeAndRefusesAnotherTablesName) {
    table("Прыжки");
    table("Повороты");
    frmSetSymbols w(database, state, hooks);
    w.show();
    // Only another table's name blocks a rename. This text matches the table's own name when case
    // is ignored, so it is accepted, and the trailing space is trimmed.
    answerText("ПРЫЖКИ ");
    click(w, 3);
    EXPECT_EQ(prompt.last().text, "Изменить название набора ''Прыжки'':");
    EXPECT_EQ(prompt.last().detail, "Прыжки");
    EXPECT_EQ(listed(w), (QStringList{"ПРЫЖКИ", "Повороты"}));
    EXPECT_EQ(diaryList(), (QStringList{"ПРЫЖКИ", "Повороты"}));

    answerText("повороты");
    click(w, 3);
    // The record has not been cleared since the window opened, so a single message also shows that
    // the first rename raised no warning.
    EXPECT_EQ(prompt.messages(), QStringList{"Набор с таким названием уже существует!"});
    answerText("");
    click(w, 3);
    EXPECT_EQ(column("SELECT SYM_SET_NAME FROM SYM_SET ORDER BY SYM_SET_ID"),
              (QStringList{"ПРЫЖКИ", "Повороты"}));
}

// After the question, the table goes with its elements and every athlete's
// row of the table or of its elements; another table's rows stay.
TEST_F(TablesWindowTest, DeletingAsksWithTheNameAndTakesTheTablesRowsWithIt) {
    const auto several = table("Общий", QString("#1#%1#").arg(section2));
    const auto withElements = table("Прыжки", QString("#%1#").arg(section2));
    const auto plain = table("Пустой");
    const auto e = element(withElements.number, "Шпагат");
    setRow(e, "1", withElements.number, 0);
    performedRow(e, "1", "12.03.2024");
    const auto other = element(several.number, "Пассе");
    setRow(other, "1", several.number, 1);
    performedRow(other, "1", "12.03.2024");
    frmSetSymbols w(database, state, hooks);
    w.show();

    // Row 0 is current when the window opens. Its table is in two sections, so it is refused
    // before any question is asked.
    click(w, 4);
    EXPECT_EQ(prompt.messages(), QStringList{"Набор используется в других секциях, удаление невозможно!"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYM_SET"), 3);

    prompt.asked.clear();
    w.List1->setCurrentRow(1);
    answer(Answer::No);
    click(w, 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYMBOLES"), 2) << "No deletes nothing";
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIARY_SYM"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIARY_EL"), 2);
    answer(Answer::Yes);
    click(w, 4);
    // The same question appears twice: once for the click answered No and once for the click
    // answered Yes.
    EXPECT_EQ(prompt.messages(),
              (QStringList{"Набор Элементов \"Прыжки\" содержит элементы. Удалить набор?",
                           "Набор Элементов \"Прыжки\" содержит элементы. Удалить набор?"}));
    EXPECT_EQ(prompt.last().icon, ui::Icon::Question);
    EXPECT_EQ(listed(w), (QStringList{"Общий", "Пустой"}));
    const QStringList left{QString::number(other)};
    EXPECT_EQ(column("SELECT ID FROM SYMBOLES"), left);
    EXPECT_EQ(column("SELECT DIARY_SYM_CODE FROM DIARY_SYM"), left);
    EXPECT_EQ(column("SELECT DIARY_EL_CODE FROM DIARY_EL"), left);
    // Neither the refused deletion nor the one answered No asks for a refresh; only the completed
    // one does.
    EXPECT_EQ(hooks.calls, QStringList{"FillCombo7"});

    prompt.asked.clear();
    // The deleted table has left the list, so row 1 is now the empty table, and its question does
    // not mention elements.
    w.List1->setCurrentRow(1);
    answer(Answer::Yes);
    click(w, 4);
    EXPECT_EQ(prompt.messages(), QStringList{"Удалить набор Элементов \"Пустой\"?"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYM_SET WHERE SYM_SET_ID = ?", {static_cast<long long>(plain.id)}),
              0);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM SYM_SET WHERE SYM_SET_ID = ?", {static_cast<long long>(several.id)}), 1);
}

// The description waits for a save; the question stores it in the table it
// was typed for, whatever became current meanwhile.
TEST_F(TablesWindowTest, AnEditedDescriptionGoesToItsOwnTable) {
    const auto first = table("Прыжки");
    const auto second = table("Повороты");
    // Reads by ID, so the check does not depend on which table is current in the window.
    auto descr = [this](const ElementsFixture::StoredTable& t) {
        return value("SELECT SYM_SET_DISCR FROM SYM_SET WHERE SYM_SET_ID = ?",
                     {static_cast<long long>(t.id)});
    };
    frmSetSymbols w(database, state, hooks);
    w.show();
    w.Text1->setPlainText("Первое");
    // The answer is queued first because the question is raised inside setCurrentRow.
    answer(Answer::Yes);
    w.List1->setCurrentRow(1);
    EXPECT_EQ(prompt.messages(), QStringList{"Данные изменены. Сохранить изменения?"});
    EXPECT_EQ(descr(first).toString(), "Первое");
    EXPECT_TRUE(descr(second).isNull());
    EXPECT_EQ(w.Text1->toPlainText(), "");

    // Adding refills the list: the question comes then, for the table edited.
    w.Text1->setPlainText("Второе");
    answerText("Новый");
    // The name is asked for first and the save question follows when the list is refilled, so the
    // answers are queued in that order.
    answer(Answer::Yes);
    click(w, 2);
    EXPECT_EQ(descr(second).toString(), "Второе");
    EXPECT_EQ(w.List1->currentItem()->text(), "Новый");

    // Deleting the edited table: the question still comes, nothing is stored.
    w.Text1->setPlainText("Пропадёт");
    // The first Yes confirms the deletion, the second agrees to save. By then the row is gone, so
    // the text is stored nowhere.
    answer(Answer::Yes);
    answer(Answer::Yes);
    prompt.asked.clear();
    click(w, 4);
    EXPECT_EQ(prompt.messages(),
              (QStringList{"Удалить набор Элементов \"Новый\"?", "Данные изменены. Сохранить изменения?"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYM_SET WHERE SYM_SET_DISCR = 'Пропадёт'"), 0);

    // Save, and the question when the window closes.
    w.Text1->setPlainText("Сохранено");
    click(w, 1);
    // After the deletion the first table is current again, so the save goes to it.
    EXPECT_EQ(descr(first).toString(), "Сохранено");
    w.Text1->setPlainText("При выходе");
    answer(Answer::Yes);
    click(w, 0);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(descr(first).toString(), "При выходе");
}

} // namespace
