#pragma once

#include "platform/system/NumberedError.h"

namespace db {

// A failure of the data file: the engine's result code and its description.
class Error : public sys::NumberedError {
public:
    using NumberedError::NumberedError;
    int code() const { return number(); }
    const QString& message() const { return description(); }
};

} // namespace db
