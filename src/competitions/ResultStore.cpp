/*
 * Writes the edited values of one participation into its EVENTS row with a single UPDATE. The
 * parameters are bound by position, so the order in which they are added must stay in step with
 * the placeholders in the statement.
 */
#include "competitions/ResultStore.h"

namespace competitions {

bool ResultStore::save(const db::Database& database, const QString& participationKey,
                       const QString& athleteKey, const ResultValues& v) {
    // An empty key means the participation is not stored yet, so no statement is run.
    if (participationKey.isEmpty())
        return false;
    std::vector<db::Value> params;
    for (const QString& k : v.kinds)
        params.emplace_back(k);
    params.emplace_back(v.ball);
    params.emplace_back(v.res);
    params.emplace_back(v.type);
    params.emplace_back(v.ageGroup);
    params.emplace_back(v.subGroup);
    params.emplace_back(v.prog);
    for (const QString& s : v.scores)
        params.emplace_back(s);
    for (const QString& n : v.notes)
        params.emplace_back(n);
    // The two keys come after the eighteen values because the WHERE placeholders are the last in
    // the statement.
    params.emplace_back(participationKey);
    params.emplace_back(athleteKey);
    const int changed = database.exec(
        QStringLiteral("UPDATE EVENTS SET EVENT_V1 = ?, EVENT_V2 = ?, EVENT_V3 = ?, EVENT_V4 = ?, "
                       "EVENT_BALL = ?, EVENT_RES = ?, EVENT_GROUP = ?, EVENT_AGE_GROUP = ?, "
                       "EVENT_SUB_GROUP = ?, EVENT_PROG = ?, EVENT_BALL_V1 = ?, EVENT_BALL_V2 = ?, "
                       "EVENT_BALL_V3 = ?, EVENT_BALL_V4 = ?, EVENT_NOTE_V1 = ?, EVENT_NOTE_V2 = ?, "
                       "EVENT_NOTE_V3 = ?, EVENT_NOTE_V4 = ? WHERE EVENT_KEY = ? AND EVENT_PARENT = ?"),
        params);
    return changed > 0;
}

} // namespace competitions
