#pragma once

#include "competitions/ParticipantRow.h"
#include "competitions/documents/RequestStore.h"

#include <QHash>
#include <QString>

#include <vector>

namespace competitions {

// One table of the application: the type its participants have (compared
// exactly), the heading printed above it, and its rows, the header row
// included.
struct PlannedTable {
    QString filter;
    QString heading;
    int rowCount = 1;
};

// Which tables the application holds. A chosen type: one table of its
// participants under the subtitle. "Все" in a section without types: one
// table under the subtitle, a row per entry, filled with the entries without
// a type. "Все" in a section with types: a table per named type in stored
// order, under the type's full name, sized by the competition's stored
// participations of that type.
class ApplicationPlan {
public:
    // The entries of the list whose type is `type`.
    static int countOfType(const std::vector<ParticipantRow>& list, const QString& type);
    // "Спортсмены с указанным типом программы (" + type + ") в списке участников отсутствуют!"
    static QString missingTypeWarning(const QString& type);

    static std::vector<PlannedTable> make(const QString& requestType, const QString& subtitle,
                                          const std::vector<PerformanceType>& types,
                                          const std::vector<ParticipantRow>& list,
                                          const QHash<QString, int>& storedCountByType);
    // Reads the section's types and the competition's stored counts, then makes the plan.
    static std::vector<PlannedTable> read(const db::Database& database, const QString& section,
                                          const QString& eventKey, const QString& requestType,
                                          const QString& subtitle, const std::vector<ParticipantRow>& list);

    // The heading as printed: alone for a single table; else " " + the
    // position (from 1) + ". " + the heading.
    static QString printedHeading(const QString& heading, int position, int tableCount);
};

} // namespace competitions
