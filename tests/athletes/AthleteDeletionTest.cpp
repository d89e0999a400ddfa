/*
 * Exercises deleting an athlete together with the rows that name it by key: refused, declined,
 * done and broken off midway. Every test starts with two athletes whose keys, 057 and 57, differ
 * as text but not as numbers, and each has one row in eleven linked tables. The deletion runs
 * through del, the prompt answer set beforehand decides its question, and rowsOf and the recorded
 * hook calls show what was removed and refreshed.
 */
#include "AthleteFixture.h"
#include "RecordingWindows.h"

#include "athletes/AthleteDeletion.h"

using athletes::AthleteDeletion;
using athletes_test::AthleteFixture;
using athletes_test::RecordingWindows;
using Outcome = athletes::AthleteDeletion::Outcome;

namespace {

class AthleteDeletionTest : public AthleteFixture {
protected:
    // Keys are text. A comparison that treated them as numbers would take 057 and 57 for the same
    // athlete, and deleting one would take the other's rows along.
    void SetUp() override {
        id057 = addGirl("1", "Орлова Вера", {{"GIRL_KEY", "057"}});
        id57 = addGirl("1", "Соколова Ира", {{"GIRL_KEY", "57"}});
        for (const char* key : {"057", "57"}) {
            addRow("PAYMENTS", {{"PAYMENT_PARENT", key}, {"PAYMENT_SUM", 100.0}});
            addRow("EVENTS", {{"EVENT_PARENT", key}});
            addRow("ORDERS", {{"ORDER_PARENT", key}});
            addRow("PREV", {{"PREV_GIRL_KEY", key}});
            addRow("DIARY_TXT", {{"DIARY_TXT_GIRL", key}});
            addRow("DIARY_FF", {{"DIARY_FF_GIRL", key}});
            addRow("DIARY_TR", {{"DIARY_TR_GIRL", key}});
            addRow("DIARY_PP", {{"DIARY_PP_GIRL", key}});
            addRow("DIARY_SYM", {{"DIARY_SYM_GIRL", key}});
            addRow("DIARY_EL", {{"DIARY_EL_GIRL", key}});
            addRow("VISITS", {{"VISIT_GIRL", key}});
        }
    }
    // The id is optional because there may be no athlete to delete; that case ends as NoAthlete
    // before anything is asked.
    Outcome del(std::optional<std::int64_t> id, const QString& text) {
        return AthleteDeletion::DelGirl(database, state, hooks, id, text);
    }
    // Counts 12 for an untouched athlete, its GIRLS row and one row in each linked table, and 0
    // once all are gone. Anything between means a partial deletion.
    int rowsOf(const char* key) {
        return count("PAYMENTS", "PAYMENT_PARENT = ?", {key}) + count("EVENTS", "EVENT_PARENT = ?", {key}) +
               count("ORDERS", "ORDER_PARENT = ?", {key}) + count("PREV", "PREV_GIRL_KEY = ?", {key}) +
               count("DIARY_TXT", "DIARY_TXT_GIRL = ?", {key}) +
               count("DIARY_FF", "DIARY_FF_GIRL = ?", {key}) + count("DIARY_TR", "DIARY_TR_GIRL = ?", {key}) +
               count("DIARY_PP", "DIARY_PP_GIRL = ?", {key}) +
               count("DIARY_SYM", "DIARY_SYM_GIRL = ?", {key}) +
               count("DIARY_EL", "DIARY_EL_GIRL = ?", {key}) + count("VISITS", "VISIT_GIRL = ?", {key}) +
               count("GIRLS", "GIRL_KEY = ?", {key});
    }
    // Row ids, not keys: the deletion is given the id, while the linked rows hold the key text.
    std::int64_t id057 = 0;
    std::int64_t id57 = 0;
    MainState state;
    // Built from state, so it has to stay declared after it; members are constructed in the order
    // of declaration.
    RecordingWindows hooks{state};
};

TEST_F(AthleteDeletionTest, RefusedWhileASavedOrderNamesTheAthlete) {
    EXPECT_EQ(del(std::nullopt, {}), Outcome::NoAthlete);
    EXPECT_TRUE(env.prompt.asked.isEmpty());

    // Paragraph rows never count; an athlete row of any saved order does.
    addRow("ORDERS_SAVEDS", {{"ORDER_SAVEDS_COL_H1", "T1"}, {"ORDER_SAVEDS_COL_H2", "057"}});
    // Here H1 is a number, which makes it an athlete row, unlike the T1 row above. The order
    // belongs to section 2 and the athlete to section 1, so an order of another section blocks the
    // deletion too.
    addRow("ORDERS_SAVEDS",
           {{"ORDER_SAVEDS_COL_H1", "1"}, {"ORDER_SAVEDS_COL_H2", "57"}, {"ORDER_SAVEDS_SECTION", "2"}});
    EXPECT_EQ(del(id57, "Соколова Ира"), Outcome::Refused);
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_EQ(env.prompt.last().text,
              "Спортсмен 'Соколова Ира' присутствует в сохраненных приказах, удаление "
              "невозможно. При необходимости установите статус 'Не действующий'");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Information);
    // The athlete's key is put into the state even though the deletion is then refused.
    EXPECT_EQ(state.GirlKey, "57");
    EXPECT_EQ(rowsOf("57"), 12);
    EXPECT_TRUE(hooks.calls.isEmpty());
}

TEST_F(AthleteDeletionTest, DeletesTheAthleteWithItsRowsOnlyAfterYes) {
    // Neither row blocks 057: this one names 57, and the next names 057 but is a paragraph row.
    addRow("ORDERS_SAVEDS", {{"ORDER_SAVEDS_COL_H1", "1"}, {"ORDER_SAVEDS_COL_H2", "57"}});
    addRow("ORDERS_SAVEDS", {{"ORDER_SAVEDS_COL_H1", "T"}, {"ORDER_SAVEDS_COL_H2", "057"}});

    // The question is asked and answered inside the call, so the answer has to be set first.
    env.prompt.answer(ui::Answer::No);
    EXPECT_EQ(del(id057, "Орлова Вера"), Outcome::Declined);
    EXPECT_EQ(env.prompt.last().text, "Удалить Орлова Вера?");
    EXPECT_EQ(env.prompt.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(rowsOf("057"), 12);

    env.prompt.answer(ui::Answer::Yes);
    EXPECT_EQ(del(id057, "Орлова Вера"), Outcome::Deleted);
    EXPECT_EQ(rowsOf("057"), 0);
    EXPECT_EQ(rowsOf("57"), 12); // the same digits without the "0" are another athlete
    // The list holds the calls of both attempts, so the declined one refreshed nothing, and the
    // successful one ran these three in this order.
    EXPECT_EQ(hooks.calls, (QStringList{"FillList", "FormatFlexGrid5", "CheckLV1"}));
}

TEST_F(AthleteDeletionTest, AFailureMidwayLeavesEverything) {
    // Deleting from VISITS now fails while the other tables still accept it. A count of 12
    // afterwards means that whatever had been deleted before the failure came back.
    database.execScript("CREATE TRIGGER keep_visits BEFORE DELETE ON VISITS BEGIN "
                        "SELECT RAISE(ABORT, 'visits are locked'); END;");
    env.prompt.answer(ui::Answer::Yes);
    EXPECT_EQ(del(id057, "Орлова Вера"), Outcome::Failed);
    EXPECT_TRUE(env.prompt.last().text.startsWith("Ошибка "));
    EXPECT_TRUE(env.prompt.last().text.contains("visits are locked"));
    EXPECT_EQ(rowsOf("057"), 12);
    EXPECT_TRUE(hooks.calls.isEmpty());
}

} // namespace
