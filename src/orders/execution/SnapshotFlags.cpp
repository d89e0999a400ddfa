/*
 * Turns a stored PREV_GIRL_EXIST of 0 into 1; NULL values stay untouched.
 */
#include "orders/execution/SnapshotFlags.h"

namespace orders {

int SnapshotFlags::markAllActive(const db::Database& database) {
    return database.exec(QStringLiteral("UPDATE PREV SET PREV_GIRL_EXIST = 1 WHERE PREV_GIRL_EXIST = 0"));
}

} // namespace orders
