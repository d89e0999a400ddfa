/*
 * Supplies the journal's month and year lists and the length of a month, and moves a list position
 * to the neighbouring month. Names and day counts come from the payments code.
 */
#include "attendance/JournalCalendar.h"

#include "payments/MaxDay.h"
#include "payments/PaymentMonth.h"

namespace attendance {

const QStringList& JournalCalendar::monthNames() {
    return payments::PaymentMonth::names();
}

QStringList JournalCalendar::years(int currentYear) {
    QStringList out;
    for (int i = -kYearsBack; i <= kYearsAhead; ++i)
        out << QString::number(currentYear + i);
    return out;
}

int JournalCalendar::days(int month, int year) {
    return payments::MaxDay::of(month, year);
}

// With 11 years, {11, 3} forward gives {0, 4} and {11, 10} forward gives nullopt. An index outside
// the lists, such as -1, also gives nullopt.
std::optional<JournalCalendar::Position> JournalCalendar::step(Position at, int yearCount, int direction) {
    if (at.monthIndex < 0 || at.monthIndex > 11 || at.yearIndex < 0 || at.yearIndex >= yearCount)
        return std::nullopt;
    if (direction < 0) {
        if (at.monthIndex > 0)
            return Position{at.monthIndex - 1, at.yearIndex};
        if (at.yearIndex > 0)
            return Position{11, at.yearIndex - 1};
        return std::nullopt;
    }
    // A direction that is not negative counts as forward, 0 included.
    if (at.monthIndex < 11)
        return Position{at.monthIndex + 1, at.yearIndex};
    if (at.yearIndex < yearCount - 1)
        return Position{0, at.yearIndex + 1};
    return std::nullopt;
}

} // namespace attendance
