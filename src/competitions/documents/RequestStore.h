#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace competitions {

// One representative of the club's team as the dialogs show it.
struct Representative {
    QString name;
    QString role;
    QString phone;
};

// The team of a competition: five representatives and the doctor.
struct TeamValues {
    std::array<Representative, 5> representatives;
    QString doctor;
    QString doctorPhone;
};

// The application's own parameters: the competition's declined name, the
// performance type ("Все" or a type's name) and the subtitle.
struct RequestValues {
    QString eventName;
    QString type;
    QString subtitle;
};

// A performance type of the section, as the type list offers it.
struct PerformanceType {
    long long id = 0;
    QString name;
    std::optional<QString> fullName;
};

// The application and team fields of a competition (EVENTS_HEADER) as the
// two dialogs read and store them, and the lists and phone lookups they
// offer. A NULL field is missing: the dialog then keeps what its box shows.
class RequestStore {
public:
    struct Stored {
        std::array<std::optional<QString>, 5> names;
        std::array<std::optional<QString>, 5> roles;
        std::array<std::optional<QString>, 5> phones;
        std::optional<QString> doctor;
        std::optional<QString> doctorPhone;
        std::optional<QString> requestName;
        std::optional<QString> requestType;
        std::optional<QString> requestSubtitle;
        std::optional<QString> eventName; // EVENTS_H_NAME
    };

    explicit RequestStore(const db::Database& database) : m_db(database) {}

    // A key names a competition unless it is empty or "0".
    static bool isCurrent(const QString& eventKey);

    // The competition's row; nothing when no competition has the key.
    std::optional<Stored> load(const QString& eventKey) const;
    // Stores the team (and, when given, the application's parameters) into
    // the competition's row, every text as typed. False when no competition
    // has the key; a failure of the data file throws db::Error and stores nothing.
    bool save(const QString& eventKey, const TeamValues& team,
              const std::optional<RequestValues>& request = std::nullopt) const;

    // The coaches of the section by name, whatever their shown flag; empty
    // names left out.
    QStringList coaches(const QString& section) const;
    // Every doctor named by the section's competitions, once each, by name.
    QStringList doctors(const QString& section) const;
    // The section's performance types in stored order.
    std::vector<PerformanceType> types(const QString& section) const;
    // The full name of the type with this ID; empty when it has none.
    QString typeFullName(long long typeId) const;

    // The phone of the coach of any section with this name (case aside);
    // empty when none is found or the lookup fails.
    QString coachPhone(const QString& name) const;
    // The phone that a competition of any section gives for the doctor with
    // this name (case aside), the latest one stored; empty when none.
    QString doctorPhone(const QString& name) const;

    static const QString kAllTypes; // "Все"

private:
    const db::Database& m_db;
};

} // namespace competitions
