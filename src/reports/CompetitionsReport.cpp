/*
 * Supplies the competition columns and rows, and leaves the job frame and the walk of the athletes
 * to ExcelReport. results() returns ten values per competition for columns 2 to 11 of layout();
 * AthleteBlocks numbers column 1 itself. The SELECT list, the values and the headers therefore
 * have to keep the same order.
 */
#include "reports/CompetitionsReport.h"

#include "reports/DateOrder.h"
#include "reports/ExcelReport.h"

#include "platform/db/Database.h"

namespace reports {

BlockLayout CompetitionsReport::layout() {
    // Column 2, the competition's name, keeps the default alignment; the empty last list means
    // that every column is fitted to its contents.
    return {{QStringLiteral("№"), QStringLiteral("Соревнование"), QStringLiteral("Дата с"),
             QStringLiteral("Дата по"), QStringLiteral("Вид 1"), QStringLiteral("Вид 2"),
             QStringLiteral("Вид 3"), QStringLiteral("Вид 4"), QStringLiteral("Баллы"),
             QStringLiteral("Место"), QStringLiteral("Тип")},
            {2},
            {}};
}

std::vector<std::vector<SheetValue>> CompetitionsReport::results(const db::Database& database,
                                                                 const QString& girlKey) {
    auto rows = database.query(
        QStringLiteral(
            "SELECT EVENT_NAME, EVENT_DATE, EVENT_TO, EVENT_V1, EVENT_V2, EVENT_V3, EVENT_V4, "
            "EVENT_BALL, EVENT_RES, EVENT_GROUP FROM EVENTS WHERE EVENT_PARENT = ? ORDER BY EVENT_ID"),
        {girlKey});
    // The date is sorted here, not in the query, because it has to be read as a date. The sort is
    // stable, so competitions of one day stay in EVENT_ID order.
    sortByDate(rows, QStringLiteral("EVENT_DATE"));
    std::vector<std::vector<SheetValue>> out;
    out.reserve(rows.size());
    for (const db::Record& r : rows) {
        std::vector<SheetValue> v;
        v.reserve(10);
        v.push_back(storedValue(r.at(0)));
        v.push_back(storedDate(r.at(1)));
        v.push_back(storedDate(r.at(2)));
        // Fields 3 to 9 are the four EVENT_V values, the points, the place and the group, which
        // land in columns 5 to 11.
        for (int c = 3; c < 10; ++c)
            v.push_back(storedValue(r.at(c)));
        out.push_back(std::move(v));
    }
    return out;
}

core::OfficeJob::Result CompetitionsReport::run(const ReportInput& input) {
    return ExcelReport::run(
        input, QStringLiteral("Соревнования"),
        [&input](office::Workbook& book, core::OfficeJob& job) {
            AthleteBlocks blocks(book.sheet(), layout());
            ExcelReport::writeBlocks(
                blocks, input, [&input](const QString& key) { return results(input.database, key); }, job);
        },
        ui::Icon::Warning);
}

} // namespace reports
