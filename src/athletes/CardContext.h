#pragma once

#include "platform/db/Database.h"

#include <cstdint>
#include <functional>
#include <optional>

class CardWindows;
class MainHooks;
struct MainState;

namespace athletes {

// What the card's tabs and actions work with: the data file, the main
// window's shared variables, its refresh operations, the windows they open,
// and the athlete selected in the athlete list (its GIRLS.ID; nothing while
// the list is empty).
struct CardContext {
    const db::Database& database;
    MainState& state;
    MainHooks& hooks;
    CardWindows& windows;
    std::function<std::optional<std::int64_t>()> selectedAthleteId;

    // The selected athlete's GIRL_KEY, read afresh; nothing while the list is
    // empty or the row is gone.
    std::optional<QString> selectedKey() const;
};

} // namespace athletes
