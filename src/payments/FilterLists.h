#pragma once

#include "platform/db/Database.h"

#include <QStringList>

namespace payments {

// The filter lists of the payments windows: "Все", then the names of the
// section's groups or coaches, or of all training bases, in the Russian
// order of names; empty names are left out.
class FilterLists {
public:
    static QString all() { return QStringLiteral("Все"); }
    static QStringList groups(const db::Database& database, const QString& section);
    static QStringList coaches(const db::Database& database, const QString& section);
    static QStringList bases(const db::Database& database);
};

} // namespace payments
