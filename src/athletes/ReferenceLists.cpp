/*
 * Answers each list request with a single query for one column of names, already in display order.
 * Nothing is cached, so a caller sees new entries only by asking again. Groups and coaches are
 * limited to one section; the other lists are common to all sections.
 */
#include "athletes/ReferenceLists.h"

namespace athletes {

QStringList ReferenceLists::basesByIndex(const db::Database& database) {
    // The condition also drops NULL names, since comparing NULL is never true in SQL. BASE_SET_ID
    // settles the order of bases with the same index.
    return database.column(QStringLiteral("SELECT BASE_SET_NAME FROM BASE_SET WHERE BASE_SET_NAME <> '' "
                                          "ORDER BY BASE_SET_INDEX, BASE_SET_ID"));
}

QStringList ReferenceLists::basesByName(const db::Database& database) {
    return database.column(QStringLiteral("SELECT BASE_SET_NAME FROM BASE_SET WHERE BASE_SET_NAME <> '' "
                                          "ORDER BY BASE_SET_NAME COLLATE RU"));
}

QStringList ReferenceLists::groups(const db::Database& database, const QString& sectionKey) {
    return database.column(QStringLiteral("SELECT GROUP_SET_NAME FROM GROUP_SET WHERE GROUP_SECTION = ? AND "
                                          "GROUP_SET_NAME <> '' ORDER BY GROUP_SET_NAME COLLATE RU"),
                           {sectionKey});
}

QStringList ReferenceLists::coaches(const db::Database& database, const QString& sectionKey) {
    return database.column(QStringLiteral("SELECT COACH_SET_NAME FROM COACH_SET WHERE COACH_SECTION = ? AND "
                                          "COACH_SET_NAME <> '' ORDER BY COACH_SET_NAME COLLATE RU"),
                           {sectionKey});
}

QStringList ReferenceLists::grades(const db::Database& database) {
    // The order matters beyond display: RegisterCard puts one entry in front and then works with
    // list positions.
    return database.column(QStringLiteral("SELECT GRADE_SET_SHORTNAME FROM GRADE_SET WHERE "
                                          "GRADE_SET_SHORTNAME <> '' ORDER BY GRADE_SET_INDEX"));
}

QStringList ReferenceLists::orderKinds(const db::Database& database) {
    // Has no condition on the name, so every ORDER_SET row yields an entry.
    return database.column(QStringLiteral("SELECT ORDER_SET_NAME FROM ORDER_SET ORDER BY ORDER_SET_INDEX"));
}

} // namespace athletes
