/*
 * Exercises the athlete card as reader and writer of the stored row: selecting an athlete fills
 * the card, an edit raises state.CardChanged, and the user actions that reload the card must first
 * settle that flag with a question. Yes saves and goes on, No drops the edits, and a refused save
 * holds the user on the same athlete. Answers must be queued before the action that asks, since
 * the question is answered during the call. The order tests also follow a pick through the shared
 * state to the recorded hooks.
 */
#include "RegisterWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace athletes;
using athletes::AthleteListPanel;
using athletes::test::RegisterWindow;

namespace {

const QString kAsk = "Данные изменены. Сохранить изменения?";

// The two athletes differ so that leftovers show: anna is active with many fields set, vera is
// inactive with just a grade. anna sorts first and is therefore the one on the card after
// FillList.
class Card : public RegisterWindow {
public:
    Card() : RegisterWindow(QDate(2024, 3, 15)) {
        addGroup("Младшая");
        addGroup("Старшая");
        addCoach("Орлова Ольга");
        addCoach("Петрова Анна");
        addBase("Зал 1", 0);
        anna = addAthlete("Абрамова Анна", {{"GIRL_EXIST", 1},
                                            {"GIRL_DOB", "2015-02-03"},
                                            {"GIRL_GROUP", "Младшая"},
                                            {"GIRL_COACH", "Орлова Ольга"},
                                            {"GIRL_BASE", "Зал 1"},
                                            {"GIRL_GRADE", "КМС"},
                                            {"GIRL_ADDRESS", "ул. Садовая, 1"},
                                            {"GIRL_IN", "12 от 01.09.2023"},
                                            {"GIRL_IN_ORD", "7"}});
        vera = addAthlete("Борисова Вера", {{"GIRL_EXIST", 0}, {"GIRL_GRADE", "б/р"}});
        reg->FillCardLists();
        reg->FillList();
    }
    std::int64_t anna = 0;
    std::int64_t vera = 0;
};

} // namespace

TEST(AthleteCard, ShowsTheStoredRowWithDefaults) {
    Card w;
    AthleteCardPanel& c = w.card();
    EXPECT_EQ(c.Text1[0]->text(), "Абрамова Анна");
    EXPECT_EQ(c.DTPicker1->date(), QDate(2015, 2, 3));
    EXPECT_EQ(c.Combo1[1]->currentText(), "Младшая");
    EXPECT_EQ(c.Combo1[1]->currentIndex(), 1);
    EXPECT_EQ(c.Combo1[2]->currentText(), "Орлова Ольга");
    EXPECT_EQ(c.Combo1[0]->currentText(), "Зал 1");
    EXPECT_EQ(c.Combo1[4]->currentText(), "КМС");
    // КМС counts from today: 2024-03-15 plus three years is 2027-03-15. The row stores no such
    // date, so this is a default worked out while loading.
    EXPECT_EQ(c.DTPicker6->date(), QDate(2027, 3, 15)) << "the grade below the top: three years";
    EXPECT_TRUE(c.DTPicker3->isBlank()) << "a missing date shows no date, not today";
    EXPECT_EQ(c.Text4[0]->text(), "ул. Садовая, 1");
    EXPECT_EQ(c.Text1[5]->text(), "12 от 01.09.2023");
    EXPECT_TRUE(c.Command6[0]->isEnabled());
    EXPECT_EQ(AthleteCardPanel::tag(c.Command6[0]), "7");
    EXPECT_FALSE(c.Command6[1]->isEnabled());
    EXPECT_FALSE(w.state.CardChanged) << "loading a default is no edit";
    EXPECT_FALSE(w.state.Filling);
    EXPECT_EQ(w.panelText(1), "Абрамова Анна, 03.02.2015, Младшая, Зал 1, Орлова Ольга");
    EXPECT_EQ(w.panelText(3), "Группа: Все");
    EXPECT_EQ(w.panelText(8), "Справка до: ");
    EXPECT_EQ(w.list().Label12->text(), "2");

    // Edited and reloaded: the stored values come back.
    c.Text4[0]->setText("другой адрес");
    EXPECT_TRUE(w.state.CardChanged);
    w.reg->FillCard();
    EXPECT_EQ(c.Text4[0]->text(), "ул. Садовая, 1");
    EXPECT_FALSE(w.state.CardChanged);

    // The next athlete: nothing of the first survives.
    w.list().ListView1->setCurrentItem(w.row("Борисова Вера"));
    EXPECT_EQ(c.Text4[0]->text(), "");
    EXPECT_EQ(c.Combo1[1]->currentIndex(), 0);
    EXPECT_TRUE(c.DTPicker1->isBlank()) << "no birth date: none shown, not the first athlete's";
    EXPECT_EQ(c.DTPicker6->date(), QDate(2099, 12, 31));
    EXPECT_FALSE(c.Command6[0]->isEnabled());
    EXPECT_EQ(c.Text1[0]->palette().color(QPalette::Base), QColor(200, 200, 200)) << "an inactive athlete";
}

TEST(AthleteCard, EditsAreAskedAboutOnLeavingAndSavedOnYes) {
    Card w;
    w.show();
    AthleteCardPanel& c = w.card();
    c.Text4[0]->setText("ул. Новая, 5");
    c.Text1[0]->setText("Ёлкина Анна");

    w.env.prompt.answer(ui::Answer::Yes);
    w.clickRow("Борисова Вера");
    EXPECT_EQ(w.env.prompt.messages(), QStringList{kAsk});
    EXPECT_EQ(w.env.prompt.last().icon, ui::Icon::Question);
    // The save has to finish before the clicked athlete is loaded, or the edits would be
    // overwritten on the card before they reach anna's row.
    EXPECT_EQ(w.field(w.anna, "GIRL_ADDRESS"), "ул. Новая, 5");
    EXPECT_EQ(w.field(w.anna, "GIRL_NAME"), "Ёлкина Анна");
    EXPECT_EQ(c.Text1[0]->text(), "Борисова Вера") << "then the clicked athlete is shown";
    // The saved name took its place in the Russian name order and the rows were numbered again.
    EXPECT_EQ(w.listedNames(), (QStringList{"Борисова Вера", "Ёлкина Анна"}));
    EXPECT_EQ(w.listedNumbers(), (QStringList{"1", "2"}));
    EXPECT_FALSE(w.state.CardChanged);

    // No drops the edits; the row keeps what it had.
    c.Text4[0]->setText("не сохранять");
    w.env.prompt.answer(ui::Answer::No);
    w.clickRow("Ёлкина Анна");
    EXPECT_EQ(w.field(w.vera, "GIRL_ADDRESS"), "");
    EXPECT_EQ(c.Text1[0]->text(), "Ёлкина Анна");
    EXPECT_EQ(w.env.prompt.messages().size(), 2);
}

TEST(AthleteCard, EveryActionThatReloadsTheCardAsksFirst) {
    Card w;
    w.show();
    struct Action {
        const char* name;
        std::function<void()> run;
    };
    // Each entry does something that makes the register load the card again. The lambdas look up
    // rows and widgets when run, not when the table is built, because FillList is called before
    // each of them.
    const Action actions[] = {
        {"click on the athlete shown", [&] { w.clickRow("Абрамова Анна"); }},
        {"status filter",
         [&] { w.list().Combo9->setCurrentIndex(w.list().Combo9->currentIndex() == 0 ? 1 : 0); }},
        {"marking option", [&] { w.list().Check9->click(); }},
        {"search box", [&] { w.list().Text3->setFocus(); }},
        {"filter reset", [&] { w.list().Command11[1]->click(); }},
        {"reference-book shortcut", [&] { w.card().Command2[1]->click(); }},
        {"grades book", [&] { w.card().Command2[2]->click(); }},
        {"tick",
         [&] {
             // Goes behind the Yes queued by the loop: the save question takes the Yes, then the
             // enrolment offer takes this No.
             w.env.prompt.answer(ui::Answer::No); // the enrolment offer
             QTreeWidgetItem* r = w.row("Абрамова Анна");
             r->setCheckState(0, r->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
         }},
    };
    int n = 0;
    for (const Action& a : actions) {
        // The search box action works by gaining focus, so the focus is parked on the list first;
        // setFocus on a box that already has it would do nothing.
        w.list().ListView1->setFocus();
        w.reg->FillList();
        // A new number for each round, 555-1, 555-2 and so on, so a value saved by an earlier
        // action cannot pass for this one.
        w.card().Text4[1]->setText(QStringLiteral("555-%1").arg(++n));
        ASSERT_TRUE(w.state.CardChanged);
        w.env.prompt.asked.clear();
        w.env.prompt.answer(ui::Answer::Yes);
        a.run();
        ASSERT_FALSE(w.env.prompt.messages().isEmpty()) << a.name;
        EXPECT_EQ(w.env.prompt.messages().first(), kAsk) << a.name;
        EXPECT_EQ(w.field(w.anna, "GIRL_TEL1"), QStringLiteral("555-%1").arg(n)) << a.name;
    }
}

TEST(AthleteCard, BadInputIsRefusedAndNothingIsSavedHalf) {
    Card w;
    w.show();
    AthleteCardPanel& c = w.card();

    // Typing stops at the field's length.
    c.Text4[2]->setFocus();
    QTest::keyClicks(c.Text4[2], QString(300, u'7'));
    EXPECT_EQ(c.Text4[2]->text().size(), 255);

    // A date picker takes no letters.
    c.DTPicker1->setFocus();
    QTest::keyClicks(c.DTPicker1, "ab");
    EXPECT_EQ(c.DTPicker1->date(), QDate(2015, 2, 3));

    // A notes text beyond the field's size is refused with a message; the row keeps every field.
    c.Text4[0]->setText("ул. Новая, 5");
    // 70000 is over the limit of 65535. The address edited just above is valid by itself, so
    // finding the old one in the row shows that one bad field keeps the whole card from being
    // written.
    c.Text1Notes->setPlainText(QString(70000, u'з'));
    EXPECT_FALSE(w.reg->SaveCard());
    EXPECT_EQ(
        w.env.prompt.messages(),
        QStringList{"Текст в поле \"Примечания\" слишком длинный: 70000 знаков, допускается не более 65535.\n"
                    "Сократите текст. Данные не сохранены."});
    EXPECT_EQ(w.field(w.anna, "GIRL_ADDRESS"), "ул. Садовая, 1");
    EXPECT_TRUE(w.value(w.anna, "GIRL_NOTE").isNull());
    EXPECT_TRUE(w.state.CardChanged) << "the card keeps its edits";

    // Leaving with Yes to the question keeps the athlete and the edits when the save is refused.
    w.env.prompt.answer(ui::Answer::Yes);
    // The click asks, gets Yes, and the save fails on the same long note, so the selection has to
    // go back to Абрамова Анна; otherwise list and card would show different athletes.
    w.clickRow("Борисова Вера");
    EXPECT_EQ(c.Text1[0]->text(), "Абрамова Анна");
    EXPECT_EQ(c.Text4[0]->text(), "ул. Новая, 5");
    EXPECT_EQ(w.list().selectedRow(), w.row("Абрамова Анна"));
    // So does the status filter: its choice goes back.
    w.env.prompt.answer(ui::Answer::Yes);
    w.list().Combo9->setCurrentIndex(2);
    EXPECT_EQ(w.list().Combo9->currentIndex(), 0);
    EXPECT_EQ(w.state.FilterShowNew, 0);
    EXPECT_EQ(c.Text4[0]->text(), "ул. Новая, 5");

    // A write the data file refuses is reported, and the card stays changed.
    c.Text1Notes->setPlainText("коротко");
    // The trigger aborts each UPDATE on GIRLS, imitating a data file that refuses writes. The note
    // is shortened first so that the length check passes and the write is reached.
    w.database.execScript(
        "CREATE TRIGGER no_edit BEFORE UPDATE ON GIRLS BEGIN SELECT RAISE(ABORT, 'read only'); END;");
    w.env.prompt.asked.clear();
    EXPECT_FALSE(w.reg->SaveCard());
    ASSERT_EQ(w.env.prompt.messages().size(), 1);
    EXPECT_TRUE(w.env.prompt.messages().first().startsWith("Карточка спортсмена не сохранена."));
    EXPECT_TRUE(w.state.CardChanged);
}

TEST(AthleteCard, DocumentDatesCountOnlyWithTheirNumbers) {
    Card w;
    AthleteCardPanel& c = w.card();
    c.DTPicker3->setDate(QDate(2025, 1, 1));
    EXPECT_FALSE(w.state.CardChanged) << "no certificate number: its date is no edit";
    // Text4[12] is the number that belongs to DTPicker4, so that date is stored as
    // GIRL_STRAH_DATE, while DTPicker3 still has no number and GIRL_SPRAVKA_DATE stays null.
    c.Text4[12]->setText("С-1");
    c.DTPicker4->setDate(QDate(2025, 2, 2));
    ASSERT_TRUE(w.reg->SaveCard());
    EXPECT_TRUE(w.value(w.anna, "GIRL_SPRAVKA_DATE").isNull());
    EXPECT_EQ(w.field(w.anna, "GIRL_STRAH_DATE"), "2025-02-02");
    EXPECT_EQ(w.field(w.anna, "GIRL_GDADE_DATE"), "2027-03-15")
        << "the shown default is stored with the card";
}

TEST(AthleteCard, PickingGroupCoachAndGradeOffersTheirOrders) {
    Card w;
    w.show();
    AthleteCardPanel& c = w.card();
    // The user steps through a list with the arrow keys: each step is a pick.
    const auto pick = [&](int list, int key) {
        QComboBox* combo = c.Combo1[static_cast<size_t>(list)];
        w.list().ListView1->setFocus();
        combo->setFocus();
        QTest::keyClick(combo, static_cast<Qt::Key>(key));
    };

    w.env.prompt.answer(ui::Answer::No);
    pick(1, Qt::Key_Down); // Младшая -> Старшая
    EXPECT_EQ(w.env.prompt.messages().last(),
              "Сформировать приказ о переводе из группы Младшая в группу Старшая?");
    // The pick leaves its data in the shared state even when the answer is No; the answer decides
    // just whether the order hook is called.
    EXPECT_EQ(w.state.OrderInd, 2);
    EXPECT_EQ(w.state.OldGroup, "1");
    EXPECT_EQ(w.state.NewGroup, 2);
    EXPECT_TRUE(w.state.CardChanged);
    EXPECT_TRUE(w.hooks.orders.empty());

    w.env.prompt.answer(ui::Answer::Yes);
    pick(2, Qt::Key_Down); // Орлова -> Петрова
    EXPECT_EQ(w.env.prompt.messages().last(),
              "Сформировать приказ о переводе от тренера Орлова Ольга к тренеру Петрова Анна?");
    ASSERT_EQ(w.hooks.orders.size(), 1u);
    EXPECT_EQ(w.hooks.orders[0].OrderInd, 2);
    EXPECT_EQ(w.hooks.orders[0].OldCoach, 1);
    EXPECT_EQ(w.hooks.orders[0].NewCoach, 2);
    // Still 2 from the group pick before: the unsaved move to Старшая is part of what the coach
    // order sees.
    EXPECT_EQ(w.hooks.orders[0].NewGroup, 2);
    EXPECT_TRUE(w.hooks.orders[0].FromCombo);
    // The order carried FromCombo as true, but the flag is down again after the call, so it has to
    // be read while the hook runs.
    EXPECT_FALSE(w.state.FromCombo);

    // From the empty item: enrolment.
    w.reg->FillCard();
    c.Combo1[1]->setCurrentIndex(0);
    c.Combo1[1]->setFocus(); // remembers the empty group
    w.list().ListView1->setFocus();
    // setCurrentIndex does not emit Qt's activated signal, so this is no pick by itself;
    // Combo1_Click is called directly below to play that part.
    c.Combo1[1]->setCurrentIndex(2);
    w.env.prompt.answer(ui::Answer::No);
    w.reg->card().Combo1_Click(1);
    EXPECT_EQ(w.env.prompt.messages().last(), "Сформировать приказ о зачислении в группу Старшая?");
    EXPECT_EQ(w.state.OrderInd, 0);

    // Grade: the question, then with No the validity rule.
    w.reg->FillCard();
    const int asked = static_cast<int>(w.env.prompt.asked.size());
    w.env.prompt.answer(ui::Answer::No);
    pick(4, Qt::Key_Down); // КМС -> МС
    EXPECT_EQ(w.env.prompt.asked.size(), asked + 1);
    EXPECT_EQ(w.env.prompt.messages().last(), "Сформировать приказ о присвоении разряда МС?");
    EXPECT_EQ(w.state.OrderInd, 4);
    // The position in the grade list, counted from б/р as 0: КМС is 7 and МС is 8.
    EXPECT_EQ(w.state.NewGrade, 8);
    EXPECT_EQ(c.DTPicker6->date(), QDate(2099, 12, 31));
    w.env.prompt.answer(ui::Answer::No);
    pick(4, Qt::Key_Up); // back to КМС
    EXPECT_EQ(c.DTPicker6->date(), QDate(2027, 3, 15));

    // Picking the group that is shown asks nothing; with the option off no group question either.
    w.reg->FillCard();
    const int before = static_cast<int>(w.env.prompt.asked.size());
    c.Combo1[1]->setFocus();
    // The group equals the one remembered on focus, so neither a question nor the change flag
    // results.
    w.reg->card().Combo1_Click(1);
    EXPECT_EQ(w.env.prompt.asked.size(), before);
    EXPECT_FALSE(w.state.CardChanged);
    c.Check1[0]->setChecked(false);
    pick(1, Qt::Key_Down);
    EXPECT_EQ(w.env.prompt.asked.size(), before);
    EXPECT_TRUE(w.state.CardChanged);
}

TEST(AthleteCard, TypingOrdersIsAnOption) {
    Card w;
    AthleteCardPanel& c = w.card();
    // One click opens the order fields for typing, the next locks them; the name in Text1[0] is
    // not under this option and stays editable.
    c.Check1[1]->click();
    EXPECT_FALSE(c.Text1[5]->isReadOnly());
    EXPECT_FALSE(c.Text2[15]->isReadOnly());
    c.Check1[1]->click();
    EXPECT_TRUE(c.Text1[5]->isReadOnly());
    EXPECT_TRUE(c.Text2[0]->isReadOnly());
    EXPECT_FALSE(c.Text1[0]->isReadOnly());
}

TEST(AthleteCard, EnterMovesToTheNextField) {
    Card w;
    w.show();
    AthleteCardPanel& c = w.card();
    c.Text1[0]->setFocus();
    QTest::keyClick(c.Text1[0], Qt::Key_Return);
    // Pending events are run first so that the focus move has taken effect before it is read.
    QCoreApplication::processEvents();
    // A date picker may hand its focus to an inner widget, so the proxy is expected where there is
    // one.
    EXPECT_EQ(QApplication::focusWidget(),
              c.DTPicker1->focusProxy() ? c.DTPicker1->focusProxy() : c.DTPicker1);

    // The notes box takes the line break as well.
    c.Text1Notes->setFocus();
    QTest::keyClick(c.Text1Notes, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.Text1Notes->toPlainText(), "\n");
    EXPECT_NE(QApplication::focusWidget(), c.Text1Notes);
}

TEST(AthleteCard, ReferenceListsFollowTheReferenceBooks) {
    Card w;
    w.addGroup("Ёлочка");
    w.addGroup("берёзка");
    // The empty name and the group added with "2" do not reach this card's list, while Старшая
    // stays in it although GROUP_SET_SHOW is set to 0 below.
    w.addGroup("");
    w.addGroup("Чужая", "2");
    w.database.exec("UPDATE GROUP_SET SET GROUP_SET_SHOW = 0 WHERE GROUP_SET_NAME = 'Старшая'");
    w.addBase("Зал 0", -1);
    w.reg->FillCardLists();
    const auto items = [](QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    AthleteCardPanel& c = w.card();
    EXPECT_EQ(items(c.Combo1[1]), (QStringList{"", "берёзка", "Ёлочка", "Младшая", "Старшая"}));
    EXPECT_EQ(items(c.Combo1[2]), (QStringList{"", "Орлова Ольга", "Петрова Анна"}));
    EXPECT_EQ(items(c.Combo1[0]), (QStringList{"", "Зал 0", "Зал 1"})) << "bases by their order index";
    // Unlike the other lists checked here, this one has no empty item, so position 0 is already
    // б/р.
    EXPECT_EQ(items(c.Combo1[4]),
              (QStringList{"б/р", "III юн", "II юн", "I юн", "III вз", "II вз", "I вз", "КМС", "МС"}));
    EXPECT_EQ(items(c.Combo1[3]), QStringList{""});

    // A stored name the book lacks stays on the card and is saved back unchanged.
    w.database.exec("UPDATE GIRLS SET GIRL_GROUP = 'Расформированная' WHERE ID = ?",
                    {static_cast<long long>(w.anna)});
    // FillList loads the card too, and the unknown name gets an extra item of its own; without it
    // the box could not show the name and the save would lose the stored group.
    w.reg->FillList();
    EXPECT_EQ(c.Combo1[1]->currentText(), "Расформированная");
    ASSERT_TRUE(w.reg->SaveCard());
    EXPECT_EQ(w.field(w.anna, "GIRL_GROUP"), "Расформированная");
    w.clickRow("Борисова Вера");
    EXPECT_EQ(items(c.Combo1[1]).size(), 5) << "the extra item goes with its athlete";
}
