#pragma once

#include "athletes/CardWindows.h"

class frmMain;

// The windows the athlete card opens, as the main window reaches them: the
// order editor, the reference-book editors, mail and the monthly payments
// through its SubsystemCalls, the payment dialog over the card's payments
// list, the competition windows, the Excel reports through its own commands.
class MainCardWindows : public CardWindows {
public:
    explicit MainCardWindows(frmMain& main) : m_main(main) {}

    void frmPayment() override;
    void frmEvent() override;
    void frmEventEdit() override;
    void frmEventsAll() override;
    void frmPrintOrder() override;
    void frmPaymentsAll() override;
    QString frmSetBase() override;
    QString frmSetGroup() override;
    void frmSetGrade() override;
    QString frmSetCoach() override;
    void frmMailSingle() override;
    void frmMailSet() override;
    void mnuToExcelOrders_Click() override;
    void mnuToExcelEvent_Click() override;
    void mnuToExcelPayment_Click() override;

private:
    frmMain& m_main;
};
