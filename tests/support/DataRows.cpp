/*
 * Splits a row's pairs into names and values in the same order, which Database::insert takes as
 * parallel lists.
 */
#include "support/DataRows.h"

#include <QStringList>

namespace testenv {

std::int64_t insertRow(const db::Database& database, const QString& table, const Fields& fields) {
    QStringList names;
    std::vector<db::Value> values;
    for (const auto& [name, value] : fields) {
        names << name;
        values.push_back(value);
    }
    return database.insert(table, names, values);
}

} // namespace testenv
