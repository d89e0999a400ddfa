/*
 * Builds the athletes list of one section from GIRLS and finds a name in a list by its first
 * letters. Reading appends the grade fields of GradeLadder to a fixed set of columns, so one query
 * brings both, and the ladder reduces the eight grade texts to one short name.
 */
#include "competitions/EventAthletes.h"

#include "core/DateText.h"
#include "core/DayNumber.h"
#include "platform/db/TextRules.h"

namespace competitions {

std::vector<EventAthletes::Row> EventAthletes::read(const db::Database& database, const QString& section,
                                                    bool onlyActive, const GradeLadder& ladder) {
    QStringList fields{QStringLiteral("GIRL_NAME"), QStringLiteral("GIRL_DOB"), QStringLiteral("GIRL_GROUP"),
                       QStringLiteral("GIRL_COACH"), QStringLiteral("GIRL_KEY")};
    // The grade fields follow the five fixed ones in slot order, so slot 0 is column 5 and slot 7
    // is column 12; a field added before them shifts the offset used below.
    for (const char* f : GradeLadder::fields())
        fields << QString::fromLatin1(f);
    QString sql =
        QStringLiteral("SELECT ") + fields.join(u',') + QStringLiteral(" FROM GIRLS WHERE GIRL_SECTION = ?");
    if (onlyActive)
        sql += QStringLiteral(" AND GIRL_EXIST = 1");
    sql += QStringLiteral(" ORDER BY GIRL_NAME COLLATE RU, ID");
    std::vector<Row> rows;
    for (const db::Record& r : database.query(sql, {section})) {
        Row row;
        row.name = r.at(0).toString();
        const QDate dob = core::DateText::fromStored(r.at(1));
        // Without a valid birth date the year, the date and the sort key all stay empty.
        if (dob.isValid()) {
            row.dob = core::DateText::toDisplay(dob);
            row.year = row.dob.right(4);
            row.day = core::DayNumber::text(dob);
        }
        row.group = r.at(2).toString();
        row.coach = r.at(3).toString();
        row.key = r.at(4).toString();
        std::array<QString, GradeLadder::kSlots> grades;
        for (int i = 0; i < GradeLadder::kSlots; ++i)
            grades[static_cast<size_t>(i)] = r.at(5 + i).toString();
        row.grade = ladder.highest(grades);
        rows.push_back(std::move(row));
    }
    return rows;
}

int EventAthletes::findByStart(const QStringList& names, const QString& typed) {
    const QString wanted = db::text::upper(typed);
    // Only as many characters as were typed are compared, so "iv" finds "Ivanova", while a name
    // shorter than the typed text cannot match.
    for (int i = 0; i < names.size(); ++i)
        if (db::text::upper(QStringView(names[i]).left(typed.size())) == wanted)
            return i;
    return -1;
}

} // namespace competitions
