#pragma once

#include <QString>

// The windows of other subsystems that the athlete card opens. Each is shown
// modally with the main window's public variables already set by the caller.
// frmMain implements them as those windows are built; until then they do
// nothing.
class CardWindows {
public:
    virtual ~CardWindows() = default;

    virtual void frmPrintOrder() {}  // the order editor (new or saved order, by the hand-over)
    virtual void frmEvent() {}       // one participant's result
    virtual void frmEventEdit() {}   // the competition editor
    virtual void frmEventsAll() {}   // the list of competitions
    virtual void frmPayment() {}     // the payment dialog
    virtual void frmPaymentsAll() {} // the monthly payments table
    // The base, group and coach editors return the name added while they were
    // opened in add mode (AddItem set), else an empty text.
    virtual QString frmSetBase() { return {}; }
    virtual QString frmSetGroup() { return {}; }
    virtual void frmSetGrade() {}
    virtual QString frmSetCoach() { return {}; }
    virtual void frmMailSingle() {}
    virtual void frmMailSet() {}

    // The reports menu's Excel reports of the athlete's orders, competitions
    // and payments (each asks first whether all athletes are wanted).
    virtual void mnuToExcelOrders_Click() {}
    virtual void mnuToExcelEvent_Click() {}
    virtual void mnuToExcelPayment_Click() {}
};
