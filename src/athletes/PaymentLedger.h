#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace athletes {

// An athlete's monthly fee rows with the running balance. Money is counted in
// whole kopecks, so sums of many months stay exact.
class PaymentLedger {
public:
    struct Row {
        QString date;                  // PAYMENT_DATE as stored
        std::optional<qint64> paid;    // PAYMENT_SUM, kopecks
        std::optional<qint64> charged; // PAYMENT_TOPAY, kopecks
        QString month;                 // PAYMENT_MONTH
        QString year;                  // PAYMENT_YEAR as shown
        QString note;
        QString key;        // PAYMENT_KEY
        QString monthIndex; // PAYMENT_MONTH_IND as shown
        qint64 period = 0;  // year * 100 + month index
        QString debt;       // DebtText of the row
        qint64 id = 0;      // PAYMENT_ID: the row itself, where keys may repeat
    };

    // The athlete's rows (PAYMENT_PARENT = key as text, any section) by year
    // and month. `listedOnly` keeps the rows the card lists: something charged
    // or paid above 0.
    static std::vector<Row> load(const db::Database& database, const QString& girlKey,
                                 bool listedOnly = true);

    // A stored amount in kopecks (rounded to the nearest kopeck); nothing for NULL.
    static std::optional<qint64> kopecks(const db::Value& amount);
    // "0.00" with "." and a minus sign when negative.
    static QString amountText(qint64 kopecks);
    static QString amountText(const std::optional<qint64>& kopecks);
    // The balance text: "-" and the debt, "+" and the advance, or "-" alone.
    static QString DebtText(qint64 charged, qint64 paid);
};

} // namespace athletes
