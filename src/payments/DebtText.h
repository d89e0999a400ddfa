#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace payments {

// An athlete's balance up to a month, as the month table, the payment dialog
// and the card's payments list show it: "-" and the debt, "+" and the
// advance, or "-" alone when the athlete owes nothing. The sums take every
// row of the athlete (PAYMENT_PARENT, compared as text) up to and including
// the month, of whatever section.
class DebtText {
public:
    // charged and paid in kopecks: 1500 charged, 1000 paid give "-500.00";
    // 1500 and 1750 give "+250.00"; equal sums give "-".
    static QString of(qint64 charged, qint64 paid);
    // `period` is year * 100 + month index (PaymentMonth::period).
    static QString forAthlete(const db::Database& database, const QString& girlKey, int period);
    // The query behind it: its parameters are the athlete key and the
    // period; it gives the charged and the paid kopecks. For callers that
    // run it for many athletes.
    static QString sql();
};

} // namespace payments
