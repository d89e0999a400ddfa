/*
 * Supplies the choices for a competition's header, and a default performance type, straight from
 * the database on every call. Names and cities come from what earlier competitions stored, levels
 * from their own book.
 */
#include "competitions/EventChoices.h"

namespace competitions {

QStringList EventChoices::names(const db::Database& database) {
    // A NULL name fails the <> '' test too, so neither NULL nor empty names reach the list.
    return database.column(QStringLiteral("SELECT DISTINCT EVENTS_H_NAME FROM EVENTS_HEADER WHERE "
                                          "EVENTS_H_NAME <> '' ORDER BY EVENTS_H_NAME COLLATE RU"));
}

QStringList EventChoices::cities(const db::Database& database) {
    return database.column(QStringLiteral("SELECT DISTINCT EVENTS_H_CITY FROM EVENTS_HEADER WHERE "
                                          "EVENTS_H_CITY <> '' ORDER BY EVENTS_H_CITY COLLATE RU"));
}

QStringList EventChoices::levels(const db::Database& database) {
    return database.column(
        QStringLiteral("SELECT LEVEL_NAME FROM LEVEL_SET WHERE LEVEL_NAME <> '' ORDER BY LEVEL_ID"));
}

QString EventChoices::firstType(const db::Database& database, const QString& section) {
    // The lowest TYPE_ID of the section counts as the first type.
    return database
        .scalar(
            QStringLiteral("SELECT TYPE_NAME FROM TYPE_SET WHERE TYPE_SECTION = ? ORDER BY TYPE_ID LIMIT 1"),
            {section})
        .toString();
}

} // namespace competitions
