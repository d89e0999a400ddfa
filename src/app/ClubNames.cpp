/*
 * Copies the club's names and key from the row with the lowest ID into MainState.
 */
#include "app/ClubNames.h"

#include "core/MainState.h"

namespace app {

bool ClubNames::read(const db::Database& database, MainState& state) {
    const auto row = database.queryOne(
        QStringLiteral("SELECT CLUB_FULLNAME, CLUB_NAME, CLUB_KEY FROM CLUB ORDER BY ID LIMIT 1"));
    if (!row)
        return false;
    // NULL reads as empty text here.
    const QString fullName = row->text(QStringLiteral("CLUB_FULLNAME"));
    const QString shortName = row->text(QStringLiteral("CLUB_NAME"));
    // An empty full name leaves ClubFullName as it was, but ClubName is still overwritten, with
    // empty text when both names are empty.
    if (!fullName.isEmpty())
        state.ClubFullName = fullName;
    state.ClubName = shortName.isEmpty() ? fullName : shortName;
    state.ClubKey = row->text(QStringLiteral("CLUB_KEY"));
    return true;
}

} // namespace app
