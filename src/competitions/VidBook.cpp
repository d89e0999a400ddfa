/*
 * Keeps the kinds of VID_SET in step with the section's participations, whose four kind columns
 * hold names: the usage check and the rewriting of copies must cover the same four.
 */
#include "competitions/VidBook.h"

namespace competitions {

// The null stands where TypeBook passes its full-name column.
VidBook::VidBook(const db::Database& database, const QString& section)
    : CompetitionBook(database, {"VID_SET", "VID_ID", "VID_NAME", "VID_SECTION", nullptr}, section) {}

std::int64_t VidBook::add(const QString& name) {
    return m_db.insert(QStringLiteral("VID_SET"), {QStringLiteral("VID_SECTION"), QStringLiteral("VID_NAME")},
                       {m_section, name});
}

bool VidBook::inUse(const QString& name) const {
    return sectionRowsHold({"EVENT_V1", "EVENT_V2", "EVENT_V3", "EVENT_V4"}, name);
}

void VidBook::rewriteCopies(const QString& oldName, const QString& newName) {
    for (const char* f : {"EVENT_V1", "EVENT_V2", "EVENT_V3", "EVENT_V4"})
        rewriteSectionRows(f, oldName, newName);
}

} // namespace competitions
