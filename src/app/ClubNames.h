#pragma once

#include "platform/db/Database.h"

struct MainState;

namespace app {

// The club's names and key as the main window keeps them, from the club row.
class ClubNames {
public:
    // Reads the first club row into ClubFullName (when it has one), ClubName
    // (the short name, else the full name) and ClubKey. False when the data
    // file holds no club row: the values are then left as they were.
    static bool read(const db::Database& database, MainState& state);
};

} // namespace app
