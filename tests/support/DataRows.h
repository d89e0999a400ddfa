#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace testenv {

// A row for a test's data file: field names with their values.
using Fields = std::vector<std::pair<QString, db::Value>>;

// Inserts the row and returns its ID.
std::int64_t insertRow(const db::Database& database, const QString& table, const Fields& fields);

} // namespace testenv
