#pragma once

#include <QDate>
#include <QStringList>

namespace core {

// The horizon by which the athlete list marks certificates, insurance and
// grades that run out: today plus 0 to 6 months.
class ExpiryHorizon {
public:
    static constexpr int kItems = 7;

    // `from` plus `months` (0..12) months; a day the target month lacks
    // becomes that month's last day (31 August + 6 months = 28 or 29 February).
    // February follows the calendar's leap years.
    static QDate AddMonthsClamped(const QDate& from, int months);

    // The seven items of the horizon list: "Сегодня (14.12.2025)",
    // "1 месяц (14.01.2026)", ... "6 месяцев (14.06.2026)".
    static QStringList items(const QDate& today);
};

} // namespace core
