/*
 * Turns the PAYMENTS rows of each athlete into a folded block on one Excel sheet. run starts the
 * shared Excel job, whose writer calls months back with an athlete's key and puts the returned
 * rows under the titles of layout. A row holds six values for seven titles, because nothing here
 * supplies a value for "№"; a change to the columns has to be made in both places.
 */
#include "reports/PaymentsReport.h"

#include "reports/DateOrder.h"
#include "reports/ExcelReport.h"

#include "platform/db/Database.h"

namespace reports {
namespace {

// Present and different from 0; NULL is neither 0 nor not 0.
bool nonZero(const db::Value& amount) {
    return !amount.isNull() && amount.toDouble() != 0;
}

} // namespace

BlockLayout PaymentsReport::layout() {
    return {{QStringLiteral("№"), QStringLiteral("Год  "), QStringLiteral("Месяц"),
             QStringLiteral("Начислено"), QStringLiteral("Дата оплаты"), QStringLiteral("Оплачено"),
             QStringLiteral("Примечания")},
            {3, 7},
            {{2, kYearWidth}}};
}

std::vector<std::vector<SheetValue>> PaymentsReport::months(const db::Database& database,
                                                            const QString& girlKey) {
    auto rows = database.query(
        QStringLiteral("SELECT PAYMENT_YEAR, PAYMENT_MONTH, PAYMENT_TOPAY, PAYMENT_DATE, PAYMENT_SUM, "
                       "PAYMENT_NOTE FROM PAYMENTS WHERE PAYMENT_PARENT = ? ORDER BY PAYMENT_ID"),
        {girlKey});
    // The SQL orders by PAYMENT_ID only; the order by payment date comes from this step.
    sortByDate(rows, QStringLiteral("PAYMENT_DATE"));
    std::vector<std::vector<SheetValue>> out;
    for (const db::Record& r : rows) {
        // One amount is enough to keep a month: 1500 charged with a NULL payment stays, while 0
        // charged with a NULL payment is dropped.
        if (!nonZero(r.at(4)) && !nonZero(r.at(2)))
            continue;
        std::vector<SheetValue> v;
        v.reserve(6);
        v.push_back(storedValue(r.at(0)));
        v.push_back(storedValue(r.at(1)));
        v.push_back(storedValue(r.at(2)));
        // The date goes out as display text, not as a date value, and NULL gives an empty cell
        // instead of an empty text.
        if (r.at(3).isNull())
            v.emplace_back();
        else
            v.emplace_back(dateText(r.at(3)));
        v.push_back(storedValue(r.at(4)));
        v.push_back(storedValue(r.at(5)));
        out.push_back(std::move(v));
    }
    return out;
}

core::OfficeJob::Result PaymentsReport::run(const ReportInput& input) {
    return ExcelReport::run(
        input, QStringLiteral("Оплаты"), [&input](office::Workbook& book, core::OfficeJob& job) {
            AthleteBlocks blocks(book.sheet(), layout());
            ExcelReport::writeBlocks(
                blocks, input, [&input](const QString& key) { return months(input.database, key); }, job);
        });
}

} // namespace reports
