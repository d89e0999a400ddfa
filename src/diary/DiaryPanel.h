#pragma once

#include "core/Settings.h"

#include <QObject>

class QTabWidget;
class QTableWidget;
class ElementsPanel;
class MainHooks;
struct MainState;

// The training diary on the main window: the page set `SSTab2` with its
// eleven pages inside the "Дневник" tab, among them the elements' two pages,
// and the grids of the apparatus preparation (`MSFlexGrid3`) and of the
// trainings (`MSFlexGrid4`). The pages are in place; the operations are empty
// until the diary is built.
class DiaryPanel : public QObject {
    Q_OBJECT
public:
    DiaryPanel(MainState& state, const db::Database& database, MainHooks& main, ElementsPanel& elements,
               QObject* parent = nullptr);

    static constexpr int kPages = 11;
    QTabWidget* SSTab2 = nullptr;
    QTableWidget* MSFlexGrid3 = nullptr;
    QTableWidget* MSFlexGrid4 = nullptr;

    void SetPeriod();
    void FormatFlexGrid3();
    void FormatFlexGrid4();
    void CheckLV1();
    void FillDiaryEvents();

    // The look of the five text pages Text10, Text11, Text12, Text13, Text15.
    core::Look diaryLook() const;
    void setDiaryLook(const core::Look& look);

private:
    MainState& m_state;
    const db::Database& m_db;
    MainHooks& m_main;
    core::Look m_diaryLook;
};
