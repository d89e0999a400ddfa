#pragma once

#include "attendance/JournalMonth.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTableWidget;
class QToolButton;
class QWidget;
class MainHooks;
class frmMenuPic;
struct MainState;
namespace db {
class Database;
}

namespace attendance {
class JournalGrid;
class JournalTable;
class VisitPictures;
} // namespace attendance

// The attendance journal on the main window's "Посещаемость" tab: its tool
// strip (the refresh and Excel buttons, the group, "Только действующие",
// month and year lists with the previous and next month buttons), the grid
// `MSFlexGrid5` in the frame "Журнал посещений" and the legend under it. The
// grid shows one month of the section's athletes (or of one group); a click,
// Enter, Delete or the marks popup changes a day's mark, which is stored at
// once. The rules sit beside it: JournalLoader (what the month holds),
// JournalMonth (marks and totals), VisitStore (VISITS), JournalSheet (Excel).
//
// The tab's controls are made the first time it is needed (`build`): when its
// tab is brought to the front (`tabShown`) or its month is exported. Until then
// the lists it is given wait here, and a build of the grid asked for waits too.
class AttendancePanel : public QObject {
    Q_OBJECT
public:
    AttendancePanel(MainState& state, const db::Database& database, MainHooks& main,
                    QObject* parent = nullptr);
    ~AttendancePanel() override;

    // The popup host of the main window (loaded when first used).
    void setMenuHost(std::function<frmMenuPic&()> host) { m_menuHost = std::move(host); }

    // The tab's page; its controls below exist once the page is built.
    QWidget* page = nullptr;
    bool isBuilt() const { return m_built; }
    void build();
    // The tab has been brought to the front: a build of the grid that waited
    // for it runs now.
    void tabShown();
    // The section's groups for the group list "Группа:" ("Все" comes first);
    // the list shows "Все" and builds nothing by itself.
    void setGroups(const QStringList& groups);

    QWidget* Picture14 = nullptr;          // the tool strip
    std::map<int, QToolButton*> Command10; // 15 "Обновить данные", 64 "Журнал в Excel"
    QWidget* Picture25 = nullptr;          // the lists
    QLabel* groupLabel = nullptr;          // "Группа:"
    QComboBox* Combo12 = nullptr;
    QCheckBox* Check4 = nullptr;
    QLabel* monthLabel = nullptr; // "Месяц:"
    QToolButton* Command14[2] = {};
    QComboBox* Combo4[2] = {};
    QGroupBox* Frame20 = nullptr;
    QTableWidget* MSFlexGrid5 = nullptr;
    QWidget* Picture26 = nullptr; // the legend
    QLabel* Image1[5] = {};
    QLabel* Image9 = nullptr; // the sum sign of the totals row; not shown by itself

    // The grid as last built: days of its month, its columns (days + 8) and
    // rows (athletes + 2); 0 until the first build.
    int VisitDays = 0;
    int VisitCols = 0;
    int VisitRows = 0;

    void FillCombo4();
    void FormatFlexGrid5();
    void ToExcelVisits();
    // The mark of the grid's current cell, stored for the shown month.
    void SaveVisit(int vRes);
    // The name column takes what the day and total columns leave.
    void SizeNameColumn();

    void Command10_Click(int index);
    void Command14_Click(int index);
    void MSFlexGrid5_MouseUp(Qt::MouseButton button, const QPoint& viewportPos, const QPoint& globalPos);
    void MSFlexGrid5_KeyUp(int key);

    // The month on screen (what the grid shows).
    const attendance::JournalMonth& shownMonth() const { return m_month; }

private:
    void buildControls();
    void fillGroupList();
    void listClicked();
    bool onFront() const;
    // A build asked for while the tab is hidden waits until it is shown (or
    // its month is exported): a journal of thousands of rows nobody looks at
    // would otherwise be built at every start and section switch.
    void buildIfPending();
    // Sets a day cell's mark: the grid, its totals and the data file. A
    // mark that could not be stored goes back to the stored one.
    void changeMark(int row, int column, int mark);
    // Stores the current cell's mark; the message of a failure.
    std::optional<QString> storeCurrent(int vRes);

    MainState& m_state;
    const db::Database& m_db;
    MainHooks& m_main;
    std::function<frmMenuPic&()> m_menuHost;
    std::unique_ptr<attendance::VisitPictures> m_pictures;
    attendance::JournalTable* m_table = nullptr;
    std::unique_ptr<attendance::JournalGrid> m_grid;
    attendance::JournalMonth m_month;
    QString m_groupShown; // the group list's text when the grid was built
    QStringList m_groups; // the section's groups, for the group list
    QDate m_listsDate;    // the day the month and year lists were asked for
    bool m_built = false;
    bool m_listsAsked = false;
    bool m_buildPending = false;
    bool m_buildNow = false;
};
