/*
 * Runs the real main window on the rows the fixture stored and reads the result from that window's
 * own element panel, not from the fixture's.
 */
#include "ElementsFixture.h"

#include "app/frmMain.h"
#include "diary/DiaryPanel.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

class MainWindowElementsTest : public elements_test::ElementsFixture {};

// The element-set page, made when it is first shown, shows the elements of
// the athlete the card shows.
TEST_F(MainWindowElementsTest, TheElementSetPageShowsTheFirstAthletesElementsWhenShown) {
    const auto jumps = table("Прыжки");
    const auto split = element(jumps.number, "Шпагат", "1,5");
    const QString anna = athlete("Иванова Анна");
    setRow(split, anna, jumps.number, 0);
    frmMain w;
    ASSERT_TRUE(w.Form_Load({QStringLiteral("velkora")}));
    ElementsPanel& elements = w.elements();
    // Loading the window must leave the set page unbuilt; selecting the two tabs below is what
    // makes it and fills its table list and grid.
    EXPECT_FALSE(elements.isSetPageBuilt());
    w.SSTab1->setCurrentIndex(4);
    w.diary().SSTab2->setCurrentIndex(9);
    ASSERT_EQ(elements.Combo7[0]->currentText(), "Прыжки");
    const QTableWidgetItem* name = elements.MSFlexGrid1->item(0, 2);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Шпагат");
}

} // namespace
