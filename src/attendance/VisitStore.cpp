/*
 * Writes and reads one athlete's mark for one day in the VISITS table. SaveVisit deletes the row
 * for no mark, and otherwise updates it or inserts a new one inside a transaction; storedMark
 * reads the mark back by the same day condition.
 */
#include "attendance/VisitStore.h"

#include "attendance/VisitMarks.h"
#include "platform/db/Database.h"

namespace attendance {
namespace {
// Appended to a statement, hence the leading space. Its values must be bound in this order:
// athlete, day, month, year.
const QString kTheDay =
    QStringLiteral(" WHERE VISIT_GIRL = ? AND VISIT_DAY = ? AND VISIT_MONTH = ? AND VISIT_YEAR = ?");
}

void VisitStore::SaveVisit(const QString& girlKey, int day, int month, int year, int mark) const {
    const std::vector<db::Value> where{girlKey, day, month, year};
    db::Transaction change(m_db);
    if (!VisitMarks::isMark(mark)) {
        m_db.exec(QStringLiteral("DELETE FROM VISITS") + kTheDay, where);
    } else {
        std::vector<db::Value> params{mark};
        // The mark goes in front because the placeholder in SET comes before those of the
        // condition.
        params.insert(params.end(), where.begin(), where.end());
        // A count of 0 means the day has no row yet, and only then is one inserted.
        if (m_db.exec(QStringLiteral("UPDATE VISITS SET VISIT_RES = ?") + kTheDay, params) == 0)
            m_db.insert(QStringLiteral("VISITS"),
                        {QStringLiteral("VISIT_GIRL"), QStringLiteral("VISIT_DAY"),
                         QStringLiteral("VISIT_MONTH"), QStringLiteral("VISIT_YEAR"),
                         QStringLiteral("VISIT_RES")},
                        {girlKey, day, month, year, mark});
    }
    change.commit();
}

int VisitStore::storedMark(const QString& girlKey, int day, int month, int year) const {
    // Rows with any other value are skipped: if the day held 7 and then 1, the result would be 1.
    const db::Value mark = m_db.scalar(QStringLiteral("SELECT VISIT_RES FROM VISITS") + kTheDay +
                                           QStringLiteral(" AND VISIT_RES IN (0, 1, 2, 3) ORDER BY VISIT_ID"),
                                       {girlKey, day, month, year});
    return mark.isNull() ? VisitMarks::kNone : static_cast<int>(mark.toInt());
}

QString VisitStore::failureText(int number, const QString& description) {
    if (number == 3201)
        return QStringLiteral("Ошибка 3201 . Обновите данные!");
    // The description is put in last, so a percent sign with a digit in it isn't taken for a
    // placeholder.
    return QStringLiteral("Ошибка %1 %2").arg(number).arg(description);
}

} // namespace attendance
