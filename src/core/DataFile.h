#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace core {

// How much of an existing data file is read before the program works on it.
enum class FileCheck {
    // Every start: the header, the schema, the file's length against its
    // header, and the pages down to the first and last row of every table.
    // Costs the same whatever the file holds.
    Quick,
    // After a run that did not end normally and after an upgrade: every page
    // besides (the engine's quick_check). Grows with the file.
    Full,
};

// Opens the data file of the program's folder, creating it with every table
// and its first rows when it is missing (or when it holds no table at all: a
// creation that was stopped). A file that exists but is no data file (no
// table of the program's), or is damaged, is never written: db::Error tells
// why. Damage in a page the check did not read is found when it is reached:
// the action stops with the engine's "damaged" error and nothing more is
// written to the file through this connection.
db::Database openDataFile(const QString& path, FileCheck check = FileCheck::Quick);

} // namespace core
