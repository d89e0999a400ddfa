/*
 * Keeps the filter in the shared MainState and copies it to the status list and the expiry
 * conditions before FillList reads them. OpenFilter and ResetFilter settle the card's edits first;
 * DelFilters and clearFilters ask nothing, so their callers must have done so.
 */
#include "athletes/RegisterFilters.h"

#include "athletes/AthleteFilter.h"
#include "athletes/AthleteListPanel.h"
#include "athletes/AthleteRegister.h"
#include "athletes/frmFilterNew.h"
#include "core/MainState.h"

#include <QComboBox>

namespace athletes {

RegisterFilters::RegisterFilters(AthleteRegister& reg) : QObject(&reg), r(reg) {}

void RegisterFilters::OpenFilter() {
    if (!r.AskSaveCard())
        return;
    MainState& state = r.state();
    {
        frmFilterNew window(r.database(), state, r.filterMemory, r.listPanel()->window());
        window.exec();
    }
    if (!state.Refill)
        return;
    // Applied: the status list and the expiry conditions follow, then the list.
    {
        // Changing the index would otherwise fire Combo9_Click, which asks about the card and
        // refills the list, ahead of the expiry conditions set below.
        const QSignalBlocker quiet(r.listPanel()->Combo9);
        r.listPanel()->Combo9->setCurrentIndex(state.FilterShowNew);
    }
    const FilterCriteria c = AthleteFilter::criteria(state);
    r.expiryFilter = {c.certificateUntil, c.insuranceUntil, c.gradeUntil};
    r.FillList();
}

void RegisterFilters::ResetFilter() {
    // The reset reloads the card: its edits are asked about first.
    if (!r.AskSaveCard())
        return;
    DelFilters();
}

void RegisterFilters::DelFilters() {
    clearFilters();
    r.FillList();
}

void RegisterFilters::clearFilters() {
    AthleteFilter::DelFilters(r.state(), r.filterMemory);
    r.expiryFilter = {};
    const QSignalBlocker quiet(r.listPanel()->Combo9);
    r.listPanel()->Combo9->setCurrentIndex(0);
}

} // namespace athletes
