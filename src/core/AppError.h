#pragma once

#include "platform/system/NumberedError.h"

namespace core {

// A failure of the program's own work outside the data file (a file that
// cannot be removed, a setting that does not convert).
class AppError : public sys::NumberedError {
public:
    using NumberedError::NumberedError;
};

} // namespace core
