#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace core {

// Opens the data file of the program's folder, creating it with every table
// and its first rows when it is missing. A file that exists but is no data
// file, or is damaged, is never overwritten: db::Error tells why.
db::Database openDataFile(const QString& path);

} // namespace core
