/*
 * Drives the two pages of the elements panel, the athlete's set and the elements performed on a
 * training date, and checks grids, state and stored rows against each other. Rows are written
 * straight to the database and appear only after a fill, started by a Fill method or a change of
 * list or date. MaxRow and MaxRow2 in the shared state tell how far each grid is filled. Answers
 * to questions and timers that deal with popups have to be queued before the action that needs
 * them.
 */
#include "ElementsFixture.h"

#include "diary/elements/ElementSetPage.h"
#include "diary/elements/PerformedPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace elements;
using ui::Answer;

namespace {

// All three elements belong to the first table, and only "Шпагат" has a symbol and a picture. The
// athlete is selected but nothing is filled yet, so a test stores its rows first and then starts
// the fill itself.
class ElementPagesTest : public elements_test::ElementsFixture {
protected:
    ElementPagesTest() {
        jumps = table("Прыжки");
        turns = table("Повороты");
        split = element(jumps.number, "Шпагат", "1,5", bitmap(60, 20), bitmap(90, 90));
        ring = element(jumps.number, "Кольцо", "0,3");
        jump = element(jumps.number, "Прыжок", "0,5");
        anna = athlete("Иванова Анна");
        select("Иванова Анна");
    }
    // Takes the row counted from 1, in step with MaxRow, but the column as the grid counts it,
    // from 0. A missing item reads as empty text, so unfilled rows can be compared too.
    static QString cell(const QTableWidget* grid, int row, int column) {
        const QTableWidgetItem* it = grid->item(row - 1, column);
        return it ? it->text() : QString();
    }
    // Asking for more rows than are expected to be filled also proves that nothing is left over
    // below them.
    static QStringList names(const QTableWidget* grid, int column, int rows) {
        QStringList out;
        for (int r = 1; r <= rows; ++r)
            out << cell(grid, r, column);
        return out;
    }
    // The popup shown while `act` runs, closed at once.
    static QString popupDuring(const std::function<void()>& act) {
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown = m->objectName();
                m->close();
            }
        });
        act();
        return shown;
    }
    // The point is in viewport coordinates, so clicks made with it must go to grid->viewport() and
    // not to the grid. The cell must hold an item.
    QPoint cellCentre(QTableWidget* grid, int row, int column) {
        return grid->visualItemRect(grid->item(row - 1, column)).center();
    }
    StoredTable jumps, turns;
    std::int64_t split = 0, ring = 0, jump = 0;
    QString anna;
    ui::ScriptedPrompt& prompt = env.prompt;
};

TEST_F(ElementPagesTest, TheSetPageShowsOneTableAndKindOfTheAthlete) {
    setRow(split, anna, jumps.number, 0);
    setRow(ring, anna, jumps.number, 0);
    setRow(jump, anna, jumps.number, 0);
    setRow(jump, anna, jumps.number, 1);
    // The same element and kind under the other table's number must stay off the page while the
    // first table is chosen.
    setRow(ring, anna, turns.number, 0);
    // A leading zero makes a different key only when keys are compared as text; compared as
    // numbers, the two could be taken for one.
    setRow(split, "0" + anna, jumps.number, 0); // another athlete's key
    panel->FillCombo7();
    QTableWidget* grid = panel->MSFlexGrid1;
    EXPECT_EQ(panel->Combo7[0]->count(), 2);
    EXPECT_EQ(panel->Combo7[1]->currentText(), "Исполняемые");
    // Three elements and one: MaxRow is the first free row, counted from 1.
    EXPECT_EQ(state.MaxRow, 4);
    EXPECT_EQ(state.GirlKey, anna);
    EXPECT_EQ(names(grid, ElementSetPage::ColName, 4), (QStringList{"Шпагат", "Кольцо", "Прыжок", ""}));
    EXPECT_EQ(cell(grid, 1, ElementSetPage::ColScore), "1,5");
    EXPECT_EQ(cell(grid, 1, ElementSetPage::ColCode), QString::number(split));
    EXPECT_FALSE(grid->item(0, ElementSetPage::ColPicture)->data(Qt::DecorationRole).isNull());
    // The grid keeps its 99 rows however few are filled, so the end of the list is known from
    // MaxRow and not from rowCount().
    EXPECT_EQ(grid->rowCount(), 99);

    panel->Combo7[1]->setCurrentIndex(1);
    EXPECT_EQ(state.MaxRow, 2);
    // Going from three rows to one must blank the rows no longer used. The first row's symbol has
    // to go as well, since "Прыжок" has none and "Шпагат" stood there before.
    EXPECT_EQ(names(grid, ElementSetPage::ColName, 4), (QStringList{"Прыжок", "", "", ""}));
    EXPECT_EQ(cell(grid, 3, ElementSetPage::ColId), "");
    EXPECT_TRUE(grid->item(0, ElementSetPage::ColSymbol)->data(Qt::DecorationRole).isNull());

    // An element deleted from the catalogue leaves no gap.
    panel->Combo7[1]->setCurrentIndex(0);
    // Only the catalogue row is deleted here; the set row pointing at it stays stored, and the
    // fill has to pass over it.
    database.exec("DELETE FROM SYMBOLES WHERE ID = ?", {static_cast<long long>(ring)});
    panel->FillDiarySYM();
    EXPECT_EQ(names(grid, ElementSetPage::ColName, 3), (QStringList{"Шпагат", "Прыжок", ""}));

    // While the lists are filled the page stays as it is; an empty list empties it.
    state.Filling = true;
    panel->Combo7[0]->setCurrentIndex(1);
    // Two elements remain, so MaxRow is 3. Had the change of list caused a fill, the second
    // table's only row, that of the deleted "Кольцо", would have given 1.
    EXPECT_EQ(state.MaxRow, 3);
    state.Filling = false;
    shown.reset();
    panel->FillDiarySYM();
    // Without an athlete MaxRow is 0, not the 1 of an athlete whose list is empty.
    EXPECT_EQ(state.MaxRow, 0);
    EXPECT_EQ(cell(grid, 1, ElementSetPage::ColName), "");
}

TEST_F(ElementPagesTest, DeletingFromTheSetAsksWithTheElementAndTheAthlete) {
    setRow(split, anna, jumps.number, 0);
    setRow(ring, anna, jumps.number, 0);
    panel->FillCombo7();
    QTableWidget* grid = panel->MSFlexGrid1;
    // setCurrentCell counts from 0: row 2 is the third line, just past the two elements, so there
    // is nothing to ask about.
    grid->setCurrentCell(2, 1); // a free row
    panel->Command10(47)->click();
    EXPECT_TRUE(prompt.asked.isEmpty());

    grid->setCurrentCell(1, 1);
    answer(Answer::No);
    panel->Command10_Click(47);
    EXPECT_EQ(prompt.messages(), QStringList{"Удалить из набора элемент \"Кольцо\" для Иванова Анна?"});
    EXPECT_EQ(prompt.last().icon, ui::Icon::Question);
    // After a No both elements are still there, so MaxRow stays at two and one.
    EXPECT_EQ(state.MaxRow, 3);

    // A right click makes the cell current before the popup opens; its item deletes that row.
    showPage(panel->setPage);
    answer(Answer::Yes);
    // Queued before the click because the popup holds up the click until it is closed. The menu is
    // closed first and its item triggered afterwards.
    QTimer::singleShot(0, [this] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            m->close();
            menus->item("mnuDelEl")->trigger();
        }
    });
    // The current row is still that of "Кольцо", so a question naming "Шпагат" proves that the
    // click moved it before the delete ran.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellCentre(grid, 1, ElementSetPage::ColName));
    EXPECT_EQ(prompt.last().text, "Удалить из набора элемент \"Шпагат\" для Иванова Анна?");
    EXPECT_EQ(column("SELECT DIARY_SYM_CODE FROM DIARY_SYM"), QStringList{QString::number(ring)});
    EXPECT_EQ(state.MaxRow, 2);
}

TEST_F(ElementPagesTest, ThePicturePanelFollowsTheOptionAndTheCurrentRowInItsProportions) {
    setRow(split, anna, jumps.number, 0);
    // Unticked before the first fill, so the panel starts hidden and the tick alone has to bring
    // it up.
    panel->Check2->setChecked(false);
    panel->FillCombo7();
    showPage(panel->setPage);
    ElementSetPage& page = panel->elementSet();
    EXPECT_FALSE(page.Picture19->isVisible());
    panel->Check2->setChecked(true);
    EXPECT_TRUE(page.Picture19->isVisible());
    EXPECT_FALSE(page.Image8->pixmap().isNull()) << "the picture of the current element";
    EXPECT_EQ(page.Image8->pixmap().size(), QSize(90, 90)) << "in its own size: never stretched to the panel";
    EXPECT_FALSE(page.Image8->hasScaledContents());
    // A fill keeps it, showing the picture of the row it makes current.
    page.Image8->clear();
    panel->FillDiarySYM();
    EXPECT_TRUE(page.Picture19->isVisible());
    EXPECT_FALSE(page.Image8->pixmap().isNull());
    panel->Check2->setChecked(false);
    panel->FillDiarySYM();
    EXPECT_FALSE(page.Picture19->isVisible());
}

// Shown, the picture panel stands beside the grid at any size of the page:
// it covers neither the grid's heading nor the elements' names, and hidden,
// it leaves the grid the whole frame. Dragged elsewhere by the user, it stays
// there (within the frame) through fills and changes of size.
TEST_F(ElementPagesTest, ThePicturePanelStandsBesideTheGridAndCoversNoneOfIt) {
    setRow(split, anna, jumps.number, 0);
    panel->Check2->setChecked(true);
    panel->FillCombo7();
    showPage(panel->setPage);
    ElementSetPage& page = panel->elementSet();
    // Laying out can post further events, so one pass may leave the geometry half done.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    for (const QSize& size : {QSize(800, 500), QSize(1400, 900)}) {
        SCOPED_TRACE(size.width());
        diary->resize(size);
        settle();
        const QRect grid = page.MSFlexGrid1->geometry();
        const QRect picture = page.Picture19->geometry();
        ASSERT_TRUE(page.Picture19->isVisible());
        EXPECT_FALSE(picture.intersects(grid)) << "panel " << picture.x() << "," << picture.y() << " grid "
                                               << grid.x() << "," << grid.y() << " " << grid.width();
        EXPECT_TRUE(page.Frame21->rect().contains(picture));
        EXPECT_EQ(picture.top(), grid.top());
        EXPECT_GT(grid.width(), page.Frame21->width() / 2) << "the grid keeps the most of the frame";
    }
    // Measured with the panel shown; once it is hidden the grid must grow by at least the panel's
    // width.
    const int besidePanel = page.MSFlexGrid1->width();
    panel->Check2->setChecked(false);
    settle();
    EXPECT_GE(page.MSFlexGrid1->width(), besidePanel + page.Picture19->width());

    panel->Check2->setChecked(true);
    settle();
    // Sends the events straight to the panel with both local and global positions, so the drag
    // does not depend on the real pointer. At a release no button is held any more, which the
    // buttons argument reflects.
    const auto mouse = [&page](QEvent::Type type, QPoint at) {
        const QPoint global = page.Picture19->mapToGlobal(at);
        QMouseEvent e(type, QPointF(at), QPointF(global), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page.Picture19, &e);
    };
    const QPoint from = page.Picture19->pos();
    mouse(QEvent::MouseButtonPress, {5, 5});
    // From the press at 5, 5 to -295, 45 is a way of -300, 40, the distance the panel is expected
    // to have moved.
    mouse(QEvent::MouseMove, {5 - 300, 5 + 40});
    mouse(QEvent::MouseButtonRelease, {5 - 300, 5 + 40});
    EXPECT_EQ(page.Picture19->pos(), from + QPoint(-300, 40));
    panel->FillDiarySYM();
    diary->resize(1300, 900);
    settle();
    EXPECT_EQ(page.Picture19->pos(), from + QPoint(-300, 40)) << "where the user put it";
    // At this size the dragged position may no longer fit, and staying inside the frame then
    // counts for more than staying where the user put it.
    diary->resize(600, 400);
    settle();
    EXPECT_TRUE(page.Frame21->rect().contains(page.Picture19->geometry())) << "brought back into the frame";
}

// The option as stored, ticked, shows the panel from the page's first fill
// on, without being unticked and ticked again.
TEST_F(ElementPagesTest, ATickedOptionShowsThePanelFromTheStart) {
    setRow(split, anna, jumps.number, 0);
    // A second panel on the same state and database, because the fixture's own has its page built
    // already. The option is set before buildSetPage, and no fill is called from here.
    ElementsPanel fresh(state, database, hooks);
    fresh.wire({[this] { return shown; }, [] { return QString(); }, [this] { return menus.get(); }, nullptr});
    fresh.setShowPicture(true);
    // Declared after the panel, so the tabs and the page they own are destroyed before it.
    QTabWidget tabs;
    tabs.addTab(fresh.buildSetPage(), "Набор Элементов");
    tabs.show();
    ElementSetPage& page = fresh.elementSet();
    EXPECT_TRUE(page.Picture19->isVisible());
    EXPECT_FALSE(page.Image8->pixmap().isNull()) << "the picture of the first element";
    EXPECT_TRUE(fresh.showPicture());
}

TEST_F(ElementPagesTest, TheButtonsOpenTheCatalogueOneTickLaterForTheirOwnPage) {
    // The handler only notes in the state who asked and starts this timer; opening the catalogue
    // is left to the timer.
    QTimer* timer = panel->timer3();
    const struct {
        int index;
        const char* from;
    } cases[] = {{46, "Grid1"}, {48, "Grid1"}, {50, "Grid2"}, {51, "Grid2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Both fields are reset for each button, otherwise values left by the previous one could
        // pass the checks.
        state.ToAddEl = false;
        state.CallFrom.clear();
        EXPECT_TRUE(panel->Command10_Click(c.index));
        EXPECT_TRUE(state.ToAddEl);
        EXPECT_EQ(state.CallFrom, c.from);
        EXPECT_TRUE(timer->isActive());
        // Stopped before it can fire, so no catalogue opens and the next button has to start it
        // anew.
        timer->stop();
    }
    // False tells the caller that the index is not one of this panel's buttons.
    for (int other : {16, 44, 52, 53, 55, 61})
        EXPECT_FALSE(panel->Command10_Click(other));
    EXPECT_FALSE(ElementsPanel::handles(44));
    EXPECT_TRUE(ElementsPanel::handles(54));
    for (int index : {45, 46, 47, 48, 49, 50, 51, 54})
        EXPECT_NE(panel->Command10(index), nullptr) << index;
}

TEST_F(ElementPagesTest, ThePerformedPageShowsTheElementsOfTheTrainingDate) {
    performedRow(split, anna, "12.03.2024", QString("Завал"));
    performedRow(ring, anna, "12.03.2024");
    performedRow(jump, anna, "13.03.2024");
    performedRow(jump, "0" + anna, "12.03.2024");
    QTableWidget* grid = panel->MSFlexGrid2;
    // The picker's date selects rows by their stored text, here "12.03.2024". Of the four rows,
    // one has another date and one another key, which leaves two and a MaxRow2 of 3.
    panel->DTPicker5->setDate(QDate(2024, 3, 12));
    EXPECT_EQ(state.MaxRow2, 3);
    EXPECT_EQ(names(grid, PerformedPage::ColName, 3), (QStringList{"Шпагат", "Кольцо", ""}));
    EXPECT_EQ(cell(grid, 1, PerformedPage::ColErrors), "Завал");
    EXPECT_EQ(cell(grid, 1, PerformedPage::ColScore), "1,5");
    EXPECT_EQ(cell(grid, 2, PerformedPage::ColErrors), "");
    panel->DTPicker5->setDate(QDate(2024, 3, 13));
    EXPECT_EQ(state.MaxRow2, 2);
    EXPECT_EQ(names(grid, PerformedPage::ColName, 2), (QStringList{"Прыжок", ""}));
    // The second line held "Кольцо" for the day before; its ID must be cleared too, not just the
    // visible name.
    EXPECT_EQ(cell(grid, 2, PerformedPage::ColId), "");
    shown.reset();
    panel->FillDiaryEL();
    EXPECT_EQ(state.MaxRow2, 0);
}

TEST_F(ElementPagesTest, CellsAreEditedInPlaceAndStoredWhenTheEditorIsLeft) {
    // The row IDs are kept so that the fields can be read from the database itself, apart from
    // what the grid shows.
    const auto first = performedRow(split, anna, "12.03.2024", QString("Завал"));
    const auto second = performedRow(ring, anna, "12.03.2024");
    showPage(panel->performedPage);
    panel->DTPicker5->setDate(QDate(2024, 3, 12));
    QTableWidget* grid = panel->MSFlexGrid2;
    PerformedPage& page = panel->performed();
    // A column name cannot be bound as a parameter, so it is put into the SQL text while the ID is
    // bound.
    const auto stored = [this](const char* field, std::int64_t id) {
        return value(
            QStringLiteral("SELECT %1 FROM DIARY_EL WHERE DIARY_EL_ID = ?").arg(QLatin1String(field)),
            {static_cast<long long>(id)});
    };

    // Double clicks on the score or the picture open nothing.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, PerformedPage::ColScore));
    EXPECT_FALSE(page.Text26->isVisible());

    grid->setFocus();
    grid->setCurrentCell(0, PerformedPage::ColErrors);
    page.MSFlexGrid2_DblClick();
    ASSERT_TRUE(page.Text26->isVisible());
    EXPECT_EQ(page.Text26->toPlainText(), "Завал");
    EXPECT_EQ(page.Text26->geometry().topLeft(),
              grid->visualItemRect(grid->item(0, PerformedPage::ColErrors)).topLeft());
    page.Text26->setPlainText("Завал\nна носок");
    // Leaving the editor is what stores the text; no other step saves it.
    grid->setFocus(); // the editor loses the focus
    EXPECT_FALSE(page.Text26->isVisible());
    EXPECT_EQ(stored("DIARY_EL_ERR", first).toString(), "Завал\nна носок");
    EXPECT_EQ(cell(grid, 1, PerformedPage::ColErrors), "Завал\nна носок");

    // Escape drops the edit.
    grid->setCurrentCell(1, PerformedPage::ColReasons);
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_TRUE(page.Text26->isVisible());
    page.Text26->setPlainText("Не сохранится");
    QTest::keyClick(page.Text26, Qt::Key_Escape);
    EXPECT_FALSE(page.Text26->isVisible());
    // Still NULL: the cancelled edit wrote nothing, not even an empty text.
    EXPECT_TRUE(stored("DIARY_EL_REASON", second).isNull());
    // The flag must be down again, or the next edit could be dropped like this one.
    EXPECT_FALSE(page.CellEditCancelled);

    // Delete empties an editable cell and stores the empty text at once.
    grid->setCurrentCell(0, PerformedPage::ColErrors);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(stored("DIARY_EL_ERR", first).toString(), "");
    // A NULL also reads as an empty string, so only this check shows that an empty text was really
    // stored.
    EXPECT_FALSE(stored("DIARY_EL_ERR", first).isNull());
    // On the name it does nothing; on the symbol it asks before deleting the row.
    grid->setCurrentCell(0, PerformedPage::ColName);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_TRUE(prompt.asked.isEmpty());
    // The same key does different things by column: it empties the error text, ignores the name
    // and deletes the row on the symbol.
    grid->setCurrentCell(0, PerformedPage::ColSymbol);
    answer(Answer::Yes);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(prompt.messages(), QStringList{"Удалить из набора элемент \"Шпагат\" для Иванова Анна?"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIARY_EL"), 1);
    EXPECT_EQ(state.MaxRow2, 2);
    EXPECT_EQ(grid->currentColumn(), PerformedPage::ColSymbol);

    // A free row takes no edit.
    grid->setCurrentCell(1, PerformedPage::ColErrors);
    page.MSFlexGrid2_DblClick();
    EXPECT_FALSE(page.Text26->isVisible());
}

TEST_F(ElementPagesTest, ARightClickOnThePerformedGridKeepsTheCurrentRow) {
    performedRow(split, anna, "12.03.2024");
    performedRow(ring, anna, "12.03.2024");
    panel->DTPicker5->setDate(QDate(2024, 3, 12));
    showPage(panel->performedPage);
    QTableWidget* grid = panel->MSFlexGrid2;
    // The current row is the first and the click goes to the second. On the set page a right click
    // moves the current row; here it has to stay at 0.
    grid->setCurrentCell(0, PerformedPage::ColSymbol);
    const QString popup = popupDuring([&] {
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellCentre(grid, 2, PerformedPage::ColName));
    });
    EXPECT_EQ(popup, "mnuPopup7");
    EXPECT_EQ(grid->currentRow(), 0);
}

} // namespace
