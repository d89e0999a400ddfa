#pragma once

#include "competitions/CompetitionBook.h"

namespace competitions {

// The performance kinds of a section (VID_SET). A kind is used by the
// section's participations that hold it as one of their four kinds.
class VidBook : public CompetitionBook {
public:
    VidBook(const db::Database& database, const QString& section);
    std::int64_t add(const QString& name) override;
    bool inUse(const QString& name) const override;

protected:
    void rewriteCopies(const QString& oldName, const QString& newName) override;
};

} // namespace competitions
