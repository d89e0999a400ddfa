#pragma once

#include "competitions/CompetitionContext.h"
#include "competitions/ParticipantRow.h"
#include "competitions/documents/CardHead.h"
#include "core/OfficeJob.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace competitions {

// One filled row of the card's participants table.
struct CardParticipant {
    QString name;
    QString group;
    QString type;
    std::array<QString, 4> kinds;
    std::array<QString, 4> scores;
    QString ball;
    QString place;
};

// What the competition card shows: the head, and one row per participant
// with a result. The table has a row for every entry of the list; the rows
// of entries without a result stay empty at its end.
struct CompetitionCardValues {
    CardHeadValues head;
    int listCount = 0;
    std::vector<CardParticipant> participants;
};

// The competition card in Word: the card head, "Список участников:" and the
// ten-column table of the participants with their groups, types, kinds with
// scores, totals and places.
class CompetitionCard {
public:
    // A kind's cell: empty without a kind; else its name, and below it, in a
    // second paragraph, "(" + the score + ")" when there is a score.
    static QString kindCell(const QString& kind, const QString& score);

    // Reads the competition `eventKey` and, for each entry of the list in
    // order, its result: the participation the entry names when it is one of
    // this athlete in this competition, else the athlete's first one in it by
    // date. `progress` gets each entry's position. A competition that is not
    // found ends the job with error 3021.
    static CompetitionCardValues load(const db::Database& database, const QString& clubFullName,
                                      const QString& sectionName, const QString& eventKey,
                                      const std::vector<ParticipantRow>& list,
                                      const std::function<void(int)>& progress = {});
    static void write(office::WordDocument& document, const CompetitionCardValues& card);

    // The job: the wait box with a step per entry, the card handed over.
    static core::OfficeJob::Result run(const Context& context, const QString& eventKey,
                                       const std::vector<ParticipantRow>& list);

    static const QStringList& headers();
    // Word's colour number of the header row's light grey.
    static constexpr int kHeaderShade = -603930625;
};

} // namespace competitions
