/*
 * Builds lists of choices, some read from tables through named(), others fixed or counted back
 * from a year. Lists meant for a box start with an empty string, so index 0 is the blank choice;
 * gradeNames() and groupYears() return bare parts for groups() and programmes() to join.
 */
#include "competitions/ResultLists.h"

namespace competitions {
namespace {

// Keeps the first column of each record in query order. NULL and empty names are dropped, so the
// only blank entry is the one the callers put in front; duplicates stay.
QStringList named(const db::Database& database, const QString& sql, const std::vector<db::Value>& params) {
    QStringList out;
    for (const db::Record& r : database.query(sql, params))
        if (!r.at(0).isNull() && !r.at(0).toString().isEmpty())
            out << r.at(0).toString();
    return out;
}

} // namespace

QStringList ResultLists::kinds(const db::Database& database, const QString& section) {
    return QStringList{QString()} +
           named(database,
                 QStringLiteral("SELECT VID_NAME FROM VID_SET WHERE VID_SECTION = ? ORDER BY VID_ID"),
                 {section});
}

QStringList ResultLists::types(const db::Database& database, const QString& section) {
    return QStringList{QString()} +
           named(database,
                 QStringLiteral("SELECT TYPE_NAME FROM TYPE_SET WHERE TYPE_SECTION = ? ORDER BY TYPE_ID"),
                 {section});
}

QStringList ResultLists::gradeNames(const db::Database& database) {
    return named(database, QStringLiteral("SELECT GRADE_SET_SHORTNAME FROM GRADE_SET ORDER BY GRADE_SET_ID"),
                 {});
}

QStringList ResultLists::groupYears(int year) {
    QStringList out;
    // For 2024 this gives "2020" down to "2004", 17 entries with the latest year first.
    for (int y = year - 4; y >= year - 20; --y)
        out << QString::number(y);
    return out;
}

QStringList ResultLists::groups(const db::Database& database, int year) {
    // The index of a year depends on the number of grades: with three grades the first year stands
    // at index 4.
    return QStringList{QString()} + gradeNames(database) + groupYears(year);
}

QStringList ResultLists::programmes(const db::Database& database) {
    return QStringList{QString()} + gradeNames(database);
}

QStringList ResultLists::subgroups() {
    return {QString(),           QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
            QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};
}

} // namespace competitions
