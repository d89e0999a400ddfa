/*
 * Adapts the shared book rules to LEVEL_SET, whose names are copied into competitions and
 * participations. The base class gets the table description; this class adds rows and finds and
 * rewrites the copies.
 */
#include "competitions/LevelBook.h"

namespace competitions {

LevelBook::LevelBook(const db::Database& database, const QString& clubKey)
    : CompetitionBook(database, {"LEVEL_SET", "LEVEL_ID", "LEVEL_NAME", nullptr, "LEVEL_IN"}, QString()),
      m_clubKey(clubKey) {}

std::int64_t LevelBook::add(const QString& name) {
    return m_db.insert(QStringLiteral("LEVEL_SET"),
                       {QStringLiteral("LEVEL_NAME"), QStringLiteral("LEVEL_CLUB")}, {name, m_clubKey});
}

bool LevelBook::inUse(const QString& name) const {
    return m_db
        .queryOne(QStringLiteral("SELECT 1 FROM EVENTS_HEADER WHERE EVENTS_H_LEVEL = ? COLLATE CI LIMIT 1"),
                  {name})
        .has_value();
}

void LevelBook::rewriteCopies(const QString& oldName, const QString& newName) {
    // This test must come before the updates, because the first one removes the old name from the
    // very table it looks in.
    if (!inUse(oldName))
        return;
    m_db.exec(
        QStringLiteral("UPDATE EVENTS_HEADER SET EVENTS_H_LEVEL = ? WHERE EVENTS_H_LEVEL = ? COLLATE CI"),
        {newName, oldName});
    m_db.exec(QStringLiteral("UPDATE EVENTS SET EVENT_LEVEL = ? WHERE EVENT_LEVEL = ? COLLATE CI"),
              {newName, oldName});
}

} // namespace competitions
