#pragma once

#include "payments/documents/PaymentPeriod.h"
#include "payments/documents/RegisterValues.h"
#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace payments {

// Reads the register's athletes and what they paid in a period, with two
// queries whatever the number of athletes and months.
class RegisterLoader {
public:
    struct Selection {
        QString section; // frmMain.SectionKEY
        // The athlete's current group, coach and base in GIRLS, compared
        // exactly; nothing for "Все".
        std::optional<QString> group;
        std::optional<QString> coach;
        std::optional<QString> base;
        bool onlyActive = false; // only athletes whose GIRL_EXIST is set
    };

    // The selected athletes in the order of their names, each with one entry
    // per month of `plan`: the paid amount of the athlete's first stored row
    // of that month (found by the month's name and the year), if it has one.
    static std::vector<RegisterValues::Athlete>
    athletes(const db::Database& database, const Selection& selection, const std::vector<PlanMonth>& plan);
};

} // namespace payments
