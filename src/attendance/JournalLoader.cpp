/*
 * Reads a month of the journal from the database in two steps. `athletes` makes the month with a
 * row per chosen athlete and its inactive days; `marks` then lays the stored visits over those
 * rows, so it must come second and with the same section and group.
 */
#include "attendance/JournalLoader.h"

#include "attendance/JournalCalendar.h"
#include "payments/ActivityPeriods.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QHash>

#include <algorithm>

namespace attendance {
namespace {

// A stored day or mark as a whole number; -1, which is no day and no mark,
// for anything else (NULL, a text that is no number, a fraction).
int smallNumber(const db::Value& value) {
    double n = 0;
    switch (value.type()) {
    case db::Value::Type::Integer:
    case db::Value::Type::Real:
        n = value.toDouble();
        break;
    case db::Value::Type::Text: {
        bool ok = false;
        n = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return -1;
        break;
    }
    default:
        return -1;
    }
    // The range is tested before the cast, which keeps the conversion defined for huge values and
    // NaN. A stored 7 or " 7 " gives 7, while 2.5 gives -1.
    return n >= 0 && n <= 1000 && n == static_cast<int>(n) ? static_cast<int>(n) : -1;
}

} // namespace

JournalMonth JournalLoader::athletes(const db::Database& database, const Choice& choice) {
    const int days = JournalCalendar::days(choice.month, choice.year);
    JournalMonth month(choice.month, choice.year, days);
    // With no valid month there are no days to show, and the database is not queried.
    if (days == 0)
        return month;

    db::Transaction reading(database);
    QString sql = QStringLiteral("SELECT GIRL_KEY, GIRL_NAME FROM GIRLS WHERE GIRL_SECTION = ?");
    std::vector<db::Value> params{choice.sectionKey};
    if (choice.group) {
        sql += QStringLiteral(" AND GIRL_GROUP = ? COLLATE CI");
        params.emplace_back(*choice.group);
    }
    // The ID settles the order of athletes with equal names.
    sql += QStringLiteral(" ORDER BY GIRL_NAME COLLATE RU, ID");
    const std::vector<db::Record> girls = database.query(sql, params);
    const QHash<QString, payments::ActivityPeriods> periods =
        payments::ActivityPeriods::loadSection(database, choice.sectionKey);
    reading.commit();

    // Stands in for athletes with no entry in `periods`, so `activeOn` answers for them as well.
    const payments::ActivityPeriods none;
    for (const db::Record& girl : girls) {
        const QString key = girl.at(0).toString();
        const auto found = periods.constFind(key);
        const payments::ActivityPeriods& p = found != periods.cend() ? *found : none;
        std::vector<bool> inactive(static_cast<size_t>(days));
        for (int d = 1; d <= days; ++d)
            inactive[static_cast<size_t>(d - 1)] = !p.activeOn(QDate(choice.year, choice.month, d));
        // One active day in the month is enough to keep the athlete.
        if (choice.onlyActive && std::all_of(inactive.begin(), inactive.end(), [](bool b) { return b; }))
            continue;
        month.addRow(key, girl.at(1).toString(), std::move(inactive));
    }
    return month;
}

void JournalLoader::marks(const db::Database& database, const Choice& choice, JournalMonth& month) {
    if (month.rowCount() == 0)
        return;
    // A key may stand in more than one row, so it maps to a list and a visit is passed to each of
    // those rows.
    QHash<QString, std::vector<int>> rowsOfKey;
    for (int r = 0; r < month.rowCount(); ++r)
        rowsOfKey[month.row(r).key].push_back(r);

    // Month and year come from `month` itself, section and group from `choice`. The active-only
    // setting plays no part in this query.
    QString sql = QStringLiteral("SELECT VISIT_GIRL, VISIT_DAY, VISIT_RES FROM VISITS WHERE VISIT_MONTH = ? "
                                 "AND VISIT_YEAR = ? AND VISIT_GIRL IN (SELECT GIRL_KEY FROM GIRLS WHERE "
                                 "GIRL_SECTION = ?");
    std::vector<db::Value> params{month.month(), month.year(), choice.sectionKey};
    if (choice.group) {
        sql += QStringLiteral(" AND GIRL_GROUP = ? COLLATE CI");
        params.emplace_back(*choice.group);
    }
    // The first stored row of a day is the one a change rewrites.
    sql += QStringLiteral(") ORDER BY VISIT_ID");
    for (const db::Record& visit : database.query(sql, params)) {
        const auto rows = rowsOfKey.constFind(visit.at(0).toString());
        // Visits of athletes left out by the active-only choice arrive here without a row and are
        // skipped.
        if (rows == rowsOfKey.cend())
            continue;
        const int day = smallNumber(visit.at(1));
        const int mark = smallNumber(visit.at(2));
        // An unreadable day or mark is passed on as -1, and several visits of one day arrive in
        // VISIT_ID order.
        for (int r : *rows)
            month.loadMark(r, day, mark);
    }
}

} // namespace attendance
