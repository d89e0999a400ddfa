/*
 * Reads a section's athletes with one query and turns each record into display texts. The query
 * puts five plain fields at positions 0 to 4 and the eight award fields at 5 to 12, in the order
 * of gradeFieldNames. highestGrade relies on that same order in both of its arrays, so a change to
 * it must be made in all of them together.
 */
#include "orders/editor/EditorAthletes.h"

#include "core/DayNumber.h"
#include "orders/TrimSpaces.h"

#include <QStringList>

namespace orders {

const std::array<QString, 8>& EditorAthletes::gradeFieldNames() {
    static const std::array<QString, 8> names{"GIRL_MS",  "GIRL_KMS", "GIRL_1VZ", "GIRL_2VZ",
                                              "GIRL_3VZ", "GIRL_1UN", "GIRL_2UN", "GIRL_3UN"};
    return names;
}

// The first filled award decides: with entries 0 and 1 blank and entry 2 filled, the answer is
// short name 2. If that name is empty, lower grades are not tried. Short names 8 to 10 are not
// read.
QString EditorAthletes::highestGrade(const std::array<QString, 8>& awards,
                                     const std::array<QString, 11>& gradeShortNames) {
    for (size_t k = 0; k < awards.size(); ++k)
        if (!trimSpaces(awards[k]).isEmpty())
            return gradeShortNames[k].isEmpty() ? QStringLiteral("б/р") : gradeShortNames[k];
    return QStringLiteral("б/р");
}

std::vector<EditorAthletes::Row> EditorAthletes::list(const db::Database& database, const QString& sectionKey,
                                                      bool activeOnly,
                                                      const std::array<QString, 11>& gradeShortNames) {
    QStringList fields{"GIRL_NAME", "GIRL_DOB", "GIRL_GROUP", "GIRL_COACH", "GIRL_KEY"};
    for (const QString& f : gradeFieldNames())
        fields << f;
    QString sql = QStringLiteral("SELECT %1 FROM GIRLS WHERE GIRL_SECTION = ?").arg(fields.join(u','));
    if (activeOnly)
        sql += QStringLiteral(" AND GIRL_EXIST = 1");
    // The ID keeps athletes of the same name in a fixed order from one fill to the next.
    sql += QStringLiteral(" ORDER BY GIRL_NAME COLLATE RU, ID");
    std::vector<Row> out;
    for (const db::Record& r : database.query(sql, {sectionKey})) {
        Row row;
        row.name = r.at(0).toString();
        if (!r.at(1).isNull()) {
            const QString stored = r.at(1).toString();
            row.birth = core::DayNumber::display(stored);
            // "05.03.2011" gives "2011".
            row.year = row.birth.right(4);
            // A text that does not parse is still shown but gets no day number, so sorting by
            // birth date compares it as an empty text.
            if (const auto date = core::DayNumber::parseStored(stored))
                row.dayNumber = core::DayNumber::text(*date);
        }
        row.group = r.at(2).toString();
        row.coach = r.at(3).toString();
        row.key = r.at(4).toString();
        std::array<QString, 8> awards;
        for (int k = 0; k < 8; ++k)
            awards[static_cast<size_t>(k)] = r.at(5 + k).toString();
        row.grade = highestGrade(awards, gradeShortNames);
        out.push_back(std::move(row));
    }
    return out;
}

} // namespace orders
