#pragma once

#include "diary/elements/ShownAthlete.h"

#include <functional>
#include <optional>

class frmMenuPic;
class QWidget;
struct MainState;
namespace db {
class Database;
}

namespace elements {

// What the element pages of the main window stand on: the shared state, the
// data file, the athlete selected in the main list (nothing while the list is
// empty) and the popup host.
struct ElementPageContext {
    MainState& state;
    const db::Database& database;
    std::function<std::optional<ShownAthlete>()> athlete;
    std::function<frmMenuPic*()> menus;
};

} // namespace elements
