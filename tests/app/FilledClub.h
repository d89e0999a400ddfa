#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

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
    // Makes every name a user typed into `data` (the club, sections,
    // groups, coaches, bases, grades, order kinds, kinds, programmes,
    // levels, athletes and the people named on their cards, competitions and
    // their cities, element sets and elements) `length` characters long: the
    // name, then words up to that length, the same name the same everywhere
    // it stands. Returns the names made.
    static QStringList lengthenNames(const db::Database& data, int length);
    // Renames the name `from` to `to` wherever it stands in `data`.
    static void rename(const db::Database& data, const QString& from, const QString& to);
};
