#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>

namespace competitions {

// What the application and the participants export take from an athlete's
// row; a NULL field is missing.
struct AthleteFields {
    std::optional<QString> name;
    std::optional<QString> year; // the birth year, four characters
    std::optional<QString> coach;
    std::optional<QString> grade;
};

// Finds athletes by their key, compared as text ("012" is not "12"),
// through one prepared statement.
class AthleteLookup {
public:
    explicit AthleteLookup(const db::Database& database);
    // Nothing when no athlete holds the key (or the key is empty).
    std::optional<AthleteFields> find(const QString& key);

private:
    db::Statement m_find;
};

} // namespace competitions
