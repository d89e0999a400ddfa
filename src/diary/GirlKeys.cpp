/*
 * Resolves a row id to the athlete's text key with one bound query, testing for a missing row
 * before the column is read.
 */
#include "diary/GirlKeys.h"

namespace diary {

std::optional<QString> GirlKeys::of(const db::Database& database, qint64 girlId) {
    const auto row = database.queryOne(QStringLiteral("SELECT GIRL_KEY FROM GIRLS WHERE ID = ?"),
                                       {static_cast<long long>(girlId)});
    if (!row)
        return std::nullopt;
    return row->at(0).toString();
}

} // namespace diary
