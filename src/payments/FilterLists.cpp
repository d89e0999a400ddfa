/*
 * Reads the names for the filter lists from the group, coach and base tables and puts the "all"
 * entry before them. The SQL sets the order of the names and withAll keeps it.
 */
#include "payments/FilterLists.h"

namespace payments {
namespace {

// The "all" entry goes in even when no name is found, so a list has at least one entry. Duplicate
// names stay as stored.
QStringList withAll(const QStringList& names) {
    QStringList out{FilterLists::all()};
    for (const QString& n : names)
        if (!n.isEmpty())
            out << n;
    return out;
}

} // namespace

QStringList FilterLists::groups(const db::Database& database, const QString& section) {
    return withAll(
        database.column(QStringLiteral("SELECT GROUP_SET_NAME FROM GROUP_SET WHERE GROUP_SECTION = ? "
                                       "ORDER BY GROUP_SET_NAME COLLATE RU"),
                        {section}));
}

QStringList FilterLists::coaches(const db::Database& database, const QString& section) {
    return withAll(
        database.column(QStringLiteral("SELECT COACH_SET_NAME FROM COACH_SET WHERE COACH_SECTION = ? "
                                       "ORDER BY COACH_SET_NAME COLLATE RU"),
                        {section}));
}

QStringList FilterLists::bases(const db::Database& database) {
    return withAll(database.column(
        QStringLiteral("SELECT BASE_SET_NAME FROM BASE_SET ORDER BY BASE_SET_NAME COLLATE RU")));
}

} // namespace payments
