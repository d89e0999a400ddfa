#pragma once

#include "app/SubsystemCalls.h"

class frmMain;

// The windows the main window's commands open, for the subsystems built so
// far; the others keep SubsystemCalls' empty entries.
class ProgramCalls : public SubsystemCalls {
public:
    explicit ProgramCalls(frmMain& main) : m_main(main) {}

    void openLoadList() override;
    void openOpenOrder() override;
    void Command12_Click() override;
    void openPaymentsAll() override;
    void openClub() override;
    void openSections() override;
    void openSetGrade() override;
    void openSetCoach() override;
    void openSetBase() override;
    void openSetGroup() override;

private:
    frmMain& m_main;
};
