/*
 * Drives the reference-book editor windows through their widgets: buttons are clicked, text is
 * typed, rows are selected, and the outcome is read back from the list, the database and the
 * main-window state. Dialogs go to a scripted prompt, so an answer has to be queued before the
 * action that asks for it, and the questions are checked afterwards. The recorded hook calls show
 * when a window asks the main window to refresh. The tests use the fixture's data file directly,
 * both to prepare rows and to check what a window stored.
 */
#include "RefBookFixture.h"

#include "refbooks/BaseBook.h"
#include "refbooks/GroupBook.h"
#include "refbooks/frmSections.h"
#include "refbooks/frmSetBase.h"
#include "refbooks/frmSetCoach.h"
#include "refbooks/frmSetGrade.h"
#include "refbooks/frmSetGroup.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

using namespace refbooks;
using ui::Answer;
using ui::Icon;

namespace {

class EditorWindowTest : public RefBookFixture {
protected:
    // The buttons are found by object name: i = 3 looks up "Command1(3)". The result is null when
    // the window has no such child, which the grade test relies on.
    template <class W> static QToolButton* button(W& w, int i) {
        return w.template findChild<QToolButton*>(QStringLiteral("Command1(%1)").arg(i));
    }
    // Returns the rows in display order, so each comparison also checks the position of an entry.
    template <class W> static QStringList listed(W& w) {
        QStringList out;
        auto* list = w.template findChild<QListWidget*>("List1");
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // A shorthand into the fixture's env, which is a base-class member and so exists before this
    // reference is bound.
    ui::ScriptedPrompt& prompt = env.prompt;
};

TEST_F(EditorWindowTest, GroupRenameRefusalsAndDeleteThroughTheWindow) {
    GroupBook book(database, "1");
    book.add("Старшая");
    book.add("Младшая");
    // The athlete row holds a copy of the group name, not a key. That is why a rename has to
    // rewrite GIRLS and a delete is refused while a copy remains.
    athlete("1", "Анна", "Старшая");
    frmSetGroup w(database, state, hooks);
    w.show();
    EXPECT_EQ(w.windowTitle(), QString("Группы (Гимнастика)"));
    EXPECT_EQ(listed(w), (QStringList{"Младшая", "Старшая"}));
    EXPECT_EQ(button(w, 4)->toolTip(), QString("Удалить группу"));
    auto* list = w.findChild<QListWidget*>("List1");

    list->setCurrentRow(1);
    // The answers are consumed in this order: Yes for the warning about used values, then the new
    // name. The blanks around the name must be gone in the list and in GIRLS.
    prompt.answer(Answer::Yes).answer(QString("  Старшая-1 "));
    button(w, 3)->click();
    // Fatal on failure, because the next lines index both questions.
    ASSERT_EQ(prompt.asked.size(), 2);
    EXPECT_EQ(prompt.asked[0].text,
              QString("Данное значение используется в сведениях о спортсменах, все значения "
                      "будут переименованы. Продолжить?"));
    EXPECT_EQ(prompt.asked[0].icon, Icon::Question);
    EXPECT_EQ(prompt.asked[1].text, QString("Новое название группы ''Старшая'':"));
    EXPECT_EQ(prompt.asked[1].detail, QString("Старшая"));
    EXPECT_EQ(listed(w), (QStringList{"Младшая", "Старшая-1"})); // keeps its place
    EXPECT_EQ(value("SELECT GIRL_GROUP FROM GIRLS"), QString("Старшая-1"));

    // A name that only differs in case from another group is refused; from its own, accepted.
    list->setCurrentRow(0);
    // The prompt keeps collecting, so the list is emptied to leave just what the next click shows.
    prompt.asked.clear();
    // No Yes is queued first: no athlete is in "Младшая", so the rename goes straight to the name
    // question.
    prompt.answer(QString("СТАРШАЯ-1"));
    button(w, 3)->click();
    // messages() leaves out the name question that came before the refusal; asked holds both
    // kinds.
    EXPECT_EQ(prompt.messages(), QStringList{"Группа с таким названием уже существует!"});
    EXPECT_EQ(prompt.last().icon, Icon::Warning);
    prompt.answer(QString("МЛАДШАЯ"));
    button(w, 3)->click();
    EXPECT_EQ(listed(w), (QStringList{"МЛАДШАЯ", "Старшая-1"}));

    list->setCurrentRow(1);
    prompt.asked.clear();
    // Nothing is queued, as the refusal for a used group replaces the delete question.
    button(w, 4)->click();
    EXPECT_EQ(prompt.messages(),
              QStringList{"Данное значение используется в сведениях о спортсменах,  удаление не возможно!"});
    list->setCurrentRow(0);
    prompt.asked.clear();
    prompt.answer(Answer::Yes);
    button(w, 4)->click();
    EXPECT_EQ(prompt.messages(), QStringList{"Удалить группу \"МЛАДШАЯ\"?"});
    EXPECT_EQ(listed(w), QStringList{"Старшая-1"});
    // The remaining entry moves up to row 0 and is the selected one.
    EXPECT_EQ(list->currentRow(), 0);

    // The renames and the delete above have not refreshed the main window; closing the window does
    // it once, combo boxes before the card.
    EXPECT_TRUE(hooks.calls.isEmpty());
    button(w, 0)->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(hooks.calls, (QStringList{"FillCombo", "FillCard"}));
    EXPECT_EQ(w.cardListText(), QString()); // not opened from the athlete card
}

TEST_F(EditorWindowTest, BaseAddModeFromTheAthleteCard) {
    BaseBook(database, state.ClubKey).add("Зал «Север»");
    state.AddItem = true;
    {
        // Cancelling the first add question closes the window and changes nothing.
        frmSetBase w(database, state, hooks);
        // No answer is queued, which the scripted prompt treats as a cancel. Events are processed
        // after show() so that work the window has posted is done before the checks.
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(prompt.last().text, QString("Название новой базы:"));
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(hooks.calls.isEmpty());
        EXPECT_EQ(w.cardListText(), QString());
    }
    {
        // The duplicate test sees the name as it will be stored.
        prompt.answer(QString("зал \"север\""));
        // The answer was queued before the window exists because the add question comes up on
        // showing. The typed name becomes зал «север», which equals the stored name when case is
        // ignored.
        frmSetBase w(database, state, hooks);
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(prompt.last().text, QString("База с таким названием уже существует!"));
        // A refused name leaves the window open, unlike a cancelled question.
        EXPECT_TRUE(w.isVisible());
        prompt.answer(QString("Парк \"Юг\""));
        button(w, 2)->click();
        EXPECT_EQ(listed(w), (QStringList{"Зал «Север»", "Парк «Юг»"}));
        // The added base is selected. This matters on closing, when the selected name is what
        // cardListText() returns to the athlete card.
        EXPECT_EQ(w.findChild<QListWidget*>("List1")->currentRow(), 1);
        button(w, 0)->click();
        EXPECT_EQ(w.cardListText(), QString("Парк «Юг»"));
        // The hooks are shared by both blocks, so exactly two calls also confirm that the
        // cancelled window made none.
        EXPECT_EQ(hooks.calls, (QStringList{"FillCombo", "FillCard"}));
    }
}

TEST_F(EditorWindowTest, SavePromptOnSelectionStoresTheCardThatWasShown) {
    BaseBook bases(database, state.ClubKey);
    bases.add("Арена");
    bases.add("Бассейн");
    frmSetBase w(database, state, hooks);
    w.show();
    auto* address = w.findChild<QLineEdit*>("Text1(0)");
    // insert() takes the path of a user's edit, whereas setText() does not emit textEdited.
    address->insert("ул. Ленина, 1"); // typed
    EXPECT_TRUE(w.cardChanged());
    // Must be queued before the row changes, since the save question is asked inside
    // setCurrentRow().
    prompt.answer(Answer::Yes);
    w.findChild<QListWidget*>("List1")->setCurrentRow(1);
    EXPECT_EQ(prompt.messages(), QStringList{"Данные изменены. Сохранить изменения?"});
    // The address belongs to "Арена", the card being left, although the current row is already the
    // second one when the answer arrives. COALESCE makes the unset address of "Бассейн" an empty
    // string.
    EXPECT_EQ(column("SELECT COALESCE(BASE_SET_ADDR, '') FROM BASE_SET ORDER BY BASE_SET_NAME"),
              (QStringList{"ул. Ленина, 1", ""}));
    EXPECT_EQ(address->text(), QString());
    EXPECT_FALSE(w.cardChanged());

    // Card edits alone, saved on closing, do not refresh the main window.
    QTest::keyClicks(w.findChild<QLineEdit*>("Text1(1)"), "22-33");
    prompt.answer(Answer::Yes);
    button(w, 0)->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(value("SELECT BASE_SET_TEL FROM BASE_SET WHERE BASE_SET_NAME = 'Бассейн'"), QString("22-33"));
    EXPECT_TRUE(hooks.calls.isEmpty());
}

TEST_F(EditorWindowTest, GradeWindowStaysOpenWithoutAFullName) {
    frmSetGrade w(database, state, hooks);
    w.show();
    EXPECT_EQ(listed(w).size(), 8);
    // Grades can be neither added nor deleted here: the two buttons do not exist, and the lookup
    // gives null.
    EXPECT_EQ(button(w, 2), nullptr);
    EXPECT_EQ(button(w, 4), nullptr);
    auto* full = w.findChild<QLineEdit*>("Text1");
    EXPECT_EQ(full->text(), QString("III юношеский спортивный разряд"));
    full->clear();
    // Yes starts the save, which then fails on the empty full name. That stops the closing too,
    // and the stored name stays as it was.
    prompt.answer(Answer::Yes);
    button(w, 0)->click();
    EXPECT_EQ(prompt.messages(), (QStringList{"Данные изменены. Сохранить изменения?",
                                              "Не заполнено полное название разряда! (для приказов)"}));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(value("SELECT GRADE_SET_NAME FROM GRADE_SET WHERE GRADE_SET_INDEX = 0"),
              QString("III юношеский спортивный разряд"));

    full->insert("третий юношеский");
    prompt.answer(QString("3 юн"));
    // Emitting the signal stands in for a mouse double click, which starts the rename of the short
    // name.
    emit w.findChild<QListWidget*>("List1")->itemDoubleClicked(w.findChild<QListWidget*>("List1")->item(0));
    EXPECT_EQ(prompt.last().text, QString("Новое название разряда ''III юн'':"));
    prompt.answer(Answer::Yes);
    button(w, 0)->click();
    EXPECT_FALSE(w.isVisible());
    // The typed full name survives the rename: the row ends up with the short name from the
    // question and the full name from the card.
    EXPECT_EQ(
        value("SELECT GRADE_SET_SHORTNAME || '|' || GRADE_SET_NAME FROM GRADE_SET WHERE GRADE_SET_INDEX = 0"),
        QString("3 юн|третий юношеский"));
    EXPECT_EQ(hooks.calls, (QStringList{"FillCombo", "FillCard"}));
}

TEST_F(EditorWindowTest, SectionsFollowTheMainWindowAtOnce) {
    athlete(section2, "Анна");
    // The section to be edited is made the current one, so both the rename and the delete have to
    // reach the main-window state.
    state.SectionKEY = section2;
    state.SectionNAME = "Футбол";
    frmSections w(database, state, hooks);
    w.show();
    EXPECT_EQ(listed(w), (QStringList{"Гимнастика", "Футбол"}));
    auto* list = w.findChild<QListWidget*>("List1");

    list->setCurrentRow(1);
    // The section has an athlete, yet no confirmation is queued: athletes refer to a section by
    // key, so a new name leaves their rows alone.
    prompt.answer(QString("Мини-футбол"));
    button(w, 3)->click();
    EXPECT_EQ(state.SectionNAME, QString("Мини-футбол"));
    // The call arrives while the window is still open, whereas the group window waits until it is
    // closed.
    EXPECT_EQ(hooks.calls, QStringList{"FillCombo"});

    prompt.asked.clear();
    prompt.answer(Answer::Yes);
    button(w, 4)->click();
    EXPECT_EQ(prompt.messages(),
              QStringList{"В секции состоят 1 спортсмен. Удалить секцию со всеми спортсменами?"});
    // With its own section deleted, the state moves to the remaining one, so that no key of a
    // deleted row stays current.
    EXPECT_EQ(state.SectionKEY, QString("1"));
    EXPECT_EQ(state.SectionNAME, QString("Гимнастика"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM GIRLS"), 0);
    EXPECT_EQ(listed(w), QStringList{"Гимнастика"});

    prompt.asked.clear();
    // The last section cannot go: an information message comes instead of a question, and the row
    // stays.
    button(w, 4)->click();
    EXPECT_EQ(prompt.last().icon, Icon::Information);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SECTIONS"), 1);
}

TEST_F(EditorWindowTest, GroupCardFeeCoachAndBase) {
    BaseBook(database, state.ClubKey).add("Зал");
    insertRow("COACH_SET", {"COACH_SECTION", "COACH_SET_NAME", "COACH_SET_FROM", "COACH_SET_TO"},
              {"1", "Иванов", "Иванова", "Иванову"});
    GroupBook(database, "1").add("Старшая");
    frmSetGroup w(database, state, hooks);
    w.show();
    auto* fee = w.findChild<QLineEdit*>("Text4");
    QApplication::clipboard()->setText("1 200,5 руб.");
    QTest::keyClick(fee, Qt::Key_V, Qt::ControlModifier);
    // Digits stay, the comma becomes a point, and the blank, the letters and the second point of
    // "1 200,5 руб." are dropped, giving 1200.5.
    EXPECT_EQ(fee->text(), QString("1200.5")) << "pasted as if typed";
    fee->clear();
    QTest::keyClicks(fee, "1a2,5,3/");
    // Key by key: 1 stays, a is dropped, 2 stays, the first comma becomes the point, 5 stays, the
    // second comma is dropped, 3 stays and / is dropped.
    EXPECT_EQ(fee->text(), QString("12.53"));
    button(w, 1)->click();
    EXPECT_EQ(database.scalar("SELECT GROUP_SET_PAY FROM GROUP_SET").toDouble(), 12.53);

    auto* coach = w.findChild<QComboBox*>("Combo2");
    auto* base = w.findChild<QComboBox*>("Combo1");
    // One coach plus an entry before him, so "Иванов" has index 1.
    EXPECT_EQ(coach->count(), 2);
    coach->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // test emits it.
    emit coach->activated(1);
    base->setCurrentIndex(1);
    emit base->activated(1);
    // No save button was clicked: a choice in either combo box is stored at once. The coach's name
    // is copied into the group together with its two declined forms.
    EXPECT_EQ(
        value("SELECT GROUP_SET_COACH || '|' || GROUP_SET_COACH_FROM || '|' || GROUP_SET_COACH_TO || '|' || "
              "GROUP_SET_BASE FROM GROUP_SET"),
        QString("Иванов|Иванова|Иванову|Зал"));
    EXPECT_FALSE(w.cardChanged());
    EXPECT_FALSE(w.listChanged());

    // An empty fee is stored as 0 and shown so.
    fee->clear();
    button(w, 1)->click();
    // Reloads the card from the data file, so the text checked next is the stored value and not
    // what was left in the field.
    w.FillCard();
    EXPECT_EQ(fee->text(), QString("0"));
}

TEST_F(EditorWindowTest, CoachRenameResetsTheDeclinedFormsAndTheLetterNeedsAnAddress) {
    insertRow("COACH_SET", {"COACH_SECTION", "COACH_SET_NAME", "COACH_SET_FROM", "COACH_SET_TO"},
              {"1", "Иванов", "Иванова", "Иванову"});
    frmSetCoach w(database, state, hooks);
    w.show();
    EXPECT_EQ(w.windowTitle(), QString("Тренеры (Гимнастика)"));
    EXPECT_EQ(w.findChild<QLineEdit*>("Text2(0)")->text(), QString("Иванова"));
    w.findChild<QToolButton*>("Command2")->click();
    EXPECT_EQ(prompt.last().text, QString("Для Иванов не указан адрес электронной почты!"));
    QTest::keyClicks(w.findChild<QLineEdit*>("Text3"), "ivanov@example.ru");
    // The address typed but not yet saved is enough to pass the first check, and the missing
    // sender settings are reported next. With no answer queued, the question is not accepted.
    w.findChild<QToolButton*>("Command2")->click();
    EXPECT_EQ(prompt.last().text, QString("Не настроена почта отправителя! Перейти к настройкам сейчас?"));

    prompt.answer(QString("Иванов И.И."));
    button(w, 3)->click();
    // The old declined forms no longer fit the new name, so both are replaced by the name itself.
    EXPECT_EQ(w.findChild<QLineEdit*>("Text2(0)")->text(), QString("Иванов И.И."));
    EXPECT_EQ(w.findChild<QLineEdit*>("Text2(1)")->text(), QString("Иванов И.И."));
    EXPECT_FALSE(w.cardChanged()); // the typed address is dropped with the rename
    button(w, 0)->click();
    // The queued name was used up, and nothing else is waiting.
    EXPECT_EQ(prompt.pending(), 0);
    EXPECT_EQ(hooks.calls, (QStringList{"FillCombo", "FillCard"}));
}

} // namespace
