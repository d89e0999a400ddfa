// The attendance tab over a fresh data file: the lists, the build of the
// grid, marking by mouse, keys and popup, and the Excel journal of what the
// grid shows.
#include "AttendanceFixture.h"

#include "attendance/AttendancePanel.h"
#include "attendance/JournalGrid.h"
#include "core/LazyTabs.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/frmMenuPic.h"
#include "platform/office/WorkbookReader.h"
#include "support/DrawnOnScreen.h"

#include "support/EnterOnMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <functional>

namespace attendance_test {
namespace {

class PanelGuiTest : public AttendanceFixture {
protected:
    PanelGuiTest() {
        state.SectionKEY = QStringLiteral("1");
        state.SectionNAME = QStringLiteral("Художественная гимнастика");
        anna = addGirl("Анна", {{"GIRL_GROUP", "Старшая"}});
        vera = addGirl("Вера", {{"GIRL_GROUP", "Младшая"}});
        enrol(anna);
        enrol(vera, "2024-03-10");
        addVisit(anna, 1, 3, 2024, 0);
        addVisit(vera, 1, 3, 2024, 2);
    }

    // The tab on a window of its own, its lists filled as at start-up.
    void open() {
        panel = std::make_unique<AttendancePanel>(state, database, hooks);
        panel->setMenuHost([this]() -> frmMenuPic& { return menu; });
        panel->build();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(panel->page);
        window.resize(1400, 500);
        window.show();
        panel->setGroups({"Младшая", "Старшая"});
        panel->FillCombo4();
        panel->FormatFlexGrid5();
        grid = panel->MSFlexGrid5;
    }

    // The tab behind another of a tab set, as the main window holds it: made
    // when it comes to the front, its lists filled and its grid asked for.
    QTabWidget* openHidden() {
        panel = std::make_unique<AttendancePanel>(state, database, hooks);
        panel->setMenuHost([this]() -> frmMenuPic& { return menu; });
        auto* tabs = new QTabWidget;
        (new QVBoxLayout(&window))->addWidget(tabs);
        auto* pages = new core::LazyTabs(tabs);
        pages->addTab(new QWidget, QStringLiteral("Список"));
        pages->addTab(panel->page, QStringLiteral("Посещаемость"), [this] { panel->build(); });
        QObject::connect(tabs, &QTabWidget::currentChanged, [this](int tab) {
            if (tab == 1)
                panel->tabShown();
        });
        window.resize(1400, 500);
        window.show();
        panel->setGroups({"Младшая", "Старшая"});
        panel->FillCombo4();
        panel->FormatFlexGrid5();
        return tabs;
    }

    QTableWidgetItem* at(int row, int column) const { return grid->item(row, column); }
    QString text(int row, int column) const { return at(row, column) ? at(row, column)->text() : QString(); }
    // What a cell holds under a role; a cell that shows nothing may have no item.
    QVariant data(int row, int column, int role) const {
        return grid->model()->index(row, column).data(role);
    }
    int markOf(int row, int day) const {
        const QVariant mark = data(row, day + 1, attendance::JournalGrid::kMarkRole);
        return mark.isValid() ? mark.toInt() : -1;
    }
    bool shaded(int row, int column) const {
        return data(row, column, attendance::JournalGrid::kInactiveRole).toBool();
    }
    void click(int row, int column, Qt::MouseButton button = Qt::LeftButton) {
        grid->scrollTo(grid->model()->index(row, column));
        const QRect r = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), button, {}, r.center());
    }
    int stored(const QString& key, int day) const {
        const db::Value v = field(
            "SELECT VISIT_RES FROM VISITS WHERE VISIT_GIRL = ? AND VISIT_DAY = ? AND VISIT_MONTH = 3 AND "
            "VISIT_YEAR = 2024",
            {key, day});
        return v.isNull() ? -1 : static_cast<int>(v.toInt());
    }
    // Totals of row `row`: "+", "Б", "У", "Н" as shown.
    QStringList totals(int row) const {
        QStringList out;
        for (int m = 0; m < 4; ++m)
            out << text(row, panel->VisitCols - 6 + m);
        return out;
    }

    MainState state;
    MainHooks hooks;
    frmMenuPic menu{state};
    QWidget window;
    std::unique_ptr<AttendancePanel> panel;
    QTableWidget* grid = nullptr;
    QString anna, vera;
};

TEST_F(PanelGuiTest, BuildsTheMonthOfTheSection) {
    open();
    EXPECT_EQ(panel->Combo4[0]->currentText(), "Март");
    EXPECT_EQ(panel->Combo4[1]->currentText(), "2024");
    EXPECT_EQ(panel->Combo4[1]->count(), 11);
    EXPECT_EQ(panel->VisitDays, 31);
    EXPECT_EQ(panel->VisitCols, 39);
    EXPECT_EQ(panel->VisitRows, 4);
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->columnCount(), 39);

    EXPECT_EQ(text(0, 0), "№");
    EXPECT_EQ(text(0, 1), "Спортсмен");
    EXPECT_EQ(text(0, 2), "1");
    EXPECT_EQ(text(0, 32), "31");
    EXPECT_EQ(text(1, 0), "1");
    EXPECT_EQ(text(2, 0), "2");
    EXPECT_EQ(text(3, 0), "");
    EXPECT_EQ(text(1, 1), "Анна");
    EXPECT_EQ(text(2, 1), "Вера");
    EXPECT_EQ(text(1, 37), anna); // the hidden key
    EXPECT_TRUE(grid->isColumnHidden(37));
    EXPECT_TRUE(grid->isColumnHidden(38));
    EXPECT_FALSE(data(3, 1, Qt::DecorationRole).value<QPixmap>().isNull()); // the sum sign
    for (int m = 0; m < 4; ++m)
        EXPECT_FALSE(data(0, 33 + m, Qt::DecorationRole).value<QPixmap>().isNull()) << m;
    EXPECT_TRUE(data(1, 2, Qt::DecorationRole).isValid());  // a visit's picture
    EXPECT_FALSE(data(1, 3, Qt::DecorationRole).isValid()); // no mark, no picture

    // Marks, shading and totals as stored.
    EXPECT_EQ(markOf(1, 1), 0);
    EXPECT_EQ(markOf(2, 1), 2);
    EXPECT_EQ(markOf(1, 2), -1);
    EXPECT_TRUE(shaded(2, 10));  // day 9
    EXPECT_FALSE(shaded(2, 11)); // day 10
    EXPECT_NE(data(2, 10, Qt::BackgroundRole), data(2, 11, Qt::BackgroundRole));
    EXPECT_EQ(totals(1), (QStringList{"1", "", "", ""}));
    EXPECT_EQ(totals(2), (QStringList{"", "", "1", ""}));
    EXPECT_EQ(totals(3), (QStringList{"1", "", "1", ""}));
    EXPECT_EQ(text(3, 2), "1");
    EXPECT_EQ(text(3, 3), "");
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 2);
    // The header row stays above the athletes' rows, not over the first one.
    const auto* fixed = grid->findChild<QTableView*>("fixedRow");
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(fixed->isVisible());
    EXPECT_LT(fixed->geometry().bottom(), grid->viewport()->geometry().top());
    EXPECT_GE(grid->visualRect(grid->model()->index(1, 1)).top(), 0);

    // The refresh button reads the month again.
    addVisit(anna, 2, 3, 2024, 3);
    EXPECT_EQ(markOf(1, 2), -1);
    panel->Command10[15]->click();
    EXPECT_EQ(markOf(1, 2), 3);
    EXPECT_EQ(totals(1), (QStringList{"1", "", "", "1"}));

    // One group: its athletes alone, and totals of them alone.
    panel->Combo12->setCurrentIndex(1);
    EXPECT_EQ(panel->VisitRows, 3);
    EXPECT_EQ(text(1, 1), "Вера");
    EXPECT_EQ(text(2, 2), ""); // the totals count only her
    panel->Combo12->setCurrentIndex(0);

    // February of a leap year, then back over the year's start.
    panel->Combo4[0]->setCurrentIndex(1);
    EXPECT_EQ(panel->VisitDays, 29);
    EXPECT_EQ(panel->VisitCols, 37);
    // Before the enrolments nobody is active: with the option, no rows.
    panel->Combo4[0]->setCurrentIndex(0);
    panel->Combo4[1]->setCurrentIndex(0); // January 2015
    panel->Check4->setChecked(true);
    EXPECT_EQ(panel->VisitRows, 2);
    EXPECT_EQ(grid->rowCount(), 2);
    panel->Command14[0]->click(); // nothing before January of the first year
    EXPECT_EQ(panel->Combo4[0]->currentIndex(), 0);
    EXPECT_EQ(panel->Combo4[1]->currentIndex(), 0);
    panel->Check4->setChecked(false);
    EXPECT_EQ(panel->VisitRows, 4);
    EXPECT_TRUE(shaded(1, 2));
}

TEST_F(PanelGuiTest, MonthButtonsStepOverTheYearAndStopAtTheListsEnds) {
    open();
    panel->Combo4[1]->setCurrentIndex(10); // 2025
    panel->Combo4[0]->setCurrentIndex(10); // November
    panel->Command14[1]->click();
    EXPECT_EQ(panel->Combo4[0]->currentText(), "Декабрь");
    panel->Command14[1]->click(); // December of the last year: nothing
    EXPECT_EQ(panel->Combo4[0]->currentText(), "Декабрь");
    EXPECT_EQ(panel->Combo4[1]->currentText(), "2025");
    panel->Combo4[1]->setCurrentIndex(9); // December 2024
    panel->Command14[1]->click();
    EXPECT_EQ(panel->Combo4[0]->currentText(), "Январь");
    EXPECT_EQ(panel->Combo4[1]->currentText(), "2025");
    EXPECT_EQ(panel->VisitDays, 31);
    panel->Command14[0]->click();
    EXPECT_EQ(panel->Combo4[0]->currentText(), "Декабрь");
    EXPECT_EQ(panel->Combo4[1]->currentText(), "2024");

    // While the lists are being filled from code nothing is built.
    state.ComboLock = true;
    panel->Combo4[0]->setCurrentIndex(1);
    panel->FormatFlexGrid5();
    state.ComboLock = false;
    EXPECT_EQ(panel->VisitDays, 31);
}

TEST_F(PanelGuiTest, ClicksAndKeysCycleTheMarkAndStoreIt) {
    open();
    const int day = 12; // Анна, 12 March, empty
    const int col = day + 1;
    const QStringList expected[] = {
        {"2", "", "", ""}, {"1", "1", "", ""}, {"1", "", "1", ""}, {"1", "", "", "1"}, {"1", "", "", ""}};
    for (int step = 0; step < 5; ++step) {
        click(1, col);
        const int mark = step < 4 ? step : -1;
        EXPECT_EQ(markOf(1, day), mark) << step;
        EXPECT_EQ(stored(anna, day), mark) << step;
        EXPECT_EQ(totals(1), expected[step]) << step;
        EXPECT_EQ(text(3, col), step == 0 ? "1" : "") << step; // the day's visits
    }
    EXPECT_EQ(count("VISITS", "VISIT_GIRL = ?", {anna}), 1);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), col);

    // Enter steps on, Delete clears, other keys do nothing.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(stored(anna, day), 0);
    QTest::keyClick(grid, Qt::Key_A);
    QTest::keyClick(grid, Qt::Key_Right); // onto an empty day
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(stored(anna, day), 0);
    EXPECT_EQ(markOf(1, day), 0);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(stored(anna, day), -1);
    EXPECT_EQ(markOf(1, day), -1);
    QTest::keyClick(grid, Qt::Key_Delete); // nothing to clear
    EXPECT_EQ(count("VISITS"), 2);

    // A shaded day can be marked and keeps its shading; Вера's day 1 moves from 2 to 3.
    click(2, 5);
    EXPECT_EQ(stored(vera, 4), 0);
    EXPECT_TRUE(shaded(2, 5));
    click(2, 2);
    EXPECT_EQ(stored(vera, 1), 3);
    EXPECT_EQ(totals(2), (QStringList{"1", "", "", "1"}));
    EXPECT_EQ(totals(3), (QStringList{"2", "", "", "1"}));

    // Header, names, totals and the totals row do nothing.
    const int before = count("VISITS");
    for (auto [row, column] : {std::pair{0, 5}, {1, 1}, {1, 0}, {1, 33}, {3, 5}})
        click(row, column);
    EXPECT_EQ(count("VISITS"), before);
    EXPECT_EQ(totals(3), (QStringList{"2", "", "", "1"}));
    EXPECT_TRUE(env.prompt.asked.isEmpty());
}

// The Enter that closes a message box over the journal is released on the
// grid: the day under the cursor keeps its mark, and nothing is written.
TEST_F(PanelGuiTest, TheEnterThatClosedAMessageBoxMarksNoDay) {
    open();
    const int day = 12; // Анна, 12 March, empty
    grid->setFocus();
    grid->setCurrentCell(1, day + 1);
    testenv::closeMessageBoxWithEnter(grid, "Ошибка 1004. Журнал не сформирован");
    EXPECT_EQ(markOf(1, day), -1);
    EXPECT_EQ(stored(anna, day), -1);
    EXPECT_EQ(totals(1), (QStringList{"1", "", "", ""}));

    // Enter pressed on the grid itself still steps the mark.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(markOf(1, day), 0);
    EXPECT_EQ(stored(anna, day), 0);
}

TEST_F(PanelGuiTest, PopupSetsOrClearsTheMarkAndDismissingChangesNothing) {
    open();
    const auto choose = [this](const QString& item, bool* removeEnabled) {
        QTimer::singleShot(0, [this, item, removeEnabled] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            *removeEnabled = menu.item("mnuVisit(5)")->isEnabled();
            if (item.isEmpty())
                popup->close();
            else
                menu.item(item)->trigger(), popup->close();
        });
    };
    bool removeEnabled = true;
    choose("mnuVisit(2)", &removeEnabled);
    click(1, 6, Qt::RightButton); // Анна, 5 March, empty
    EXPECT_FALSE(removeEnabled);
    EXPECT_EQ(stored(anna, 5), 2);
    EXPECT_EQ(totals(1), (QStringList{"1", "", "1", ""}));

    choose("", &removeEnabled); // dismissed
    click(1, 6, Qt::RightButton);
    EXPECT_TRUE(removeEnabled);
    EXPECT_EQ(stored(anna, 5), 2);
    EXPECT_EQ(state.PicIndex, -1);

    choose("mnuVisit(5)", &removeEnabled);
    click(1, 6, Qt::RightButton);
    EXPECT_EQ(stored(anna, 5), -1);
    EXPECT_EQ(totals(1), (QStringList{"1", "", "", ""}));
}

// A mark that could not be stored is not shown: the cell and the totals go
// back to what the data file holds, and the Excel journal prints that.
TEST_F(PanelGuiTest, AFailedWriteIsReportedAndTheGridShowsTheStoredMarkAgain) {
    open();
    for (const char* change : {"INSERT", "UPDATE", "DELETE"})
        database.execScript(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON VISITS BEGIN "
                                           "SELECT RAISE(ABORT, 'запись невозможна'); END")
                                .arg(QLatin1String(change)));
    click(1, 8); // Анна, 7 March: empty
    click(1, 2); // Анна, 1 March: a visit
    ASSERT_EQ(env.prompt.asked.size(), 2);
    EXPECT_TRUE(env.prompt.last().text.startsWith("Ошибка ") &&
                env.prompt.last().text.endsWith("запись невозможна"))
        << env.prompt.last().text.toStdString();
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    EXPECT_EQ(markOf(1, 7), -1);
    EXPECT_EQ(markOf(1, 1), 0);
    EXPECT_EQ(totals(1), (QStringList{"1", "", "", ""}));
    EXPECT_EQ(text(3, 2), "1") << "the day's visits";
    EXPECT_EQ(text(3, 8), "");
    panel->Command10[64]->click();
    ASSERT_EQ(env.shell.opened.size(), 1);
    const auto book = office::WorkbookReader::open(document());
    EXPECT_EQ(book.cell(0, 6, 3).toText(), "+");
    EXPECT_EQ(book.cell(0, 6, 9).toText(), "");

    // A file that cannot even be read back: the mark shown before stays.
    database.exec("DROP TABLE VISITS");
    click(1, 8);
    ASSERT_EQ(env.prompt.asked.size(), 3);
    EXPECT_TRUE(env.prompt.last().text.startsWith("Ошибка ")) << env.prompt.last().text.toStdString();
    EXPECT_EQ(markOf(1, 7), -1);
    EXPECT_EQ(totals(1), (QStringList{"1", "", "", ""}));

    // A build that cannot read the marks says so and shows the rows.
    panel->FormatFlexGrid5();
    ASSERT_EQ(env.prompt.asked.size(), 4);
    EXPECT_TRUE(env.prompt.last().text.startsWith("Sub FillVisits: Ошибка "))
        << env.prompt.last().text.toStdString();
    EXPECT_EQ(panel->VisitRows, 4);
    EXPECT_EQ(text(1, 1), "Анна");
}

TEST_F(PanelGuiTest, ExcelJournalIsTheMonthAsShown) {
    open();
    click(1, 3);                        // Анна, 2 March: a visit
    panel->Combo12->setCurrentIndex(2); // "Старшая": Анна alone
    click(1, 4);
    click(1, 4); // 3 March: illness
    panel->Command10[64]->click();
    ASSERT_EQ(env.shell.opened.size(), 1);
    const auto book = office::WorkbookReader::open(document());
    EXPECT_EQ(book.cell(0, 1, 1).toText(), "Журнал посещений за Март 2024г.");
    EXPECT_EQ(book.cell(0, 3, 1).toText(), "Секция: Художественная гимнастика");
    EXPECT_EQ(book.cell(0, 4, 1).toText(), "Группа: Старшая");
    EXPECT_EQ(book.cell(0, 6, 2).toText(), "Анна");
    EXPECT_EQ(book.cell(0, 6, 3).toText(), "+");
    EXPECT_EQ(book.cell(0, 6, 4).toText(), "+");
    EXPECT_EQ(book.cell(0, 6, 5).toText(), "Б");
    EXPECT_EQ(book.cell(0, 6, 34).toText(), "2");
    EXPECT_EQ(book.cell(0, 7, 2).toText(), "Итого посещений:");
    EXPECT_EQ(book.cell(0, 8, 2).toText(), "Посещение");
}

// Behind another tab nothing of the journal is made until its tab comes to
// the front, or its month is exported from elsewhere; it is then the month
// the lists name, and drawn: the tab set switches drawing off on its pages
// while it changes them, and the journal is built after that, not in it.
TEST_F(PanelGuiTest, AHiddenTabIsBuiltWhenShownOrExportedAndDrawn) {
    QTabWidget* tabs = openHidden();
    EXPECT_FALSE(panel->isBuilt());
    EXPECT_EQ(panel->MSFlexGrid5, nullptr);

    tabs->setCurrentIndex(1);
    ASSERT_TRUE(panel->isBuilt());
    grid = panel->MSFlexGrid5;
    EXPECT_EQ(panel->Combo12->count(), 3);
    EXPECT_EQ(panel->Combo4[0]->currentText(), "Март");
    EXPECT_EQ(panel->VisitRows, 4);
    EXPECT_EQ(text(1, 1), "Анна");
    EXPECT_EQ(testenv::notDrawn(panel->page, grid), QStringList{});

    // Hidden again, a change of group waits; the export builds it first.
    tabs->setCurrentIndex(0);
    panel->Combo12->setCurrentIndex(2); // "Старшая": Анна alone
    EXPECT_EQ(panel->VisitRows, 4);
    panel->ToExcelVisits();
    EXPECT_EQ(panel->VisitRows, 3);
    ASSERT_EQ(env.shell.opened.size(), 1);
    const auto book = office::WorkbookReader::open(document());
    EXPECT_EQ(book.cell(0, 4, 1).toText(), "Группа: Старшая");

    // Shown again, it is drawn as rebuilt.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(testenv::notDrawn(panel->page, grid), QStringList{});
}

// The journal's first build meets the data file held by another program: the
// message asks to repeat the action, and repeating it (showing the tab again,
// or exporting the month) builds the journal.
TEST_F(PanelGuiTest, AJournalWhoseFirstBuildFailedIsBuiltWhenAskedAgain) {
    const struct {
        const char* repeat;
        std::function<void(QTabWidget*)> again;
    } cases[] = {
        {"shown again",
         [](QTabWidget* tabs) {
             tabs->setCurrentIndex(0);
             tabs->setCurrentIndex(1);
         }},
        {"exported", [this](QTabWidget*) { panel->ToExcelVisits(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeat);
        window.hide();
        delete window.layout();
        qDeleteAll(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        env.prompt.asked.clear();
        env.shell.opened.clear();
        QTabWidget* tabs = openHidden();
        sqlite3_busy_timeout(database.handle(), 0); // the user is told at once, not after five seconds
        {
            db::Database other(database.path());
            other.execScript("BEGIN EXCLUSIVE");
            tabs->setCurrentIndex(1);
            ASSERT_EQ(env.prompt.messages().size(), 1);
            EXPECT_TRUE(env.prompt.messages().first().startsWith(
                "Sub FormatFlexGrid5: Ошибка 5  Файл данных занят другой программой"))
                << env.prompt.messages().first().toStdString();
            EXPECT_EQ(panel->VisitRows, 0);
            other.execScript("ROLLBACK");
        }
        c.again(tabs);
        grid = panel->MSFlexGrid5;
        EXPECT_EQ(panel->VisitRows, 4);
        EXPECT_EQ(text(1, 1), "Анна");
        EXPECT_EQ(text(2, 1), "Вера");
        EXPECT_EQ(env.prompt.messages().size(), 1) << "nothing more to say";
    }
    ASSERT_EQ(env.shell.opened.size(), 1);
    EXPECT_EQ(office::WorkbookReader::open(document()).cell(0, 6, 2).toText(), "Анна");
}

// An export from the diary's button, with the tab never shown: the journal
// is made for it, its month as the lists name it.
TEST_F(PanelGuiTest, AnExportMakesTheJournalOfATabNeverShown) {
    panel = std::make_unique<AttendancePanel>(state, database, hooks);
    panel->setGroups({"Младшая", "Старшая"});
    panel->FillCombo4();
    panel->FormatFlexGrid5();
    panel->ToExcelVisits();
    EXPECT_TRUE(panel->isBuilt());
    EXPECT_EQ(panel->VisitRows, 4);
    ASSERT_EQ(env.shell.opened.size(), 1);
}

} // namespace
} // namespace attendance_test
