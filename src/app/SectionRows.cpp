/*
 * Reads the SECTIONS table: the named sections for the section list, and one section's declined
 * name by its key.
 */
#include "app/SectionRows.h"

namespace app {

std::vector<SectionRows::Entry> SectionRows::named(const db::Database& database) {
    std::vector<Entry> out;
    // Equal names follow their SECTION_ID, so the list keeps a stable order.
    for (const db::Record& r :
         database.query(QStringLiteral("SELECT SECTION_NAME, SECTION_KEY FROM SECTIONS "
                                       "WHERE SECTION_NAME IS NOT NULL AND SECTION_NAME <> '' "
                                       "ORDER BY SECTION_NAME COLLATE RU, SECTION_ID")))
        out.push_back({r.text(QStringLiteral("SECTION_NAME")), r.text(QStringLiteral("SECTION_KEY"))});
    return out;
}

std::optional<QString> SectionRows::declinedName(const db::Database& database, const QString& key) {
    // If several rows share the key, the non-empty value with the highest SECTION_ID wins.
    std::optional<QString> found;
    for (const db::Record& r : database.query(
             QStringLiteral("SELECT SECTION_SKLON FROM SECTIONS WHERE SECTION_KEY = ? ORDER BY SECTION_ID"),
             {key}))
        if (const QString sklon = r.text(QStringLiteral("SECTION_SKLON")); !sklon.isEmpty())
            found = sklon;
    return found;
}

} // namespace app
