#include "RegisterFixture.h"

#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

using athletes::test::RegisterFixture;

// The register in its place: the main window's start-up fills the list and the
// card of the saved section, and the status bar shows the athlete.
TEST(RegisterInMainWindow, StartUpShowsTheSectionsFirstAthlete) {
    RegisterFixture f;
    f.env.fixToday(QDate(2024, 3, 15));
    f.addGroup("Младшая");
    f.addAthlete("Ёлкина Вера", {{"GIRL_EXIST", 1}, {"GIRL_DOB", "2015-02-03"}, {"GIRL_GROUP", "Младшая"}});
    f.addAthlete("Белова Анна", {{"GIRL_EXIST", 0}, {"GIRL_DOB", "2016-04-05"}});
    f.addAthlete("Другая Секция", {{"GIRL_EXIST", 1}}, "2");

    frmMain window;
    ASSERT_TRUE(window.Form_Load({}));
    AthleteRegister& reg = window.athletes();
    ASSERT_EQ(reg.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(reg.ListView1->topLevelItem(0)->text(0), "Белова Анна");
    EXPECT_EQ(reg.ListView1->topLevelItem(1)->text(0), "Ёлкина Вера");
    EXPECT_EQ(reg.cardName(), "Белова Анна");
    EXPECT_EQ(reg.Label12->text(), "2");
    EXPECT_EQ(window.StatusPanels[0]->text(), "Белова Анна, 05.04.2016, , , ");
    EXPECT_EQ(window.StatusPanels[2]->text(), "Группа: Все");
    EXPECT_EQ(reg.cardPanel()->Combo1[1]->count(), 2);
    EXPECT_TRUE(reg.Check1[0]->isChecked()) << "the option's default";
    EXPECT_FALSE(window.state().CardChanged);

    // The save command of the main window stores the card of the selected athlete.
    reg.cardPanel()->Text4[0]->setText("ул. Лесная, 3");
    window.SaveCard();
    EXPECT_EQ(f.field(2, "GIRL_ADDRESS"), "ул. Лесная, 3");
}
