#pragma once

#include "athletes/AthleteListQuery.h"
#include "athletes/FilterCriteria.h"
#include "athletes/FilterMemory.h"

#include <QString>

struct MainState;

namespace athletes {

// The athlete filter as the main window keeps it: the criteria in
// MainState::FilterRequest, the five main lists' positions and summary in
// FilterNewPar / FilterNewStr, the status in FilterShowNew.
class AthleteFilter {
public:
    static const QString kNewParReset; // "0|0|0|0|0"
    static const QString kNewStrReset; // "Группа: Все|Тренер: Все|База: Все|Разряд: Все|Год: Все"

    static FilterCriteria criteria(const MainState& state);
    // The list query of the section under the stored criteria and the status.
    static AthleteListQuery::Sql listQuery(const MainState& state,
                                           const QString& columns = QStringLiteral("*"));

    // DelFilters: every criterion dropped and the remembered choices cleared,
    // the status back to "Все". The caller then puts its status list on "Все"
    // and rebuilds the list (FillList).
    static void DelFilters(MainState& state, FilterMemory& memory);
};

} // namespace athletes
