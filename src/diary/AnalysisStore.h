#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace diary {

// Writes the analysis boxes into the athlete's result (EVENTS): the score,
// errors and reasons of the kind the boxes show, by its number (two kinds of
// one result may share a name), or the total score of a result without named
// kinds. The row is found by the calendar row's result key and athlete key,
// both as text.
class AnalysisStore {
public:
    struct Boxes {
        int kind = 0; // the kind shown, 1 to 4; 0: the total score
        QString score;
        QString errors;
        QString reasons;
    };
    // Stores the boxes and copies what was stored into `row` (the calendar's
    // columns). False when the result is gone: nothing is written then.
    static bool save(const db::Database& database, QStringList& row, const Boxes& boxes);
};

} // namespace diary
