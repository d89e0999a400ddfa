/*
 * Finds a free athlete key by lookup and stores it in the athlete's row.
 */
#include "athletes/AthleteKey.h"

namespace athletes {

QString AthleteKey::forNewRow(const db::Database& database, std::int64_t id) {
    QString key = QString::number(id);
    db::Statement taken = database.prepare(QStringLiteral("SELECT 1 FROM GIRLS WHERE GIRL_KEY = ? LIMIT 1"));
    for (;;) {
        taken.reset();
        taken.bind(1, key);
        if (!taken.step())
            return key;
        // With ID 57 and "57" already held, "057" is tried next, then "0057"; each pass resets the
        // one prepared statement before binding the longer text.
        key.prepend(u'0');
    }
}

QString AthleteKey::assign(const db::Database& database, std::int64_t id) {
    const QString key = forNewRow(database, id);
    database.exec(QStringLiteral("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?"),
                  {key, static_cast<long long>(id)});
    return key;
}

} // namespace athletes
