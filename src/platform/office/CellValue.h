#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace office {

// The value of one cell read from a workbook.
struct CellValue {
    enum class Type { Empty, Number, Text, Boolean, Date, Error };
    Type type = Type::Empty;
    // A Number's value, a Boolean's 0 or 1, or a Date as Excel's day number
    // counted from 30 December 1899 (whatever date system the file used).
    double number = 0;
    QString text; // a Text's text or an Error's code ("#N/A")

    bool isEmpty() const { return type == Type::Empty; }
    bool isDate() const { return type == Type::Date; }
    QDateTime dateTime() const; // invalid unless a Date
    // Its day and its time of day, without the cost of a local QDateTime
    // (which asks the system's time zone at every call).
    QDate date() const; // invalid unless a Date
    QTime time() const; // invalid unless a Date
    // The cell as text: a whole number without ".0" and never with an
    // exponent (1234567890123, 0.0000001), other numbers with up to 15
    // significant digits and "." as the separator; a date as dd.mm.yyyy,
    // with " hh:mm:ss" when it carries a time (a time alone as hh:mm:ss);
    // a Boolean as "True" or "False"; an error as its code.
    QString toText() const;
};

} // namespace office
