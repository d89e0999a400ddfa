#pragma once

#include "athletes/HistoryListView.h"
#include "competitions/ParticipantRow.h"

#include <vector>

namespace competitions {

// A participants list (the editor's and the list window's ListView2): one
// row per participation in the ParticipantRow layout, kept in the order of
// the athletes' names and numbered 1 to n in that order.
class ParticipantsList : public athletes::HistoryListView {
    Q_OBJECT
public:
    explicit ParticipantsList(QWidget* parent = nullptr);

    void addParticipant(const ParticipantRow& row);
    ParticipantRow participant(int row) const;
    std::vector<ParticipantRow> participants() const;
    // Sorts by name and numbers the rows 1 to n.
    void Numeration();
};

} // namespace competitions
