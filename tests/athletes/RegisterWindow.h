#pragma once

#include "RegisterFixture.h"

#include "athletes/AthleteRegister.h"
#include "athletes/RegisterCard.h"
#include "athletes/RegisterList.h"
#include "core/MainHooks.h"
#include "core/MainState.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace athletes::test {

// Types any text, Cyrillic too, one key press and release per character.
void typeText(QWidget* widget, const QString& text);

// The main window's side of the register: records what the register asks
// of the rest of the window, and what the order editor would have been handed.
class RecordingHooks : public MainHooks {
public:
    explicit RecordingHooks(MainState& state) : m_state(state) {}
    QStringList calls;
    struct OrderCall {
        std::int16_t OrderInd, NewGroup, NewCoach, OldCoach, NewGrade;
        QString OldGroup;
        bool FromCombo;
    };
    std::vector<OrderCall> orders;

    void FillEvent() override { calls << "FillEvent"; }
    void FillOrders() override { calls << "FillOrders"; }
    void FillPayment() override { calls << "FillPayment"; }
    void FillDiary() override { calls << "FillDiary"; }
    void FillCombo7() override { calls << "FillCombo7"; }
    void FormatFlexGrid5() override { calls << "FormatFlexGrid5"; }
    void DelFilters() override { calls << "DelFilters"; }
    void SaveDiaryPending() override { calls << "SaveDiaryPending"; }
    // The card's save, as the main window forwards it to the register.
    void SaveCard() override {
        calls << "SaveCard";
        if (reg)
            reg->SaveCard();
    }
    AthleteRegister* reg = nullptr;
    void AddOrder() override {
        calls << "AddOrder";
        orders.push_back({m_state.OrderInd, m_state.NewGroup, m_state.NewCoach, m_state.OldCoach,
                          m_state.NewGrade, m_state.OldGroup, m_state.FromCombo});
    }

private:
    MainState& m_state;
};

// A window holding the list and the card over the fixture's data file, with
// the section "1" current and its reference lists filled.
class RegisterWindow : public RegisterFixture {
public:
    // `today`, when given, is fixed before the window is built.
    explicit RegisterWindow(const QDate& today = {});
    ~RegisterWindow();

    MainState state;
    RecordingHooks hooks{state};
    QWidget window;
    std::unique_ptr<AthleteRegister> reg;
    std::array<QLabel*, 10> statusPanels{};

    AthleteListPanel& list() { return *reg->listPanel(); }
    AthleteCardPanel& card() { return *reg->cardPanel(); }
    QString panelText(int panel) const;
    // Names in the list's order, and the "№" column.
    QStringList listedNames() const;
    QStringList listedNumbers() const;
    QTreeWidgetItem* row(const QString& name) const;
    // The user clicks a row (the selection moves, then the button is released).
    void clickRow(const QString& name);
    void show();
};

} // namespace athletes::test
