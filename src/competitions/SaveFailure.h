#pragma once

#include "platform/system/NumberedError.h"

#include <QString>

namespace competitions {

// The report of a competition save that failed: "Ошибка " + number + ", " +
// description + ". Обратитесь к разработчику: " + the developer's address.
// The address is the setting DeveloperMail of section "Links", which the
// program never writes.
class SaveFailure {
public:
    static QString text(const sys::NumberedError& error);
    static QString developerMail();
};

} // namespace competitions
