/*
 * Saves an order with one title row followed by a row for each athlete found, pairing the group
 * and coach read from the data file with made-up new ones. This function shares its name with
 * another in the same namespace and is told apart by its last parameter, a date instead of a
 * paragraph count.
 */
#include "support/OrderGenerator.h"

#include "orders/editor/SavedOrders.h"

namespace bench {

QString saveEnrolmentOrder(const db::Database& database, const QString& sectionKey, int athletes,
                           const QDate& date) {
    orders::SavedOrderHeader header;
    header.number = QStringLiteral("777");
    header.date = date;
    header.kind = 0;
    header.kindName = QStringLiteral("Зачисление в школу");
    // The list starts with its title row in place; athlete rows are appended behind it.
    std::vector<core::SavedOrderRow> rows(1);
    rows[0].text = QStringLiteral("Зачислить в школу следующих спортсменов:");
    rows[0].column(1) = QStringLiteral("T.1");
    rows[0].column(2) = QStringLiteral("0");
    const std::vector<db::Record> girls = database.query(
        QStringLiteral("SELECT GIRL_KEY, GIRL_NAME, GIRL_GROUP, GIRL_COACH FROM GIRLS WHERE GIRL_SECTION = ? "
                       "ORDER BY ID LIMIT ?"),
        {sectionKey, athletes});
    int n = 0;
    for (const db::Record& g : girls) {
        core::SavedOrderRow r;
        r.text = g.at(1).toString();
        r.column(1) = QString::number(++n);
        r.column(2) = g.at(0).toString();
        r.column(9) = g.at(2).toString();
        // The counter was already raised for this row, so the 17th athlete gets group 1, coach 5
        // and base 2, and the 8th gets group 0.
        r.column(10) = QStringLiteral("Новая группа %1").arg(n % 8);
        r.column(11) = g.at(3).toString();
        r.column(12) = QStringLiteral("Новый тренер %1").arg(n % 6);
        r.column(13) = date.toString(QStringLiteral("dd.MM.yyyy"));
        r.column(18) = QStringLiteral("Зал %1").arg(n % 3);
        rows.push_back(r);
    }
    return orders::SavedOrders(database).saveNew(header, rows, sectionKey).key;
}

} // namespace bench
