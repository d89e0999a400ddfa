#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <array>
#include <vector>

namespace orders {

// The section's athletes as the order editor lists them, by name in the
// Russian order, with each athlete's highest grade.
class EditorAthletes {
public:
    // The award fields of GIRLS from the highest grade down ("GIRL_MS" ...
    // "GIRL_3UN"); the grade of ladder index g is entry 7 - g.
    static const std::array<QString, 8>& gradeFieldNames();

    struct Row {
        QString name;      // GIRL_NAME as stored
        QString year;      // the birth year; empty without a birth date
        QString birth;     // the birth date DD.MM.YYYY (a stored text that is no date as it stands)
        QString dayNumber; // days since 30.12.1899, the birth date's sort key
        QString group;     // GIRL_GROUP
        QString coach;     // GIRL_COACH
        QString grade;     // the highest grade's short name, or "б/р"
        QString key;       // GIRL_KEY
    };

    // `gradeShortNames` in the order of gradeFieldNames (EditorBooks).
    static std::vector<Row> list(const db::Database& database, const QString& sectionKey, bool activeOnly,
                                 const std::array<QString, 11>& gradeShortNames);

    // The short name of the highest grade whose award field holds more than
    // blanks, or "б/р" when none does or that grade has no short name.
    // `awards` are the award fields in the order of gradeFieldNames.
    static QString highestGrade(const std::array<QString, 8>& awards,
                                const std::array<QString, 11>& gradeShortNames);
};

} // namespace orders
