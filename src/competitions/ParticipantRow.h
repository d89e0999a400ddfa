#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace competitions {

// One participation as the participants lists hold it. The editor's list,
// the list window's list, the save and load of a competition and the result
// window all pass participations in this shape: column 0 the running number,
// column 1 the athlete's name (shown, never stored), then the stored fields,
// the participation's key and the athlete's key in hidden columns.
struct ParticipantRow {
    enum Column : int {
        Number = 0,
        Name = 1,
        AgeGroup = 2, // EVENT_AGE_GROUP
        Ball = 3,     // EVENT_BALL, the total
        Res = 4,      // EVENT_RES, the place
        Type = 5,     // EVENT_GROUP
        Kind1 = 6,    // EVENT_V1 .. EVENT_V4 in 6 .. 9
        Key = 10,     // EVENT_KEY; empty until the participation is stored
        Score1 = 11,  // EVENT_BALL_V1 .. V4 in 11 .. 14
        Note1 = 15,   // EVENT_NOTE_V1 .. V4 in 15 .. 18
        GirlKey = 19, // EVENT_PARENT
        SubGroup = 20,
        Prog = 21,
        ColumnCount = 22
    };

    QString name;
    QString ageGroup;
    QString ball;
    QString res;
    QString type;
    std::array<QString, 4> kinds;
    QString key;
    std::array<QString, 4> scores;
    std::array<QString, 4> notes;
    QString girlKey;
    QString subGroup;
    QString prog;

    // The 22 column texts, the running number in column 0.
    QStringList columns(int number) const;
    // From column texts (missing ones empty); column 0 is ignored.
    static ParticipantRow fromColumns(const QStringList& texts);

    // The headers of the 22 columns, as the lists show them.
    static QStringList headers();
};

} // namespace competitions
