#pragma once

#include <QObject>

#include <cstdint>

class QTableWidget;
class QWidget;
class MainHooks;
struct MainState;
namespace db {
class Database;
}

// The attendance journal on the main window's "Посещаемость" tab: its tool
// strip and the grid `MSFlexGrid5` in the frame "Журнал посещений". The grid
// is in place; the operations are empty until the journal is built.
class AttendancePanel : public QObject {
    Q_OBJECT
public:
    AttendancePanel(MainState& state, const db::Database& database, MainHooks& main, QObject* parent = nullptr);

    QWidget* page = nullptr;
    QTableWidget* MSFlexGrid5 = nullptr;
    // Rows of the grid when it was last built (athletes + header + totals)
    // and days of its month; both 0 until the grid is first built.
    std::int16_t VisitRowCount = 0;
    std::int16_t VisitDayCount = 0;

    void FillCombo4();
    void FormatFlexGrid5();

private:
    MainState& m_state;
    const db::Database& m_db;
    MainHooks& m_main;
};
