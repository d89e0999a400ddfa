#pragma once

#include "competitions/CompetitionContext.h"
#include "competitions/ParticipantRow.h"
#include "competitions/documents/ApplicationPlan.h"
#include "core/OfficeJob.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace competitions {

// One athlete's row of an application table.
struct ApplicationAthlete {
    QString name;
    QString year;
    QString grade;
    QString programme; // the grade the athlete performs at
    QString coach;
};

struct ApplicationTable {
    QString heading; // as printed
    int rowCount = 1;
    std::vector<ApplicationAthlete> athletes;
};

// Everything the application prints, as plain texts.
struct ApplicationValues {
    QByteArray letterhead; // CLUB_HEADER as stored
    QString clubFullName;
    QString clubName;
    QString eventName; // the competition's name declined for "на участие в "
    QString from;      // "DD.MM.YYYY"
    QString to;
    std::vector<ApplicationTable> tables;
    QString doctor;
    std::array<std::pair<QString, QString>, 5> representatives; // name, phone
    QString director;
};

// The club's application ("ЗАЯВКА") in Word: the letterhead or the club's
// full name, the title block with the team's name underlined in its padding,
// one table of athletes per planned table, and the lines to be signed by the
// doctor, the representatives, the judge and the director.
class ApplicationDocument {
public:
    // The blanks on each side of the club's name inside its underline:
    // 40 - length / 2, halves to the even number; a name too long for any
    // padding gets none.
    static int padding(int nameLength);
    // "от команды " is followed by this underlined text.
    static QString teamLine(const QString& clubName);
    // The competition's dates: one date, or "from - to".
    static QString dates(const QString& from, const QString& to);
    // A representative's line: the name, then "тел." and the phone when there is one.
    static QString representativeLine(const QString& name, const QString& phone);

    // Reads the competition, the club and, table by table, each entry's
    // athlete; an entry whose athlete no longer exists is left out and its
    // row stays empty at the table's end. `progress` gets 0 at each table and
    // then the position of each entry examined. A competition that is not
    // found ends the job with error 3021.
    static ApplicationValues load(const db::Database& database, const MainState& state,
                                  const QString& eventKey, const std::vector<PlannedTable>& plan,
                                  const std::vector<ParticipantRow>& list,
                                  const std::function<void(int)>& progress = {});
    static void write(office::WordDocument& document, const ApplicationValues& application);

    // The job after the parameters dialog: `askParameters` shows it (it
    // leaves ExitReq, ReqType, ReqName and ReqEvent in the state); then the
    // check of a chosen type's participants, the plan, the wait box and the
    // document for the competition EventNumber.
    static core::OfficeJob::Result run(const Context& context, const std::vector<ParticipantRow>& list,
                                       const std::function<void()>& askParameters);

    // A stored letterhead of at least this many bytes is printed.
    static constexpr int kLetterheadBytes = 21;
};

} // namespace competitions
