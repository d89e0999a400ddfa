/*
 * Maps the name of the opening list to the column numbers where that list holds each part of a
 * participation. forMode() resolves the name through modeOf() and fills in one of three tables.
 * Card and Diary have columns for the competition but leave the athlete's at -1, and Participants
 * does the reverse.
 */
#include "competitions/ResultColumns.h"

#include "competitions/ParticipantRow.h"

namespace competitions {

ResultColumns::Mode ResultColumns::modeOf(const QString& callFrom) {
    if (callFrom == QLatin1String("frmMain"))
        return Mode::Card;
    if (callFrom == QLatin1String("Diary"))
        return Mode::Diary;
    // Every other name lands here, an empty one or one in different letter case included.
    return Mode::Participants;
}

ResultColumns ResultColumns::forMode(const QString& callFrom) {
    ResultColumns c;
    c.mode = modeOf(callFrom);
    switch (c.mode) {
    case Mode::Card:
        c.name = 0;
        c.from = 1;
        // Not next to the start column, since 2 to 5 hold the kinds in this list.
        c.to = 11;
        c.city = 12;
        c.level = 13;
        c.competitionKey = 23;
        c.participationKey = 8;
        c.kinds = {2, 3, 4, 5};
        c.type = 10;
        c.group = 14;
        c.subGroup = 25;
        c.prog = 26;
        c.total = 6;
        c.place = 7;
        c.scores = {15, 16, 17, 18};
        c.notes = {19, 20, 21, 22};
        break;
    case Mode::Diary:
        c.name = 0;
        c.from = 1;
        c.to = 2;
        c.city = 3;
        c.level = 4;
        c.competitionKey = 30;
        c.participationKey = 8;
        // The kinds start at 11 here and at 2 for Card, while columns 6 to 8 and 15 to 22 have the
        // same meaning in both.
        c.kinds = {11, 12, 13, 14};
        c.type = 27;
        c.group = 5;
        c.subGroup = 28;
        c.prog = 29;
        c.total = 6;
        c.place = 7;
        c.scores = {15, 16, 17, 18};
        c.notes = {19, 20, 21, 22};
        break;
    case Mode::Participants:
        using P = ParticipantRow;
        // Taken from the enum, so a column moved in ParticipantRow is followed here.
        c.athleteName = P::Name;
        c.athleteKey = P::GirlKey;
        c.participationKey = P::Key;
        c.kinds = {P::Kind1, P::Kind1 + 1, P::Kind1 + 2, P::Kind1 + 3};
        c.type = P::Type;
        c.group = P::AgeGroup;
        c.subGroup = P::SubGroup;
        c.prog = P::Prog;
        c.total = P::Ball;
        c.place = P::Res;
        c.scores = {P::Score1, P::Score1 + 1, P::Score1 + 2, P::Score1 + 3};
        c.notes = {P::Note1, P::Note1 + 1, P::Note1 + 2, P::Note1 + 3};
        break;
    }
    return c;
}

} // namespace competitions
