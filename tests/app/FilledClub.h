#pragma once

#include <QDate>
#include <QString>

namespace db {
class Database;
}

// A school's data file as a year of use leaves it, with the longest texts a
// Russian school writes: double surnames and full patronymics, long group,
// coach and base names, full dates, scores with decimals, long competition
// and order names. The first section holds everything; its first athlete has
// a diary, an element set and results.
class FilledClub {
public:
    static constexpr const char* kLongName = "Абрамова-Константинопольская Александра Вячеславовна";
    static constexpr const char* kFirstKey = "1";
    // The day the windows are opened on.
    static QDate today() { return QDate(2025, 12, 10); }

    static void fill(const db::Database& data);
};
