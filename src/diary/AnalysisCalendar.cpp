/*
 * Reads an athlete's results from the EVENTS table and turns those that start inside a period into
 * rows of display texts, ordered by start day. A text is identified only by its position in the
 * row, so the field order of the query, the order of appending in `load`, the captions in
 * `headers` and the `Column` enum must change together.
 */
#include "diary/AnalysisCalendar.h"

#include "core/DateText.h"

#include <algorithm>

namespace diary {

QStringList AnalysisCalendar::headers() {
    QStringList h{QStringLiteral("Соревнование"), QStringLiteral("Дата c"),  QStringLiteral("Дата по"),
                  QStringLiteral("Город"),        QStringLiteral("Уровень"), QStringLiteral("Группа"),
                  QStringLiteral("Баллы"),        QStringLiteral("Место"),   QStringLiteral("EventKey"),
                  QStringLiteral("GirlKey"),      QStringLiteral("SortKey")};
    for (int k = 1; k <= kKinds; ++k)
        h << QStringLiteral("Вид%1").arg(k);
    for (int k = 1; k <= kKinds; ++k)
        h << QStringLiteral("Балл%1").arg(k);
    for (int k = 1; k <= kKinds; ++k)
        h << QStringLiteral("Ошибки%1").arg(k);
    for (int k = 1; k <= kKinds; ++k)
        h << QStringLiteral("Причины%1").arg(k);
    h << QStringLiteral("Тип") << QStringLiteral("Подгруппа") << QStringLiteral("По программе")
      << QStringLiteral("Header");
    return h;
}

// Day 0 is 30.12.1899 itself, so 01.01.1900 gives "2".
QString AnalysisCalendar::sortKey(const QDate& date) {
    return QString::number(QDate(1899, 12, 30).daysTo(date));
}

std::vector<QStringList> AnalysisCalendar::load(const db::Database& database, const QString& girlKey,
                                                const QDate& from, const QDate& to) {
    // The day is kept as a number for sorting: as texts, "9999" would come after "10000".
    struct Row {
        qint64 day;
        QStringList columns;
    };
    std::vector<Row> rows;
    const auto records = database.query(
        QStringLiteral("SELECT EVENT_NAME, EVENT_DATE, EVENT_TO, EVENT_CITY, EVENT_LEVEL, EVENT_AGE_GROUP, "
                       "EVENT_BALL, EVENT_RES, EVENT_KEY, EVENT_PARENT, "
                       "EVENT_V1, EVENT_V2, EVENT_V3, EVENT_V4, "
                       "EVENT_BALL_V1, EVENT_BALL_V2, EVENT_BALL_V3, EVENT_BALL_V4, "
                       "EVENT_NOTE_V1, EVENT_NOTE_V2, EVENT_NOTE_V3, EVENT_NOTE_V4, "
                       "EVENT_ERR_V1, EVENT_ERR_V2, EVENT_ERR_V3, EVENT_ERR_V4, "
                       "EVENT_GROUP, EVENT_SUB_GROUP, EVENT_PROG, EVENT_HEADER "
                       "FROM EVENTS WHERE EVENT_PARENT = ? ORDER BY EVENT_ID"),
        {girlKey});
    for (const db::Record& r : records) {
        const QDate start = core::DateText::fromStored(r.at(1));
        // The period is tested on the parsed date: the query returns the athlete's results of
        // every period and this line drops those outside.
        if (!start.isValid() || start < from || start > to)
            continue;
        QStringList c;
        c.reserve(ColumnCount);
        c << r.at(0).toString() << core::DateText::toDisplay(start);
        // The end date, or the start date when there is none.
        const db::Value& end = r.at(2);
        if (end.isNull() || end.toString().isEmpty())
            c << core::DateText::toDisplay(start);
        else {
            const QDate endDate = core::DateText::fromStored(end);
            // An end date that cannot be parsed is shown as it is stored rather than left blank.
            c << (endDate.isValid() ? core::DateText::toDisplay(endDate) : end.toString());
        }
        for (int i = 3; i <= 9; ++i)
            c << r.at(i).toString();
        c << sortKey(start);
        // The sort key has taken column 10, so from here field i lands in column i + 1: field 10
        // in `Kind1` (11), field 29 in `Header` (30).
        for (int i = 10; i <= 29; ++i)
            c << r.at(i).toString();
        rows.push_back({QDate(1899, 12, 30).daysTo(start), c});
    }
    // The sort has to be stable to keep the query's EVENT_ID order among results that start on one
    // day.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.day < b.day; });
    std::vector<QStringList> out;
    out.reserve(rows.size());
    for (Row& r : rows)
        out.push_back(std::move(r.columns));
    return out;
}

} // namespace diary
