#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace athletes {

// An athlete's monthly fee rows with the running balance, by the payments'
// own rules (payments::Money, payments::DebtText, payments::ActivityPeriods):
// money in whole kopecks, so sums of many months stay exact.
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
        // The amounts as the card shows them: "0.00", empty for no value.
        QString paidText() const;
        QString chargedText() const;
        qint64 id = 0; // PAYMENT_ID: the row itself, where keys may repeat
    };

    // The athlete's rows (PAYMENT_PARENT = key as text, any section) by year
    // and month. `listedOnly` keeps the rows the card lists: something charged
    // or paid above 0.
    static std::vector<Row> load(const db::Database& database, const QString& girlKey,
                                 bool listedOnly = true);

    // The athlete's enrolment and expulsion dates ("dd.mm.yyyy" or "-"): those
    // of the athlete's period of activity shown beside `day`.
    struct Enrolment {
        QString enrolled;
        QString expelled;
    };
    static Enrolment enrolment(const db::Database& database, const QString& girlKey, const QDate& day);
};

} // namespace athletes
