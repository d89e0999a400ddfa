/*
 * Looks up one athlete per call through a statement kept between calls, turning NULL columns into
 * missing values so that callers choose what to print instead.
 */
#include "competitions/documents/AthleteLookup.h"

#include "competitions/documents/StoredText.h"

namespace competitions {
namespace {

std::optional<QString> text(const db::Value& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

} // namespace

AthleteLookup::AthleteLookup(const db::Database& database)
    : m_find(database.prepare(QStringLiteral("SELECT GIRL_NAME, GIRL_DOB, GIRL_COACH, GIRL_GRADE FROM GIRLS "
                                             "WHERE GIRL_KEY = ? ORDER BY ID LIMIT 1"))) {}

std::optional<AthleteFields> AthleteLookup::find(const QString& key) {
    if (key.isEmpty())
        return std::nullopt;
    // The statement still stands on the previous athlete's row, so it is reset before a new key is
    // bound. If several rows share the key, the lowest ID wins.
    m_find.reset();
    m_find.bind(1, key);
    if (!m_find.step())
        return std::nullopt;
    AthleteFields a;
    a.name = text(m_find.column(0));
    if (!m_find.column(1).isNull())
        a.year = StoredText::year(m_find.column(1));
    a.coach = text(m_find.column(2));
    a.grade = text(m_find.column(3));
    return a;
}

} // namespace competitions
