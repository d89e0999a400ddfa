/*
 * Runs the SQL of both dated diaries from one set of functions: table and column names come from
 * the DatedTable passed in, while keys, dates and texts are bound as parameters. load reads an
 * athlete's entries, dates reduces them to their distinct dates, and the ID in an entry is what
 * redate, remove and saveText need to reach its row.
 */
#include "diary/DatedEntries.h"

#include "diary/DiaryDate.h"

#include <QSet>

namespace diary {

std::vector<DatedEntries::Entry> DatedEntries::load(const db::Database& database, const DatedTable& table,
                                                    const QString& girlKey) {
    std::vector<Entry> out;
    // The field order here fixes the indexes below: 0 the ID, 1 the athlete's key, 2 the date, and
    // text i at 3 + i.
    const QString sql =
        QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %2 = ? ORDER BY %6, %1")
            .arg(table.idField, table.girlField, table.dateField, table.textFields.join(QStringLiteral(", ")),
                 table.table, DiaryDate::chronological(table.dateField));
    for (const db::Record& r : database.query(sql, {girlKey})) {
        Entry e;
        e.id = r.at(0).toInt();
        e.girlKey = r.at(1).toString();
        e.date = r.at(2).toString();
        for (int i = 0; i < table.textCount(); ++i)
            e.texts << r.at(3 + i).toString();
        out.push_back(std::move(e));
    }
    return out;
}

// The set answers whether a date was seen and the list keeps the order: dates A, B, A give A, B.
QStringList DatedEntries::dates(const std::vector<Entry>& entries) {
    QStringList out;
    QSet<QString> seen;
    for (const Entry& e : entries)
        if (!seen.contains(e.date)) {
            seen.insert(e.date);
            out << e.date;
        }
    return out;
}

qint64 DatedEntries::add(const db::Database& database, const DatedTable& table, const QString& girlKey,
                         const QString& date) {
    return database.insert(table.table, {table.girlField, table.dateField}, {girlKey, date});
}

// The count of changed rows tells whether the entry was still there.
bool DatedEntries::redate(const db::Database& database, const DatedTable& table, qint64 id,
                          const QString& date) {
    return database.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                             .arg(table.table, table.dateField, table.idField),
                         {date, static_cast<long long>(id)}) > 0;
}

bool DatedEntries::remove(const db::Database& database, const DatedTable& table, qint64 id) {
    return database.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table.table, table.idField),
                         {static_cast<long long>(id)}) > 0;
}

bool DatedEntries::saveText(const db::Database& database, const DatedTable& table, qint64 id, int text,
                            const QString& value) {
    // The index picks a column name, so one outside the list is refused before any SQL is built.
    if (text < 0 || text >= table.textCount())
        return false;
    return database.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                             .arg(table.table, table.textFields.at(text), table.idField),
                         {value, static_cast<long long>(id)}) > 0;
}

} // namespace diary
