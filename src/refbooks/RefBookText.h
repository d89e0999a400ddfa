#pragma once

#include "platform/db/Error.h"

#include <QString>

namespace refbooks {

// Trims the space character (U+0020) at both ends, and nothing else: a tab
// at either end of a typed name stays.
QString trimSpaces(const QString& text);

// The report of a failure of the data file: "Ошибка " with the engine's
// number and description.
QString errorText(const db::Error& error);

} // namespace refbooks
