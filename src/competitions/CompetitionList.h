#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <vector>

namespace competitions {

// The competitions of a section as the list window shows them.
class CompetitionList {
public:
    struct Row {
        QString from; // "dd.mm.yyyy", empty when missing
        QString to;
        QString name;
        QString city;
        QString level;
        QString key; // EVENTS_H_KEY
        QString day; // the first day as a day number: the list's sort key
    };
    enum Column { From = 0, To = 1, Name = 2, City = 3, Level = 4, Key = 5, Day = 6 };

    // The section's competitions by first day, earliest first.
    static std::vector<Row> read(const db::Database& database, const QString& section);
    // Deletes the competition's row; its participations stay, and the
    // athletes' cards go on showing them through their copies.
    static void remove(const db::Database& database, const QString& key);
};

} // namespace competitions
