#pragma once

#include "athletes/FilterLists.h"
#include "athletes/FilterMemory.h"
#include "platform/db/Database.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class MainHooks;
struct MainState;

namespace athletes {

// "Фильтр": narrows the athlete list. It opens with the main window's choices
// and hands the new ones back only with "Применить".
class frmFilterNew : public QDialog {
    Q_OBJECT
public:
    frmFilterNew(const db::Database& database, MainState& state, FilterMemory& memory,
                 QWidget* parent = nullptr);

    // OpenFilter of the main window: the card's save guard, the window, then
    // the status list follows the chosen status and the list is rebuilt when
    // the window was applied. Returns Refill.
    static bool OpenFilter(const db::Database& database, MainState& state, FilterMemory& memory,
                           MainHooks& hooks, const std::function<void(int)>& setStatusList,
                           QWidget* parent = nullptr);

    void FillCombo();
    void SetFilter();

    std::array<QLabel*, 9> Label1{};
    std::array<QComboBox*, 9> Combo1{};
    std::array<QPushButton*, 9> Command2{};
    QLineEdit* Text2 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QCheckBox* Check5 = nullptr;
    QComboBox* Combo2 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    QDateEdit* DTPicker3 = nullptr;
    QPushButton* Command3 = nullptr;
    std::array<QPushButton*, 2> Command1{};

private:
    void buildControls();
    void load();
    void apply();
    void resetAll();
    void check5Clicked();
    void combo2Clicked();
    void applyHorizon();
    void syncPicker(QCheckBox* check, QDateEdit* picker);

    const db::Database& m_db;
    MainState& m_state;
    FilterMemory& m_memory;
    FilterLists m_lists;
};

} // namespace athletes
