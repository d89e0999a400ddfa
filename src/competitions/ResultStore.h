#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <array>

namespace competitions {

// What the result window stores of one participation, each as its box's text.
struct ResultValues {
    std::array<QString, 4> kinds;  // EVENT_V1 .. V4
    QString ball;                  // EVENT_BALL, the total
    QString res;                   // EVENT_RES, the place
    QString type;                  // EVENT_GROUP
    QString ageGroup;              // EVENT_AGE_GROUP
    QString subGroup;              // EVENT_SUB_GROUP
    QString prog;                  // EVENT_PROG
    std::array<QString, 4> scores; // EVENT_BALL_V1 .. V4
    std::array<QString, 4> notes;  // EVENT_NOTE_V1 .. V4
};

// The save of the result window. The participation is found by its own key
// together with its athlete, so that an athlete entered twice in one
// competition has each entry saved into its own row.
class ResultStore {
public:
    // False when no participation has this key and athlete (it was taken out
    // of its competition meanwhile); nothing is written then. The copies of
    // the competition, the keys and the diary's reasons are never touched.
    static bool save(const db::Database& database, const QString& participationKey, const QString& athleteKey,
                     const ResultValues& values);
};

} // namespace competitions
