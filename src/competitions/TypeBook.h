#pragma once

#include "competitions/CompetitionBook.h"

namespace competitions {

// The performance types of a section (TYPE_SET), with the full name that the
// competition application prints. A type is used by the section's
// participations that hold it as their type.
class TypeBook : public CompetitionBook {
public:
    TypeBook(const db::Database& database, const QString& section);
    std::int64_t add(const QString& name) override;
    bool inUse(const QString& name) const override;

protected:
    void rewriteCopies(const QString& oldName, const QString& newName) override;
};

} // namespace competitions
