/*
 * Lists the grades, finds out whether one is in use, and renames it in the tables that repeat its
 * short name. Athletes and snapshots refer to a grade by that name, so a rename rewrites their
 * copies along with the grade's own row. The full name is a separate column that rename() leaves
 * alone; it is read and written by row ID.
 */
#include "refbooks/GradeBook.h"

namespace refbooks {

std::vector<RefEntry> GradeBook::entries() const {
    return entriesFrom(QStringLiteral("SELECT GRADE_SET_ID, GRADE_SET_SHORTNAME FROM GRADE_SET "
                                      "ORDER BY GRADE_SET_INDEX, GRADE_SET_ID"));
}

Uses GradeBook::renameUses(const RefEntry& entry) const {
    Uses uses;
    uses.athletes = holds({"GIRLS", nullptr, {"GIRL_GRADE"}}, {}, entry.name);
    // Saved orders hold the grade by its index written as decimal digits.
    const db::Value index =
        m_db.scalar(QStringLiteral("SELECT GRADE_SET_INDEX FROM GRADE_SET WHERE GRADE_SET_ID = ?"),
                    {static_cast<long long>(entry.rowId())});
    // A grade with index 3 is looked up as the text "3". A NULL index skips the search and leaves
    // uses.orders untouched.
    if (!index.isNull())
        uses.orders =
            exists(QStringLiteral("SELECT 1 FROM ORDERS_SAVEDS WHERE ORDER_SAVEDS_COL_H15 = ? LIMIT 1"),
                   {QString::number(index.toInt())});
    return uses;
}

void GradeBook::rename(const RefEntry& entry, const QString& newName) {
    const std::vector<db::Value> p{newName, entry.name};
    // The two copies and the grade's row belong in one transaction: otherwise a failure between
    // the updates could leave athletes with a name no grade carries.
    db::Transaction tx(m_db);
    m_db.exec(QStringLiteral("UPDATE GIRLS SET GIRL_GRADE = ? WHERE GIRL_GRADE = ? COLLATE CI"), p);
    m_db.exec(QStringLiteral("UPDATE PREV SET PREV_GIRL_GRADE = ? WHERE PREV_GIRL_GRADE = ? COLLATE CI"), p);
    m_db.exec(QStringLiteral("UPDATE GRADE_SET SET GRADE_SET_SHORTNAME = ? WHERE GRADE_SET_ID = ?"),
              {newName, static_cast<long long>(entry.rowId())});
    tx.commit();
}

std::optional<QString> GradeBook::fullName(const RefEntry& entry) const {
    const auto r =
        m_db.queryOne(QStringLiteral("SELECT GRADE_SET_NAME FROM GRADE_SET WHERE GRADE_SET_ID = ?"),
                      {static_cast<long long>(entry.rowId())});
    // A missing row is reported as nullopt, apart from a row whose full name is blank.
    if (!r)
        return std::nullopt;
    return r->at(0).toString();
}

void GradeBook::saveFullName(const RefEntry& entry, const QString& fullName) const {
    m_db.exec(QStringLiteral("UPDATE GRADE_SET SET GRADE_SET_NAME = ? WHERE GRADE_SET_ID = ?"),
              {fullName, static_cast<long long>(entry.rowId())});
}

QString GradeBook::emptyFullNameMessage() {
    return QStringLiteral("Не заполнено полное название разряда! (для приказов)");
}

} // namespace refbooks
