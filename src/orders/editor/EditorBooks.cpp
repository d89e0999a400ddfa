/*
 * Reads the reference tables afresh on every call and caches nothing, so a change in a book shows
 * at the next call. Groups and coaches are limited to the section given at construction, while
 * grades and bases are read without regard to section. The database is held by reference and must
 * outlive the object.
 */
#include "orders/editor/EditorBooks.h"

namespace orders {
namespace {

// A declined form the book never wrote (or left empty) is the name itself.
QString formOr(const db::Value& form, const QString& name) {
    // A form made of blanks is not empty and is kept as written.
    const QString text = form.toString();
    return text.isEmpty() ? name : text;
}

// Unlike formOr, this keeps a null field apart from a written empty text: the first gives none,
// the second an empty text.
std::optional<QString> textOrNone(const db::Value& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

} // namespace

// A null name drops out as well, since a comparison with null is not true in SQL. Groups of the
// same name follow their IDs, so positions stay the same between calls.
std::vector<EditorBooks::Group> EditorBooks::groups() const {
    std::vector<Group> out;
    for (const db::Record& r :
         m_db.query(QStringLiteral(
                        "SELECT GROUP_SET_ID, GROUP_SET_INDEX, GROUP_SET_NAME, GROUP_SET_TO, GROUP_SET_FROM, "
                        "GROUP_SET_FULLNAME, GROUP_SET_OUT FROM GROUP_SET WHERE GROUP_SECTION = ? AND "
                        "GROUP_SET_NAME <> '' ORDER BY GROUP_SET_NAME COLLATE RU, GROUP_SET_ID"),
                    {m_section})) {
        Group g;
        g.id = r.at(0).toInt();
        g.index = static_cast<int>(r.at(1).toInt());
        g.name = r.at(2).toString();
        // The name has to be read before this point because each form falls back on it: a group
        // "А" with no form after "в" gets "А" here.
        g.toForm = formOr(r.at(3), g.name);
        g.fromForm = formOr(r.at(4), g.name);
        g.stage = formOr(r.at(5), g.name);
        g.outForm = formOr(r.at(6), g.name);
        out.push_back(std::move(g));
    }
    return out;
}

// Built like groups, but here the "from" form comes before the "to" form in the query, so
// positions 3 and 4 have the opposite meaning.
std::vector<EditorBooks::Coach> EditorBooks::coaches() const {
    std::vector<Coach> out;
    for (const db::Record& r : m_db.query(
             QStringLiteral("SELECT COACH_SET_ID, COACH_SET_INDEX, COACH_SET_NAME, COACH_SET_FROM, "
                            "COACH_SET_TO FROM COACH_SET WHERE COACH_SECTION = ? AND COACH_SET_NAME <> '' "
                            "ORDER BY COACH_SET_NAME COLLATE RU, COACH_SET_ID"),
             {m_section})) {
        Coach c;
        c.id = r.at(0).toInt();
        c.index = static_cast<int>(r.at(1).toInt());
        c.name = r.at(2).toString();
        c.fromForm = formOr(r.at(3), c.name);
        c.toForm = formOr(r.at(4), c.name);
        out.push_back(std::move(c));
    }
    return out;
}

// The test is for null alone, so a grade with an empty name stays in the list, unlike such groups,
// coaches and bases.
std::vector<EditorBooks::Grade> EditorBooks::grades() const {
    std::vector<Grade> out;
    for (const db::Record& r :
         m_db.query(QStringLiteral("SELECT GRADE_SET_INDEX, GRADE_SET_NAME FROM GRADE_SET "
                                   "WHERE GRADE_SET_NAME IS NOT NULL ORDER BY "
                                   "GRADE_SET_INDEX, GRADE_SET_ID")))
        out.push_back({static_cast<int>(r.at(0).toInt()), r.at(1).toString()});
    return out;
}

// Counts rows without a name too, so it can be true while bases returns an empty list.
bool EditorBooks::hasBases() const {
    return m_db.scalar(QStringLiteral("SELECT count(*) FROM BASE_SET")).toInt() > 0;
}

QStringList EditorBooks::bases() const {
    return m_db.column(QStringLiteral(
        "SELECT BASE_SET_NAME FROM BASE_SET WHERE BASE_SET_NAME <> '' ORDER BY BASE_SET_NAME COLLATE RU"));
}

// A grade's place comes from its position in the reading order, not from the value of its index:
// the first read goes to entry 7, the eighth to entry 0. Unnamed grades are therefore not filtered
// out in the query, or those after them would shift. Entries 8 to 10 stay empty.
std::array<QString, 11> EditorBooks::gradeShortNames() const {
    std::array<QString, 11> names;
    const QStringList read = m_db.column(
        QStringLiteral("SELECT GRADE_SET_SHORTNAME FROM GRADE_SET ORDER BY GRADE_SET_INDEX, GRADE_SET_ID"));
    // A ninth grade and beyond would fall before entry 0; the ladder has eight.
    for (int p = 0; p < read.size() && p <= 7; ++p)
        if (!read[p].isEmpty())
            names[static_cast<size_t>(7 - p)] = read[p];
    return names;
}

// If several groups of the section share the name, the one with the lowest ID answers.
std::optional<EditorBooks::GroupLinks> EditorBooks::groupLinks(const QString& name) const {
    const auto r = m_db.queryOne(
        QStringLiteral(
            "SELECT GROUP_SET_COACH_FROM, GROUP_SET_COACH_TO, GROUP_SET_BASE FROM GROUP_SET "
            "WHERE GROUP_SECTION = ? AND GROUP_SET_NAME = ? COLLATE CI ORDER BY GROUP_SET_ID LIMIT 1"),
        {m_section, name});
    if (!r)
        return std::nullopt;
    return GroupLinks{textOrNone(r->at(0)), textOrNone(r->at(1)), textOrNone(r->at(2))};
}

QString EditorBooks::noGroups() {
    return QStringLiteral("Не заполнен справочник групп!");
}

QString EditorBooks::noCoaches() {
    return QStringLiteral("Не заполнен справочник тренеров!");
}

QString EditorBooks::noBases() {
    return QStringLiteral("Не заполнен справочник тренировочных баз!");
}

} // namespace orders
