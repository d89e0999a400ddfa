/*
 * Drives the filter window through its widgets and checks what it leaves behind: the query in
 * MainState, the remembered switches in FilterMemory and one index in the settings store. The
 * fixture fixes the day and fills the reference tables before a window is built. State and memory
 * outlive the windows, so within a test a later window opens on what an earlier one stored. The
 * last test goes through OpenFilter instead, where the dialog runs modally and hooks record the
 * calls.
 */
#include "AthleteFixture.h"

#include "athletes/AthleteFilter.h"
#include "athletes/frmFilterNew.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/system/SettingsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using athletes::FilterCriteria;
using athletes::frmFilterNew;
using athletes_test::AthleteFixture;

namespace {

class FilterWindowTest : public AthleteFixture {
protected:
    void SetUp() override {
        // The horizon dates expected below are counted from this day, so it is fixed before a
        // window is built.
        env.fixToday(QDate(2024, 11, 15));
        state.SectionKEY = "1";
        // Added out of order and with an empty name: the list test expects them sorted and without
        // a blank entry.
        for (const char* g : {"Старшая", "Младшая", ""})
            addRow("GROUP_SET", {{"GROUP_SET_NAME", g}, {"GROUP_SECTION", "1"}});
        // Belongs to section 2, so it must not turn up while section 1 is current.
        addRow("GROUP_SET", {{"GROUP_SET_NAME", "Чужая"}, {"GROUP_SECTION", "2"}});
        addRow("COACH_SET", {{"COACH_SET_NAME", "Петрова"}, {"COACH_SECTION", "1"}});
        addRow("BASE_SET", {{"BASE_SET_NAME", "Олимп"}});
    }
    // A failed ASSERT returns from this helper only; the calling test goes on with the combo
    // unchanged.
    static void choose(QComboBox* combo, const QString& text) {
        const int i = combo->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        combo->setCurrentIndex(i);
    }
    MainState state;
    athletes::FilterMemory memory;
};

TEST_F(FilterWindowTest, ListsHoldTheSectionsItemsAndTheHorizonDates) {
    frmFilterNew w(database, state, memory);
    const auto items = [](QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(items(w.Combo1[0]), (QStringList{"Все", "Младшая", "Старшая", "[НЕ ЗАПОЛНЕНО]"}));
    EXPECT_EQ(items(w.Combo1[3]).mid(0, 3), (QStringList{"Все", "б/р", "III юн"}));
    EXPECT_EQ(w.Combo1[4]->count(), 25);
    // Index 0 is the "all" entry; the other 24 positions run from 2022 to 1999.
    EXPECT_EQ(w.Combo1[4]->itemText(1), "2022");
    EXPECT_EQ(w.Combo1[4]->itemText(24), "1999");
    EXPECT_EQ(w.Combo1[8]->count(), 22);
    EXPECT_EQ(w.Combo2->itemText(3), "3 месяца (15.02.2025)");
    EXPECT_FALSE(w.Combo2->isEnabled());

    // Turning on all switches puts the three pickers on the horizon date.
    w.Combo2->setCurrentIndex(3);
    // One click on Check5 switches the other three on. Three months from 15.11.2024 give
    // 15.02.2025.
    w.Check5->click();
    EXPECT_TRUE(w.Check2->isChecked() && w.Check3->isChecked() && w.Check4->isChecked());
    EXPECT_EQ(w.DTPicker3->date(), QDate(2025, 2, 15));
    EXPECT_TRUE(w.DTPicker1->isEnabled());

    // The horizon cuts the day to the month's length; Combo2 moves the pickers while all are on.
    env.fixToday(QDate(2023, 8, 31));
    // A new window is built after the clock moves. Six months from 31.08.2023 would be 31.02.2024,
    // cut to the 29th in a leap year; one month would be 31.09, cut to the 30th.
    frmFilterNew late(database, state, memory);
    late.Combo2->setCurrentIndex(6);
    late.Check5->click();
    EXPECT_EQ(late.DTPicker1->date(), QDate(2024, 2, 29));
    late.Combo2->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it.
    emit late.Combo2->activated(1);
    EXPECT_EQ(late.DTPicker2->date(), QDate(2023, 9, 30));
}

TEST_F(FilterWindowTest, ApplyStoresCriteriaSummaryAndRememberedChoices) {
    {
        frmFilterNew w(database, state, memory);
        choose(w.Combo1[1], "Петрова");
        choose(w.Combo1[3], "КМС");
        choose(w.Combo1[5], "Не действующие");
        choose(w.Combo1[6], "Справки нет (не заполнено)");
        choose(w.Combo1[8], "Адрес");
        // The leading space and the quotes show that the search text is kept as typed, neither
        // trimmed nor escaped.
        w.Text2->setText(" ул. \"Мира\"");
        w.Check4->click();
        w.DTPicker3->setDate(QDate(2024, 12, 1));
        w.Combo2->setCurrentIndex(2);
        w.Command1[1]->click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(state.Refill);
    // Positions in the five main lists, in the order of the summary on the next line: group 0,
    // coach 1, base 0, grade 8, year 0.
    EXPECT_EQ(state.FilterNewPar, "0|1|0|8|0");
    EXPECT_EQ(state.FilterNewStr, "Группа: Все|Тренер: Петрова|База: Все|Разряд: КМС|Год: Все");
    EXPECT_EQ(state.FilterUse, 1);
    EXPECT_EQ(state.FilterShowNew, 2);
    const FilterCriteria c = athletes::AthleteFilter::criteria(state);
    EXPECT_EQ(c.coach.name, "Петрова");
    EXPECT_EQ(c.grade, "КМС");
    EXPECT_EQ(c.certificate, FilterCriteria::Presence::Absent);
    EXPECT_EQ(c.searchField, 6);
    EXPECT_EQ(c.searchText, " ул. \"Мира\"");
    EXPECT_EQ(c.gradeUntil, QDate(2024, 12, 1));
    // Only Check4 was switched on, so the grade date is the one that takes part.
    EXPECT_FALSE(c.certificateUntil.has_value());
    EXPECT_TRUE(memory.Check7);
    // The date is kept as text holding a day count from 30.12.1899: 01.01.2024 is 45292, and 335
    // days later is 45627.
    EXPECT_EQ(memory.Text22, "45627"); // 01.12.2024
    EXPECT_EQ(memory.Text24[0], "2");
    EXPECT_EQ(memory.Text24[2], "6");
    EXPECT_EQ(sys::SettingsStore().value("Settings", "Combo2ind"), "2");

    // Reopening shows the same choices.
    {
        frmFilterNew w(database, state, memory);
        // Building a window clears the flag that the earlier Apply set, so it has to be read
        // before the next window opens.
        EXPECT_FALSE(state.Refill);
        EXPECT_EQ(w.Combo1[1]->currentText(), "Петрова");
        EXPECT_EQ(w.Combo1[5]->currentIndex(), 2);
        EXPECT_EQ(w.Combo1[8]->currentText(), "Адрес");
        EXPECT_EQ(w.Text2->text(), " ул. \"Мира\"");
        EXPECT_TRUE(w.Check4->isChecked());
        EXPECT_TRUE(w.DTPicker3->isEnabled());
        EXPECT_FALSE(w.DTPicker1->isEnabled());
        EXPECT_EQ(w.DTPicker3->date(), QDate(2024, 12, 1));
        EXPECT_EQ(w.Combo2->currentIndex(), 2);

        // Reset all, then cancel: the query stays, the remembered switches go at once.
        const QString request = state.FilterRequest;
        w.Command3->click();
        w.Command1[0]->click();
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_FALSE(state.Refill);
        EXPECT_EQ(state.FilterRequest, request);
        EXPECT_FALSE(memory.Check7);
        EXPECT_EQ(memory.Text24[2], "0");
        // Reset turns the switch off but keeps its date, which the next window shows again.
        EXPECT_EQ(memory.Text22, "45627");
    }
    {
        frmFilterNew w(database, state, memory);
        EXPECT_EQ(w.Combo1[1]->currentText(), "Петрова"); // the main lists come from FilterNewPar
        EXPECT_EQ(w.Combo1[8]->currentIndex(), 0);
        EXPECT_FALSE(w.Check4->isChecked());
        EXPECT_EQ(w.DTPicker3->date(), QDate(2024, 12, 1));
    }
}

TEST_F(FilterWindowTest, OnlyStatusOrDocumentsLeaveFilterUseOffAndBadPositionsOpen) {
    state.FilterNewPar = "9|x"; // a deleted entry, too few parts
    frmFilterNew w(database, state, memory);
    // Position 9 is past the end of the list, so it falls back to the first entry.
    EXPECT_EQ(w.Combo1[0]->currentIndex(), 0);
    choose(w.Combo1[0], "[НЕ ЗАПОЛНЕНО]");
    w.Command2[0]->click(); // the row's reset button
    choose(w.Combo1[5], "Действующие");
    choose(w.Combo1[7], "Страховка есть (заполнено)");
    w.Command1[1]->click();
    // Neither remaining choice belongs to the five lists in FilterNewPar, so those stay at zero,
    // yet the insurance condition still reaches the criteria.
    EXPECT_EQ(state.FilterUse, 0);
    EXPECT_EQ(state.FilterNewPar, "0|0|0|0|0");
    EXPECT_EQ(athletes::AthleteFilter::criteria(state).insurance, FilterCriteria::Presence::Present);
}

TEST_F(FilterWindowTest, OpenFilterAsksFirstAndRefillsOnlyWhenApplied) {
    struct Hooks : MainHooks {
        QStringList calls;
        void SaveCard() override { calls << "SaveCard"; }
        void FillList() override { calls << "FillList"; }
    } hooks;
    // Starts at -1 so that the final 1 proves the callback ran.
    int statusList = -1;
    // One answer for each pass, queued ahead because the question appears inside OpenFilter.
    env.prompt.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    for (const bool apply : {false, true}) {
        hooks.calls.clear();
        state.CardChanged = true;
        // OpenFilter blocks until the dialog closes. The timer is queued before the call and fires
        // in the dialog's own event loop, when it is the active modal widget.
        QTimer::singleShot(0, [apply] {
            auto* w = qobject_cast<frmFilterNew*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            w->Combo1[5]->setCurrentIndex(1);
            w->Command1[apply ? 1 : 0]->click();
        });
        EXPECT_EQ(frmFilterNew::OpenFilter(database, state, memory, hooks, [&](int i) { statusList = i; }),
                  apply);
        EXPECT_EQ(env.prompt.last().text, "Данные изменены. Сохранить изменения?");
        // The card is saved before the filter is decided, so cancelling still saves it; the list
        // is refilled only after Apply.
        EXPECT_EQ(hooks.calls, apply ? QStringList({"SaveCard", "FillList"}) : QStringList({"SaveCard"}));
    }
    EXPECT_EQ(statusList, 1);
}

} // namespace
