#include "core/ExpiryHorizon.h"

#include <algorithm>

namespace core {

QDate ExpiryHorizon::AddMonthsClamped(const QDate& from, int months) {
    int year = from.year();
    int month = from.month() + months;
    if (month > 12) {
        month -= 12;
        ++year;
    }
    // The day is lowered to the target month's length first, so no invalid
    // date is formed. The calendar's own leap years are used: a bare "divisible
    // by 4" would form 29 February 2100, which does not exist.
    const int day = std::min(from.day(), QDate(year, month, 1).daysInMonth());
    return QDate(year, month, day);
}

QStringList ExpiryHorizon::items(const QDate& today) {
    static const char* const texts[kItems] = {"Сегодня ",  "1 месяц ",   "2 месяца ", "3 месяца ",
                                              "4 месяца ", "5 месяцев ", "6 месяцев "};
    QStringList out;
    for (int i = 0; i < kItems; ++i)
        out << QString::fromUtf8(texts[i]) + u'(' +
                   AddMonthsClamped(today, i).toString(QStringLiteral("dd.MM.yyyy")) + u')';
    return out;
}

} // namespace core
