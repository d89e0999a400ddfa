/*
 * Builds the mailing window's filter lists and its rows of athletes and coaches from SQL queries
 * on one database. The section key given at construction is bound into every query except the one
 * for bases. Nothing is cached: each call queries again and returns its own copy of the texts.
 */
#include "comm/MailRecipients.h"

#include "platform/db/Database.h"

namespace comm {

// The database is kept by reference, so it must outlive this object; the section key is moved into
// a copy of its own.
MailRecipients::MailRecipients(const db::Database& database, QString sectionKey)
    : m_db(database), m_section(std::move(sectionKey)) {}

// Puts the "all" item first, then column 0 of each row, so the list has one item even when the
// query finds nothing. bySection must match the SQL: true for exactly one "?", false for none.
QStringList MailRecipients::names(const QString& sql, bool bySection) const {
    QStringList out{all()};
    const std::vector<db::Value> params =
        bySection ? std::vector<db::Value>{db::Value(m_section)} : std::vector<db::Value>{};
    for (const db::Record& r : m_db.query(sql, params))
        out << r.at(0).toString();
    return out;
}

QStringList MailRecipients::groupNames() const {
    return names(QStringLiteral("SELECT GROUP_SET_NAME FROM GROUP_SET WHERE GROUP_SECTION = ? AND "
                                "IFNULL(GROUP_SET_NAME, '') <> '' ORDER BY GROUP_SET_NAME COLLATE RU"),
                 true);
}

QStringList MailRecipients::coachNames() const {
    return names(QStringLiteral("SELECT COACH_SET_NAME FROM COACH_SET WHERE COACH_SECTION = ? AND "
                                "IFNULL(COACH_SET_NAME, '') <> '' ORDER BY COACH_SET_NAME COLLATE RU"),
                 true);
}

QStringList MailRecipients::baseNames() const {
    return names(QStringLiteral("SELECT BASE_SET_NAME FROM BASE_SET WHERE IFNULL(BASE_SET_NAME, '') <> '' "
                                "ORDER BY BASE_SET_NAME COLLATE RU"),
                 false);
}

// Starts from the section's condition and adds one for each filter that is set. With only the
// coach chosen, the WHERE clause has two "?" and params holds the section, then the coach.
std::vector<MailRecipients::Row> MailRecipients::LoadGirlsList(const Filter& filter) const {
    QString sql = QStringLiteral("SELECT GIRL_NAME, GIRL_MAIL, GIRL_GROUP, GIRL_COACH, GIRL_BASE FROM GIRLS "
                                 "WHERE GIRL_SECTION = ?");
    std::vector<db::Value> params{db::Value(m_section)};
    // The condition and its value are appended together, which keeps the placeholders and params
    // in the same order. Field names come only from the literals below; the user's choice is
    // bound.
    const auto narrow = [&](const QString& choice, const char* field) {
        // Only an empty choice lifts the filter: the text of all() passed here would be compared
        // as an ordinary name.
        if (choice.isEmpty())
            return;
        sql += QStringLiteral(" AND ") + QLatin1String(field) + QStringLiteral(" = ?");
        params.emplace_back(choice);
    };
    narrow(filter.group, "GIRL_GROUP");
    narrow(filter.coach, "GIRL_COACH");
    narrow(filter.base, "GIRL_BASE");
    // A missing GIRL_EXIST counts as 0, so such an athlete is left out while onlyActive is set.
    if (filter.onlyActive)
        sql += QStringLiteral(" AND IFNULL(GIRL_EXIST, 0) <> 0");
    // The ID settles the order of athletes with equal names, so repeated loads list them alike.
    sql += QStringLiteral(" ORDER BY GIRL_NAME COLLATE RU, ID");
    std::vector<Row> rows;
    for (const db::Record& r : m_db.query(sql, params))
        rows.push_back({r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString(),
                        r.at(4).toString()});
    return rows;
}

std::vector<MailRecipients::Row> MailRecipients::LoadCoachList() const {
    std::vector<Row> rows;
    // Coaches have no group, coach or base of their own, so those three fields stay empty.
    for (const db::Record& r :
         m_db.query(QStringLiteral("SELECT COACH_SET_NAME, COACH_MAIL FROM COACH_SET WHERE COACH_SECTION = ? "
                                   "ORDER BY COACH_SET_NAME COLLATE RU, COACH_SET_ID"),
                    {db::Value(m_section)}))
        rows.push_back({r.at(0).toString(), r.at(1).toString(), {}, {}, {}});
    return rows;
}

} // namespace comm
