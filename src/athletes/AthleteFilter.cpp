/*
 * Reads the athlete filter out of the main state and resets it. The criteria are parsed anew from
 * the stored text at each call, so a list query follows whatever text, section and status the
 * state holds at that moment. Dropping the filter resets the state and the memory together.
 */
#include "athletes/AthleteFilter.h"

#include "core/MainState.h"

namespace athletes {

const QString AthleteFilter::kNewParReset = QStringLiteral("0|0|0|0|0");
const QString AthleteFilter::kNewStrReset =
    QStringLiteral("Группа: Все|Тренер: Все|База: Все|Разряд: Все|Год: Все");

FilterCriteria AthleteFilter::criteria(const MainState& state) {
    return FilterCriteria::fromStoredText(state.FilterRequest);
}

AthleteListQuery::Sql AthleteFilter::listQuery(const MainState& state, const QString& columns) {
    return AthleteListQuery::build(criteria(state), state.SectionKEY, state.FilterShowNew, columns);
}

void AthleteFilter::DelFilters(MainState& state, FilterMemory& memory) {
    state.FilterRequest.clear();
    state.FilterNewPar = kNewParReset;
    state.FilterNewStr = kNewStrReset;
    state.FilterShowNew = 0;
    memory.reset();
    state.FilterUse = 0;
}

} // namespace athletes
