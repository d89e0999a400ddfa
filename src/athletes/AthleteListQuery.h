#pragma once

#include "athletes/FilterCriteria.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace athletes {

// The athlete list's query: fixed SQL fragments with every value bound.
// Names are matched as written without regard to case (never as patterns),
// the text search finds the text anywhere in the chosen field.
class AthleteListQuery {
public:
    struct Sql {
        QString text;
        std::vector<db::Value> params;
    };

    // StatusFilter: 0 all athletes, 1 active, 2 inactive.
    enum Status { All = 0, Active = 1, Inactive = 2 };

    // The list query: the section's athletes that meet the criteria and the
    // status, in the Russian order of their names. `columns` is a fixed list
    // chosen by the caller ("*" or field names), never user text.
    static Sql build(const FilterCriteria& criteria, const QString& sectionKey, int status,
                     const QString& columns = QStringLiteral("*"));
    static std::vector<db::Record> run(const db::Database& database, const FilterCriteria& criteria,
                                       const QString& sectionKey, int status,
                                       const QString& columns = QStringLiteral("*"));

    // The text search's fields: caption of list position 1 to 21 and the
    // GIRLS field it searches.
    static QStringList searchFieldCaptions();
    static QString searchFieldName(int position);
};

} // namespace athletes
