/*
 * Reads an athlete's fee rows from PAYMENTS and gives each one its balance text. load works in two
 * passes: the first turns every record into a Row, the second sums charges and payments for each
 * row and only then decides whether the row is returned. The second pass needs the complete set,
 * so filtering in the query would change the balances. Nothing is kept between calls.
 */
#include "athletes/PaymentLedger.h"

#include "payments/ActivityPeriods.h"
#include "payments/DebtText.h"
#include "payments/Money.h"

namespace athletes {

QString PaymentLedger::Row::paidText() const {
    return paid ? payments::Money::format(*paid) : QString();
}

QString PaymentLedger::Row::chargedText() const {
    return charged ? payments::Money::format(*charged) : QString();
}

PaymentLedger::Enrolment PaymentLedger::enrolment(const db::Database& database, const QString& girlKey,
                                                  const QDate& day) {
    const payments::ActivityPeriods periods = payments::ActivityPeriods::load(database, girlKey);
    return {periods.enrolledText(day), periods.expelledText(day)};
}

std::vector<PaymentLedger::Row> PaymentLedger::load(const db::Database& database, const QString& girlKey,
                                                    bool listedOnly) {
    const auto records = database.query(
        QStringLiteral(
            "SELECT PAYMENT_DATE, PAYMENT_SUM, PAYMENT_TOPAY, PAYMENT_MONTH, PAYMENT_YEAR, PAYMENT_NOTE, "
            "PAYMENT_KEY, PAYMENT_MONTH_IND, PAYMENT_ID FROM PAYMENTS WHERE PAYMENT_PARENT = ? "
            "ORDER BY PAYMENT_YEAR, PAYMENT_MONTH_IND, PAYMENT_ID"),
        {girlKey});
    std::vector<Row> all;
    all.reserve(records.size());
    for (const db::Record& r : records) {
        Row row;
        row.date = r.at(0).toString();
        row.paid = payments::Money::fromStored(r.at(1));
        row.charged = payments::Money::fromStored(r.at(2));
        row.month = r.at(3).toString();
        row.year = r.at(4).toString();
        row.note = r.at(5).toString();
        row.key = r.at(6).toString();
        row.monthIndex = r.at(7).toString();
        row.id = r.at(8).toInt();
        // A missing year or month index counts as 0.
        row.period = r.at(4).toInt() * 100 + r.at(7).toInt();
        all.push_back(std::move(row));
    }
    // Each row's balance takes every row of the athlete up to its month,
    // the unlisted ones and all rows of its own month included.
    std::vector<Row> out;
    for (Row& row : all) {
        qint64 charged = 0;
        qint64 paid = 0;
        for (const Row& other : all) {
            // Periods compare as plain numbers: year 2023 with index 12 gives 202312 and year 2024
            // with index 1 gives 202401, so December counts towards January. Rows of one month
            // share a period and get equal totals.
            if (other.period <= row.period) {
                // A missing amount adds nothing here, while the row itself keeps it as no value.
                charged += other.charged.value_or(0);
                paid += other.paid.value_or(0);
            }
        }
        row.debt = payments::DebtText::of(charged, paid);
        // The default listing drops a row whose amounts are missing, 0 or negative, though its
        // sums have already entered the balances.
        if (!listedOnly || row.charged.value_or(0) > 0 || row.paid.value_or(0) > 0)
            out.push_back(row);
    }
    return out;
}

} // namespace athletes
