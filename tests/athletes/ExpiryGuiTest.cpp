/*
 * Runs the register window with seven athletes whose certificate, insurance or grade ends around a
 * fixed 31.01.2024. The tests choose a horizon in a combo box, turn the marking on with a check
 * button, and compare the red rows of the list with the marked controls of the card. List and card
 * have to agree on the same horizon date. A date in the expiry filter marks the card as well,
 * without the check button.
 */
#include "RegisterWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace athletes;
using athletes::AthleteListPanel;
using athletes::test::RegisterWindow;

namespace {

const QColor kRed(255, 0, 0);

class Expiry : public RegisterWindow {
public:
    Expiry() : RegisterWindow(QDate(2024, 1, 31)) {
        // Horizon "1 месяц" is 29.02.2024.
        addAthlete("А справка в день горизонта",
                   {{"GIRL_SPRAVKA_N", "1"}, {"GIRL_SPRAVKA_DATE", "2024-02-29"}});
        // One day past the horizon, so it has to stay unmarked; together with the athlete above it
        // shows that the horizon day itself counts.
        addAthlete("Б справка днём позже", {{"GIRL_SPRAVKA_N", "2"}, {"GIRL_SPRAVKA_DATE", "2024-03-01"}});
        addAthlete("В справка без номера", {{"GIRL_SPRAVKA_N", ""}, {"GIRL_SPRAVKA_DATE", "2023-01-01"}});
        addAthlete("Г страховка истекла", {{"GIRL_STRAH_N", "С-7"}, {"GIRL_STRAH_DATE", "2024-01-30"}});
        addAthlete("Д разряд истекает", {{"GIRL_GRADE", "I вз"}, {"GIRL_GDADE_DATE", "2024-02-15"}});
        // These two test the grade rule: an old date means nothing without a grade, and 2099-12-31
        // stands for no limit.
        addAthlete("Е без разряда", {{"GIRL_GRADE", "б/р"}, {"GIRL_GDADE_DATE", "2020-01-01"}});
        addAthlete("Ж мастер спорта", {{"GIRL_GRADE", "МС"}, {"GIRL_GDADE_DATE", "2099-12-31"}});
        // The athletes go straight into the database, so the fills have to come after them for the
        // list to show them.
        reg->FillCardLists();
        reg->FillList();
    }
    // Names come in the order of the list, which the expected values rely on. The colour is read
    // from the first column.
    QStringList redRows() const {
        QStringList out;
        QTreeWidget* lv = reg->listPanel()->ListView1;
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            if (lv->topLevelItem(i)->foreground(0).color() == kRed)
                out << lv->topLevelItem(i)->text(0);
        return out;
    }
};

} // namespace

TEST(ExpiryMarkingWindow, HorizonListAndMarks) {
    Expiry w;
    w.show();
    AthleteListPanel& l = w.list();
    QStringList items;
    for (int i = 0; i < l.Combo13->count(); ++i)
        items << l.Combo13->itemText(i);
    // Each item counts its months from 31 January and cuts the day to the length of the month: one
    // month gives 29.02, yet two give 31.03 and not 29.03.
    EXPECT_EQ(items, (QStringList{"Сегодня (31.01.2024)", "1 месяц (29.02.2024)", "2 месяца (31.03.2024)",
                                  "3 месяца (30.04.2024)", "4 месяца (31.05.2024)", "5 месяцев (30.06.2024)",
                                  "6 месяцев (31.07.2024)"}));
    EXPECT_EQ(l.Check9->text(), "Отметить красным");

    // Choosing the horizon while the marking is off changes no row.
    l.Combo13->setCurrentIndex(1);
    // The handler is called by hand after the index is set, standing in for the user's choice.
    w.reg->list().Combo13_Click();
    EXPECT_EQ(w.reg->horizon, QDate(2024, 2, 29));
    EXPECT_TRUE(w.redRows().isEmpty());

    // The second athlete is selected; marking keeps that position.
    w.clickRow("Б справка днём позже");
    l.Check9->click();
    EXPECT_EQ(l.Check9->text(), "Снять отметки");
    // Б ends on 01.03, a day past 29.02; В has no certificate number; Е has no grade and Ж an
    // unlimited one. The other three are due.
    EXPECT_EQ(w.redRows(),
              (QStringList{"А справка в день горизонта", "Г страховка истекла", "Д разряд истекает"}));
    EXPECT_EQ(l.selectedRow(), w.row("Б справка днём позже"));
    // Bold follows the selection and is independent of the red marking.
    EXPECT_TRUE(w.row("Б справка днём позже")->font(0).bold());
    EXPECT_FALSE(w.row("А справка в день горизонта")->font(0).bold());
    EXPECT_EQ(w.card().Text1[0]->text(), "Б справка днём позже");
    EXPECT_FALSE(w.card().isMarked(w.card().Text4[11])) << "valid a day past the horizon";

    // The card marks by the same horizon.
    struct CardCase {
        const char* name;
        int control; // 11 certificate, 12 insurance, 4 grade list
        bool red;
    };
    const CardCase cases[] = {
        {"А справка в день горизонта", 11, true},
        {"В справка без номера", 11, false},
        {"Г страховка истекла", 12, true},
        {"Д разряд истекает", 4, true},
        {"Е без разряда", 4, false},
        {"Ж мастер спорта", 4, false},
    };
    for (const CardCase& c : cases) {
        w.clickRow(c.name);
        // The cast gives both branches the common type QWidget*, which the conditional operator
        // would not find for two sibling widget classes.
        QWidget* control = c.control == 4 ? static_cast<QWidget*>(w.card().Combo1[4])
                                          : w.card().Text4[static_cast<size_t>(c.control)];
        EXPECT_EQ(w.card().isMarked(control), c.red) << c.name;
        if (c.red) {
            EXPECT_EQ(control->palette().color(QPalette::Base), kRed) << c.name;
        }
    }

    // Today's horizon marks fewer.
    l.Combo13->setCurrentIndex(0);
    w.reg->list().Combo13_Click();
    // With the horizon at 31.01.2024 just Г, which ended on 30.01, is due; А on 29.02 and Д on
    // 15.02 drop out.
    EXPECT_EQ(w.redRows(), (QStringList{"Г страховка истекла"}));
    // Ж was the last row clicked by the loop above.
    EXPECT_EQ(l.selectedRow(), w.row("Ж мастер спорта")) << "the position is kept";

    // Clearing repaints every row without rebuilding the list.
    l.Check9->click();
    EXPECT_EQ(l.Check9->text(), "Отметить красным");
    EXPECT_TRUE(w.redRows().isEmpty());
    EXPECT_EQ(w.row("Г страховка истекла")->foreground(0).color(), QColor(0, 0, 0x40));
    EXPECT_TRUE(w.row("Ж мастер спорта")->font(0).bold());
    EXPECT_FALSE(w.card().isMarked(w.card().Text4[12]));
}

TEST(ExpiryMarkingWindow, TheMarkingCountsFromTheDayItIsSwitchedOn) {
    Expiry w;
    // The clock moves after the window was built, so the combo box keeps its old captions while
    // the horizon is worked out anew by the click on Check9.
    w.env.fixToday(QDate(2024, 2, 10));
    w.list().Combo13->setCurrentIndex(0); // "Сегодня", still captioned with 31.01.2024
    w.list().Check9->click();
    EXPECT_EQ(w.reg->horizon, QDate(2024, 2, 10));
    EXPECT_EQ(w.list().Combo13->itemText(0), "Сегодня (31.01.2024)");
}

TEST(ExpiryMarkingWindow, StatusBarShowsTheFilterDates) {
    Expiry w;
    w.show();
    // The bars split this text into five parts, which fill panels 3 to 7; panel 2 is the heading
    // and panels 8 to 10 are the filter's dates, blank where no date is set.
    w.state.FilterNewStr = "Группа: Младшая|Тренер: Все|База: Все|Разряд: КМС|Год: 2015";
    w.reg->expiryFilter.insurance = QDate(2024, 2, 1);
    w.reg->Labels();
    QStringList panels;
    for (int i = 2; i <= 10; ++i)
        panels << w.panelText(i);
    EXPECT_EQ(panels, (QStringList{"Фильтр: ", "Группа: Младшая", "Тренер: Все", "База: Все", "Разряд: КМС",
                                   "Год: 2015", "Справка до: ", "Страховка до: 01.02.2024", "Разряд до: "}));
    // The filter's own date marks the card as the horizon does.
    w.clickRow("Г страховка истекла");
    // The insurance ended on 30.01, before the filter's 01.02, so it is marked although Check9 was
    // not pressed.
    EXPECT_TRUE(w.card().isMarked(w.card().Text4[12]));
}
