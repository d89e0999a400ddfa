#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <cstdint>
#include <optional>

class MainHooks;
struct MainState;

namespace athletes {

// DelGirl: deletes the selected athlete unless a saved order names it. The
// athlete's own rows in the other tables (payments, results, executed-order
// history and undo snapshots, diary, attendance) go with it in one
// transaction, so no row is left pointing at an athlete that is gone.
class AthleteDeletion {
public:
    enum class Outcome { NoAthlete, Refused, Declined, Deleted, Failed };

    // `selectedId` and `listText` are the selected list item's "ID" and text.
    static Outcome DelGirl(const db::Database& database, MainState& state, MainHooks& hooks,
                           std::optional<std::int64_t> selectedId, const QString& listText);

    // True when an athlete row of a saved order (not a paragraph row, whose
    // first column begins with "T") holds the key, compared as text.
    static bool namedInSavedOrders(const db::Database& database, const QString& girlKey);
    // Deletes the athlete and every row that refers to it by its key.
    static void deleteWithRows(const db::Database& database, std::int64_t id, const QString& girlKey);
};

} // namespace athletes
