/*
 * Decides how the application is split into tables and how many rows each gets. read fetches the
 * types and stored counts when all types are asked for and hands them to make, which applies the
 * rules to plain values alone. Each filter is later compared with the entries' types when the
 * document is filled, and printedHeading numbers the headings once the number of tables is known.
 */
#include "competitions/documents/ApplicationPlan.h"

#include <algorithm>

namespace competitions {

int ApplicationPlan::countOfType(const std::vector<ParticipantRow>& list, const QString& type) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [&type](const ParticipantRow& r) { return r.type == type; }));
}

QString ApplicationPlan::missingTypeWarning(const QString& type) {
    return QStringLiteral("Спортсмены с указанным типом программы (") + type +
           QStringLiteral(") в списке участников отсутствуют!");
}

std::vector<PlannedTable> ApplicationPlan::make(const QString& requestType, const QString& subtitle,
                                                const std::vector<PerformanceType>& types,
                                                const std::vector<ParticipantRow>& list,
                                                const QHash<QString, int>& storedCountByType) {
    // The extra 1 here and below is the header row: three matching entries give a rowCount of 4.
    if (requestType != RequestStore::kAllTypes)
        return {{requestType, subtitle, countOfType(list, requestType) + 1}};
    if (types.empty())
        return {{QString(), subtitle, static_cast<int>(list.size()) + 1}};
    std::vector<PlannedTable> plan;
    // Unnamed types are skipped, so a section whose types all lack a name gives an empty plan and
    // not the single table above. A type without stored participations counts as 0 and still gets
    // a table, with its header row only.
    for (const PerformanceType& t : types)
        if (!t.name.isEmpty())
            plan.push_back({t.name, t.fullName.value_or(QString()), storedCountByType.value(t.name) + 1});
    return plan;
}

std::vector<PlannedTable> ApplicationPlan::read(const db::Database& database, const QString& section,
                                                const QString& eventKey, const QString& requestType,
                                                const QString& subtitle,
                                                const std::vector<ParticipantRow>& list) {
    std::vector<PerformanceType> types;
    QHash<QString, int> counts;
    // For one chosen type both containers stay empty, since make returns before it looks at them.
    if (requestType == RequestStore::kAllTypes) {
        types = RequestStore(database).types(section);
        db::Statement st = database.prepare(QStringLiteral(
            "SELECT EVENT_GROUP, COUNT(*) FROM EVENTS WHERE EVENT_HEADER = ? AND EVENT_GROUP IS NOT NULL "
            "GROUP BY EVENT_GROUP"));
        st.bind(1, eventKey);
        while (st.step())
            counts.insert(st.column(0).toString(), static_cast<int>(st.column(1).toInt()));
    }
    return make(requestType, subtitle, types, list, counts);
}

QString ApplicationPlan::printedHeading(const QString& heading, int position, int tableCount) {
    // With three tables the second heading "X" becomes " 2. X"; a lone table needs no number.
    if (tableCount == 1)
        return heading;
    return QStringLiteral(" %1. ").arg(position) + heading;
}

} // namespace competitions
