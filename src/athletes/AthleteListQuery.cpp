#include "athletes/AthleteListQuery.h"

namespace athletes {

ListCondition AthleteListQuery::section(const QString& sectionKey) {
    return {QStringLiteral("GIRL_SECTION = ?"), {sectionKey}};
}

QString AthleteListQuery::columns() {
    return QStringLiteral("ID, GIRL_NAME, GIRL_EXIST, GIRL_SPRAVKA_N, GIRL_SPRAVKA_DATE, GIRL_STRAH_N, "
                          "GIRL_STRAH_DATE, GIRL_GRADE, GIRL_GDADE_DATE");
}

QString AthleteListQuery::sql(const ListCondition& condition, int status) {
    QString s = QStringLiteral("SELECT ") + columns() + QStringLiteral(" FROM GIRLS WHERE (") + condition.where +
                u')';
    if (status == Active)
        s += QStringLiteral(" AND IFNULL(GIRL_EXIST, 0) <> 0");
    else if (status == Inactive)
        s += QStringLiteral(" AND IFNULL(GIRL_EXIST, 0) = 0");
    // Two athletes of one name keep the order they were added in.
    return s + QStringLiteral(" ORDER BY GIRL_NAME COLLATE RU, ID");
}

} // namespace athletes
