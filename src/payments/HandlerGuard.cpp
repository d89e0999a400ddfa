/*
 * Runs an action and turns a database error into a message box and a false result; exceptions of
 * other types pass on to the caller.
 */
#include "payments/HandlerGuard.h"

#include "platform/db/Error.h"
#include "platform/ui/Prompt.h"

namespace payments {

bool HandlerGuard::run(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const db::Error& e) {
        ui::prompt().msgBox(QStringLiteral("Ошибка %1 %2").arg(e.code()).arg(e.message()), ui::Buttons::Ok,
                            ui::Icon::Critical);
        return false;
    }
}

} // namespace payments
