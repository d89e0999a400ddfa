/*
 * Finds the selected athlete's GIRL_KEY by a query on each call; an unset selectedAthleteId counts
 * as no selection.
 */
#include "athletes/CardContext.h"

namespace athletes {

std::optional<QString> CardContext::selectedKey() const {
    const auto id = selectedAthleteId ? selectedAthleteId() : std::nullopt;
    if (!id)
        return std::nullopt;
    const auto row = database.queryOne(QStringLiteral("SELECT GIRL_KEY FROM GIRLS WHERE ID = ?"), {*id});
    if (!row)
        return std::nullopt;
    return row->at(0).toString();
}

} // namespace athletes
