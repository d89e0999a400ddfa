#pragma once

#include <QString>

// What the main window's menus and toolbar open in the subsystems that live
// outside it: their windows (each shown modally over the main window, as its
// subsystem builds it) and the athlete reports. Until a subsystem is built,
// its entry here does nothing; the lead wires each entry to its window when
// the window exists. Tests replace this object to see what a command reached.
class SubsystemCalls {
public:
    virtual ~SubsystemCalls() = default;

    // Athlete register.
    virtual void openLoadList() {} // frmLoadList
    // Orders.
    virtual void openPrintOrder() {}  // frmPrintOrder, as the hand-over variables say
    virtual void openOpenOrder() {}   // frmOpenOrder
    virtual void Command12_Click() {} // the toolbar button "V" beside the section list
    virtual void openSetOrder() {}    // frmSetOrder
    // Payments.
    virtual void openPaymentsAll() {} // frmPaymentsAll
    // Reference books. The coaches, bases and groups editors return the name
    // added while they were opened in add mode (AddItem set), else an empty text.
    virtual void openClub() {}                    // frmClub
    virtual void openSections() {}                // frmSections
    virtual void openSetGrade() {}                // frmSetGrade
    virtual QString openSetCoach() { return {}; } // frmSetCoach
    virtual QString openSetBase() { return {}; }  // frmSetBase
    virtual QString openSetGroup() { return {}; } // frmSetGroup
    // Competitions.
    virtual void openSetVid() {}   // frmSetVid
    virtual void openSetType() {}  // frmSetType
    virtual void openSetLevel() {} // frmSetLevel
    // Elements.
    virtual void openSetSymbols() {} // frmSetSymbols
    virtual void openSymboles() {}   // frmSymboles, for browsing or adding as ToAddEl says
    // Mail and online update.
    virtual void openCheckUpdates() {} // frmCheckUpdates, modeless
    virtual void openMailSingle() {}   // frmMailSingle, as MailFrom says
    // frmMailSingle to the one recipient its opener names (the coaches editor's coach).
    virtual void openMailSingleTo(const QString& name, const QString& address) {
        (void)name;
        (void)address;
        openMailSingle();
    }
    virtual void openMailSet() {} // frmMailSet
    // Athlete reports.
    virtual void openUnload() {} // frmUnload: sets UnOK, RepType, OnlySel, ShowOrders
    virtual void WordCard() {}
    virtual void ToExcelMain() {}
    virtual void ToExcelComp() {}
    virtual void ToExcelOrder() {}
    virtual void ToExcelPayment() {}
};
