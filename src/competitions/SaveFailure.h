#pragma once

#include "platform/system/NumberedError.h"

#include <QString>

namespace competitions {

// The report of a competition save that failed: "Ошибка " + number + ", " +
// description + ". Обратитесь к разработчику: " + the support address
// (core::WebLinks::supportMail, the one every failure message names).
class SaveFailure {
public:
    static QString text(const sys::NumberedError& error);
};

} // namespace competitions
