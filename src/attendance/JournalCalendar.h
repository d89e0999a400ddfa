#pragma once

#include <QStringList>

#include <optional>

namespace attendance {

// The journal's month and year lists: the twelve months from "Январь", and
// eleven years from nine years back to next year; the days of a month; and
// the steps of the previous and next month buttons within those lists.
class JournalCalendar {
public:
    static constexpr int kYearsBack = 9;
    static constexpr int kYearsAhead = 1;

    static const QStringList& monthNames();
    static QStringList years(int currentYear);
    // The position of the current year in that list: the item before the last.
    static int currentYearIndex() { return kYearsBack; }
    // By the Gregorian calendar (February 2100 has 28 days); 0 for no month.
    static int days(int month, int year);

    struct Position {
        int monthIndex = 0; // 0: January
        int yearIndex = 0;  // in the year list
        bool operator==(const Position&) const = default;
    };
    // One month back (-1) or forward (+1); nothing before January of the
    // first year or after December of the last.
    static std::optional<Position> step(Position at, int yearCount, int direction);
};

} // namespace attendance
