#pragma once

#include "platform/db/Database.h"

namespace orders {

// The main window's button "V" beside the section list: every undo snapshot
// that keeps an athlete as not active is set to active, so that cancelling
// its order makes the athlete active.
class SnapshotFlags {
public:
    // Returns the number of snapshots changed.
    static int markAllActive(const db::Database& database);
};

} // namespace orders
