#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace core {

// Dates as the register handles them: the whole-day serial counted from
// 30.12.1899 (day 0), which the history lists sort by and the filter window
// remembers, and the stored and shown forms through core::DateText.
class DayNumber {
public:
    static qint64 of(const QDate& date);
    static QDate toDate(qint64 day);
    // Decimal digits of the day number; empty for an invalid date.
    static QString text(const QDate& date);

    // Order of two day-number texts. As text they fall in date order only
    // while they have the same number of digits; this keeps every date in order.
    static bool keyLess(const QString& a, const QString& b);

    // Reads a stored date (core::DateText: ISO, or "dd.mm.yyyy" from older
    // files); nothing for anything else.
    static std::optional<QDate> parseStored(const QString& text);
    // "dd.mm.yyyy" of a stored date; the text itself when it is no date.
    static QString display(const QString& stored);
    static QString display(const QDate& date);
    // How a date field is stored: ISO text.
    static QString stored(const QDate& date);
};

} // namespace core
