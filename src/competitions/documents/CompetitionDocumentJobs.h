#pragma once

#include "competitions/CompetitionDocuments.h"
#include "competitions/documents/ResultCard.h"

namespace competitions {

// The competition documents as the windows start them: each operation reads
// the window that asked (its participants list, its competition, its boxes)
// and runs the document's job; the application first shows its parameters
// dialog, the representatives command its dialog. The editor's application
// and card leave its changed flag cleared.
class CompetitionDocumentJobs : public CompetitionDocuments {
public:
    void EventCard(frmEventsAll& window) override;
    void EventReq(frmEventsAll& window) override;
    void UnloadList(frmEventsAll& window) override;
    void EventRep(frmEventsAll& window) override;
    void EventCard(frmEventEdit& window) override;
    void EventReq(frmEventEdit& window) override;
    void UnloadList(frmEventEdit& window) override;
    void EventRep(frmEventEdit& window) override;
    void PrintCard(frmEvent& window) override;

    // The result card's values: the result window's boxes as they stand.
    static ResultCardValues resultValues(const frmEvent& window);
};

} // namespace competitions
