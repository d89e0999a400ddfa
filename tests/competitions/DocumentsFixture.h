#pragma once

#include "CompetitionFixture.h"

#include "competitions/ParticipantRow.h"
#include "competitions/documents/CompetitionDocumentJobs.h"

#include <QByteArray>

#include <vector>

namespace competitions_test {

// The competition documents over a fresh data file: the documents go to a
// temporary folder of the test's own and are "opened" by the recording
// shell; the club is named; the windows get the built documents.
class DocumentsFixture : public CompetitionFixture {
protected:
    DocumentsFixture();
    ~DocumentsFixture() override;

    // The windows' context with the real documents in place of the recorder.
    competitions::Context jobsContext();
    // The participants of a stored competition, as the list window shows them.
    std::vector<competitions::ParticipantRow> stored(const QString& eventKey);
    // The last document handed over; empty when none was.
    QString document() const;
    // A small bitmap as the letterhead window stores it.
    static QByteArray letterhead();

    competitions::CompetitionDocumentJobs jobs;

private:
    QByteArray m_oldTmp;
};

} // namespace competitions_test
