#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace db {
class Database;
class Record;
} // namespace db
namespace office {
class WordDocument;
}

namespace reports {

// One competition of the card's table; dates as "DD.MM.YYYY", empty when missing.
struct CardCompetition {
    QString from;
    QString to;
    QString name;
    std::array<QString, 4> kinds;
    QString score;
    QString place;
    QString type;
};

// What one athlete's card shows, as plain texts (empty for what is missing).
struct CardAthlete {
    QString name;
    QByteArray photo; // as stored
    QString birthDate;
    QString orderSchool, orderGroup, orderTransfer, orderExpulsion;
    QString group, base, coach;
    // The orders that awarded each grade, from the highest (МС) down to III юн.
    std::array<QString, 8> gradeOrders;
    QString address, phone, mail, parents, birthPlace, birthCertificate, passport, school, previous, since,
        policy;
    QString certificateNumber, certificateUntil;
    QString note;
    std::vector<CardCompetition> competitions;
};

// The same for every card of a run.
struct CardHeader {
    QString clubFullName;
    QString sectionName;
};

// The personal card of one athlete in Word: the club and the name as a
// heading, the photo, the 23-row data table and the competitions table.
class PersonalCard {
public:
    // "КМС, Приказ: " + the order, for the highest grade whose order is not
    // blank; empty when there is none.
    static QString gradeLine(const std::array<QString, 8>& gradeOrders);
    // "number до date"; empty without a number, whatever the date.
    static QString certificateLine(const QString& number, const QString& until);
    // One date when the competition ends on its first day, else "from-to".
    static QString competitionDates(const QString& from, const QString& to);
    // The labels and values of the data table's 23 rows.
    static std::vector<std::pair<QString, QString>> dataRows(const CardHeader& header,
                                                             const CardAthlete& athlete);

    // Reads the card of the athlete's GIRLS row and its competitions (the
    // EVENTS rows of its key, by first day).
    static CardAthlete load(const db::Database& database, const db::Record& girl);

    // Writes the card at the cursor. A stored photo of more than 100 bytes
    // goes in as an inline picture at its own size; it never passes the
    // clipboard.
    static void write(office::WordDocument& document, const CardHeader& header, const CardAthlete& athlete);

    static constexpr int kPhotoThreshold = 100;
};

} // namespace reports
