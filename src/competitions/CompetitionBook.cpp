/*
 * Reads and edits one book's table with SQL built from the names in m_table; entries() keeps to
 * m_section where the table has a section column. Changes find their row by ID, but EVENTS rows
 * hold the entry's name as text, so a rename reaches them only through a rewrite. Identifiers are
 * put into the SQL text because parameters can stand only for values; the values themselves are
 * bound.
 */
#include "competitions/CompetitionBook.h"

namespace competitions {

std::vector<CompetitionBook::Entry> CompetitionBook::entries() const {
    QString sql =
        QStringLiteral("SELECT %1, %2 FROM %3")
            .arg(QLatin1String(m_table.id), QLatin1String(m_table.nameField), QLatin1String(m_table.name));
    std::vector<db::Value> params;
    if (m_table.sectionField) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(QLatin1String(m_table.sectionField));
        params.emplace_back(m_section);
    }
    sql += QStringLiteral(" ORDER BY %1").arg(QLatin1String(m_table.id));
    std::vector<Entry> out;
    for (const db::Record& r : m_db.query(sql, params)) {
        const db::Value& name = r.at(1);
        if (name.isNull() || name.toString().isEmpty())
            continue;
        out.push_back({r.at(0).toInt(), name.toString()});
    }
    return out;
}

void CompetitionBook::rename(std::int64_t id, const QString& oldName, const QString& newName, bool rewrite) {
    // Copies and book entry change in one transaction, so competitions are not left with a name
    // the book failed to take.
    db::Transaction tx(m_db);
    if (rewrite)
        rewriteCopies(oldName, newName);
    m_db.exec(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
            .arg(QLatin1String(m_table.name), QLatin1String(m_table.nameField), QLatin1String(m_table.id)),
        {newName, static_cast<long long>(id)});
    tx.commit();
}

void CompetitionBook::remove(std::int64_t id) {
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                  .arg(QLatin1String(m_table.name), QLatin1String(m_table.id)),
              {static_cast<long long>(id)});
}

std::optional<QString> CompetitionBook::cardText(std::int64_t id) const {
    if (!m_table.cardField)
        return std::nullopt;
    const db::Value v = m_db.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(QLatin1String(m_table.cardField), QLatin1String(m_table.name), QLatin1String(m_table.id)),
        {static_cast<long long>(id)});
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

void CompetitionBook::saveCard(std::int64_t id, const QString& text) {
    if (!m_table.cardField)
        return;
    m_db.exec(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
            .arg(QLatin1String(m_table.name), QLatin1String(m_table.cardField), QLatin1String(m_table.id)),
        {text, static_cast<long long>(id)});
}

// Needs at least one field. For fields A and B the test is (A = ?1 COLLATE CI OR B = ?1 COLLATE
// CI): the numbered parameter binds the name once for both, and the brackets keep the section
// condition over the whole OR.
bool CompetitionBook::sectionRowsHold(std::initializer_list<const char*> fields, const QString& name) const {
    QStringList any;
    for (const char* f : fields)
        any << QStringLiteral("%1 = ?1 COLLATE CI").arg(QLatin1String(f));
    const QString sql = QStringLiteral("SELECT 1 FROM EVENTS WHERE EVENT_SECTION = ?2 AND (%1) LIMIT 1")
                            .arg(any.join(QStringLiteral(" OR ")));
    return m_db.queryOne(sql, {name, m_section}).has_value();
}

// Matches with the same collation as sectionRowsHold, so copies differing only by what CI ignores
// are replaced too. One call covers one column.
void CompetitionBook::rewriteSectionRows(const char* field, const QString& oldName, const QString& newName) {
    m_db.exec(QStringLiteral("UPDATE EVENTS SET %1 = ? WHERE EVENT_SECTION = ? AND %1 = ? COLLATE CI")
                  .arg(QLatin1String(field)),
              {newName, m_section, oldName});
}

} // namespace competitions
