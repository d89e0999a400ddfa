#pragma once

#include "platform/db/Value.h"

#include <QDate>
#include <QDateTime>

#include <optional>

namespace athletes {

// How the athlete's date fields travel between the data file and the card.
// A date is stored as ISO text (YYYY-MM-DD); older rows may hold the
// "DD.MM.YYYY" text of an import or a date with a time of day.
class AthleteDate {
public:
    // The stored moment, or nullopt for a missing value or a text that is no date.
    static std::optional<QDateTime> read(const db::Value& stored);
    static std::optional<QDate> readDate(const db::Value& stored);
    static db::Value write(const QDate& date);
    // "DD.MM.YYYY", the form every message and list shows.
    static QString shortText(const QDate& date);
};

} // namespace athletes
