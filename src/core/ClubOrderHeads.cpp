/*
 * Stamps the club's name and director on the first order kinds with one UPDATE.
 */
#include "core/ClubOrderHeads.h"

#include "platform/db/Database.h"

namespace core {

void ClubOrderHeads::write(const db::Database& database, const QString& clubFullName,
                           const QString& director) {
    // With fewer than six kinds stored, the subquery's LIMIT simply yields them all.
    database.exec(
        QStringLiteral(
            "UPDATE ORDER_SET SET ORDER_SET_CAPTION = ?, ORDER_SET_SIGNNAME = ? WHERE ORDER_SET_ID IN "
            "(SELECT ORDER_SET_ID FROM ORDER_SET ORDER BY ORDER_SET_ID LIMIT 6)"),
        {clubFullName, director});
}

} // namespace core
