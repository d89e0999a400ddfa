/*
 * Forwards window requests through member pointers to a target that can be set or replaced later.
 * A window added to CardWindows needs its own line here, or the base class's empty body would
 * swallow the request.
 */
#pragma once

#include "athletes/CardWindows.h"

// Passes each window request on to the windows set last, so that the card's
// parts can be built before the main window hands its windows over. Nothing
// opens until then.
class CardWindowsRelay : public CardWindows {
public:
    // The target is not owned and must outlive its use here; null turns forwarding off. It must
    // not be the relay itself, which would call itself without end.
    void setTarget(CardWindows* target) { m_target = target; }

    void frmPrintOrder() override { with(&CardWindows::frmPrintOrder); }
    void frmEvent() override { with(&CardWindows::frmEvent); }
    void frmEventEdit() override { with(&CardWindows::frmEventEdit); }
    void frmEventsAll() override { with(&CardWindows::frmEventsAll); }
    void frmPayment() override { with(&CardWindows::frmPayment); }
    void frmPaymentsAll() override { with(&CardWindows::frmPaymentsAll); }
    QString frmSetBase() override { return named(&CardWindows::frmSetBase); }
    QString frmSetGroup() override { return named(&CardWindows::frmSetGroup); }
    void frmSetGrade() override { with(&CardWindows::frmSetGrade); }
    QString frmSetCoach() override { return named(&CardWindows::frmSetCoach); }
    void frmMailSingle() override { with(&CardWindows::frmMailSingle); }
    void frmMailSet() override { with(&CardWindows::frmMailSet); }
    void mnuToExcelOrders_Click() override { with(&CardWindows::mnuToExcelOrders_Click); }
    void mnuToExcelEvent_Click() override { with(&CardWindows::mnuToExcelEvent_Click); }
    void mnuToExcelPayment_Click() override { with(&CardWindows::mnuToExcelPayment_Click); }

private:
    // The call through the member pointer is virtual, so the target's own override runs.
    void with(void (CardWindows::*op)()) {
        if (m_target)
            (m_target->*op)();
    }
    // Without a target the empty text reads as "no name added".
    QString named(QString (CardWindows::*op)()) { return m_target ? (m_target->*op)() : QString(); }
    CardWindows* m_target = nullptr;
};
