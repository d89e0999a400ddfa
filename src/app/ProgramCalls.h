/*
 * Declares the entries that ProgramCalls overrides with real windows and reports. All of them work
 * through one reference to the main window, and the object holds no other state.
 */
#pragma once

#include "app/SubsystemCalls.h"

class frmMain;

// The windows the main window's commands open, for the subsystems built so
// far; the others keep SubsystemCalls' empty entries.
class ProgramCalls : public SubsystemCalls {
public:
    // Stores the reference and calls nothing on the window, so it can be built while frmMain's own
    // constructor is still running.
    explicit ProgramCalls(frmMain& main) : m_main(main) {}

    void openPrintOrder() override;

    void openLoadList() override;
    void openOpenOrder() override;
    void Command12_Click() override;
    void openPaymentsAll() override;
    void openClub() override;
    void openSections() override;
    void openSetGrade() override;
    QString openSetCoach() override;
    QString openSetBase() override;
    QString openSetGroup() override;
    void openSetVid() override;
    void openSetType() override;
    void openSetLevel() override;
    void openUnload() override;
    void WordCard() override;
    void ToExcelMain() override;
    void ToExcelComp() override;
    void ToExcelOrder() override;
    void ToExcelPayment() override;
    void openSetOrder() override;
    void openSetSymbols() override;
    void openSymboles() override;
    void openCheckUpdates() override;
    void openMailSingle() override;
    void openMailSingleTo(const QString& name, const QString& address) override;
    void openMailSet() override;

private:
    // Not owned. The window has to outlive this object, which holds when frmMain keeps it in
    // m_calls.
    frmMain& m_main;
};
