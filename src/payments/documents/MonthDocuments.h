#pragma once

#include "payments/PaymentDocuments.h"
#include "payments/documents/MonthStatement.h"

namespace payments {

// The month table's documents: the statements in Word and Excel of the
// table as shown, and the period register's dialog, which starts from the
// table's filters.
class MonthDocuments : public PaymentDocuments {
public:
    void ToWord(frmPaymentsAll& table) override;
    void ToExcel(frmPaymentsAll& table) override;
    void PaymentsReg(frmPaymentsAll& table) override;

    // The table's rows in the order shown and the texts of its lists.
    static MonthStatement statementOf(frmPaymentsAll& table);
};

} // namespace payments
