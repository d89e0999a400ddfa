/*
 * Pairs eight athlete fields, highest grade first, with short names from the grades book and picks
 * the name of the highest grade held. Both arrays share the slot number, so their orders must
 * agree.
 */
#include "competitions/GradeLadder.h"

namespace competitions {

const std::array<const char*, GradeLadder::kSlots>& GradeLadder::fields() {
    static const std::array<const char*, kSlots> f = {"GIRL_MS",  "GIRL_KMS", "GIRL_1VZ", "GIRL_2VZ",
                                                      "GIRL_3VZ", "GIRL_1UN", "GIRL_2UN", "GIRL_3UN"};
    return f;
}

GradeLadder GradeLadder::read(const db::Database& database) {
    std::array<QString, kSlots> names;
    int k = 0;
    for (const db::Record& r : database.query(QStringLiteral(
             "SELECT GRADE_SET_SHORTNAME FROM GRADE_SET ORDER BY GRADE_SET_INDEX, GRADE_SET_ID"))) {
        if (k >= kSlots)
            break;
        // The book is read from the lowest grade up, so slots fill from the end: with three rows,
        // slots 7, 6 and 5 get names and the rest stay empty.
        names[static_cast<size_t>(kSlots - 1 - k)] = r.at(0).toString();
        ++k;
    }
    return GradeLadder(names);
}

QString GradeLadder::highest(const std::array<QString, kSlots>& values) const {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (values[static_cast<size_t>(slot)].trimmed().isEmpty())
            continue;
        const QString& name = m_names[static_cast<size_t>(slot)];
        // The search ends at the first filled slot even if it is unnamed; a lower named grade is
        // not used instead.
        return name.isEmpty() ? QStringLiteral("б/р") : name;
    }
    return QStringLiteral("б/р");
}

} // namespace competitions
