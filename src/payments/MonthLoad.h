#pragma once

#include "payments/MonthRow.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace payments {

// Loading the month table: every athlete of the section gets a PAYMENTS row
// for the month (created when missing), with the row's amounts, date, note,
// group, coach and base, the balance up to the month and the enrolment and
// expulsion dates; then the group, coach and base filters and the activity
// on the payment date decide which rows are listed. The empty rows of every
// section go first. The month is read with a handful of queries whatever
// the number of athletes, and the missing rows are created in one
// transaction.
class MonthLoad {
public:
    struct Query {
        QString section; // frmMain.SectionKEY
        int monthIndex = 0;
        int year = 0;
        QString payDate; // pDate, "DD.MM.YYYY": the date new rows get and activity is judged on
        // A filter without value is "Все". Texts are compared exactly.
        std::optional<QString> group;
        std::optional<QString> coach;
        std::optional<QString> base;
        bool onlyActive = false; // "Только действующие (на дату оплаты)"
    };

    // The listed rows, in the order of the athletes' names.
    static std::vector<MonthRow> LoadPayments(const db::Database& database, const Query& query);
};

} // namespace payments
