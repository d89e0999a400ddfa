#include "ElementsFixture.h"

#include "app/frmMain.h"

#include <QComboBox>
#include <QTableWidget>

namespace {

class MainWindowElementsTest : public elements_test::ElementsFixture {};

// The main window's card load fills the element pages for the athlete shown.
TEST_F(MainWindowElementsTest, TheElementSetPageShowsTheFirstAthletesElementsAtStartUp) {
    const auto jumps = table("Прыжки");
    const auto split = element(jumps.number, "Шпагат", "1,5");
    const QString anna = athlete("Иванова Анна");
    setRow(split, anna, jumps.number, 0);
    frmMain w;
    ASSERT_TRUE(w.Form_Load({QStringLiteral("velkora")}));
    ElementsPanel& elements = w.elements();
    ASSERT_EQ(elements.Combo7[0]->currentText(), "Прыжки");
    const QTableWidgetItem* name = elements.MSFlexGrid1->item(0, 2);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Шпагат");
}

} // namespace
