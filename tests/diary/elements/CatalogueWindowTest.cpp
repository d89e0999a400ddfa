/*
 * Builds the element catalogue window on the diary's panel and checks it against a stored
 * catalogue. The tests click the window's buttons or trigger the main menu's items, then compare
 * the grid, the database and the shared `state`. The panel, the menus and `state` belong to the
 * fixture and outlive the window, so what one window leaves there can be read after it is gone.
 * The section and ToAddEl have to be set before the window is built; CallFrom can change while it
 * is open.
 */
#include "ElementsFixture.h"

#include "core/Settings.h"
#include "diary/elements/frmSymboles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace elements;
using ui::Answer;

namespace {

// Two tables lie in the current section and a third in section2, so a list that ignored the
// section would count three. `split` has both a symbol and a picture, `ring` has neither.
class CatalogueWindowTest : public elements_test::ElementsFixture {
protected:
    CatalogueWindowTest() {
        jumps = table("Прыжки", QString("#1#"), QString("прыжки и скачки"));
        turns = table("Повороты");
        table("Чужие", QString("#%1#").arg(section2));
        split = element(jumps.number, "Шпагат", "1,5", bitmap(100, 20), bitmap(150, 150));
        ring = element(jumps.number, "Кольцо", "0,3");
        element(turns.number, "Пассе", "0,1");
        anna = athlete("Иванова Анна");
        select("Иванова Анна");
        // Comes after the tables are stored, because the window finds its tables through this
        // list.
        panel->FillCombo7();
    }
    // Rows count from 1 here, as in MaxRow, and from 0 in the grid. A missing item reads as empty
    // text, so a free row and a blank cell look the same.
    static QString cell(const frmSymboles& w, int row, int column) {
        const QTableWidgetItem* it = w.MSFlexGrid1->item(row - 1, column);
        return it ? it->text() : QString();
    }
    static void current(frmSymboles& w, int row) { w.MSFlexGrid1->setCurrentCell(row - 1, 1); }
    StoredTable jumps, turns;
    std::int64_t split = 0, ring = 0;
    QString anna;
    ui::ScriptedPrompt& prompt = env.prompt;
};

TEST_F(CatalogueWindowTest, OpensOnTheDiarysTableWithItsElementsAndCaption) {
    // A stored value that is no picture shows as an empty cell.
    database.exec("UPDATE SYMBOLES SET SYMBOLES_PICTURE = ? WHERE ID = ?",
                  {QByteArray("BM no bitmap"), static_cast<long long>(ring)});
    // Picks the second table before the window exists: the window has to open on the diary's
    // choice, not on the first table.
    panel->Combo7[0]->setCurrentIndex(1);
    frmSymboles w(*panel);
    EXPECT_EQ(w.Combo1->count(), 2) << "the tables of the current section";
    EXPECT_EQ(w.Combo1->currentText(), "Повороты");
    // The brackets hold the table's description; this table was stored without one, so they are
    // empty.
    EXPECT_EQ(w.windowTitle(), "Справочник элементов Повороты ()");
    // MaxRow is the first free row, counted from 1: one element gives 2, and the two elements of
    // the other table give 3 below.
    EXPECT_EQ(state.frmSymboles.MaxRow, 2);
    EXPECT_EQ(cell(w, 1, frmSymboles::ColName), "Пассе");
    // The rows below the elements are free but can be selected, which is why the buttons must cope
    // with a current row that holds no element.
    EXPECT_EQ(w.MSFlexGrid1->rowCount(), 199);
    EXPECT_TRUE(w.MSFlexGrid1->isColumnHidden(frmSymboles::ColId));
    EXPECT_EQ(w.MSFlexGrid1->horizontalHeaderItem(2)->text(), "Название");

    // Choosing another table moves the diary's list with it.
    w.Combo1->setCurrentIndex(0);
    EXPECT_EQ(panel->Combo7[0]->currentIndex(), 0);
    EXPECT_EQ(w.windowTitle(), "Справочник элементов Прыжки (прыжки и скачки)");
    EXPECT_EQ(state.frmSymboles.MaxRow, 3);
    EXPECT_EQ(cell(w, 1, frmSymboles::ColName), "Шпагат");
    EXPECT_EQ(cell(w, 1, frmSymboles::ColScore), "1,5");
    EXPECT_EQ(cell(w, 1, frmSymboles::ColId), QString::number(split));
    EXPECT_FALSE(w.MSFlexGrid1->item(0, frmSymboles::ColSymbol)->data(Qt::DecorationRole).isNull());
    EXPECT_EQ(cell(w, 2, frmSymboles::ColName), "Кольцо");
    EXPECT_TRUE(w.MSFlexGrid1->item(1, frmSymboles::ColSymbol)->data(Qt::DecorationRole).isNull());
    EXPECT_FALSE(w.MSFlexGrid1->item(0, frmSymboles::ColPicture)->data(Qt::DecorationRole).isNull());
    // Bytes are stored here, but they do not decode; the symbol cell of the same row is empty
    // because nothing was stored.
    EXPECT_TRUE(w.MSFlexGrid1->item(1, frmSymboles::ColPicture)->data(Qt::DecorationRole).isNull());
    // Showing only schedules the painting, and the window is destroyed at the end of the test, so
    // the events have to be run here.
    w.show();
    QApplication::processEvents(); // painting reads the rows' pictures
}

TEST_F(CatalogueWindowTest, WithoutTablesTheCaptionStaysBare) {
    state.SectionKEY = section2 + "0"; // a section that shows no table
    // The fixture filled the list for the old section; without a refill the window would still
    // find two tables.
    panel->FillCombo7();
    frmSymboles w(*panel);
    EXPECT_EQ(w.windowTitle(), "Справочник элементов ");
    EXPECT_EQ(w.Combo1->count(), 0);
    EXPECT_EQ(state.frmSymboles.MaxRow, 0);
    // Adding needs a table: nothing opens.
    w.Command1[2]->click();
    // An accepted click starts Timer1, as the edit test shows, so an idle timer stands for a
    // refused one.
    EXPECT_FALSE(w.Timer1->isActive());
}

TEST_F(CatalogueWindowTest, TheMainMenuOpensItToBrowseAndTheDiaryToAdd) {
    state.ToAddEl = false;
    {
        // The inner block destroys this window, so that the next check reads what it left in the
        // main menu.
        frmSymboles w(*panel);
        EXPECT_FALSE(w.Command1[1]->isEnabled());
        EXPECT_FALSE(menus->item("mnuElToList")->isEnabled());
    }
    // The state stays on the host after the window closed.
    EXPECT_FALSE(menus->item("mnuElToList")->isEnabled());
    state.ToAddEl = true;
    frmSymboles w(*panel);
    EXPECT_TRUE(w.Command1[1]->isEnabled());
    // The first window left the item disabled, so building a window must also enable it, not only
    // disable it.
    EXPECT_TRUE(menus->item("mnuElToList")->isEnabled());
}

TEST_F(CatalogueWindowTest, AddingPutsTheCurrentElementIntoTheSetOrTheTrainingDate) {
    state.ToAddEl = true;
    // CallFrom picks the target: "Grid1" adds to the athlete's set in DIARY_SYM, "Grid2" to the
    // training in DIARY_EL.
    state.CallFrom = "Grid1";
    // Index 1 of this list is what puts 1 into DIARY_SYM_WANTED.
    panel->Combo7[1]->setCurrentIndex(1); // "Желаемые"
    frmSymboles w(*panel);
    current(w, 1);
    w.Command1[1]->click();
    w.Command1[1]->click(); // no test of doubles
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIARY_SYM WHERE DIARY_SYM_CODE = ? AND DIARY_SYM_GIRL = ? AND "
                    "DIARY_SYM_TYPE = ? AND DIARY_SYM_WANTED = 1",
                    {static_cast<long long>(split), anna, static_cast<long long>(jumps.number)}),
              2);
    EXPECT_EQ(state.GirlKey, anna);
    EXPECT_EQ(state.MaxRow, 3) << "the set page shows both";

    // A free row, or no athlete in the list: nothing.
    current(w, 3);
    w.Command1[1]->click();
    current(w, 1);
    // Takes the athlete away for one click and puts her back, since the training step below needs
    // her.
    const auto keep = shown;
    shown.reset();
    w.Command1[1]->click();
    shown = keep;
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIARY_SYM"), 2);

    state.CallFrom = "Grid2";
    panel->DTPicker5->setDate(QDate(2024, 3, 12));
    current(w, 2);
    // The menu item does the same work as Command1[1], on the grid's current row.
    menus->item("mnuElToList")->trigger();
    EXPECT_EQ(column("SELECT DIARY_EL_DATE || '|' || DIARY_EL_CODE || '|' || DIARY_EL_GIRL FROM DIARY_EL"),
              QStringList{"12.03.2024|" + QString::number(ring) + "|" + anna});
    // The field is left NULL, which is not the same as a stored 0.
    EXPECT_TRUE(value("SELECT DIARY_EL_ERR FROM DIARY_EL").isNull());
    EXPECT_EQ(state.MaxRow2, 2);

    // With neither grid as the caller the click writes no training row: the count stays at 1.
    state.CallFrom = "Diary";
    w.Command1[1]->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIARY_EL"), 1);
}

// The element goes with the athletes' rows that name it; the rows of another
// element stay.
TEST_F(CatalogueWindowTest, DeletingAnElementTakesTheRowsThatReferToIt) {
    setRow(split, anna, jumps.number, 0);
    performedRow(split, anna, "12.03.2024");
    setRow(ring, anna, jumps.number, 1);
    performedRow(ring, anna, "12.03.2024");
    frmSymboles w(*panel);
    // Two elements fill rows 1 and 2, so row 3 is free, and the deletion must stop before it asks.
    current(w, 3);
    w.Command1[3]->click(); // a free row
    EXPECT_TRUE(prompt.asked.isEmpty());
    current(w, 1);
    answer(Answer::No);
    w.Command1[3]->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYMBOLES"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIARY_SYM"), 2) << "No deletes nothing";
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIARY_EL"), 2);
    answer(Answer::Yes);
    // Row 1 is still current after the No, so the menu item asks about the same element again.
    menus->item("mnuDel_El1")->trigger();
    EXPECT_EQ(prompt.messages(), (QStringList{"Удалить из набора элемент \"Шпагат\"?",
                                              "Удалить из набора элемент \"Шпагат\"?"}));
    EXPECT_EQ(prompt.last().icon, ui::Icon::Question);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYMBOLES WHERE ID = ?", {static_cast<long long>(split)}), 0);
    // The rows below move up: `ring` goes from row 2 to row 1, its old row is blanked and MaxRow
    // falls from 3 to 2.
    EXPECT_EQ(cell(w, 1, frmSymboles::ColName), "Кольцо");
    EXPECT_EQ(cell(w, 2, frmSymboles::ColName), "");
    EXPECT_EQ(state.frmSymboles.MaxRow, 2);
    EXPECT_EQ(column("SELECT DIARY_SYM_CODE FROM DIARY_SYM"), QStringList{QString::number(ring)});
    EXPECT_EQ(column("SELECT DIARY_EL_CODE FROM DIARY_EL"), QStringList{QString::number(ring)});
}

TEST_F(CatalogueWindowTest, EditingNeedsAnElementRowAndARightClickChoosesTheRowFirst) {
    frmSymboles w(*panel);
    current(w, 3);
    w.Command1[4]->click();
    EXPECT_FALSE(w.Timer1->isActive()) << "a free row is not edited";
    // Spoils the hidden ID cell that ties a grid row to its stored element; the name in the row is
    // still there.
    w.MSFlexGrid1->item(1, frmSymboles::ColId)->setText("x");
    current(w, 2);
    w.Command1[4]->click();
    EXPECT_FALSE(w.Timer1->isActive()) << "nor one without a numeric ID";
    // Set to the wrong value on purpose: the click has to clear it, or the editor would open to
    // add instead of edit.
    state.frmSymboles.AddEl = true;
    current(w, 1);
    w.Command1[4]->click();
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_FALSE(state.frmSymboles.AddEl);
    // The clicks below run events, and a Timer1 left running could fire among them.
    w.Timer1->stop();

    w.show();
    QString popup;
    // The menu is open only while the click below is being handled, so the check is queued first.
    // It notes the menu's name and closes it; if no menu is up, `popup` stays empty and the test
    // fails.
    QTimer::singleShot(0, [&popup] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            popup = m->objectName();
            m->close();
        }
    });
    // The rectangle is in the viewport's coordinates, so the click goes to the viewport. Row 1 of
    // the grid is aimed at while row 0 is current, which shows that the click moved it.
    const QRect second = w.MSFlexGrid1->visualItemRect(w.MSFlexGrid1->item(1, frmSymboles::ColName));
    QTest::mouseClick(w.MSFlexGrid1->viewport(), Qt::RightButton, {}, second.center());
    EXPECT_EQ(popup, "mnuPopUp16");
    EXPECT_EQ(w.MSFlexGrid1->currentRow(), 1);
    EXPECT_EQ(w.MSFlexGrid1->currentColumn(), frmSymboles::ColName);
}

TEST_F(CatalogueWindowTest, ItsOwnSettingsAreKeptAsTheyWereRead) {
    core::settings::writeInt("PictSYMPosition", 7);
    core::settings::writeInt("Check1val", 0);
    {
        frmSymboles w(*panel);
        EXPECT_FALSE(w.Check1->isChecked());
        EXPECT_FALSE(w.Check1->isVisible());
        w.show();
        w.Command1[0]->click();
        EXPECT_FALSE(w.isVisible());
    }
    // The fallbacks, 0 here and 1 below, differ from the values expected, so a lost setting cannot
    // pass for a kept one.
    EXPECT_EQ(core::settings::readInt("PictSYMPosition", 0), 7);
    EXPECT_EQ(core::settings::readInt("Check1val", 1), 0);
}

} // namespace
