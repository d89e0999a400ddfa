/*
 * Drives the order editor through its own controls and checks three things against each other:
 * what the window shows, what its order list holds and what reaches the database. A test fills the
 * shared `state`, opens the editor on it, works the controls, and reads back `state`, the prompts
 * asked and the stored tables. An order is a header in ORDERS_SAVEDH and rows in ORDERS_SAVEDS,
 * where a paragraph row "T.n" comes before the athletes it covers. `state` has to be filled before
 * open(), and state.SavedKey names the stored order after a save. Tests that reopen an order drop
 * the first window, so the second one has to read the order from the database.
 */
#include "EditorFixture.h"

#include "core/VisibleRows.h"
#include "orders/documents/OrderKinds.h"
#include "orders/editor/EditorSplitter.h"
#include "orders/editor/SavedOrders.h"
#include "orders/execution/ExecuteToggle.h"

#include "support/CutTexts.h"
#include "support/OfficeFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using orders::frmPrintOrder;
using orders::SavedOrders;
using orders_test::EditorFixture;

namespace {

// Compared whole in the text box, in the shown "T.1" row and in the stored row, so a change of
// wording, date, group or coach fails in three places.
const QString kEnrolText =
    "Зачислить в школу на отделение по художественной гимнастике с 02.09.2024 в старшую "
    "группу к тренеру Петров Павел Сергеевич следующих спортсменов:";

// Adds the ways to reach a new or a saved order and readers for what was stored.
// handOverFromCard() only fills `state` and leaves the opening to the test; savedOrder() closes
// its window again; reopen() and reopenBy() leave the window open for the test to work in.
class PrintOrder : public EditorFixture {
protected:
    // The card's offer for an athlete of "Младшая" with Орлова who goes to
    // "Старшая" with Петров: kind 0, the card's positions (its lists begin
    // with an empty entry).
    void handOverFromCard() {
        state.OrderInd = 0;
        state.NewOrder = true;
        state.FromCombo = true;
        state.NewGroup = 2;
        // OldGroup is text while the other positions are numbers. With the empty entry at 0,
        // NewGroup 2 appears as "Старшая" in Combo2[0] and OldGroup "1" as "Младшая" in Combo2[3].
        state.OldGroup = "1";
        state.NewCoach = 2;
        state.OldCoach = 1;
        state.NewGrade = 0;
    }
    // A saved enrolment order of two athletes; returns its key.
    QString savedOrder() {
        handOverFromCard();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns the key.
        EXPECT_TRUE(open());
        add({"Иванова Анна Петровна", "Смирнов Павел Олегович"});
        EXPECT_TRUE(window->mnuSave_Click());
        // The editor goes before the key is used, so a later open() cannot lean on rows this
        // window still holds.
        window.reset();
        // Cleared so that the next opening is not taken for another hand-over from the card; the
        // positions themselves stay in `state`.
        state.FromCombo = false;
        return state.SavedKey;
    }
    // LoadOrd is up only while open() runs, and the key, kind and athlete have to be in place by
    // then. An empty `girlKey` asks for no particular athlete row.
    void reopen(const QString& key, int kind, const QString& girlKey = {}) {
        state.SavedKey = key;
        state.NewOrder = false;
        state.LoadOrd = true;
        state.OrderInd = static_cast<std::int16_t>(kind);
        state.GirlKey = girlKey;
        ASSERT_TRUE(open());
        state.LoadOrd = false;
    }
    // Opens a saved order as the card does, or as the register does: into an
    // editor opened on the first kind.
    void reopenBy(bool fromRegister, const QString& key, int kind) {
        // The two ways differ in what the editor is told: the card gives it the kind, the register
        // does not. On the register's way `kind` is unused, so an order of kind 3 has to switch an
        // editor opened on kind 0 by what was stored.
        if (!fromRegister) {
            reopen(key, kind);
            return;
        }
        state.OrderInd = 0;
        ASSERT_TRUE(open());
        // Set after open() and before loadFromRegister(), which takes no argument and finds the
        // order through `state`.
        state.SavedKey = key;
        editor().loadFromRegister();
    }
    // Returns 19 texts: the name at index 0 and column Hk at index k, so [3] is H3 and [10] is
    // H10. Sorting by id makes position 0 the first paragraph and position 1 its first athlete.
    QStringList storedRow(const QString& key, int position) {
        const auto rows = database.query("SELECT * FROM ORDERS_SAVEDS WHERE ORDER_SAVEDS_PARENT = ? ORDER BY "
                                         "ORDER_SAVEDS_ID",
                                         {key});
        QStringList out;
        const db::Record& r = rows.at(static_cast<size_t>(position));
        out << r["ORDER_SAVEDS_GIRL_NAME"].toString();
        for (int k = 1; k <= 18; ++k)
            out << r[QStringLiteral("ORDER_SAVEDS_COL_H%1").arg(k)].toString();
        return out;
    }
    QString panel(int i) const { return window->Panels[static_cast<size_t>(i)]->text(); }
    // Null when no row carries exactly this name. The tests use the result at once, so the athlete
    // has to be in the list as it is filtered at that moment.
    QTreeWidgetItem* athlete(const QString& name) const {
        const auto found = window->ListView1->findItems(name, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
};

} // namespace

// Follows one order from the card's offer to the stored rows: first the presets, then the rows
// added, then the save. The change flag and the commands are checked at each stage, because a save
// turns the new order into a saved one within the same window.
TEST_F(PrintOrder, ComposesAnEnrolmentOrderFromTheCardsHandOverAndSavesItWithoutANumber) {
    handOverFromCard();
    ASSERT_TRUE(open());
    frmPrintOrder& w = editor();
    EXPECT_EQ(w.windowTitle(), "Сформировать приказ (Художественная гимнастика)");
    EXPECT_EQ(w.Combo1->currentText(), "Зачисление в школу");
    // The places in Combo2 are fixed: 0 is the group gone to, 1 its coach, 2 the coach left, 3 the
    // group left and 4 the grade. Combo3[0] gives the wording of the same group that goes into the
    // sentence.
    EXPECT_EQ(w.Combo2[0]->currentText(), "Старшая");
    EXPECT_EQ(w.Combo3[0]->currentText(), "старшую группу");
    EXPECT_EQ(w.Combo2[3]->currentText(), "Младшая");
    // The to group's own coach is preset after the card's choice.
    EXPECT_EQ(w.Combo2[1]->currentText(), "Петров Павел Сергеевич");
    EXPECT_EQ(w.Combo5[1]->currentText(), "Петров Павел Сергеевич");
    EXPECT_EQ(w.Combo9->currentText(), "") << "\"Старшая\" has no base";
    EXPECT_EQ(w.Combo9->toolTip(), "Тренировочная база для группы Старшая (в текст приказа не входит)");
    // An enrolment uses the side gone to, so the coach left, the group left and the grade are
    // closed, although the group left still shows the card's value.
    EXPECT_FALSE(w.Combo2[2]->isEnabled());
    EXPECT_FALSE(w.Combo2[3]->isEnabled());
    EXPECT_FALSE(w.Combo2[4]->isEnabled());
    EXPECT_TRUE(w.Combo9->isEnabled());
    EXPECT_EQ(w.Text1->toPlainText(), kEnrolText);
    EXPECT_EQ(w.Text4->toPlainText(), "О зачислении в школу");
    EXPECT_EQ(w.Text3[0]->text(), "Директор");
    EXPECT_EQ(panel(0), "Новый Приказ:");
    EXPECT_EQ(panel(1), "Зачисление в школу");
    // An order without a number is shown as "б/н", and the same text is later stored as its
    // number.
    EXPECT_EQ(panel(2), "б/н от 02.09.2024");
    EXPECT_EQ(panel(3), "спортсменов в приказе: 0");
    EXPECT_FALSE(w.Command1->isHidden());
    // Executing and attaching need a stored order, so both are off here and come on after the save
    // below, while Command1 shows until then.
    EXPECT_FALSE(w.Check2->isEnabled());
    EXPECT_FALSE(w.findChild<QAction*>("tlbClip")->isEnabled());
    // The presets written during opening must not count as changes, or closing an untouched window
    // would ask to save.
    EXPECT_FALSE(w.HaveToSave());
    EXPECT_EQ(w.Label15->text(), "4");

    add({"Смирнов Павел Олегович", "Иванова Анна Петровна"});
    // The names went in the other way round; the rows come out in the order of the athlete list,
    // numbered from 1 under their paragraph, and in the case that the sentence needs.
    EXPECT_EQ(shownRows(),
              (QStringList{"T.1|" + kEnrolText, "1|Иванову Анну Петровну", "2|Смирнова Павла Олеговича"}));
    EXPECT_EQ(w.Label12->text(), "2");
    EXPECT_EQ(w.Label4->text(), "0");
    EXPECT_EQ(panel(3), "спортсменов в приказе: 2");
    EXPECT_TRUE(w.HaveToSave());
    // Adding takes the ticks off again, so a second press does not try to add the same athletes.
    EXPECT_EQ(athlete("Иванова Анна Петровна")->checkState(0), Qt::Unchecked);
    EXPECT_NE(athlete("Иванова Анна Петровна")->foreground(0),
              athlete("Кузнецова Мария Ильинична")->foreground(0))
        << "athletes in the order are drawn in another colour";
    EXPECT_TRUE(w.ListView2->topLevelItem(0)->font(0).bold());

    // A new order is saved without a question, and the window stays on it as a saved one.
    w.Command1->click();
    EXPECT_TRUE(env.prompt.messages().isEmpty());
    EXPECT_FALSE(state.NewOrder);
    EXPECT_FALSE(w.HaveToSave());
    EXPECT_EQ(panel(0), "Сохраненный Приказ:");
    EXPECT_TRUE(w.Command1->isHidden());
    EXPECT_TRUE(w.Check2->isEnabled());
    EXPECT_TRUE(w.findChild<QAction*>("tlbClip")->isEnabled());

    const auto h =
        database.queryOne("SELECT * FROM ORDERS_SAVEDH WHERE ORDER_SAVEDH_KEY = ?", {state.SavedKey});
    ASSERT_TRUE(h);
    // The key is the row's own id as text.
    EXPECT_EQ((*h)["ORDER_SAVEDH_KEY"].toString(), (*h)["ORDER_SAVEDH_ID"].toString());
    EXPECT_EQ((*h)["ORDER_SAVEDH_NUMB"].toString(), "б/н");
    // Built from the number and the date: "б/н", " от " and "02.09.2024".
    EXPECT_EQ((*h)["ORDER_SAVEDH_FULLNAME"].toString(), "б/н от 02.09.2024");
    EXPECT_EQ((*h)["ORDER_SAVEDH_DATE"].toString(), "2024-09-02");
    EXPECT_EQ((*h)["ORDER_SAVEDH_SECTION"].toString(), state.SectionKEY);
    EXPECT_EQ((*h)["ORDER_SAVEDH_IND"].toInt(), 0);
    EXPECT_EQ((*h)["ORDER_SAVEDH_TYPE"].toString(), "Зачисление в школу");
    EXPECT_EQ((*h)["ORDER_SAVEDH_ABOUT"].toString(), "О зачислении в школу");
    EXPECT_EQ((*h)["ORDER_SAVEDH_BASE"].toString(), "Заявления родителей (законных представителей)");
    EXPECT_EQ((*h)["ORDER_SAVEDH_SIGN_P"].toString(), "Директор");
    EXPECT_EQ((*h)["ORDER_SAVEDH_DATE_TIME"].toString(), "02.09.2024,12:00:00");
    // Year first, so comparing the texts gives the order of time; the dotted form in DATE_TIME
    // would sort by the day of the month.
    EXPECT_EQ((*h)["ORDER_SAVEDH_SORT"].toString(), "2024.09.02 12:00:00");
    EXPECT_FALSE((*h)["ORDER_SAVEDH_BLANK"].toBool());
    EXPECT_FALSE((*h)["ORDER_SAVEDH_TRANSACT"].toBool());
    // The path stays NULL, not empty text, until a file is attached.
    EXPECT_TRUE((*h)["ORDER_SAVEDH_PATH"].isNull());
    // A paragraph keeps the ids of its group and coach in H5 and H6 and its starting date in H10.
    // Reopening needs the ids, since the sentence holds only worded forms.
    EXPECT_EQ(
        storedRow(state.SavedKey, 0),
        (QStringList{kEnrolText, "T.1", "0", "б/н", "02.09.2024", QString::number(olderId),
                     QString::number(petrovId), "", "", "", "02.09.2024", "", "", "", "", "", "", "", ""}));
    // The same column means something else in an athlete's row: H10 is the group gone to, H12 its
    // coach, and the starting date sits in H13. H3 is the year of the birthday in H4, 2015 for
    // 04.03.2015.
    EXPECT_EQ(storedRow(state.SavedKey, 1),
              (QStringList{"Иванову Анну Петровну", "1", "1", "2015", "04.03.2015", "Младшая", "", "I юн",
                           "Старшая", "", "Старшая", "", "Петров Павел Сергеевич", "02.09.2024", "", "",
                           "Директор", "", ""}));
}

TEST_F(PrintOrder, ReopensFromTheCardRestoringTheParagraphByItsOwnGroupAndDuplicates) {
    // Both groups share the order index 0: the paragraph must bring back
    // "Старшая", the group it was made with.
    ASSERT_EQ(database.scalar("SELECT count(DISTINCT GROUP_SET_INDEX) FROM GROUP_SET").toInt(), 1);
    const QString key = savedOrder();
    reopen(key, 0, "2");
    frmPrintOrder& w = editor();
    EXPECT_EQ(shownRows().size(), 3);
    // Row 0 is the paragraph and rows 1 and 2 are its athletes, so the athlete with key "2" is
    // found in row 2.
    EXPECT_EQ(w.ListView2->currentItem(), w.ListView2->topLevelItem(2)) << "the card's athlete is selected";
    EXPECT_EQ(w.Combo2[0]->currentText(), "Старшая");
    EXPECT_EQ(w.Combo2[1]->currentText(), "Петров Павел Сергеевич");
    EXPECT_EQ(w.Text2->text(), "б/н");
    EXPECT_EQ(w.Label12->text(), "2");
    EXPECT_EQ(panel(0), "Сохраненный Приказ:");
    EXPECT_FALSE(w.HaveToSave());

    // Changing the list alone does not touch the paragraph already made; the click on its athlete
    // has to bring "Старшая" back.
    choose(w.Combo2[0], "Младшая");
    selectOrderRow(1);
    w.ListView2_ItemClick();
    EXPECT_EQ(w.Combo2[0]->currentText(), "Старшая");

    w.mnuSaveAs_Click();
    EXPECT_EQ(env.prompt.messages(), QStringList{"Приказ \"б/н от 02.09.2024\" продублирован."});
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Information);
    // The editor moves on to the copy, so from here state.SavedKey names the duplicate and `key`
    // the source. Each has three rows, a paragraph and two athletes.
    EXPECT_NE(state.SavedKey, key);
    EXPECT_FALSE(state.NewOrder);
    EXPECT_EQ(count("ORDERS_SAVEDH"), 2);
    EXPECT_EQ(count("ORDERS_SAVEDS", "ORDER_SAVEDS_PARENT = ?", {key}), 3);
    EXPECT_EQ(count("ORDERS_SAVEDS", "ORDER_SAVEDS_PARENT = ?", {state.SavedKey}), 3);

    // Saving again goes over the copy, not over the order it was copied from.
    w.Text2->setText("12");
    ASSERT_TRUE(w.mnuSave_Click());
    // The number typed after the duplication must reach the copy, in its header and in H3 of its
    // paragraph, and leave the source at "б/н".
    EXPECT_EQ(database.scalar("SELECT ORDER_SAVEDH_NUMB FROM ORDERS_SAVEDH WHERE ORDER_SAVEDH_KEY = ?", {key})
                  .toString(),
              "б/н");
    EXPECT_EQ(storedRow(state.SavedKey, 0)[3], "12");
}

TEST_F(PrintOrder, AnExecutedOrderOfParagraphsOnlyOpensLockedAndNullFieldsLeaveTheControls) {
    const QString key = savedOrder();
    // No WHERE is needed, as this is the one order in the table. The NULLs stand for fields that
    // loading has to pass over and not write as empty text.
    database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_TRANSACT = 1, ORDER_SAVEDH_ABOUT = NULL, "
                  "ORDER_SAVEDH_SIGN_P = NULL");
    // H1 tells the rows apart: "T.1" for a paragraph, a plain number for an athlete. What is left
    // is an order with a paragraph and no athletes.
    database.exec("DELETE FROM ORDERS_SAVEDS WHERE ORDER_SAVEDS_COL_H1 NOT LIKE 'T%'");
    reopen(key, 0);
    frmPrintOrder& w = editor();
    EXPECT_TRUE(w.OrderLocked());
    EXPECT_TRUE(w.Check2->isChecked());
    EXPECT_EQ(w.Check2->toolTip(), "Отменить приказ (вернуть данные спортсменов в состояние до приказа)");
    EXPECT_EQ(w.Label12->text(), "0");
    EXPECT_EQ(shownRows().size(), 1);
    EXPECT_EQ(w.Text4->toPlainText(), "О зачислении в школу") << "the kind's subject stays";
    EXPECT_EQ(w.Text3[0]->text(), "Директор");
    EXPECT_FALSE(w.HaveToSave());
    // setText() gets past a read-only box, so this tests the handler behind it and not the box's
    // refusal of keys.
    w.Text2->setText("9");
    EXPECT_FALSE(w.HaveToSave()) << "typing the number of an executed order changes nothing to save";
    add({"Ёлкина Вера"});
    EXPECT_EQ(shownRows().size(), 1) << "a locked order takes no athletes";
}

TEST_F(PrintOrder, RemovesAthletesAndParagraphsWithTheirQuestionsAndRefusals) {
    ASSERT_TRUE(open());
    frmPrintOrder& w = editor();
    add({"Иванова Анна Петровна", "Смирнов Павел Олегович", "Кузнецова Мария Ильинична"});
    choose(w.Combo2[0], "Старшая");
    add({"Ёлкина Вера"});
    // Row 0 is T.1, rows 1 to 3 are its athletes, row 4 is T.2 and row 5 its single athlete. The
    // row numbers below rest on this layout.
    ASSERT_EQ(shownRows().size(), 6);

    // The athlete stands in T.1 while new ones go to T.2, so the refusal covers the whole order
    // and not just the current paragraph. The tick is taken off all the same.
    add({"Иванова Анна Петровна"});
    EXPECT_EQ(env.prompt.messages(), QStringList{"Иванова Анна Петровна уже есть в приказе!"});
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    EXPECT_EQ(shownRows().size(), 6);
    EXPECT_EQ(athlete("Иванова Анна Петровна")->checkState(0), Qt::Unchecked);

    // Row 5 is the last athlete of T.2. Removing it would leave a paragraph about nobody, so the
    // editor points to removing the paragraph itself.
    selectOrderRow(5);
    w.Command2[6]->click();
    EXPECT_EQ(env.prompt.messages().last(),
              "В группе должен остаться хотя бы один спортсмен. При необходимости "
              "удалите всю группу (строка 'Т')");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Information);

    // The middle one of three goes, and the third moves up from number 3 to 2. T.2 keeps its
    // number and the count falls from 4 to 3.
    selectOrderRow(2);
    w.Command2[6]->click();
    EXPECT_EQ(shownRows().mid(1, 3), (QStringList{"1|Иванову Анну Петровну", "2|Смирнова Павла Олеговича",
                                                  "T.2|" + w.orderList().at(3).text}));
    EXPECT_EQ(w.Label12->text(), "3");

    selectOrderRow(0);
    env.prompt.answer(ui::Answer::No);
    w.mnuDelFrmOrder_Click();
    // The answer was No, so the paragraph in question is still at place 0 and its text can be
    // compared with the question.
    EXPECT_EQ(env.prompt.last().text, "Удалить из приказа таблицу \"" + w.orderList().at(0).text + "\"?");
    EXPECT_EQ(shownRows().size(), 5);
    env.prompt.answer(ui::Answer::Yes);
    selectOrderRow(0);
    w.mnuDelFrmOrder_Click();
    // Removing T.1 takes its two athletes with it: five rows become two, and the former T.2 is
    // numbered T.1.
    EXPECT_EQ(shownRows(), (QStringList{"T.1|" + w.orderList().at(0).text, "1|Ёлкину Веру"}));
    EXPECT_EQ(w.Label12->text(), "1");
    EXPECT_EQ(athlete("Иванова Анна Петровна")->foreground(0),
              athlete("Смирнов Павел Олегович")->foreground(0));

    env.prompt.answer(ui::Answer::Yes);
    w.mnuClear_Click();
    EXPECT_EQ(env.prompt.last().text, "Удалить из приказа всех спортсменов?");
    EXPECT_TRUE(shownRows().isEmpty());
    EXPECT_EQ(w.Label12->text(), "0");
}

TEST_F(PrintOrder, RefusesAnEmptyListAndAnEmptyBook) {
    ASSERT_TRUE(open());
    EXPECT_FALSE(editor().mnuSave_Click());
    EXPECT_EQ(env.prompt.messages(), QStringList{"Не заполнен список спортсменов для приказа!"});
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    EXPECT_EQ(count("ORDERS_SAVEDH"), 0);
    editor().mnuSaveAs_Click();
    // The duplicate command tries to save first and meets the same refusal, so the second message
    // is another warning about the empty list.
    EXPECT_EQ(env.prompt.messages().size(), 2) << "no duplicate notice";
    EXPECT_EQ(count("ORDERS_SAVEDH"), 0);
    window.reset();

    struct Case {
        const char* empty;
        const char* message;
    };
    for (const Case& c : {Case{"COACH_SET", "Не заполнен справочник тренеров!"},
                          Case{"BASE_SET", "Не заполнен справочник тренировочных баз!"},
                          Case{"GROUP_SET", "Не заполнен справочник групп!"}}) {
        SCOPED_TRACE(c.empty);
        db::Transaction emptied(database); // rolled back: one empty book at a time
        // A table name cannot be bound as a parameter, so it is put into the text; it comes from
        // the fixed list above.
        database.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.empty)));
        state.OrderInd = 2;
        hooks.calls.clear();
        // open() reports the refusal, yet the window object exists, so its closing can still be
        // tested. It must neither call the hooks nor overwrite the kind in `state`.
        EXPECT_FALSE(open());
        EXPECT_EQ(env.prompt.messages().last(), QString::fromUtf8(c.message));
        EXPECT_TRUE(window->Form_Unload());
        EXPECT_TRUE(hooks.calls.isEmpty()) << "nothing is handed back";
        EXPECT_EQ(state.OrderInd, 2);
        // Dropped inside the loop body, so the window is gone before the transaction is rolled
        // back at the end of the pass.
        window.reset();
    }
}

TEST_F(PrintOrder, ANumberOfBlanksQuotedNamesAndAStoredDateThatIsNoDate) {
    addGroup("Группа \"А\" 'вечер'", {{"GROUP_SET_TO", "группу «А»"},
                                      {"GROUP_SET_COACH_FROM", "Орловой О.И."},
                                      {"GROUP_SET_COACH_TO", "Орловой О.И."},
                                      {"GROUP_SET_BASE", "Зал Б"}});
    state.OrderInd = 1;
    ASSERT_TRUE(open());
    frmPrintOrder& w = editor();
    choose(w.Combo2[0], "Группа \"А\" 'вечер'");
    EXPECT_EQ(w.Combo9->currentText(), "Зал Б");
    EXPECT_EQ(w.Combo2[1]->currentText(), "Орловой О.И.");
    EXPECT_EQ(w.Text1->toPlainText(),
              "Зачислить с 02.09.2024 в группу «А» к тренеру Орловой О.И. следующих спортсменов:");
    w.Text2->setText("   ");
    add({"Кузнецова Мария Ильинична"});
    // Adding makes the paragraph from the trimmed number, so three blanks become "б/н".
    EXPECT_EQ(w.orderList().at(0).column(3), "б/н");
    EXPECT_EQ(w.orderList().at(1).column(10), "Группа \"А\" 'вечер'");
    EXPECT_EQ(panel(2), "б/н от 02.09.2024");
    // Two blanks after three, because QLineEdit reports a change only when the text differs. The
    // paragraph now takes the blanks as they are, and the save below turns them into "б/н" again.
    w.Text2->setText("  ");
    EXPECT_EQ(w.orderList().at(0).column(3), "  ") << "typing rewrites the paragraphs as typed";
    ASSERT_TRUE(w.mnuSave_Click());
    const QString key = state.SavedKey;
    EXPECT_EQ(database.scalar("SELECT ORDER_SAVEDH_NUMB FROM ORDERS_SAVEDH").toString(), "б/н");
    EXPECT_EQ(storedRow(key, 1)[10], "Группа \"А\" 'вечер'");
    EXPECT_EQ(count("GROUP_SET"), 3) << "the quoted name went into no SQL text";
    window.reset();

    database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_DATE = '31.02.2024', ORDER_SAVEDH_NUMB = '7'");
    // Moved away from 02.09.2024, so that a date picker showing 20.09.2024 can only have it from
    // today and not from the order.
    env.fixToday(QDate(2024, 9, 20));
    reopen(key, 1);
    // With no usable date the stored number "7" is not shown either, while the group still comes
    // back from the rows.
    EXPECT_EQ(editor().Text2->text(), "");
    EXPECT_EQ(editor().DTPicker1->date(), QDate(2024, 9, 20));
    EXPECT_EQ(editor().Combo2[0]->currentText(), "Группа \"А\" 'вечер'");
}

TEST_F(PrintOrder, AYesWhoseSaveFailsKeepsTheOrderOpenAndUnchanged) {
    ASSERT_TRUE(open());
    frmPrintOrder& w = editor();
    add({"Иванова Анна Петровна", "Смирнов Павел Олегович"});
    // The trigger stops the rows and not the header, so a header left in the table would show that
    // the two are not stored as one unit.
    database.execScript(
        "CREATE TRIGGER disk_full BEFORE INSERT ON ORDERS_SAVEDS BEGIN SELECT RAISE(ABORT, 'диск "
        "заполнен'); END");
    const QStringList before = shownRows();

    env.prompt.answer(ui::Answer::Yes);
    EXPECT_FALSE(w.Form_Unload());
    // The question comes first and the error second; the window must then refuse to close, or the
    // rows would be lost with it.
    ASSERT_EQ(env.prompt.messages().size(), 2);
    EXPECT_EQ(env.prompt.messages()[0], "Приказ изменен. Сохранить изменения?");
    EXPECT_TRUE(env.prompt.messages()[1].startsWith("Ошибка "));
    EXPECT_TRUE(env.prompt.messages()[1].contains("диск заполнен"));
    EXPECT_TRUE(
        env.prompt.messages()[1].endsWith(". Обратитесь к разработчику: support@velkora.example.org"));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Critical);
    EXPECT_EQ(count("ORDERS_SAVEDH"), 0) << "nothing stored half";
    // A failed save leaves `state` as before it: still new and without a key. Otherwise the next
    // save would look for an order that was never stored.
    EXPECT_TRUE(state.NewOrder);
    EXPECT_TRUE(state.SavedKey.isEmpty());
    EXPECT_TRUE(w.HaveToSave());

    env.prompt.answer(ui::Answer::Yes);
    w.mnuNewOrder_Click();
    EXPECT_EQ(shownRows(), before) << "a new order is not begun over an order that was not saved";

    // With the cause gone the same answer succeeds from the same window, storing one paragraph and
    // two athletes, three rows.
    database.execScript("DROP TRIGGER disk_full");
    env.prompt.answer(ui::Answer::Yes);
    EXPECT_TRUE(w.Form_Unload());
    EXPECT_EQ(count("ORDERS_SAVEDS"), 3);
}

TEST_F(PrintOrder, DatesReachTheParagraphAndItsAthletes) {
    ASSERT_TRUE(open());
    frmPrintOrder& w = editor();
    add({"Иванова Анна Петровна", "Смирнов Павел Олегович"});
    choose(w.Combo2[0], "Старшая");
    add({"Кузнецова Мария Ильинична"});
    // Row 2 is an athlete of T.1, which makes T.1 the paragraph the date applies to. Rows 3 and 4
    // are T.2 and its athlete and must keep 02.09.2024.
    selectOrderRow(2);
    w.DTPicker2->setDate(QDate(2024, 10, 1));
    // Bound once and read again after later changes, so it has to refer to the editor's live list.
    const orders::OrderList& list = w.orderList();
    EXPECT_EQ(list.at(0).column(10), "01.10.2024");
    EXPECT_EQ(list.at(1).column(13), "01.10.2024");
    EXPECT_EQ(list.at(2).column(13), "01.10.2024");
    EXPECT_EQ(list.at(3).column(10), "02.09.2024");
    EXPECT_EQ(list.at(4).column(13), "02.09.2024");
    EXPECT_TRUE(w.Text1->toPlainText().contains("с 01.10.2024"));

    // The order's own date goes further than the starting date: it sets the second picker too and
    // overwrites the starting dates of both paragraphs, also the 01.10.2024 set by hand.
    w.DTPicker1->setDate(QDate(2024, 9, 10));
    EXPECT_EQ(w.DTPicker2->date(), QDate(2024, 9, 10));
    // Paragraphs keep the starting date in column 10, athletes in column 13.
    for (const core::SavedOrderRow& r : list.rows())
        EXPECT_EQ(r.column(r.isParagraph() ? 10 : 13), "10.09.2024");
    EXPECT_EQ(list.at(3).column(4), "10.09.2024");
    EXPECT_EQ(panel(2), "б/н от 10.09.2024");
}

TEST_F(PrintOrder, KindChangesAndTheExpulsionReasons) {
    ASSERT_TRUE(open());
    frmPrintOrder& w = editor();
    add({"Иванова Анна Петровна"});
    // Taken down so that the flag seen after the change of kind can only come from that change.
    w.setHaveToSave(false);
    choose(w.Combo1, "Зачисление в школу");
    EXPECT_EQ(shownRows().size(), 2) << "the kind already chosen changes nothing";

    w.Text7->setText("/docs/x.pdf");
    choose(w.Combo1, "Отчисление");
    // A change of kind empties the list, since the rows were worded for the kind before, and drops
    // the attached file's path.
    EXPECT_TRUE(shownRows().isEmpty());
    EXPECT_EQ(w.Label12->text(), "0");
    EXPECT_TRUE(w.HaveToSave());
    EXPECT_EQ(w.Text7->text(), "");
    EXPECT_EQ(w.Text4->toPlainText(), "Об отчислении");
    EXPECT_FALSE(w.Combo6->isHidden());
    // For an expulsion the reasons in Combo6 take the place of Text5, which is hidden but goes on
    // holding the basis.
    EXPECT_TRUE(w.Text5->isHidden());
    EXPECT_EQ(w.Combo6->count(), 4);
    EXPECT_EQ(w.Text5->toPlainText(), "Заявление родителей (законных представителей)");
    EXPECT_FALSE(w.Combo2[0]->isEnabled());
    EXPECT_FALSE(w.Combo9->isEnabled());

    w.Combo6->setCurrentIndex(1);
    EXPECT_EQ(w.Text5->toPlainText(), "Служебная записка тренера Орловой О.И.");
    // The reason names the coach left, so choosing another coach words the basis anew while the
    // same reason stays chosen.
    choose(w.Combo2[2], "Петров Павел Сергеевич");
    EXPECT_EQ(w.Combo6->currentIndex(), 1);
    EXPECT_EQ(w.Text5->toPlainText(), "Служебная записка тренера Петров Павел Сергеевич");
    EXPECT_EQ(w.Text1->toPlainText(), "Отчислить с 02.09.2024 из Младшая от тренера Петров Павел Сергеевич "
                                      "следующих спортсменов:");
    add({"Смирнов Павел Олегович"});
    EXPECT_EQ(w.orderList().at(1).text, "Смирнова Павла Олеговича");
    // The coach left goes to column 11, and column 10 stays empty because nobody is going to a
    // group.
    EXPECT_EQ(w.orderList().at(1).column(10), "") << "the to group is not used by an expulsion";
    EXPECT_EQ(w.orderList().at(1).column(11), "Петров Павел Сергеевич");

    choose(w.Combo1, "Присвоение разрядов");
    choose(w.Combo2[4], "I спортивный разряд");
    EXPECT_EQ(w.Text1->toPlainText(),
              "Присвоить I спортивный разряд по художественной гимнастике с 02.09.2024 "
              "следующим спортсменам:");
    add({"Смирнов Павел Олегович"});
    // The name changes its case with the kind: an assignment of grades needs the dative where the
    // expulsion above took the accusative. The grade goes to column 15 as "5", not by its name.
    EXPECT_EQ(w.orderList().at(1).text, "Смирнову Павлу Олеговичу");
    EXPECT_EQ(w.orderList().at(1).column(15), "5");
}

// A saved expulsion opens with the basis it was saved with, from the card or
// from the register, whether that is one of the reasons (made with the
// paragraph's coach) or a reason typed by hand; a row click and saving again
// keep it. A reason typed in the editor stays through row clicks and a change
// of the coach.
TEST_F(PrintOrder, AnExpulsionKeepsItsBasisThroughReopeningRowClicksAndSaving) {
    state.OrderInd = 3;
    ASSERT_TRUE(open());
    choose(editor().Combo2[2], "Петров Павел Сергеевич");
    editor().Combo6->setCurrentIndex(1);
    const QString listed = "Служебная записка тренера Петров Павел Сергеевич";
    ASSERT_EQ(editor().Text5->toPlainText(), listed);
    add({"Смирнов Павел Олегович"});
    ASSERT_TRUE(editor().mnuSave_Click());
    const QString key = state.SavedKey;
    window.reset();
    // Asks the database anew at each call, so it shows what the last save wrote.
    const auto storedBasis = [&] {
        return database
            .scalar("SELECT ORDER_SAVEDH_BASE FROM ORDERS_SAVEDH WHERE ORDER_SAVEDH_KEY = ?", {key})
            .toString();
    };
    ASSERT_EQ(storedBasis(), listed);

    for (const QString& basis : {listed, QString("Переезд в другой город")}) {
        // Written straight to the header, so loading meets the text without the editor having had
        // a part in it.
        database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_BASE = ? WHERE ORDER_SAVEDH_KEY = ?",
                      {basis, key});
        // Two bases by two ways of opening make four passes; each saves again, so the next one
        // also reads what the one before wrote.
        for (const bool fromRegister : {false, true}) {
            SCOPED_TRACE((basis + (fromRegister ? " from the register" : " from the card")).toStdString());
            reopenBy(fromRegister, key, 3);
            frmPrintOrder& w = editor();
            EXPECT_EQ(w.Text5->toPlainText(), basis);
            EXPECT_EQ(w.Combo6->currentText(), basis);
            // The paragraph's own coach, not the one of its from group.
            EXPECT_EQ(w.Combo2[2]->currentText(), "Петров Павел Сергеевич");
            selectOrderRow(1);
            w.ListView2_ItemClick();
            EXPECT_EQ(w.Text5->toPlainText(), basis);
            ASSERT_TRUE(w.mnuSave_Click());
            EXPECT_EQ(storedBasis(), basis);
            window.reset();
        }
    }

    // The header now holds the reason typed by hand, the second of the two, so the editor starts
    // from a text outside the list.
    reopen(key, 3);
    frmPrintOrder& w = editor();
    w.Combo6->lineEdit()->setText("Перевод в другую школу"); // typed
    EXPECT_EQ(w.Text5->toPlainText(), "Перевод в другую школу");
    selectOrderRow(0);
    w.ListView2_ItemClick();
    // A typed reason is not tied to the coach, so the change leaves it alone; the same step did
    // reword a reason chosen from the list.
    choose(w.Combo2[2], "Орловой О.И.");
    EXPECT_EQ(w.Text5->toPlainText(), "Перевод в другую школу");
    EXPECT_EQ(w.Combo6->currentText(), "Перевод в другую школу");
    // A reason chosen from the list again follows the coach.
    w.Combo6->setCurrentIndex(1);
    EXPECT_EQ(w.Text5->toPlainText(), "Служебная записка тренера Орловой О.И.");
    choose(w.Combo2[2], "Петров Павел Сергеевич");
    EXPECT_EQ(w.Text5->toPlainText(), listed);
}

// A saved order shows the training base its athletes were added with, also
// one chosen over the group's own, executed or not, opened from the card or
// from the register; each paragraph and athlete row shows its own.
TEST_F(PrintOrder, AReopenedOrderShowsTheBaseItsAthletesWereAddedWith) {
    state.OrderInd = 0;
    ASSERT_TRUE(open());
    choose(editor().Combo2[0], "Младшая");
    ASSERT_EQ(editor().Combo9->currentText(), "Зал А"); // the group's own
    // Differs from the group's own base on purpose: a reopening that took the base from the group
    // would show "Зал А".
    choose(editor().Combo9, "Зал Б");
    add({"Иванова Анна Петровна"});
    choose(editor().Combo2[0], "Старшая"); // a group without a base
    add({"Смирнов Павел Олегович"});
    ASSERT_EQ(shownRows().size(), 4);
    ASSERT_TRUE(editor().mnuSave_Click());
    const QString key = state.SavedKey;
    window.reset();

    // Executed orders open locked, and a locked base list must still follow the row clicks.
    for (const bool executed : {false, true}) {
        database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_TRANSACT = ? WHERE ORDER_SAVEDH_KEY = ?",
                      {executed, key});
        for (const bool fromRegister : {false, true}) {
            SCOPED_TRACE(std::string(executed ? "executed" : "not executed") +
                         (fromRegister ? ", from the register" : ", from the card"));
            reopenBy(fromRegister, key, 0);
            frmPrintOrder& w = editor();
            EXPECT_EQ(w.OrderLocked(), executed);
            EXPECT_EQ(w.Combo2[0]->currentText(), "Младшая");
            EXPECT_EQ(w.Combo9->currentText(), "Зал Б");
            // Goes from a row with a base to the two without one and back to row 0, so neither a
            // leftover base nor a failure to restore it can pass.
            for (const auto& [row, base] : {std::pair{1, "Зал Б"}, {2, ""}, {3, ""}, {0, "Зал Б"}}) {
                selectOrderRow(row);
                w.ListView2_ItemClick();
                EXPECT_EQ(w.Combo9->currentText(), QString::fromUtf8(base)) << row;
            }
            window.reset();
        }
    }
}

// The template editor changes the kinds while the editor keeps its list: the
// list is refilled when the window becomes active again, the order keeps its
// kind and rows; a kind that is gone gives way to the first one.
TEST_F(PrintOrder, TheKindListFollowsTheTemplateEditor) {
    ASSERT_TRUE(open());
    frmPrintOrder& w = editor();
    choose(w.Combo1, "Перевод");
    // Kept to show after the refill that the chosen place did not move.
    const int transfer = w.Combo1->currentIndex();
    add({"Иванова Анна Петровна"});
    w.setHaveToSave(false);
    const int before = w.Combo1->count();
    const orders::OrderKinds kinds(database);
    ASSERT_TRUE(kinds.add("Сборы", {}, "1", "Клуб").done);
    // The event is sent by hand, so the test does not depend on the desktop giving the window the
    // focus.
    const auto activate = [&w] {
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &event);
    };
    // The revision has not moved yet, so activation alone must not refill the list, even though
    // the database already has the new kind.
    activate();
    EXPECT_EQ(w.Combo1->count(), before) << "nothing told the editor";

    // The counter is what tells the editor that its list is out of date.
    ++state.OrderKindsRevision;
    activate();
    ASSERT_EQ(w.Combo1->count(), before + 1);
    EXPECT_EQ(w.Combo1->itemText(before), "Сборы");
    EXPECT_EQ(w.Combo1->currentIndex(), transfer);
    EXPECT_EQ(shownRows().size(), 2);
    // Refilling sets the chosen entry again, which must not run as a change of kind: that would
    // empty the order and mark it changed.
    EXPECT_FALSE(w.HaveToSave());

    choose(w.Combo1, "Сборы");
    // The new kind was appended, so its place equals the old count. It is also the chosen one,
    // which forces the editor to fall back.
    ASSERT_TRUE(kinds.remove(before).done);
    ++state.OrderKindsRevision;
    activate();
    EXPECT_EQ(w.Combo1->count(), before);
    EXPECT_EQ(w.Combo1->currentIndex(), 0);
    EXPECT_EQ(w.Text4->toPlainText(), "О зачислении в школу") << "the first kind's card";
    EXPECT_EQ(w.Panels[1]->text(), w.Combo1->itemText(0));
}

TEST_F(PrintOrder, ClosingAsksHandsBackAndRefreshes) {
    state.OrderInd = 2;
    ASSERT_TRUE(open());
    frmPrintOrder& w = editor();
    w.Option1[1]->setChecked(true);
    // Gives the editor something to save, without which closing would not ask.
    w.Text4->setPlainText("О переводе спортсменов");
    env.prompt.answer(ui::Answer::Cancel);
    // Overwritten while the window is open, so that the 2 found afterwards must have been handed
    // back by closing.
    state.OrderInd = 0;
    EXPECT_FALSE(w.Form_Unload());
    EXPECT_EQ(env.prompt.last().buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(state.OrderInd, 2) << "handed back also when the user stays";
    EXPECT_TRUE(state.OrdShowAll);
    EXPECT_EQ(hooks.calls, QStringList{"FormatFlexGrid5"});

    env.prompt.answer(ui::Answer::No);
    EXPECT_TRUE(w.Form_Unload());
    // No drops the changes, so the flag is down and a second closing would not ask again.
    EXPECT_FALSE(w.HaveToSave());

    // An executed order closes without a question.
    w.LockOrder();
    // The flag is raised by hand on a locked order, to show that the lock alone is enough to skip
    // the question.
    w.setHaveToSave(true);
    const int asked = static_cast<int>(env.prompt.asked.size());
    EXPECT_TRUE(w.Form_Unload());
    EXPECT_EQ(env.prompt.asked.size(), asked);
}

TEST_F(PrintOrder, TheAthleteListFiltersSortsAndFinds) {
    // Read at opening: it switches the second option on, which lists 3 athletes here, and the
    // first option brings the list to 4.
    state.OrdShowAll = true;
    ASSERT_TRUE(open());
    frmPrintOrder& w = editor();
    EXPECT_TRUE(w.Option1[1]->isChecked());
    EXPECT_EQ(w.Label15->text(), "3");
    w.Option1[0]->click();
    EXPECT_EQ(w.Label15->text(), "4");
    // Pairs the running number in column 7 with the date in column 2. The numbers stay with their
    // rows when sorted and so show where each one went; "3 " is the athlete without a date.
    const auto names = [&w] {
        QStringList out;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i)
            out << w.ListView1->topLevelItem(i)->text(7) + u' ' + w.ListView1->topLevelItem(i)->text(2);
        return out;
    };
    EXPECT_EQ(names(), (QStringList{"1 02.01.2016", "2 04.03.2015", "3 ", "4 30.11.2012"}));
    emit w.ListView1->header()->sectionClicked(2);
    // Newest first, with the missing date last. Compared as text, "30.11.2012" would have come
    // before "04.03.2015".
    EXPECT_EQ(names(), (QStringList{"1 02.01.2016", "2 04.03.2015", "4 30.11.2012", "3 "}))
        << "the first click reverses the list's direction, by day numbers";
    emit w.ListView1->header()->sectionClicked(2);
    EXPECT_EQ(names(), (QStringList{"3 ", "4 30.11.2012", "2 04.03.2015", "1 02.01.2016"}));

    // Part of a surname in small letters, so the search has to match the beginning of the name
    // whatever its case.
    w.Text6->setText("смир");
    // The key of the last letter typed, which typed nothing more here.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier);
    QApplication::sendEvent(w.Text6, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier);
    QApplication::sendEvent(w.Text6, &release);
    ASSERT_NE(w.ListView1->currentItem(), nullptr);
    EXPECT_EQ(w.ListView1->currentItem()->text(0), "Смирнов Павел Олегович");
    EXPECT_TRUE(w.ListView1->currentItem()->isSelected());
    w.Command2[0]->click();
    EXPECT_EQ(w.orderList().athleteCount(), 1) << "the athlete found counts as marked";

    athlete("Иванова Анна Петровна")->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(athlete("Иванова Анна Петровна")->isSelected());
    // Taking the tick off leaves the row selected, and selected rows are counted too; Command2[1]
    // is what clears both.
    athlete("Иванова Анна Петровна")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(w.Label4->text(), "1") << "an unticked athlete stays selected";
    w.Command2[1]->click();
    EXPECT_EQ(w.Label4->text(), "0");
    EXPECT_FALSE(athlete("Иванова Анна Петровна")->isSelected());
}

TEST_F(PrintOrder, LetterheadAttachmentWordAndTheCommands) {
    ASSERT_TRUE(open());
    frmPrintOrder& w = editor();
    EXPECT_FALSE(w.findChild<QAction*>("tlbNewOrder")->isVisible());
    EXPECT_FALSE(w.mnuOpen->isVisible());
    EXPECT_EQ(w.mnuClip->text(), "Прикркпить файл Приказа");
    add({"Иванова Анна Петровна"});
    w.Check1->setChecked(true);
    EXPECT_EQ(count("ORDERS_SAVEDH"), 0);
    // The name comes in capitals while the action is called tlbSave, so the dispatch must accept
    // this spelling.
    w.Toolbar1_ButtonClick("TLBSAVE");
    EXPECT_EQ(count("ORDERS_SAVEDH", "ORDER_SAVEDH_BLANK = 1"), 1) << "the flag goes in with the first save";
    w.Check1->setChecked(false);
    EXPECT_EQ(count("ORDERS_SAVEDH", "ORDER_SAVEDH_BLANK = 1"), 0) << "a saved order takes it at once";

    env.prompt.answer(QString("/docs/приказ.pdf"));
    w.findChild<QAction*>("tlbClip")->trigger();
    EXPECT_EQ(w.Text7->text(), "/docs/приказ.pdf");
    // The path is written to the stored order at once, without another save.
    EXPECT_EQ(database.scalar("SELECT ORDER_SAVEDH_PATH FROM ORDERS_SAVEDH").toString(), "/docs/приказ.pdf");

    // The Word command prints the order as shown, the number typed but not
    // saved; the document goes to the test's own folder.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // No ASSERT stands between here and the restoring below, because it would leave the test with
    // the variable still changed for the ones that follow.
    qputenv("TMPDIR", env.home().toLocal8Bit());
    w.Text2->setText("5");
    env.prompt.answer(ui::Answer::No);
    w.mnuWord->trigger();
    EXPECT_EQ(env.prompt.last().text, "Сформировать приказ в Word?");
    EXPECT_TRUE(env.shell.opened.isEmpty());
    env.prompt.answer(ui::Answer::Yes);
    w.findChild<QAction*>("tlbWord")->trigger();
    if (oldTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
    ASSERT_EQ(env.shell.opened.size(), 1);
    // The name is made from the number in the box, 5, although the stored order still says "б/н".
    EXPECT_EQ(QFileInfo(env.shell.opened[0]).fileName(), "Приказ № 5 от 02.09.2024.docx");
    const officefiles::Docx doc = officefiles::readDocx(env.shell.opened[0]);
    const QStringList paragraphs = doc.paragraphTexts();
    EXPECT_TRUE(paragraphs.contains("от 02.09.2024 № 5")) << paragraphs.join(" | ").toStdString();
    EXPECT_TRUE(paragraphs.contains("О зачислении в школу"));
    ASSERT_FALSE(doc.tables().empty());
    EXPECT_EQ(doc.tables().at(0)->cell(2, 2).text(), "Иванову Анну Петровну"); // after a row of no height
    EXPECT_EQ(SavedOrders(database).header(state.SavedKey)->number, "б/н") << "nothing is stored";
}

// The splitter starts at its designed place and stops at 1500 twips on the
// left and 2000 short of the right edge, and never where a frame would have
// to squeeze its controls over one another; made small, the window keeps
// both lists a few rows and every control its room.
TEST_F(PrintOrder, TheSplitterKeepsItsLimitsAndTheFramesTheirControls) {
    ASSERT_TRUE(open());
    frmPrintOrder& w = editor();
    // Shown and given its events first, since the frames have their real sizes only after the
    // layout has run.
    w.show();
    QApplication::processEvents();
    const int leftLeast = w.athletesFrame->minimumSizeHint().width();
    const int rightLeast = w.orderFrame->minimumSizeHint().width();
    // Twips are turned into pixels at 15 to one: 8280 / 15 = 552, unless the controls of the frame
    // need more.
    EXPECT_EQ(w.athletesFrame->width(), std::max(8280 / 15, leftLeast));
    // Asks for a place left of the limit and gets the limit: 1500 / 15 = 100 pixels, or the
    // frame's least width if that is larger.
    w.SizeControls(0);
    EXPECT_EQ(w.athletesFrame->width(), std::max(100, leftLeast)) << "1500 twips, or what its controls need";
    EXPECT_GE(w.ListView1->columnWidth(0), 2000 / 15 - 1);
    w.SizeControls(1e6);
    const double outer = w.width() * 15.0 + 120;
    // Both positions are relative to their parents, hence the sum. A window 1000 pixels wide gives
    // 15120 twips, so the splitter must stay within (15120 - 2000) / 15, about 875 pixels, plus
    // 1.5 for rounding.
    EXPECT_LE(w.imgSplitter->x() + w.lowerArea->x(), (outer - 2000) / 15 + 1.5);
    EXPECT_GE(w.orderFrame->width(), rightLeast);

    // Smaller than the contents may allow, so the checks ask for least sizes and not for 700 by
    // 500.
    w.resize(700, 500);
    QApplication::processEvents();
    EXPECT_GE(w.width(), (3000 - 120) / 15);
    EXPECT_GE(w.athletesFrame->width(), leftLeast);
    EXPECT_GE(w.orderFrame->width(), rightLeast);
    // Both lists must keep room for kRows rows, as the frames share the height that is left.
    for (const QTreeWidget* list : {w.ListView1, w.ListView2}) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_GE(list->height(), core::VisibleRows::height(list, core::VisibleRows::kRows));
    }
    EXPECT_EQ(testenv::cutTexts(&w), QStringList{});
    w.hide();
}
