#pragma once

namespace payments {

class frmPaymentsAll;

// The month table's documents: the month's statement in Word and in Excel,
// built from the table as the user sees it, and the payment register of a
// period, whose window the table opens. The table calls them from its menu
// and toolbar; until they are built they do nothing.
class PaymentDocuments {
public:
    virtual ~PaymentDocuments() = default;

    virtual void ToWord(frmPaymentsAll& /*table*/) {}      // "Отчет в Word"
    virtual void ToExcel(frmPaymentsAll& /*table*/) {}     // "Выгрузить в Excel"
    virtual void PaymentsReg(frmPaymentsAll& /*table*/) {} // frmPaymentsReg, modal

    // The documents that do nothing.
    static PaymentDocuments& none();
};

} // namespace payments
