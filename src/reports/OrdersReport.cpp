/*
 * Builds the orders report for one kind of order or for all of them. The position chosen decides
 * both the filter and the extra columns: 0 takes every order, and a position p from 1 up takes
 * those with ORDER_TYPE_IND = p - 1. extraFields() is the common source for the headers in
 * layout() and for the fields and values in orders(), which keeps them in step. ExcelReport then
 * walks the athletes and writes the blocks.
 */
#include "reports/OrdersReport.h"

#include "core/DateText.h"
#include "core/JobError.h"
#include "reports/DateOrder.h"
#include "reports/ExcelReport.h"

#include "platform/db/Database.h"

#include <QHash>

#include <algorithm>

namespace reports {
namespace {

// A field missing from this table gets an empty header, so a name added to extraFields() needs an
// entry here too.
QString headerOf(const QString& field) {
    static const QHash<QString, QString> headers = {
        {QStringLiteral("ORDER_GROUP_FROM"), QStringLiteral("Из группы")},
        {QStringLiteral("ORDER_COACH_FROM"), QStringLiteral("От тренера")},
        {QStringLiteral("ORDER_GROUP_TO"), QStringLiteral("В группу")},
        {QStringLiteral("ORDER_COACH_TO"), QStringLiteral("К тренеру")},
        {QStringLiteral("ORDER_GRADE"), QStringLiteral("Присвоить разряд")},
        {QStringLiteral("ORDER_FROM_DATE"), QStringLiteral("Вступает в силу")},
    };
    return headers.value(field);
}

// The order date goes out as a date; a stored text that is no date ends the
// job, as its conversion did.
SheetValue orderDate(const db::Value& field) {
    // Only NULL leaves the cell empty here; a stored text has to convert to a valid date.
    if (field.isNull())
        return {};
    const QDate date = core::DateText::fromStored(field.toString());
    if (!date.isValid())
        throw core::JobError(13, QStringLiteral("Несоответствие типа: дата приказа «%1» не является датой.")
                                     .arg(field.toString()));
    return date;
}

} // namespace

// The order of the names is the order of the columns from 5 on. Position 0 mixes all kinds of
// orders and so carries all six fields.
QStringList OrdersReport::extraFields(int position) {
    switch (position) {
    case 0:
        return {"ORDER_GROUP_FROM", "ORDER_COACH_FROM", "ORDER_GROUP_TO",
                "ORDER_COACH_TO",   "ORDER_GRADE",      "ORDER_FROM_DATE"};
    case 1:
    case 2:
        return {"ORDER_GROUP_TO", "ORDER_COACH_TO", "ORDER_FROM_DATE"};
    case 3:
        return {"ORDER_GROUP_FROM", "ORDER_COACH_FROM", "ORDER_GROUP_TO", "ORDER_COACH_TO",
                "ORDER_FROM_DATE"};
    case 4:
        return {"ORDER_GROUP_FROM", "ORDER_COACH_FROM"};
    case 5:
    case 6:
        return {"ORDER_GRADE"};
    // Such a position still filters in orders(): 7 would look for ORDER_TYPE_IND = 6 and show only
    // the four common columns.
    default:
        return {};
    }
}

BlockLayout OrdersReport::layout(int position) {
    BlockLayout layout;
    layout.headers = QStringList{QStringLiteral("№"), QStringLiteral("Тип приказа"),
                                 QStringLiteral("Номер приказа"), QStringLiteral("Дата")};
    for (const QString& field : extraFields(position))
        layout.headers << headerOf(field);
    layout.uncentred = {2};
    return layout;
}

std::vector<std::vector<SheetValue>> OrdersReport::orders(const db::Database& database,
                                                          const QString& girlKey, int position) {
    const QStringList extra = extraFields(position);
    QString sql = QStringLiteral("SELECT ORDER_TYPE, ORDER_NUMBER, ORDER_DATE");
    // Field names cannot be bound as parameters; they are joined in from the fixed texts of
    // extraFields(), while the key and the kind are bound.
    for (const QString& field : extra)
        sql += QStringLiteral(", ") + field;
    sql += QStringLiteral(" FROM ORDERS WHERE ORDER_PARENT = ?");
    std::vector<db::Value> params{girlKey};
    // The parameters follow the order of the question marks, key first. Position 4 adds the two
    // "from" fields to the query and binds 3 as the kind.
    if (position >= 1) {
        sql += QStringLiteral(" AND ORDER_TYPE_IND = ?");
        params.emplace_back(position - 1);
    }
    sql += QStringLiteral(" ORDER BY ORDER_ID");
    auto rows = database.query(sql, params);
    // Orders of one day keep the ORDER_ID order of the query, as the sort is stable.
    sortByDate(rows, QStringLiteral("ORDER_DATE"));
    std::vector<std::vector<SheetValue>> out;
    out.reserve(rows.size());
    for (const db::Record& r : rows) {
        std::vector<SheetValue> v;
        v.reserve(static_cast<size_t>(3 + extra.size()));
        v.push_back(storedValue(r.at(0)));
        v.push_back(storedValue(r.at(1)));
        v.push_back(orderDate(r.at(2)));
        // The first three fields are common to every position, so extra i is field 3 + i and lands
        // in column 5 + i. The date the order takes effect is the only extra converted as a date.
        for (int i = 0; i < extra.size(); ++i)
            v.push_back(extra[i] == QLatin1String("ORDER_FROM_DATE") ? storedDate(r.at(3 + i))
                                                                     : storedValue(r.at(3 + i)));
        out.push_back(std::move(v));
    }
    return out;
}

core::OfficeJob::Result OrdersReport::run(const ReportInput& input) {
    // A negative kind counts as 0, all orders. The result goes to both layout() and orders(), so
    // headers and rows always belong to the same position.
    const int position = std::max(0, input.orderKind);
    return ExcelReport::run(
        input, QStringLiteral("Приказы"), [&input, position](office::Workbook& book, core::OfficeJob& job) {
            AthleteBlocks blocks(book.sheet(), layout(position));
            ExcelReport::writeBlocks(
                blocks, input,
                [&input, position](const QString& key) { return orders(input.database, key, position); },
                job);
        });
}

} // namespace reports
