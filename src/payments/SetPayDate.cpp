/*
 * Works out the default payment date in two steps: compute() first picks the target month and year
 * from the mode, then limits the day to that month's length. The caller hands in the previous
 * parts and gets them back unchanged when there is nothing to compute.
 */
#include "payments/SetPayDate.h"

#include "payments/MaxDay.h"

#include <algorithm>

namespace payments {

QString SetPayDate::Parts::text() const {
    if (day.isEmpty() && month.isEmpty() && year.isEmpty())
        return {};
    return day + u'.' + month + u'.' + year;
}

QDate SetPayDate::Parts::date() const {
    return QDate::fromString(text(), QStringLiteral("dd.MM.yyyy"));
}

SetPayDate::Parts SetPayDate::compute(int day, int mode, int monthIndex, int year, const Parts& previous) {
    int m = 0;
    int y = year;
    switch (mode) {
    case CurrentMonth:
        m = monthIndex + 1;
        break;
    case PreviousMonth:
        // monthIndex counts from 0 and m from 1, so the index itself is already the previous
        // month's number: March, 2, gives February, 2.
        if (monthIndex < 1) {
            m = 12;
            y = year - 1;
        } else {
            m = monthIndex;
        }
        break;
    case NextMonth:
        if (monthIndex > 10) {
            m = 1;
            y = year + 1;
        } else {
            m = monthIndex + 2;
        }
        break;
    default:
        return previous;
    }
    const int last = MaxDay::of(m, y);
    if (last == 0)
        return previous; // no month shown: nothing to date by
    Parts parts;
    // Day 31 with a last day of 29 becomes "29"; day 5 becomes "05", the two digits that date()
    // needs for its "dd".
    parts.day = QStringLiteral("%1").arg(std::clamp(day, 1, last), 2, 10, QLatin1Char('0'));
    parts.month = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    parts.year = QString::number(y);
    return parts;
}

} // namespace payments
