#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orders {

// The reference books as the order editor lists them: the current section's
// groups and coaches with the declined forms that order texts need, the
// grades with their full names for orders, and the training bases. Read only.
//
// Groups and coaches are listed by their name in the Russian order, shown or
// not, exactly the rows the athlete card lists (every row with a name), so a
// position handed over from the card names the same entry here. A form that
// the books never wrote reads as the name itself, so every list of a group or
// coach keeps one entry per row and the companion lists stay in step.
// Each entry carries its row's ID: two rows can share an order index, an ID
// is never shared.
class EditorBooks {
public:
    struct Group {
        std::int64_t id = 0; // GROUP_SET_ID
        int index = 0;       // GROUP_SET_INDEX
        QString name;        // GROUP_SET_NAME: "В группу:", "Из группы:"
        QString toForm;      // GROUP_SET_TO: after "в"
        QString fromForm;    // GROUP_SET_FROM: after "из"
        QString stage;       // GROUP_SET_FULLNAME: the training stage
        QString outForm;     // GROUP_SET_OUT: expulsion orders
    };
    struct Coach {
        std::int64_t id = 0; // COACH_SET_ID
        int index = 0;       // COACH_SET_INDEX
        QString name;        // COACH_SET_NAME
        QString fromForm;    // COACH_SET_FROM: "От:"
        QString toForm;      // COACH_SET_TO: "К:"
    };
    struct Grade {
        int index = 0; // GRADE_SET_INDEX, the grade ladder's index
        QString name;  // GRADE_SET_NAME: the full name for orders
    };
    // What a group's row says of its coach and base; a field the group book
    // never wrote is none.
    struct GroupLinks {
        std::optional<QString> coachFrom; // GROUP_SET_COACH_FROM
        std::optional<QString> coachTo;   // GROUP_SET_COACH_TO
        std::optional<QString> base;      // GROUP_SET_BASE
    };

    EditorBooks(const db::Database& database, QString sectionKey)
        : m_db(database), m_section(std::move(sectionKey)) {}

    std::vector<Group> groups() const;
    std::vector<Coach> coaches() const;
    // Grades with a full name, by index.
    std::vector<Grade> grades() const;
    // Whether the base book has any row, and the names of those with a name.
    bool hasBases() const;
    QStringList bases() const;
    // The grades' short names from the highest grade down: the grade read
    // p-th by index goes to entry 7 - p; unnamed grades leave their entry empty.
    std::array<QString, 11> gradeShortNames() const;
    // The group of the section with this name (compared without regard to
    // case), or none.
    std::optional<GroupLinks> groupLinks(const QString& name) const;

    static QString noGroups();
    static QString noCoaches();
    static QString noBases();

private:
    const db::Database& m_db;
    QString m_section;
};

} // namespace orders
