/*
 * Drives the three list editors for kinds, types and levels through their buttons, then compares
 * the list, the questions asked and the stored rows. Answers are queued in the scripted prompt
 * before the click or row change that uses them, since the whole dialog chain runs inside that
 * call. The prompt hands them out in the order queued, so a name comes before the answer to the
 * question about it. Each test starts from a new fixture, while the steps within one test build on
 * each other's rows and selection.
 */
#include "CompetitionFixture.h"

#include "competitions/LevelBook.h"
#include "competitions/TypeBook.h"
#include "competitions/VidBook.h"
#include "competitions/frmSetLevel.h"
#include "competitions/frmSetType.h"
#include "competitions/frmSetVid.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace competitions;
using ui::Answer;
using ui::Icon;

namespace {

// The helpers take a BookEditor, the base that the three windows share, so the same code serves
// kinds, types and levels.
class BooksTest : public competitions_test::CompetitionFixture {
protected:
    // Reads the widget, not the table, so a test can tell a stale list from a wrong row in the
    // database.
    static QStringList listed(const BookEditor& w) {
        QStringList out;
        for (int i = 0; i < w.List1->count(); ++i)
            out << w.List1->item(i)->text();
        return out;
    }
    // In the tests below button 2 adds, 3 renames and 4 deletes. The click runs the connected
    // slots before it returns, so results can be checked on the next line.
    static void click(BookEditor& w, int button) { w.Command1[static_cast<size_t>(button)]->click(); }
    // Refers to the prompt inside the fixture's env, which the base class has already built when
    // this member is set.
    ui::ScriptedPrompt& prompt = env.prompt;
};

TEST_F(BooksTest, KindsAreAddedTrimmedAndUniqueWithinTheSection) {
    // Goes into section 2 before the window opens, so the table already holds the name while the
    // list of section 1 is still empty.
    VidBook(database, section2).add("Мяч");
    frmSetVid w(database, state);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Виды выступлений (Гимнастика)");
    EXPECT_EQ(w.Frame1->title(), "Вид");
    EXPECT_FALSE(w.Command1[1]->isVisible()) << "kinds have no card to save";
    EXPECT_EQ(w.Command1[2]->toolTip(), "Новый вид");

    // The blanks are cut before storing: "  Мяч " is found as "Мяч" in both the list and the table
    // below.
    prompt.answer(QString("  Мяч ")); // the same name in another section is no duplicate
    click(w, 2);
    EXPECT_EQ(prompt.last().text, "Новый вид:");
    prompt.answer(QString("Обруч"));
    click(w, 2);
    EXPECT_EQ(listed(w), (QStringList{"Мяч", "Обруч"}));
    EXPECT_EQ(w.List1->currentRow(), 1) << "the new kind is selected";
    EXPECT_EQ(column("SELECT VID_NAME FROM VID_SET WHERE VID_SECTION = '1' ORDER BY VID_ID"),
              (QStringList{"Мяч", "Обруч"}));

    // The record of questions grows through the whole test. Emptying it lets the next check see
    // this click alone; messages() leaves out the name inputs, which stay in asked.
    prompt.asked.clear();
    prompt.answer(QString("мЯЧ"));
    click(w, 2);
    EXPECT_EQ(prompt.messages(), QStringList{"Вид с таким названием уже существует!"});
    EXPECT_EQ(prompt.last().icon, Icon::Warning);
    prompt.answer(ui::ScriptedPrompt::Cancel{});
    click(w, 2);
    // One row from section 2 and two from section 1: neither the refused "мЯЧ" nor the cancelled
    // input stored anything.
    EXPECT_EQ(count("SELECT COUNT(*) FROM VID_SET"), 3);

    // A row without a name is not listed.
    insert("VID_SET", {{"VID_SECTION", "1"}, {"VID_NAME", ""}});
    // The row was stored behind the window's back, so the list has to be read again before the
    // check means anything.
    w.FillList();
    EXPECT_EQ(listed(w), (QStringList{"Мяч", "Обруч"}));
}

TEST_F(BooksTest, KindRenameAsksBeforeRewritingThisSectionsCopies) {
    VidBook(database, "1").add("Мяч");
    VidBook(database, "1").add("Лента");
    const QString ev = competition("Кубок", "2024-03-01");
    // The copies sit in different columns and letter cases: EVENT_V2 here, lower case in EVENT_V4
    // below, and EVENT_V1 in section 2. A rename that looked at one column or compared exactly
    // would miss some.
    const QString a = participation(ev, "1", {{"EVENT_V2", "Мяч"}});
    const QString b = participation(ev, "2", {{"EVENT_V4", "мяч"}, {"EVENT_V1", "Лента"}});
    const QString other = participation(ev, "3", {{"EVENT_V1", "Мяч"}}, section2);
    frmSetVid w(database, state);
    w.show();

    // Another kind's name, in any case, is refused; the question is asked only after the name.
    prompt.answer(QString("ЛЕНТА"));
    // No row is picked here: the window opens with the first entry selected, so the rename works
    // on "Мяч".
    click(w, 3);
    // The first record is the name input, which carries the present name as its detail; the
    // refusal follows it.
    EXPECT_EQ(prompt.asked[0].text, "Изменить название вида ''Мяч'':");
    EXPECT_EQ(prompt.asked[0].detail, "Мяч");
    EXPECT_EQ(prompt.messages(), QStringList{"Вид с таким названием уже существует!"});

    prompt.asked.clear();
    // The name is used first, then No answers the question. The question already shows the trimmed
    // name.
    prompt.answer(QString(" Мяч большой ")).answer(Answer::No);
    click(w, 3);
    EXPECT_EQ(prompt.messages(),
              QStringList{"Вид Мяч используется в проведенных соревнованиях и будет изменен на Мяч большой. "
                          "Продолжить?"});
    EXPECT_EQ(prompt.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(listed(w), (QStringList{"Мяч", "Лента"})) << "No changes nothing";
    EXPECT_EQ(value("SELECT EVENT_V2 FROM EVENTS WHERE EVENT_KEY = ?", {a}), "Мяч");

    prompt.answer(QString("Мяч большой")).answer(Answer::Yes);
    click(w, 3);
    EXPECT_EQ(listed(w), (QStringList{"Мяч большой", "Лента"}));
    EXPECT_EQ(value("SELECT EVENT_V2 FROM EVENTS WHERE EVENT_KEY = ?", {a}), "Мяч большой");
    EXPECT_EQ(value("SELECT EVENT_V4 FROM EVENTS WHERE EVENT_KEY = ?", {b}), "Мяч большой")
        << "case-blind copies too";
    EXPECT_EQ(value("SELECT EVENT_V1 FROM EVENTS WHERE EVENT_KEY = ?", {b}), "Лента");
    EXPECT_EQ(value("SELECT EVENT_V1 FROM EVENTS WHERE EVENT_KEY = ?", {other}), "Мяч")
        << "another section keeps it";

    // Its own name in other letters is accepted, and still asks while in use.
    prompt.asked.clear();
    // The entry itself must be left out of the duplicate check, or a mere change of letter case
    // would be refused.
    prompt.answer(QString("МЯЧ БОЛЬШОЙ")).answer(Answer::Yes);
    click(w, 3);
    // A single message means the question alone, with no duplicate warning before it.
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(value("SELECT EVENT_V2 FROM EVENTS WHERE EVENT_KEY = ?", {a}), "МЯЧ БОЛЬШОЙ");
}

TEST_F(BooksTest, DeleteIsRefusedWhileUsedAndAskedOtherwise) {
    TypeBook(database, "1").add("Индивидуальная");
    TypeBook(database, "1").add("Групповая");
    TypeBook(database, "1").add("Дуэт");
    // Lower case on purpose: the search for uses must ignore case to find the book's
    // "Индивидуальная" here.
    participation(competition("Кубок", "2024-03-01"), "1", {{"EVENT_GROUP", "индивидуальная"}});
    participation(competition("Другой", "2024-03-01", {}, section2), "1", {{"EVENT_GROUP", "Дуэт"}},
                  section2);
    frmSetType w(database, state);
    w.show();

    // Works on the first entry, selected on opening. The refusal is a warning without a choice, so
    // no answer is queued.
    click(w, 4);
    EXPECT_EQ(prompt.messages(),
              QStringList{
                  "Тип \"Индивидуальная\" используется в проведенных соревнованиях. Удаление не возможно!"});
    EXPECT_EQ(prompt.last().icon, Icon::Warning);

    w.List1->setCurrentRow(2); // used only in another section
    prompt.asked.clear();
    prompt.answer(Answer::No);
    click(w, 4);
    EXPECT_EQ(prompt.messages(), QStringList{"Удалить тип \"Дуэт\"?"});
    EXPECT_EQ(listed(w).size(), 3);
    // After No the third row is still selected, so the second click asks about the same type.
    prompt.answer(Answer::Yes);
    click(w, 4);
    EXPECT_EQ(listed(w), (QStringList{"Индивидуальная", "Групповая"}));
    EXPECT_EQ(w.List1->currentRow(), 0) << "the first remaining item is selected";
}

TEST_F(BooksTest, LevelQuestionHasThreeAnswers) {
    // Levels are stored under the club's key, not a section's, which is why one book serves all
    // sections.
    LevelBook(database, state.ClubKey).add("Городские");
    // The competition lies in section 2 and its participation in section 1, so a rename limited to
    // the current section would miss the header.
    const QString ev = competition("Кубок", "2024-03-01", {}, section2, "городские");
    const QString p = participation(ev, "1", {{"EVENT_LEVEL", "Городские"}});
    frmSetLevel w(database, state);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Уровень соревнований (для всех секций)");
    EXPECT_FALSE(w.Frame2->isVisible()) << "the declined form's card is built hidden";
    EXPECT_EQ(value("SELECT LEVEL_CLUB FROM LEVEL_SET"), state.ClubKey);

    const QString question = "Уровень Городские используется в проведенных соревнованиях. Изменить ранее "
                             "введенные уровни на Районные?";
    // Cancel drops the rename altogether, while No below still changes the book and leaves the
    // competitions alone.
    prompt.answer(QString("Районные")).answer(Answer::Cancel);
    click(w, 3);
    EXPECT_EQ(prompt.last().text, question);
    EXPECT_EQ(prompt.last().buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(listed(w), QStringList{"Городские"});

    prompt.answer(QString("Районные")).answer(Answer::No);
    click(w, 3);
    EXPECT_EQ(listed(w), QStringList{"Районные"});
    EXPECT_EQ(value("SELECT EVENTS_H_LEVEL FROM EVENTS_HEADER"), "городские") << "No renames the entry only";

    // After No the header still says "городские", so an entry of that name counts as used again
    // and Yes can be tried on it.
    LevelBook(database, state.ClubKey).add("Городские");
    w.FillList();
    // Row 0 holds "Районные" from the step before; the level just added comes after it.
    w.List1->setCurrentRow(1);
    prompt.answer(QString("Муниципальные")).answer(Answer::Yes);
    click(w, 3);
    EXPECT_EQ(value("SELECT EVENTS_H_LEVEL FROM EVENTS_HEADER"), "Муниципальные") << "all sections";
    EXPECT_EQ(value("SELECT EVENT_LEVEL FROM EVENTS WHERE EVENT_KEY = ?", {p}), "Муниципальные");

    // A level held by participations alone is unused: no question, copies stay, deletable.
    prompt.asked.clear();
    database.exec("DELETE FROM EVENTS_HEADER");
    // The renamed entry stays selected, so this click and the delete below both work on row 1. One
    // answer is enough, as only the name is asked.
    prompt.answer(QString("Краевые"));
    click(w, 3);
    EXPECT_TRUE(prompt.messages().isEmpty());
    prompt.answer(Answer::Yes);
    click(w, 4);
    EXPECT_EQ(prompt.messages(), QStringList{"Удалить уровень \"Краевые\"?"});
    EXPECT_EQ(value("SELECT EVENT_LEVEL FROM EVENTS WHERE EVENT_KEY = ?", {p}), "Муниципальные");
    EXPECT_EQ(listed(w), QStringList{"Районные"});
}

TEST_F(BooksTest, TypeCardAsksBeforeItsTextIsLeft) {
    TypeBook book(database, "1");
    const auto first = book.add("Индивидуальная");
    const auto second = book.add("Групповая");
    frmSetType w(database, state);
    w.show();
    EXPECT_EQ(w.Frame2->title(), "Полное название (для Заявки на участие в соревнованиях)");
    EXPECT_EQ(w.Text1->text(), "") << "a new type has no full name";

    w.Text1->setText("Индивидуальная программа");
    // Must be queued before the row changes, because the change itself raises the question.
    prompt.answer(Answer::Yes);
    w.List1->setCurrentRow(1);
    EXPECT_EQ(prompt.messages(), QStringList{"Данные изменены. Сохранить изменения?"});
    // The text belongs to the type that was left, not to the one now selected; the null check on
    // the second type shows the other half.
    EXPECT_EQ(value("SELECT TYPE_FULLNAME FROM TYPE_SET WHERE TYPE_ID = ?", {static_cast<long long>(first)}),
              "Индивидуальная программа");
    EXPECT_TRUE(
        database
            .scalar("SELECT TYPE_FULLNAME FROM TYPE_SET WHERE TYPE_ID = ?", {static_cast<long long>(second)})
            .isNull());

    // Typing, then adding: the question comes once the list is refilled and
    // saves into the type being edited; the new type is then selected, empty.
    w.Text1->setText("Групповые упражнения");
    prompt.asked.clear();
    // The name answers the input, and Yes then answers the question about the text typed for
    // "Групповая".
    prompt.answer(QString("Дуэт")).answer(Answer::Yes);
    click(w, 2);
    EXPECT_EQ(prompt.messages(), QStringList{"Данные изменены. Сохранить изменения?"});
    EXPECT_EQ(value("SELECT TYPE_FULLNAME FROM TYPE_SET WHERE TYPE_ID = ?", {static_cast<long long>(second)}),
              "Групповые упражнения");
    EXPECT_EQ(w.List1->currentItem()->text(), "Дуэт");
    EXPECT_EQ(w.Text1->text(), "");
    // Filling the card for the new selection must not count as typing, or the next row change
    // would ask without cause.
    EXPECT_FALSE(w.cardChanged());

    // Typing, then deleting that type: Yes writes nothing, as the type is gone.
    w.Text1->setText("Пара");
    prompt.asked.clear();
    // The first Yes confirms the deletion, the second the question about the typed text.
    prompt.answer(Answer::Yes).answer(Answer::Yes);
    click(w, 4);
    EXPECT_EQ(prompt.messages(),
              (QStringList{"Удалить тип \"Дуэт\"?", "Данные изменены. Сохранить изменения?"}));
    // Searches by text over all types, so the text landing in the newly selected type would show
    // as well.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TYPE_SET WHERE TYPE_FULLNAME = 'Пара'"), 0);

    // Closing with a changed card asks once; No drops the text.
    w.Text1->setText("Другое");
    prompt.asked.clear();
    prompt.answer(Answer::No);
    w.close();
    EXPECT_EQ(prompt.messages(), QStringList{"Данные изменены. Сохранить изменения?"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM TYPE_SET WHERE TYPE_FULLNAME = 'Другое'"), 0);

    // In a section without types the window opens empty and asks nothing.
    state.SectionKEY = section2;
    prompt.asked.clear();
    frmSetType empty(database, state);
    empty.show();
    EXPECT_EQ(empty.List1->count(), 0);
    EXPECT_EQ(empty.Text1->text(), "");
    empty.close();
    EXPECT_TRUE(prompt.asked.isEmpty());
}

} // namespace
