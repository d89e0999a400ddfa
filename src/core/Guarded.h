#pragma once

#include "core/ErrorReport.h"

#include <utility>

namespace core {

// A handler for a connection whose failure is shown as "Ошибка N …" where it
// happens, before it could leave through Qt's own frames (which keep state of
// their own: a menu's, a list's). Whatever the handler half-wrote is undone
// by its db::Transaction on the way out. Application::notify is the net
// under every other handler.
template <typename Handler> auto guarded(Handler handler) {
    return [handler = std::move(handler)]() {
        try {
            handler();
        } catch (...) {
            showCurrentError();
        }
    };
}

} // namespace core
