#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <cstdint>

namespace athletes {

// The athlete key GIRL_KEY: the new row's ID as text, with "0" put in front for
// as long as another athlete already holds that text. Keys are compared as
// whole texts, so "057" and "57" are different keys. Every other table refers
// to an athlete by this key, and it never changes once written.
class AthleteKey {
public:
    static QString forNewRow(const db::Database& database, std::int64_t id);
    // Gives the row `id` its key. Call inside the transaction that added the row.
    static QString assign(const db::Database& database, std::int64_t id);
};

} // namespace athletes
