#pragma once

#include "competitions/CompetitionBook.h"

namespace competitions {

// The competition levels, shared by all sections (LEVEL_SET). A level is used
// by the competitions of any section that hold it; only then do the copies
// in the participations count too. A level held by participations alone is
// unused: it is renamed without a question and may be deleted.
class LevelBook : public CompetitionBook {
public:
    LevelBook(const db::Database& database, const QString& clubKey);
    std::int64_t add(const QString& name) override;
    bool inUse(const QString& name) const override;

protected:
    // The competitions first, then the participations, in every section.
    void rewriteCopies(const QString& oldName, const QString& newName) override;

private:
    QString m_clubKey;
};

} // namespace competitions
