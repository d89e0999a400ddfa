#pragma once

#include "platform/db/Database.h"

#include <QStringList>

namespace competitions {

// The choice lists of the competition editor's header and the type a new
// participant starts with.
class EventChoices {
public:
    // The distinct non-empty names of all competitions, all sections, sorted.
    static QStringList names(const db::Database& database);
    // The distinct non-empty cities of all competitions, sorted.
    static QStringList cities(const db::Database& database);
    // The non-empty level names in the book's order.
    static QStringList levels(const db::Database& database);
    // The section's first performance type (the oldest), empty when it has none.
    static QString firstType(const db::Database& database, const QString& section);
};

} // namespace competitions
