/*
 * Ties the types of TYPE_SET to the section's participations, which hold a type by name in
 * EVENT_GROUP; the usage check and the rewriting of copies must look at the same column, or a used
 * type could pass as unused.
 */
#include "competitions/TypeBook.h"

namespace competitions {

TypeBook::TypeBook(const db::Database& database, const QString& section)
    : CompetitionBook(database, {"TYPE_SET", "TYPE_ID", "TYPE_NAME", "TYPE_SECTION", "TYPE_FULLNAME"},
                      section) {}

std::int64_t TypeBook::add(const QString& name) {
    // No full name until the type's card is first saved.
    return m_db.insert(QStringLiteral("TYPE_SET"),
                       {QStringLiteral("TYPE_SECTION"), QStringLiteral("TYPE_NAME")}, {m_section, name});
}

bool TypeBook::inUse(const QString& name) const {
    return sectionRowsHold({"EVENT_GROUP"}, name);
}

void TypeBook::rewriteCopies(const QString& oldName, const QString& newName) {
    rewriteSectionRows("EVENT_GROUP", oldName, newName);
}

} // namespace competitions
