#pragma once

#include "athletes/FilterCriteria.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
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
    // status. `columns` is a fixed list chosen by the caller ("*" or field
    // names), never user text. The rows come in no particular order: the
    // program sorts them (`before`), since an index or a sort in the Russian
    // order would need a collation that only the program has.
    static Sql build(const FilterCriteria& criteria, const QString& sectionKey, int status,
                     const QString& columns = QStringLiteral("*"));
    // The query's rows in the list's order; `columns` holds GIRL_NAME and ID.
    static std::vector<db::Record> run(const db::Database& database, const FilterCriteria& criteria,
                                       const QString& sectionKey, int status,
                                       const QString& columns = QStringLiteral("*"));
    // The rows' positions in the list's order: the Russian order of the
    // names (db::text::compareRussian), then the IDs.
    static std::vector<std::size_t> listOrder(const QStringList& names, const std::vector<std::int64_t>& ids);

    // The text search's fields: caption of list position 1 to 21 and the
    // GIRLS field it searches.
    static QStringList searchFieldCaptions();
    static QString searchFieldName(int position);
};

} // namespace athletes
