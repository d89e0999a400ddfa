/*
 * Builds the SQL of the athlete list from the filter criteria and sorts the fetched rows by name
 * in memory. build() starts from the section and adds AND conditions for the active criteria;
 * values are bound by position, so each `?` in the text needs its parameter pushed in the same
 * order. run() executes that query, takes names and IDs from the rows and lets listOrder() decide
 * their sequence. One table of search fields serves both the captions offered and the column
 * searched.
 */
#include "athletes/AthleteListQuery.h"

#include "core/DayNumber.h"
#include "platform/db/TextRules.h"

#include <algorithm>
#include <array>

namespace athletes {
namespace {

struct SearchField {
    const char* caption;
    const char* field;
};

// A criterion's searchField is a place in this table counted from 1, so inserting or reordering
// entries changes which column a given number searches.
const std::array<SearchField, 21> kSearchFields = {{
    {"ФИО Спортсмена", "GIRL_NAME"},
    {"Дата рождения", "GIRL_DOB"},
    {"Группа", "GIRL_GROUP"},
    {"Тренер", "GIRL_COACH"},
    {"База", "GIRL_BASE"},
    {"Адрес", "GIRL_ADDRESS"},
    {"Телефон", "GIRL_TEL1"},
    {"E-mail", "GIRL_MAIL"},
    {"Имя родителей", "GIRL_PARNAME"},
    {"Место рождения", "GIRL_MESTO"},
    {"Свид-во о рождении", "GIRL_SVID"},
    {"Паспорт", "GIRL_PASS"},
    {"Школа (д/сад)", "GIRL_SCHOOL"},
    {"Пред. орг-я", "GIRL_PRED"},
    {"В спорте с", "GIRL_STAZH"},
    {"Мед. полис", "GIRL_POLIS"},
    {"Мед. справка", "GIRL_SPRAVKA_N"},
    {"Мед. страховка", "GIRL_STRAH_N"},
    {"Договор №", "GIRL_CONTRACT"},
    {"Личное дело №", "GIRL_DELO_N"},
    {"Примечания", "GIRL_NOTE"},
}};

void appendName(AthleteListQuery::Sql& q, const char* field, const FilterCriteria::NameChoice& c) {
    const QString f = QLatin1String(field);
    switch (c.rule) {
    case FilterCriteria::NameRule::Any:
        return;
    case FilterCriteria::NameRule::Named:
        q.text += QStringLiteral(" AND %1 = ? COLLATE CI").arg(f);
        q.params.emplace_back(c.name);
        return;
    case FilterCriteria::NameRule::Unfilled:
        // In SQL a comparison with NULL is never true, so an unset field needs its own test.
        q.text += QStringLiteral(" AND (%1 = '' OR %1 IS NULL)").arg(f);
        return;
    }
}

QString filled(const char* field) {
    return QStringLiteral("(%1 IS NOT NULL AND length(%1) > 0)").arg(QLatin1String(field));
}

void appendPresence(AthleteListQuery::Sql& q, const char* field, FilterCriteria::Presence p) {
    const QString f = QLatin1String(field);
    if (p == FilterCriteria::Presence::Present)
        q.text += QStringLiteral(" AND ") + filled(field);
    else if (p == FilterCriteria::Presence::Absent)
        q.text += QStringLiteral(" AND (%1 IS NULL OR length(%1) = 0)").arg(f);
}

// The birth date is a date field (ISO); the search reads it as the user sees
// it, dd.mm.yyyy.
QString searchExpression(const QString& field) {
    // The stored "2010-03-05" becomes "05.03.2010", so a search for "05.03" finds it, which the
    // ISO text would not allow.
    if (field == QLatin1String("GIRL_DOB"))
        return QStringLiteral("(substr(GIRL_DOB, 9, 2) || '.' || substr(GIRL_DOB, 6, 2) || '.' || "
                              "substr(GIRL_DOB, 1, 4))");
    return field;
}

} // namespace

AthleteListQuery::Sql AthleteListQuery::build(const FilterCriteria& c, const QString& sectionKey, int status,
                                              const QString& columns) {
    Sql q;
    q.text = QStringLiteral("SELECT %1 FROM GIRLS WHERE GIRL_SECTION = ?").arg(columns);
    q.params.emplace_back(sectionKey);

    appendName(q, "GIRL_GROUP", c.group);
    appendName(q, "GIRL_COACH", c.coach);
    appendName(q, "GIRL_BASE", c.base);

    // No grade covers three stored forms: NULL, empty text and "б/р".
    if (c.gradeRule == FilterCriteria::GradeRule::NoGrade) {
        q.text += QStringLiteral(" AND (GIRL_GRADE = '' OR GIRL_GRADE = ? COLLATE CI OR GIRL_GRADE IS NULL)");
        q.params.emplace_back(QStringLiteral("б/р"));
    } else if (c.gradeRule == FilterCriteria::GradeRule::Named) {
        q.text += QStringLiteral(" AND GIRL_GRADE = ? COLLATE CI");
        q.params.emplace_back(c.grade);
    }

    // A year of 0 or less adds no condition. Padding to four digits matches what substr() cuts out
    // of the date: 987 is bound as "0987".
    if (c.birthYear > 0) {
        q.text += QStringLiteral(" AND substr(GIRL_DOB, 1, 4) = ?");
        q.params.emplace_back(QStringLiteral("%1").arg(c.birthYear, 4, 10, QLatin1Char('0')));
    }

    appendPresence(q, "GIRL_SPRAVKA_N", c.certificate);
    appendPresence(q, "GIRL_STRAH_N", c.insurance);

    // instr() finds the text anywhere in the field, and "%" and "_" are ordinary characters to it,
    // unlike in LIKE.
    if (c.searchActive()) {
        q.text += QStringLiteral(" AND instr(UPPER(%1), UPPER(?)) > 0")
                      .arg(searchExpression(searchFieldName(c.searchField)));
        q.params.emplace_back(c.searchText);
    }

    // The expiry group: a member passes when its document is present and its
    // date is on or before the chosen day; a missing date fails. "б/р" is no
    // grade, so it has none to expire, as the red marks have it.
    QStringList members;
    // Pushes its parameters at once while its text waits in `members`. The two stay in step only
    // as long as nothing else adds a parameter before the members are joined into the query.
    const auto member = [&](const std::optional<QDate>& until, const char* number, const char* date,
                            const QString& notADocument) {
        if (!until)
            return;
        QString present = filled(number);
        if (!notADocument.isEmpty()) {
            present += QStringLiteral(" AND %1 <> ? COLLATE CI").arg(QLatin1String(number));
            // Pushed before the date, because its `?` stands first inside the member's brackets.
            q.params.emplace_back(notADocument);
        }
        members << QStringLiteral("(%1 AND %2 <= ?)").arg(present, QLatin1String(date));
        q.params.emplace_back(core::DayNumber::stored(*until));
    };
    member(c.certificateUntil, "GIRL_SPRAVKA_N", "GIRL_SPRAVKA_DATE", {});
    member(c.insuranceUntil, "GIRL_STRAH_N", "GIRL_STRAH_DATE", {});
    member(c.gradeUntil, "GIRL_GRADE", "GIRL_GDADE_DATE", QStringLiteral("б/р"));
    // AND binds tighter than OR: without the outer brackets a second member would let in athletes
    // of other sections and bypass the other criteria.
    if (!members.isEmpty())
        q.text += QStringLiteral(" AND (") + members.join(QStringLiteral(" OR ")) + u')';

    // An unset GIRL_EXIST counts as 0 and so as inactive; a status other than these two adds no
    // condition.
    if (status == Active)
        q.text += QStringLiteral(" AND IFNULL(GIRL_EXIST, 0) <> 0");
    else if (status == Inactive)
        q.text += QStringLiteral(" AND IFNULL(GIRL_EXIST, 0) = 0");
    return q;
}

// Returns row indexes in sorted order: names "Б", "А", "А" with IDs 5, 9, 3 give 2, 1, 0. `ids`
// must run parallel to `names`.
std::vector<std::size_t> AthleteListQuery::listOrder(const QStringList& names,
                                                     const std::vector<std::int64_t>& ids) {
    // A section's thousands are sorted at every refill: by keys compared as
    // plain bytes, and by the whole rule only where the keys are equal.
    struct Entry {
        QByteArray key;
        std::size_t row;
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names)
        entries.push_back({db::text::russianKey(name), entries.size()});
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (const int byKey = a.key.compare(b.key); byKey != 0)
            return byKey < 0;
        const int byName = db::text::compareRussian(names[static_cast<qsizetype>(a.row)],
                                                    names[static_cast<qsizetype>(b.row)]);
        // The ID settles equal names, so the order is repeatable although std::sort is not stable.
        return byName != 0 ? byName < 0 : ids[a.row] < ids[b.row];
    });
    std::vector<std::size_t> order;
    order.reserve(entries.size());
    for (const Entry& e : entries)
        order.push_back(e.row);
    return order;
}

// `columns` must include GIRL_NAME and ID, as both are read from each row for the sorting.
std::vector<db::Record> AthleteListQuery::run(const db::Database& database, const FilterCriteria& criteria,
                                              const QString& sectionKey, int status, const QString& columns) {
    const Sql q = build(criteria, sectionKey, status, columns);
    const std::vector<db::Record> rows = database.query(q.text, q.params);
    QStringList names;
    std::vector<std::int64_t> ids;
    for (const db::Record& r : rows) {
        names << r.text(QStringLiteral("GIRL_NAME"));
        ids.push_back(r[QStringLiteral("ID")].toInt());
    }
    std::vector<db::Record> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i : listOrder(names, ids))
        sorted.push_back(rows[i]);
    return sorted;
}

QStringList AthleteListQuery::searchFieldCaptions() {
    QStringList out;
    for (const SearchField& f : kSearchFields)
        out << QString::fromUtf8(f.caption);
    return out;
}

QString AthleteListQuery::searchFieldName(int position) {
    // Position 1 is GIRL_NAME and 21 is GIRL_NOTE; 0 and anything else outside that range gives an
    // empty name.
    if (position < 1 || position > static_cast<int>(kSearchFields.size()))
        return {};
    return QLatin1String(kSearchFields[static_cast<size_t>(position - 1)].field);
}

} // namespace athletes
