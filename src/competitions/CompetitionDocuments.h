#pragma once

namespace competitions {

class frmEvent;
class frmEventEdit;
class frmEventsAll;

// The competition documents the competition windows start: the competition
// card and the application in Word, the participants export for the
// Ferrandol program, and the participant's result card. Each reads the
// window that asked for it (its lists, boxes and the hand-over variables) as
// it stands. The windows call them only when their own conditions hold (a
// saved competition, a non-empty list). The shell passes the built documents
// (documents/CompetitionDocumentJobs); this base does nothing, for windows
// made without them.
class CompetitionDocuments {
public:
    virtual ~CompetitionDocuments() = default;

    // From the competitions list window, on its selected competition.
    virtual void EventCard(frmEventsAll& window) { (void)window; }
    virtual void EventReq(frmEventsAll& window) { (void)window; }
    virtual void UnloadList(frmEventsAll& window) { (void)window; }
    // The team's representatives dialog, on MainState::EventNumber.
    virtual void EventRep(frmEventsAll& window) { (void)window; }
    // From the competition editor, on the competition it holds.
    virtual void EventCard(frmEventEdit& window) { (void)window; }
    virtual void EventReq(frmEventEdit& window) { (void)window; }
    virtual void UnloadList(frmEventEdit& window) { (void)window; }
    virtual void EventRep(frmEventEdit& window) { (void)window; }
    // The participant's card from the result window's boxes as they stand.
    virtual void PrintCard(frmEvent& window) { (void)window; }
};

} // namespace competitions
