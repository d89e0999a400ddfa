#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>

namespace elements {

// The athlete selected in the main window's athlete list, as the element
// pages and the catalogue see it: the GIRLS ID the list keeps (as text) and
// the name as listed.
struct ShownAthlete {
    QString id;
    QString name;

    // GIRL_KEY of the athlete's row; nothing when the row is gone.
    std::optional<QString> key(const db::Database& database) const;
};

} // namespace elements
