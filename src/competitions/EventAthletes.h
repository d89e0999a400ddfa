#pragma once

#include "competitions/GradeLadder.h"
#include "platform/db/Database.h"

#include <QString>

#include <vector>

namespace competitions {

// The athletes the competition editor offers: the section's athletes in name
// order, each with the columns of the editor's athletes list.
class EventAthletes {
public:
    struct Row {
        QString name;
        QString year; // the birth year, empty without a birth date
        QString dob;  // "dd.mm.yyyy"
        QString group;
        QString coach;
        QString grade; // short name of the highest grade, or "б/р"
        QString key;   // GIRL_KEY
        QString day;   // the birth date as a day number, the sort key of "Д/Р"
    };

    static std::vector<Row> read(const db::Database& database, const QString& section, bool onlyActive,
                                 const GradeLadder& ladder);
    // The first name, in the order given, that begins with `typed` without
    // regard to case (an empty text matches the first); -1 when none does.
    static int findByStart(const QStringList& names, const QString& typed);
};

} // namespace competitions
