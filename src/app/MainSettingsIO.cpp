/*
 * Moves the main window's settings between a single core::MainSettings record and the live
 * objects: the shared state, the looks, the check boxes and the combo boxes. Both directions work
 * on existing widgets, so read must follow their creation and write must come before their
 * destruction. A new setting kept in a widget needs a line in both methods, or it will not survive
 * a restart.
 */
#include "app/MainSettingsIO.h"

#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"
#include "core/LookStyle.h"
#include "core/Settings.h"
#include "diary/DiaryPanel.h"
#include "diary/elements/ElementsPanel.h"

#include <QCheckBox>
#include <QComboBox>

namespace app {

void MainSettingsIO::read(frmMain& w) {
    AthleteRegister& athletes = w.athletes();
    const core::MainSettings s = core::readMainSettings(w.database());
    core::applyToState(s, w.state());
    w.setListLook(s.main);
    w.setTablesLook(s.tables);
    w.diary().setDiaryLook(s.diary);
    // The card look, and its font on the date fields and the two tool bar lists.
    athletes.setCardLook(s.card, 12, true);
    core::LookStyle::applyFont(w.Combo2, s.card);
    core::LookStyle::applyFont(athletes.Combo8, s.card);
    // Any value other than 0 means flat; write stores just 0 or 1.
    w.setToolbarFlat(s.tlbStyle != 0);
    athletes.Check1[0]->setChecked(s.check1_0);
    athletes.Check1[1]->setChecked(s.check1_1);
    w.elements().setShowPicture(s.check2);
    // The list must already hold its entries: QComboBox drops the selection when the index is out
    // of range.
    athletes.Combo9->setCurrentIndex(s.FilterShowNew);
}

void MainSettingsIO::write(frmMain& w) {
    AthleteRegister& athletes = w.athletes();
    core::MainSettings s;
    core::takeFromState(w.state(), s);
    // Set after takeFromState, so the value in the combo box is the one that gets written.
    s.FilterShowNew = static_cast<std::int16_t>(athletes.Combo9->currentIndex());
    s.main = w.listLook();
    s.tables = w.tablesLook();
    s.diary = w.diary().diaryLook();
    s.card = athletes.cardLook();
    s.tlbStyle = w.toolbarFlat() ? 1 : 0;
    s.check1_0 = athletes.Check1[0]->isChecked();
    s.check1_1 = athletes.Check1[1]->isChecked();
    s.check2 = w.elements().showPicture();
    s.combo13ind = static_cast<std::int16_t>(athletes.Combo13->currentIndex());
    core::writeMainSettings(s);
}

} // namespace app
