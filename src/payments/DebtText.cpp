/*
 * Turns charged and paid sums in kopecks into the signed balance text, either from two given
 * numbers or from one athlete's sums in the database.
 */
#include "payments/DebtText.h"

#include "payments/Money.h"

namespace payments {

QString DebtText::of(qint64 charged, qint64 paid) {
    const qint64 d = charged - paid;
    if (d > 0)
        return u'-' + Money::format(d);
    if (d < 0)
        return u'+' + Money::format(-d);
    return QStringLiteral("-");
}

QString DebtText::sql() {
    return QStringLiteral("SELECT IFNULL(SUM(%1), 0), IFNULL(SUM(%2), 0) FROM PAYMENTS "
                          "WHERE PAYMENT_PARENT = ? AND IFNULL(PAYMENT_YEAR, 0) * 100 + "
                          "IFNULL(PAYMENT_MONTH_IND, 0) <= ?")
        .arg(Money::sqlKopecks("PAYMENT_TOPAY"), Money::sqlKopecks("PAYMENT_SUM"));
}

QString DebtText::forAthlete(const db::Database& database, const QString& girlKey, int period) {
    const auto row = database.queryOne(sql(), {girlKey, period});
    // The query sums without GROUP BY, so an athlete with no payments still gives one row, 0 and
    // 0, which reads "-".
    return row ? of(row->at(0).toInt(), row->at(1).toInt()) : of(0, 0);
}

} // namespace payments
