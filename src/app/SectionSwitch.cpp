#include "app/SectionSwitch.h"

#include "app/SectionRows.h"
#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"

#include <QComboBox>

namespace app {

void SectionSwitch::FillSectionList() {
    MainState& state = w.state();
    QComboBox* list = w.Combo2;
    list->clear();
    for (const SectionRows::Entry& section : SectionRows::named(w.database()))
        list->addItem(section.name, section.key);
    const int current = list->findData(state.SectionKEY);
    if (current >= 0) {
        // Choosing the current section runs the section switch once.
        state.Filling = false;
        list->setCurrentIndex(current);
        Combo2_Click();
    } else if (list->count() > 0) {
        // Filling stays up: the key keeps its value and no switch runs.
        list->setCurrentIndex(0);
    }
    state.SectionNAME = list->currentText();
    if (const auto sklon = SectionRows::declinedName(w.database(), state.SectionKEY))
        state.SectionSKLON = *sklon;
}

void SectionSwitch::Combo2_Click() {
    MainState& state = w.state();
    if (state.Filling)
        return;
    w.AskSaveCard();
    // Leaving the section leaves its athlete: the diary's unsaved pages are
    // asked about and kept as when another athlete is chosen.
    w.SaveDiaryPending();
    state.SectionKEY = w.Combo2->currentData().toString();
    state.SectionNAME = w.Combo2->currentText();
    if (const auto sklon = SectionRows::declinedName(w.database(), state.SectionKEY))
        state.SectionSKLON = *sklon;
    // No filter: the whole of the new section.
    state.FilterRequest.clear();

    state.Filling = true;
    w.FillCombo();
    w.athletes().clearFilters();
    w.athletes().Combo9->setCurrentIndex(0);
    state.Filling = false;

    w.FillList();
    w.MyCaption();
    w.Labels();
    w.CheckLV1();
    w.FormatFlexGrid5();
    state.CardChanged = false;
    state.DiaryTextChanged = false;
}

} // namespace app
