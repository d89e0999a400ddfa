#pragma once

#include "payments/PaymentCaller.h"

namespace payments {

class frmPaymentsAll;

// The month table as the payment dialog's list: its rows and selection, its
// default payment date; a save rewrites the row's cells and the status bar,
// and a row added in the dialog turns green.
class MonthTableCaller : public PaymentCaller {
public:
    explicit MonthTableCaller(frmPaymentsAll& table) : m_table(table) {}

    QString callName() const override { return QStringLiteral("frmPaymentsAll"); }
    int count() const override;
    int current() const override;
    void select(int index) override;
    Row row(int index) const override;
    void saved(const Saved& saved) override;
    QString defaultDate() const override;

private:
    frmPaymentsAll& m_table;
};

} // namespace payments
