#pragma once

#include "platform/db/Database.h"

#include <QStringList>

namespace competitions {

// The choice lists of the result window, read once when it opens. Books are
// read in the order of their IDs, the order of adding.
class ResultLists {
public:
    // "" and the section's performance kinds (Combo1(0..3)).
    static QStringList kinds(const db::Database& database, const QString& section);
    // "" and the section's performance types (Combo2).
    static QStringList types(const db::Database& database, const QString& section);
    // The grades' short names that are neither empty nor missing.
    static QStringList gradeNames(const db::Database& database);
    // The birth years of the group list: `year` - 4 down to `year` - 20.
    static QStringList groupYears(int year);
    // "", the grades' short names, then the birth years (Combo4).
    static QStringList groups(const db::Database& database, int year);
    // "" and the grades' short names (Combo7, the grade performed by).
    static QStringList programmes(const db::Database& database);
    // "", "A" to "F" (Combo6).
    static QStringList subgroups();
};

} // namespace competitions
