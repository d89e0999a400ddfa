/*
 * Pins down the two text forms of a date, ISO for storage and day.month.year for display, and the
 * conversions between them. Reading stored text is more lenient than reading displayed text, and
 * whatever cannot be read becomes an invalid QDate.
 */
#include "core/DateText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using core::DateText;

namespace {

TEST(DateTextTest, StoresIsoAndShowsDayMonthYear) {
    const QDate day(2024, 3, 5);
    EXPECT_EQ(DateText::toStored(day), "2024-03-05");
    EXPECT_EQ(DateText::toDisplay(day), "05.03.2024");
    EXPECT_EQ(DateText::fromStored(DateText::toStored(day)), day);
    EXPECT_EQ(DateText::fromDisplay("05.03.2024"), day);
    // Text order is date order, so lists can sort on the stored text.
    EXPECT_LT(DateText::toStored(QDate(2024, 9, 30)), DateText::toStored(QDate(2024, 10, 1)));

    EXPECT_TRUE(DateText::toStored(QDate()).isNull());
    EXPECT_TRUE(DateText::toDisplay(QDate()).isEmpty());
    // An invalid date is stored as a null value, not as empty text.
    EXPECT_TRUE(DateText::storedValue(QDate()).isNull());
    EXPECT_EQ(DateText::storedValue(day).toString(), "2024-03-05");
}

TEST(DateTextTest, ReadsBothStoredFormsAndRefusesOthers) {
    struct Case {
        const char* text;
        QDate expected;
    };
    // Outer spaces are ignored, but days and months need two digits: "5.3.2024" is refused. So is
    // 29.02.2023, as 2023 is no leap year.
    for (const Case& c : {Case{"2024-03-05", QDate(2024, 3, 5)}, Case{"05.03.2024", QDate(2024, 3, 5)},
                          Case{" 2024-03-05 ", QDate(2024, 3, 5)}, Case{"29.02.2024", QDate(2024, 2, 29)},
                          Case{"29.02.2023", QDate()}, Case{"2024-13-01", QDate()}, Case{"5.3.2024", QDate()},
                          Case{"2024/03/05", QDate()}, Case{"", QDate()}, Case{"завтра", QDate()}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateText::fromStored(QString::fromUtf8(c.text)), c.expected);
    }
    // The ISO form is accepted from storage only.
    EXPECT_FALSE(DateText::fromDisplay("2024-03-05").isValid());
    EXPECT_EQ(DateText::fromStored(db::Value()), QDate());
}

} // namespace
