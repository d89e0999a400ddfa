/*
 * Looks up GIRL_KEY by the listed ID; text that is no number returns nothing before the database
 * is asked.
 */
#include "diary/elements/ShownAthlete.h"

namespace elements {

std::optional<QString> ShownAthlete::key(const db::Database& database) const {
    bool number = false;
    const long long rowId = id.toLongLong(&number);
    if (!number)
        return std::nullopt;
    const auto r = database.queryOne(QStringLiteral("SELECT GIRL_KEY FROM GIRLS WHERE ID = ?"), {rowId});
    if (!r)
        return std::nullopt;
    return r->at(0).toString();
}

} // namespace elements
