#pragma once

#include "athletes/CardWindows.h"

class frmMain;

// The windows the athlete card opens, as the main window reaches them: the
// order editor, the reference-book editors, mail and the monthly payments through its
// SubsystemCalls, the Excel reports through its own commands. The competition
// windows and the payment dialog open nothing until their subsystems are built.
class MainCardWindows : public CardWindows {
public:
    explicit MainCardWindows(frmMain& main) : m_main(main) {}

    void frmPrintOrder() override;
    void frmPaymentsAll() override;
    void frmSetBase() override;
    void frmSetGroup() override;
    void frmSetGrade() override;
    void frmSetCoach() override;
    void frmMailSingle() override;
    void frmMailSet() override;
    void mnuToExcelOrders_Click() override;
    void mnuToExcelEvent_Click() override;
    void mnuToExcelPayment_Click() override;

private:
    frmMain& m_main;
};
