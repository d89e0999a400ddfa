#pragma once

#include "platform/db/Error.h"

#include <QString>

struct sqlite3;

namespace db {

// What the user reads for the engine's common failures: a Russian sentence
// that says what is wrong and what to do, under the engine's own number.
// Empty for the codes that have none here (their engine text stays: an SQL
// mistake, or the text a trigger refuses a change with).
QString errorSentence(int code);

// The error of a failed engine call on `handle`: the engine's number, and
// its sentence above or else the engine's own text. A file found damaged is
// not written again through this connection, so the damage cannot spread;
// a later change is refused as damage too.
Error engineError(sqlite3* handle, int code);

} // namespace db
