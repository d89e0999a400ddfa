#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace app {

// What the main window reads of the sports sections.
class SectionRows {
public:
    struct Entry {
        QString name;
        QString key;
    };
    // The sections that have a name, in the Russian order of their names.
    static std::vector<Entry> named(const db::Database& database);
    // The declined name of the section with this key; nullopt when it has
    // none (the current one is then kept).
    static std::optional<QString> declinedName(const db::Database& database, const QString& key);
};

} // namespace app
