#pragma once

#include "platform/db/Error.h"

#include <QString>

#include <functional>

namespace refbooks {

// Trims the space character (U+0020) at both ends, and nothing else: a tab
// at either end of a typed name stays.
QString trimSpaces(const QString& text);

// The report of a failure of the data file: "Ошибка " with the engine's
// number and description.
QString errorText(const db::Error& error);

// Runs a user's action; a failure of the data file ends it and is shown as
// the engine's error instead of leaving the event loop.
void reportErrors(const std::function<void()>& action);

} // namespace refbooks
