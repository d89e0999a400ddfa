/*
 * Turns the windows' document commands into calls on the document classes, passing what the asking
 * window shows. List and editor windows hand over the rows of ListView2 as they stand, so unsaved
 * changes to that list reach the document too. The card, application and export go to static run
 * functions, and their results are not used here. The representatives command opens a modal dialog
 * instead, and the result card first gathers the window's boxes into a value struct.
 */
#include "competitions/documents/CompetitionDocumentJobs.h"

#include "competitions/ParticipantsList.h"
#include "competitions/documents/ApplicationDocument.h"
#include "competitions/documents/CompetitionCard.h"
#include "competitions/documents/FerrandolList.h"
#include "competitions/documents/frmEventRep.h"
#include "competitions/documents/frmEventReq.h"
#include "competitions/frmEvent.h"
#include "competitions/frmEventEdit.h"
#include "competitions/frmEventsAll.h"
#include "core/MainState.h"

#include <QComboBox>
#include <QLineEdit>

namespace competitions {
namespace {

// Wraps the dialog in a callable so that the application job decides when to show it. The context
// is captured by copy but the parent as a bare pointer, so the window must outlive the callable.
std::function<void()> parametersDialog(const Context& context, QWidget* parent) {
    return [context, parent] { frmEventReq::showModal(context, parent); };
}

} // namespace

void CompetitionDocumentJobs::EventCard(frmEventsAll& window) {
    CompetitionCard::run(window.context(), window.shownKey(), window.ListView2->participants());
}

void CompetitionDocumentJobs::EventReq(frmEventsAll& window) {
    ApplicationDocument::run(window.context(), window.ListView2->participants(),
                             parametersDialog(window.context(), &window));
}

void CompetitionDocumentJobs::UnloadList(frmEventsAll& window) {
    const Context& c = window.context();
    FerrandolList::run(c.database, c.state.ClubName, window.ListView2->participants(), ui::Icon::Critical);
}

void CompetitionDocumentJobs::EventRep(frmEventsAll& window) {
    frmEventRep::showModal(window.context(), &window);
}

void CompetitionDocumentJobs::EventCard(frmEventEdit& window) {
    const Context& c = window.context();
    // The key comes from the shared state here, while the list window passes the key it shows.
    CompetitionCard::run(c, c.state.EventNumber, window.ListView2->participants());
    // Cleared once the run has returned, whatever its result was.
    window.EventChanged = false;
}

void CompetitionDocumentJobs::EventReq(frmEventEdit& window) {
    ApplicationDocument::run(window.context(), window.ListView2->participants(),
                             parametersDialog(window.context(), &window));
    window.EventChanged = false;
}

void CompetitionDocumentJobs::UnloadList(frmEventEdit& window) {
    const Context& c = window.context();
    FerrandolList::run(c.database, c.state.ClubName, window.ListView2->participants(), ui::Icon::Warning);
}

void CompetitionDocumentJobs::EventRep(frmEventEdit& window) {
    frmEventRep::showModal(window.context(), &window);
}

void CompetitionDocumentJobs::PrintCard(frmEvent& window) {
    ResultCard::run(resultValues(window));
}

ResultCardValues CompetitionDocumentJobs::resultValues(const frmEvent& w) {
    const MainState& s = w.context().state;
    ResultCardValues v;
    // Filled by position: the order must match the members of CardHeadValues, with the club and
    // section names from the shared state placed among the window's boxes.
    v.head = {s.ClubFullName,     w.Text5[0]->text(), s.SectionNAME,     w.Text5[1]->text(),
              w.Text5[2]->text(), w.Text5[3]->text(), w.Text5[4]->text()};
    v.athlete = w.Text5[5]->text();
    v.type = w.Combo2->currentText();
    v.group = w.Combo4->currentText();
    v.subgroup = w.Combo6->currentText();
    v.grade = w.Combo7->currentText();
    v.ball = w.Text2[0]->text();
    v.place = w.Text2[1]->text();
    // One index ties a kind to its score and its remark across the three control arrays.
    for (size_t k = 0; k < 4; ++k) {
        v.kinds[k] = w.Combo1[k]->currentText();
        v.scores[k] = w.Text3[k]->text();
        v.notes[k] = w.Text4[k]->text();
    }
    return v;
}

} // namespace competitions
