// The application parameters dialog and the representatives dialog: their
// lists, phone lookups, loading and saving, and how they close.
#include "DocumentsFixture.h"

#include "competitions/documents/RepresentativesPanel.h"
#include "competitions/documents/frmEventRep.h"
#include "competitions/documents/frmEventReq.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace competitions;
using ui::Answer;

namespace {

// Returns the items in list order, a blank one included, so comparisons cover both content and
// sorting.
QStringList items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// The dialogs learn which competition to edit from state.EventNumber, so it is set here before a
// test constructs one. The seeded records pair each ordinary case with an exception: a coach
// without a phone, a type without a full name, and a coach and a doctor of another section.
class DocumentsDialogsTest : public competitions_test::DocumentsFixture {
protected:
    DocumentsDialogsTest() {
        // The coaches go in against alphabetical order, so a sorted list can be told from one in
        // storage order. The third belongs to section2: absent from the lists, yet still found by
        // the phone lookup.
        insert("COACH_SET",
               {{"COACH_SECTION", "1"}, {"COACH_SET_NAME", "Петрова Полина"}, {"COACH_TEL", "8-900-1"}});
        insert("COACH_SET", {{"COACH_SECTION", "1"}, {"COACH_SET_NAME", "Андреева Анна"}});
        insert("COACH_SET",
               {{"COACH_SECTION", section2}, {"COACH_SET_NAME", "Чужой Тренер"}, {"COACH_TEL", "8-700"}});
        insert("TYPE_SET",
               {{"TYPE_SECTION", "1"}, {"TYPE_NAME", "Инд"}, {"TYPE_FULLNAME", "Индивидуальная программа"}});
        insert("TYPE_SET", {{"TYPE_SECTION", "1"}, {"TYPE_NAME", "Груп"}});
        event = competition("Кубок города", "2024-03-05");
        // Two competitions of section 1 share a doctor, which shows whether the list drops
        // duplicates; the third, in section2, shows whether it filters by section.
        for (const QString& section : {QStringLiteral("1"), QStringLiteral("1"), section2}) {
            const QString other = competition("Прошлый кубок", "2023-03-05", {}, section);
            database.exec(
                "UPDATE EVENTS_HEADER SET EVENTS_H_DOCTOR = ?, EVENTS_H_DOCTOR_TEL = ? WHERE EVENTS_H_KEY = "
                "?",
                {section == "1" ? "Сидоров С.С." : "Чужой Врач", section == "1" ? "8-911" : "8-922", other});
        }
        state.EventNumber = event;
    }
    // The column name is joined into the SQL because a placeholder can bind only values. Pass
    // literal column names only.
    QString field(const QString& name) {
        return value("SELECT " + name + " FROM EVENTS_HEADER WHERE EVENTS_H_KEY = ?", {event});
    }
    // Tells a column never stored from one stored as an empty text. The dialogs treat the two
    // differently on loading, so tests of empty boxes need this besides field().
    bool isNull(const QString& name) {
        return count("SELECT COUNT(*) FROM EVENTS_HEADER WHERE EVENTS_H_KEY = ? AND " + name + " IS NULL",
                     {event}) == 1;
    }
    // From this call on, every UPDATE of EVENTS_HEADER aborts with the given text, which the tests
    // then look for in the reported error. Call it after all seeding, since the constructor
    // updates that table too.
    void refuseSaves() {
        database.exec("CREATE TRIGGER refuse BEFORE UPDATE ON EVENTS_HEADER BEGIN "
                      "SELECT RAISE(ABORT, 'запись занята'); END");
    }
    // Types key by key into an editable list, as the user does.
    static void type(QComboBox* c, const QString& text) {
        // Each insert changes the text once, so the lookup runs on every intermediate name, not
        // just on the finished one. The list must be editable, or lineEdit() is null.
        for (const QChar ch : text)
            c->lineEdit()->insert(QString(ch));
    }

    QString event;
    // Answers are queued with answer() before the action that asks; asked keeps the questions and
    // messages shown so far.
    ui::ScriptedPrompt& prompt = env.prompt;
};

TEST_F(DocumentsDialogsTest, ANewCompetitionOpensEmptyAndHandsTheShownValuesOver) {
    frmEventReq w(jobsContext());
    w.show();
    const RepresentativesPanel& r = *w.Representatives;
    EXPECT_EQ(w.windowTitle(), "Заявка на участие");
    // "Все" comes ahead of the stored types, which appear here in the order they were inserted,
    // while the coaches below are sorted by name.
    EXPECT_EQ(items(w.Combo4), (QStringList{"Все", "Инд", "Груп"}));
    EXPECT_EQ(w.Combo4->currentText(), "Все");
    EXPECT_EQ(w.Text3->text(), "Для типа 'Все' название в заявке подставляется из справочника типов");
    EXPECT_FALSE(w.Text3->isEnabled());
    EXPECT_EQ(w.Text2->text(), "Кубок города");
    EXPECT_EQ(items(r.Combo1[0]), (QStringList{"", "Андреева Анна", "Петрова Полина"}));
    EXPECT_EQ(items(r.Combo1[4]), items(r.Combo1[0]));
    EXPECT_EQ(items(r.Combo2[2]), (QStringList{"", "Тренер", "Судья"}));
    // The doctors' list has no blank item, so the empty text checked further down has to be set
    // apart from the items.
    EXPECT_EQ(items(r.Combo3), QStringList{"Сидоров С.С."}) << "once, and only this section's";
    // Indexes 0 to 4 are the representatives; Text1[5] is the doctor's phone.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.Combo1[static_cast<size_t>(i)]->currentText(), "");
        EXPECT_EQ(r.Text1[static_cast<size_t>(i)]->text(), "");
    }
    EXPECT_EQ(r.Combo3->currentText(), "");
    // Object names carry the index in brackets, so a widget can be found either by name or through
    // its array.
    EXPECT_EQ(w.findChild<QLineEdit*>("Text1(5)"), r.Text1[5]);
    EXPECT_NE(w.findChild<QPushButton*>("Command1(2)"), nullptr);
    EXPECT_FALSE(w.changed());
    EXPECT_FALSE(state.ExitReq);

    // Button 2 hands the values over for building, button 1 saves and button 0 leaves. With no
    // edits this one writes nothing, and the columns stay NULL.
    w.Command1[2]->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(state.ExitReq);
    EXPECT_EQ(state.ReqType, "Все");
    EXPECT_EQ(state.ReqName, w.Text3->text());
    EXPECT_EQ(state.ReqEvent, "Кубок города");
    EXPECT_TRUE(isNull("EVENTS_H_REP_1") && isNull("EVENTS_H_REQ_NAME")) << "nothing changed, nothing stored";
    EXPECT_TRUE(prompt.asked.isEmpty());
}

// The phone is looked up on each change of the name. Only a whole name matches, and a name that
// matches nobody clears the phone, even one typed by hand.
TEST_F(DocumentsDialogsTest, APhoneFollowsTheNameTypedOrChosen) {
    frmEventReq w(jobsContext());
    const RepresentativesPanel& r = *w.Representatives;
    r.Combo2[0]->setEditText("Судья");
    type(r.Combo1[0], "петрова поли");
    EXPECT_EQ(r.Text1[0]->text(), "");
    // Completes "петрова полина" in small letters. SQLite's built-in case folding covers ASCII
    // only, so matching Cyrillic names takes more than NOCASE.
    type(r.Combo1[0], "на");
    EXPECT_EQ(r.Text1[0]->text(), "8-900-1") << "in other capitals too";
    EXPECT_EQ(r.Combo2[0]->currentText(), "Судья") << "the role keeps what it holds";
    // One letter short is no match again, so the phone must go and not linger from the previous
    // text.
    r.Combo1[0]->lineEdit()->backspace();
    EXPECT_EQ(r.Text1[0]->text(), "");

    // Index 2 is "Петрова Полина", after the blank item and "Андреева Анна".
    r.Combo1[1]->setCurrentIndex(2);
    EXPECT_EQ(r.Text1[1]->text(), "8-900-1");
    r.Combo1[1]->setCurrentIndex(0);
    EXPECT_EQ(r.Text1[1]->text(), "") << "the empty item empties the phone";
    r.Text1[2]->setText("8-123");
    r.Combo1[2]->setEditText("Чужой Тренер");
    EXPECT_EQ(r.Text1[2]->text(), "8-700") << "a coach of another section; the typed phone is gone";
    r.Combo1[3]->setCurrentIndex(1);
    EXPECT_EQ(r.Text1[3]->text(), "") << "a coach without a phone";

    // This doctor is missing from the list, which is limited to the section, but the phone lookup
    // is not.
    r.Combo3->setEditText("чужой врач");
    EXPECT_EQ(r.Text1[5]->text(), "8-922") << "any section's competition names the doctor's phone";
    r.Combo3->setEditText("Никто");
    EXPECT_EQ(r.Text1[5]->text(), "");
    EXPECT_TRUE(w.changed());
}

TEST_F(DocumentsDialogsTest, ATypeChoiceFillsTheSubtitle) {
    frmEventReq w(jobsContext());
    w.Combo4->setCurrentIndex(1);
    EXPECT_TRUE(w.Text3->isEnabled());
    EXPECT_EQ(w.Text3->text(), "Индивидуальная программа");
    // The typed text shows that a new choice replaces the subtitle even when the type has no full
    // name to offer.
    w.Text3->setText("Своё");
    w.Combo4->setCurrentIndex(2);
    EXPECT_EQ(w.Text3->text(), "") << "a type without a full name";
    // Back at "Все" the fixed text returns and the box is locked again.
    w.Combo4->setCurrentIndex(0);
    EXPECT_EQ(w.Text3->text(), frmEventReq::kAllTypesSubtitle);
    EXPECT_FALSE(w.Text3->isEnabled());
    EXPECT_TRUE(w.changed());
}

TEST_F(DocumentsDialogsTest, WithoutTypesTheSubtitleIsTyped) {
    // Must come before the dialog is constructed, because the list of types is filled then. With
    // none left there is nothing to take names from, so "Все" leaves the subtitle empty and open
    // for typing.
    database.exec("DELETE FROM TYPE_SET");
    frmEventReq w(jobsContext());
    EXPECT_EQ(items(w.Combo4), QStringList{"Все"});
    EXPECT_TRUE(w.Text3->isEnabled());
    EXPECT_EQ(w.Text3->text(), "");
    w.Text3->setText("Многоборье");
    // The values are edited this time, so the same click stores them as well as handing them over.
    w.Command1[2]->click();
    EXPECT_EQ(state.ReqName, "Многоборье");
    EXPECT_EQ(field("EVENTS_H_REQ_DESCR"), "Многоборье");
    EXPECT_EQ(field("EVENTS_H_REQ_TYPE"), "Все");
}

TEST_F(DocumentsDialogsTest, WhatIsSavedReopensAsStored) {
    {
        // The inner scope destroys this dialog before the second one opens, so what the second
        // shows can come only from the database.
        frmEventReq w(jobsContext());
        const RepresentativesPanel& r = *w.Representatives;
        r.Combo1[0]->setEditText("Петрова Полина");
        // Has to follow the name: setting it fills in 8-900-1, and clearing the box earlier would
        // be undone. The doctor's phone and the subtitle below are set after their lists for the
        // same reason.
        r.Text1[0]->clear();
        r.Combo2[0]->setEditText("Тренер");
        r.Combo3->setEditText("Новый Врач");
        r.Text1[5]->setText("8-1");
        w.Text2->clear();
        w.Combo4->setCurrentIndex(1);
        w.Text3->setText("Подзаголовок");
        w.Command1[1]->click();
        EXPECT_FALSE(w.changed());
    }
    EXPECT_EQ(field("EVENTS_H_REP_1"), "Петрова Полина");
    EXPECT_EQ(field("EVENTS_H_REP_STAT_1"), "Тренер");
    // The two checks together prove an empty text and not NULL, which is what lets the reopened
    // dialog keep the box empty.
    EXPECT_FALSE(isNull("EVENTS_H_REP_TEL_1"));
    EXPECT_EQ(field("EVENTS_H_REP_TEL_1"), "");
    EXPECT_FALSE(isNull("EVENTS_H_REP_2")) << "an empty box is stored as an empty text";
    EXPECT_FALSE(isNull("EVENTS_H_REQ_NAME"));
    EXPECT_EQ(field("EVENTS_H_DOCTOR"), "Новый Врач");
    EXPECT_EQ(field("EVENTS_H_REQ_TYPE"), "Инд");
    EXPECT_EQ(field("EVENTS_H_REQ_DESCR"), "Подзаголовок");
    // Text2 is stored in EVENTS_H_REQ_NAME; the competition's own name stays as it was.
    EXPECT_EQ(field("EVENTS_H_NAME"), "Кубок города");

    frmEventReq w(jobsContext());
    const RepresentativesPanel& r = *w.Representatives;
    EXPECT_EQ(r.Combo1[0]->currentText(), "Петрова Полина");
    // Loading the name must not leave the lookup's result in place, or 8-900-1 would appear here.
    EXPECT_EQ(r.Text1[0]->text(), "") << "a phone saved empty wins over the coach's";
    EXPECT_EQ(r.Combo2[0]->currentText(), "Тренер");
    EXPECT_EQ(r.Text1[5]->text(), "8-1");
    // The competition's name is offered only while EVENTS_H_REQ_NAME is NULL, as for a new
    // competition; a stored empty text is kept.
    EXPECT_EQ(w.Text2->text(), "") << "an emptied name reopens empty";
    EXPECT_EQ(w.Combo4->currentText(), "Инд");
    EXPECT_EQ(w.Text3->text(), "Подзаголовок") << "a stored subtitle wins over the type's";
    // Filling the boxes while loading must not count as an edit, or every closing would ask about
    // saving.
    EXPECT_FALSE(w.changed());
}

// ExitReq tells the caller to build nothing. Three ways of not building are tried: Cancel at the
// question, the close box, and an order without a competition; only an accepted order sets it to
// false.
TEST_F(DocumentsDialogsTest, OnlyTheOrderToBuildLeavesExitReqFalse) {
    {
        frmEventReq w(jobsContext());
        w.show();
        w.Text2->setText("Кубке города");
        // The answer is queued first because the click below asks at once.
        prompt.answer(Answer::Cancel);
        w.Command1[0]->click();
        EXPECT_TRUE(w.isVisible()) << "Cancel keeps the dialog";
        EXPECT_TRUE(state.ExitReq);
        EXPECT_EQ(prompt.last().text, "Данные изменены. Сохранить изменения?");
        EXPECT_EQ(prompt.last().buttons, ui::Buttons::YesNoCancel);
        w.Command1[2]->click();
        EXPECT_FALSE(state.ExitReq);
        EXPECT_EQ(state.ReqEvent, "Кубке города");
        EXPECT_EQ(field("EVENTS_H_REQ_NAME"), "Кубке города") << "saved before it is handed over";
        // Still the single question from the cancelled exit: ordering the document saves the edits
        // without asking.
        EXPECT_EQ(prompt.asked.size(), 1);
    }
    {
        frmEventReq w(jobsContext());
        w.show();
        w.Text2->setText("Кубку");
        prompt.answer(Answer::Yes);
        // The close box asks the same question as button 0, and Yes stores the edit before the
        // window goes.
        w.close();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(state.ExitReq) << "the close box builds nothing, saved or not";
        EXPECT_EQ(field("EVENTS_H_REQ_NAME"), "Кубку");
    }
    {
        // "0" stands for no competition chosen. Nothing is edited, so it is the missing
        // competition alone that holds the dialog open.
        state.EventNumber = "0";
        frmEventReq w(jobsContext());
        w.show();
        EXPECT_EQ(w.Text2->text(), "");
        w.Command1[2]->click();
        EXPECT_TRUE(w.isVisible()) << "no competition: the dialog stays";
        EXPECT_TRUE(state.ExitReq);
    }
}

// A save can fail from the order, from the save button or at the closing question. In each case
// the dialog must stay open with its edits, and answering No is the way out.
TEST_F(DocumentsDialogsTest, AFailedSaveIsReportedAndTheDialogKeepsItsValues) {
    refuseSaves();
    frmEventReq w(jobsContext());
    w.show();
    w.Text2->setText("Кубке");
    w.Command1[2]->click();
    EXPECT_TRUE(w.isVisible());
    // The failed order shows one message, the error itself. Fatal because last() is read next.
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_TRUE(prompt.last().text.startsWith("Ошибка ")) << prompt.last().text.toStdString();
    EXPECT_TRUE(prompt.last().text.contains("запись занята"));
    EXPECT_EQ(prompt.last().icon, ui::Icon::Critical);
    EXPECT_EQ(w.Text2->text(), "Кубке");
    EXPECT_TRUE(w.changed());
    prompt.answer(Answer::Yes);
    w.close();
    EXPECT_TRUE(w.isVisible()) << "Yes at the closing question, and the save failed again";
    // No skips the save, so the trigger has no say and the window can close.
    prompt.answer(Answer::No);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(state.ExitReq);

    frmEventRep rep(jobsContext());
    rep.show();
    rep.Representatives->Combo3->setEditText("Сидоров С.С.");
    rep.Command1[1]->click();
    EXPECT_TRUE(prompt.last().text.contains("запись занята"));
    EXPECT_TRUE(rep.changed());
    // Button 0 asks because the edit is still unsaved; Yes runs into the trigger again, and the
    // dialog stays.
    prompt.answer(Answer::Yes);
    rep.Command1[0]->click();
    EXPECT_TRUE(rep.isVisible());
    EXPECT_EQ(rep.Representatives->Combo3->currentText(), "Сидоров С.С.");
}

TEST_F(DocumentsDialogsTest, TheRepresentativesDialogEditsTheSameTeamAlone) {
    // The three request columns are given values of their own, so the checks after saving can show
    // that this dialog leaves them alone.
    database.exec("UPDATE EVENTS_HEADER SET EVENTS_H_REQ_NAME = 'в Кубке', EVENTS_H_REQ_TYPE = 'Инд', "
                  "EVENTS_H_REQ_DESCR = 'Свой' WHERE EVENTS_H_KEY = ?",
                  {event});
    {
        frmEventRep w(jobsContext());
        w.show();
        w.close();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(prompt.asked.isEmpty()) << "opened and closed without an edit";
    }
    {
        frmEventRep w(jobsContext());
        w.show();
        EXPECT_EQ(w.windowTitle(), "Представители Команды (для Заявки на участие)");
        bool statusHead = false;
        // The column heading is searched for by its text among all labels of the window.
        for (const QLabel* l : w.findChildren<QLabel*>())
            statusHead = statusHead || l->text() == "Статус";
        EXPECT_TRUE(statusHead);
        const RepresentativesPanel& r = *w.Representatives;
        r.Combo1[0]->setEditText("Андреева Анна");
        r.Combo2[0]->setCurrentIndex(2);
        // Set after the name, whose lookup would otherwise clear it, as this coach has no phone.
        r.Text1[0]->setText("8-5");
        r.Combo3->setEditText("Сидоров С.С.");
        EXPECT_EQ(r.Text1[5]->text(), "8-911");
        // Saving resets the changed state, so leaving by button 0 right after it has nothing to
        // ask.
        w.Command1[1]->click();
        w.Command1[0]->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(prompt.asked.isEmpty()) << "saved, then left without a question";
    }
    EXPECT_EQ(field("EVENTS_H_REP_1"), "Андреева Анна");
    EXPECT_EQ(field("EVENTS_H_REP_STAT_1"), "Судья");
    EXPECT_EQ(field("EVENTS_H_DOCTOR_TEL"), "8-911");
    EXPECT_EQ(field("EVENTS_H_REQ_NAME"), "в Кубке");
    EXPECT_EQ(field("EVENTS_H_REQ_TYPE"), "Инд");
    EXPECT_EQ(field("EVENTS_H_REQ_DESCR"), "Свой");

    // Both dialogs work on the same columns, so the team saved in one appears in the other.
    frmEventReq req(jobsContext());
    EXPECT_EQ(req.Representatives->Combo1[0]->currentText(), "Андреева Анна");
    EXPECT_EQ(req.Representatives->Text1[0]->text(), "8-5");
    EXPECT_EQ(req.Representatives->Combo3->currentText(), "Сидоров С.С.");
    // The edited competition now names this doctor too, a third record in the section, and the
    // list still shows him once.
    EXPECT_EQ(items(req.Representatives->Combo3), QStringList{"Сидоров С.С."});
}

} // namespace
