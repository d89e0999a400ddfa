/*
 * Saves what the boxes hold in one transaction: a lookup by athlete and result key yields the
 * EVENT_ID, and an UPDATE by that ID writes one kind's three columns or the total score. The
 * caller's row then takes the same texts, so it matches the table.
 */
#include "diary/AnalysisStore.h"

#include "diary/AnalysisCalendar.h"

namespace diary {

bool AnalysisStore::save(const db::Database& database, QStringList& row, const Boxes& boxes) {
    using C = AnalysisCalendar;
    const QString key = row.value(C::EventKey);
    const QString parent = row.value(C::GirlKey);
    db::Transaction transaction(database);
    const auto found = database.queryOne(
        QStringLiteral(
            "SELECT EVENT_ID FROM EVENTS WHERE EVENT_PARENT = ? AND EVENT_KEY = ? ORDER BY EVENT_ID"),
        {parent, key});
    if (!found)
        return false;
    const db::Value id = found->at(0);
    const int k = boxes.kind;
    // Column names cannot be bound as parameters, so the checked number is put into the SQL: kind
    // 2 writes EVENT_BALL_V2, EVENT_NOTE_V2 and EVENT_ERR_V2.
    if (k >= 1 && k <= C::kKinds) {
        database.exec(QStringLiteral("UPDATE EVENTS SET EVENT_BALL_V%1 = ?, EVENT_NOTE_V%1 = ?, "
                                     "EVENT_ERR_V%1 = ? WHERE EVENT_ID = ?")
                          .arg(k),
                      {boxes.score, boxes.errors, boxes.reasons, id});
        row[C::scoreColumn(k)] = boxes.score;
        row[C::errorsColumn(k)] = boxes.errors;
        row[C::reasonsColumn(k)] = boxes.reasons;
    } else {
        database.exec(QStringLiteral("UPDATE EVENTS SET EVENT_BALL = ? WHERE EVENT_ID = ?"),
                      {boxes.score, id});
        row[C::Ball] = boxes.score;
    }
    transaction.commit();
    return true;
}

} // namespace diary
