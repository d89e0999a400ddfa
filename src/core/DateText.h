#pragma once

#include "platform/db/Value.h"

#include <QDate>
#include <QString>

namespace core {

// Dates in the data file are ISO text (YYYY-MM-DD), so that text order is
// date order and the file reads the same under any locale; the user sees
// them as DD.MM.YYYY. Every date field goes through these conversions.
class DateText {
public:
    // "YYYY-MM-DD"; an invalid date gives a null text.
    static QString toStored(const QDate& date);
    // The value to bind for a date field: NULL for an invalid date.
    static db::Value storedValue(const QDate& date);
    // Reads a stored date. Text written as "DD.MM.YYYY" (as older files and
    // imported lists hold it) reads as the same day; anything else is invalid.
    static QDate fromStored(const QString& text);
    static QDate fromStored(const db::Value& value) { return fromStored(value.toString()); }

    // "DD.MM.YYYY"; an invalid date gives an empty text.
    static QString toDisplay(const QDate& date);
    static QDate fromDisplay(const QString& text);
};

} // namespace core
