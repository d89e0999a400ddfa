#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>

namespace diary {

// The athlete key (GIRL_KEY) of a GIRLS row, by which every diary row names
// its athlete; nothing when the row is gone.
class GirlKeys {
public:
    static std::optional<QString> of(const db::Database& database, qint64 girlId);
};

} // namespace diary
