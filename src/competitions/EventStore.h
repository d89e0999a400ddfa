#pragma once

#include "competitions/ParticipantRow.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace competitions {

// A competition's own fields as the editor holds them.
struct EventHeader {
    QString name;
    QString city;
    QString level;
    QDate from;
    QDate to;
};

// Moves a competition between the data file and the editor: the row of
// EVENTS_HEADER and one EVENTS row per participant, paired with the
// participants list by the participation's key.
class EventStore {
public:
    // What the data file holds of a competition. A field that is NULL is
    // missing, so the editor's control keeps what it showed.
    struct Stored {
        std::optional<QString> name;
        std::optional<QString> city;
        std::optional<QString> level;
        std::optional<QDate> from;
        std::optional<QDate> to;
        std::vector<ParticipantRow> rows;
    };

    // What a save asks for. `eventKey` names the stored competition; it is
    // ignored for a new one.
    struct Save {
        bool isNew = false;
        QString eventKey;
        QString section;
        EventHeader header;
        std::vector<ParticipantRow> rows;
    };
    // What a save did: the competition's key and each row's participation
    // key, in the order of the rows given.
    struct Saved {
        QString eventKey;
        std::vector<QString> keys;
    };

    explicit EventStore(const db::Database& database) : m_db(database) {}

    // The competition with this key and its participations in stored order;
    // nothing when no competition has the key.
    std::optional<Stored> load(const QString& eventKey) const;
    // The participations of a competition in stored order, each with the
    // name of its athlete (MissingAthlete when the athlete is gone).
    std::vector<ParticipantRow> participants(const QString& eventKey) const;

    // Stores the competition so that its participations are exactly `rows`:
    // rows with the key of one of its participations rewrite it (keeping its
    // key and the diary's reasons), the others are added, participations no
    // row names are deleted. All in one transaction: a failure throws
    // db::Error and leaves the file as it was.
    Saved save(const Save& request) const;

    // The name shown for a participation whose athlete no longer exists.
    static QString missingAthlete();

private:
    const db::Database& m_db;
};

} // namespace competitions
