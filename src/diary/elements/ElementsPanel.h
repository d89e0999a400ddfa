#pragma once

#include <QObject>

class QCheckBox;
class QTableWidget;
class QWidget;
class MainHooks;
struct MainState;
namespace db {
class Database;
}

// The elements' part of the main window: the diary pages "Набор Элементов"
// (the athlete's element set, grid `MSFlexGrid1`, option `Check2`) and
// "Элементы" (elements performed at a training, grid `MSFlexGrid2`), which
// the diary's page set shows. The grids are in place; the operations are
// empty until the elements are built.
class ElementsPanel : public QObject {
    Q_OBJECT
public:
    ElementsPanel(MainState& state, const db::Database& database, MainHooks& main, QObject* parent = nullptr);

    QWidget* setPage = nullptr;       // "Набор Элементов"
    QWidget* performedPage = nullptr; // "Элементы"
    QTableWidget* MSFlexGrid1 = nullptr;
    QTableWidget* MSFlexGrid2 = nullptr;
    QCheckBox* Check2 = nullptr;

    void FormatFlexGrid();
    void FormatFlexGrid2();
    void FillCombo7();
    void Pict_position();
    void Check2_Click();
    void mnuAdd_Click();
    void mnuDelEl_Click();
    void mnuAddEl_Click();
    void mnuDelEl2_Click();

private:
    MainState& m_state;
    const db::Database& m_db;
    MainHooks& m_main;
};
