#include "core/ExpiryHorizon.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using core::ExpiryHorizon;

TEST(ExpiryHorizonTest, MonthsAddedWithTheDayClampedToTheTargetMonth) {
    struct Case {
        QDate from;
        int months;
        QDate expected;
    };
    const Case cases[] = {
        {{2025, 8, 31}, 6, {2026, 2, 28}}, // into a common year's February
        {{2027, 8, 31}, 6, {2028, 2, 29}}, // into a leap year's February
        {{2025, 1, 31}, 1, {2025, 2, 28}}, // same year
        {{2024, 1, 31}, 1, {2024, 2, 29}},   {{2025, 3, 31}, 1, {2025, 4, 30}}, // 30-day month
        {{2025, 10, 15}, 4, {2026, 2, 15}},  // over the year's end, day kept
        {{2025, 12, 31}, 0, {2025, 12, 31}}, // today itself
        {{2025, 12, 31}, 6, {2026, 6, 30}},  {{2025, 5, 31}, 4, {2025, 9, 30}},
        {{2025, 7, 31}, 4, {2025, 11, 30}},  {{2025, 7, 31}, 5, {2025, 12, 31}},
        {{2099, 8, 31}, 6, {2100, 2, 28}}, // 2100 is no leap year: no 29 February is formed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " + " + std::to_string(c.months));
        EXPECT_EQ(ExpiryHorizon::AddMonthsClamped(c.from, c.months), c.expected);
    }
}

TEST(ExpiryHorizonTest, SevenItemsWithTheirDates) {
    EXPECT_EQ(ExpiryHorizon::items(QDate(2025, 8, 31)),
              (QStringList{"Сегодня (31.08.2025)", "1 месяц (30.09.2025)", "2 месяца (31.10.2025)",
                           "3 месяца (30.11.2025)", "4 месяца (31.12.2025)", "5 месяцев (31.01.2026)",
                           "6 месяцев (28.02.2026)"}));
}
