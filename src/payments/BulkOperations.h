#pragma once

#include "payments/MonthRow.h"
#include "platform/db/Database.h"

#include <QString>

#include <functional>
#include <vector>

namespace payments {

// The month table's operations that write many PAYMENTS rows at once, over
// the rows the table lists (its filters decide which). Each asks first; each
// runs in one transaction, so a failure in the middle leaves the data file
// and the rows as they were (the failure then propagates to the caller).
// On success the rows' cells and balances are rewritten. Each returns false
// when it did nothing: no rows, or the answer No.
class BulkOperations {
public:
    // `period` is the shown month (PaymentMonth::period); balances are
    // computed up to it.
    BulkOperations(const db::Database& database, int period) : m_db(database), m_period(period) {}

    // "Перенести начисления в незаполненные оплаты?": a row with a charge and
    // no payment is paid its charge. The payment date stays.
    bool MoveAndSavePays(std::vector<MonthRow>& rows) const;
    // "Записать дату оплаты <pDate> во все строки таблицы?": every row is dated.
    bool ChangeDates(std::vector<MonthRow>& rows, const QString& pDate) const;
    // What FillToPay did: the rows charged a fee, and the rows without a
    // charge passed over because the athlete is not active on the payment date.
    struct FeeCount {
        int charged = 0;
        int inactive = 0;
    };
    // "Перенести начисления из настроек групп?": a row without a charge is
    // charged its group's fee (the group of the row, in `section`) when the
    // athlete is active; otherwise its charge is stored as 0.
    bool FillToPay(std::vector<MonthRow>& rows, const QString& section, FeeCount* count = nullptr) const;
    // The notice after FillToPay when it passed over athletes not active on
    // the payment date `payDate`: how many were charged and how many were
    // not; empty when none was passed over.
    static QString passedOver(const FeeCount& count, const QString& payDate);
    // "Удалить все начисления и оплаты за <month> <year> г.?": both amounts
    // of every row go; date and note stay.
    bool ClearAll(std::vector<MonthRow>& rows, const QString& monthText, const QString& yearText) const;
    // "Удалить оплату <paid> от <date> от <name>?": the row's payment goes;
    // its charge, date and note stay.
    bool DelPayment(MonthRow& row) const;

private:
    using Change = std::function<bool(MonthRow& row)>; // false: the row is not touched
    bool run(std::vector<MonthRow>& rows, const QString& question, const Change& change) const;

    const db::Database& m_db;
    int m_period;
};

} // namespace payments
