#pragma once

#include "platform/db/Value.h"

#include <QDate>
#include <QString>

namespace competitions {

// How the competition documents print what the data file holds.
class StoredText {
public:
    // A stored date as "DD.MM.YYYY"; empty for NULL; a text that is no date as it stands.
    static QString date(const db::Value& value);
    // The stored date; invalid for NULL or a text that is no date.
    static QDate dateValue(const db::Value& value);
    // The birth year of a stored birth date as four characters: the year of
    // the date, or the last four characters of a text that is no date;
    // empty for NULL.
    static QString year(const db::Value& birthDate);

    // The reports of a record that is not there (error 3021).
    static QString missingCompetition();
};

} // namespace competitions
