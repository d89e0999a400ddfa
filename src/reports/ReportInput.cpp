/*
 * Pairs a copy of the athlete list with OnlySel as it stands at the call.
 */
#include "reports/ReportInput.h"

#include "core/MainState.h"

namespace reports {

ReportScope ReportInput::scope() const {
    return ReportScope(list, state.OnlySel);
}

} // namespace reports
