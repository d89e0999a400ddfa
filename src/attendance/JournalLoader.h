#pragma once

#include "attendance/JournalMonth.h"

#include <QString>

#include <optional>

namespace db {
class Database;
}

namespace attendance {

// Reads one month of the journal from the data file: the athletes of the
// section (or of one group of it) by name, the days outside each athlete's
// period of activity, and the month's stored marks. The periods are those of
// the payments (payments::ActivityPeriods over the enrolment and expulsion
// history rows), so both screens agree on who was active on a day. A few
// queries per month, whatever the number of athletes.
class JournalLoader {
public:
    struct Choice {
        QString sectionKey;
        std::optional<QString> group; // none: "Все"
        bool onlyActive = false;      // "Только действующие"
        int month = 1;                // 1 to 12
        int year = 0;
    };

    // The rows, without marks. With `onlyActive` an athlete active on no day
    // of the month gets no row.
    static JournalMonth athletes(const db::Database& database, const Choice& choice);
    // The month's marks of the rows' athletes (found by key, compared as
    // text), for the rows `athletes` gave for the same choice.
    static void marks(const db::Database& database, const Choice& choice, JournalMonth& month);
};

} // namespace attendance
