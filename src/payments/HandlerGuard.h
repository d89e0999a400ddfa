#pragma once

#include <functional>

namespace payments {

// Runs a window's handler: a failure of the data file ends the action, not
// the program, and is shown as "Ошибка " with the engine's number and
// description.
class HandlerGuard {
public:
    // False when the action failed.
    static bool run(const std::function<void()>& action);
};

} // namespace payments
