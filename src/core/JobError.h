#pragma once

#include "platform/system/NumberedError.h"

namespace core {

// A failure of a document job, shown as "Ошибка " + number + "." +
// description. Builders throw it for what the data makes impossible (e.g. 6,
// an overflow); 521 and 1004 inside OfficeJob::step() are retried or skipped
// as the job's variant says, and 32755 ends the job without a message.
class JobError : public sys::NumberedError {
public:
    using NumberedError::NumberedError;
};

} // namespace core
