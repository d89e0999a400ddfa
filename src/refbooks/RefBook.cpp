/*
 * Gives the reference books their default behaviour and the query helpers they share. Unless a
 * book overrides them, a rename reports no uses, a deletion is not refused, and add() and remove()
 * throw, so a book with a fixed list needs no code for either.
 */
#include "refbooks/RefBook.h"

namespace refbooks {

Uses RefBook::renameUses(const RefEntry&) const {
    return {};
}

std::optional<Message> RefBook::deleteRefusal(const RefEntry&, int) const {
    return std::nullopt;
}

Message RefBook::deleteQuestion(const RefEntry& entry) const {
    return {QStringLiteral("Удалить \"%1\"?").arg(entry.name), ui::Icon::Question, ui::Buttons::YesNo};
}

QString RefBook::add(const QString&) {
    throw db::Error(0, QStringLiteral("В этот справочник нельзя добавлять записи"));
}

void RefBook::remove(const RefEntry&) {
    throw db::Error(0, QStringLiteral("Из этого справочника нельзя удалять записи"));
}

// The query must return the ID first and the name second. Rows with a NULL or empty name are left
// out of the list.
std::vector<RefEntry> RefBook::entriesFrom(const QString& sql, const std::vector<db::Value>& params) const {
    std::vector<RefEntry> out;
    for (const db::Record& r : m_db.query(sql, params)) {
        const db::Value& name = r.at(1);
        if (name.isNull() || name.toString().isEmpty())
            continue;
        out.push_back({r.at(0).toString(), name.toString()});
    }
    return out;
}

bool RefBook::exists(const QString& sql, const std::vector<db::Value>& params) const {
    return m_db.queryOne(sql, params).has_value();
}

// For fields A and B this builds WHERE (A = ?1 COLLATE CI OR B = ?1 COLLATE CI) AND S = ?2. The
// brackets matter: AND binds tighter than OR, so without them the section would limit only the
// last field.
bool RefBook::holds(const Where& where, const QString& section, const QString& name) const {
    QStringList any;
    for (const char* f : where.fields)
        any << QStringLiteral("%1 = ?1 COLLATE CI").arg(QLatin1String(f));
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE (%2)")
                      .arg(QLatin1String(where.table), any.join(QStringLiteral(" OR ")));
    std::vector<db::Value> params{name};
    // The section is bound only together with its ?2, so the values match the marks in the SQL.
    if (where.sectionField) {
        sql += QStringLiteral(" AND %1 = ?2").arg(QLatin1String(where.sectionField));
        params.emplace_back(section);
    }
    if (where.condition)
        sql += QStringLiteral(" AND ") + QLatin1String(where.condition);
    return exists(sql + QStringLiteral(" LIMIT 1"), params);
}

std::optional<Message> RefBook::refusalFor(const Uses& uses) {
    if (!uses.any())
        return std::nullopt;
    return Message{uses.deleteRefusal(), ui::Icon::Warning, ui::Buttons::Ok};
}

// A highest index of 7 gives 8; NULL, which MAX returns for no rows, gives 0.
std::int64_t RefBook::nextIndex(const QString& sql, const std::vector<db::Value>& params) const {
    const db::Value highest = m_db.scalar(sql, params);
    return highest.isNull() ? 0 : highest.toInt() + 1;
}

} // namespace refbooks
