/*
 * Stores, finds and deletes payment rows with SQL whose row values are bound as parameters.
 * create() inserts a row and gives it its key; store() and the single-field setters all go through
 * update(), which ends its statement with byKey(). parentOf() uses the same condition, so a read
 * and a write with one key reach the same row.
 */
#include "payments/PaymentRows.h"

#include "payments/Money.h"
#include "payments/PaymentMonth.h"

namespace payments {

// The inner SELECT cuts a repeated key down to its lowest PAYMENT_ID, so one row at most is
// touched. For an unknown key it yields NULL, which equals nothing, and no row matches. The
// leading space lets the text be appended straight to a statement.
QString PaymentRows::byKey() {
    return QStringLiteral(" WHERE PAYMENT_ID = (SELECT PAYMENT_ID FROM PAYMENTS WHERE PAYMENT_KEY = ? "
                          "ORDER BY PAYMENT_ID LIMIT 1)");
}

// The key is the id that the insert hands out, so it can only be written by a second statement:
// the row with id 57 gets the key "57". Both statements share the transaction, so the row is not
// committed before it has its key.
QString PaymentRows::create(const NewRow& row) const {
    db::Transaction transaction(m_db);
    const std::int64_t id = m_db.insert(
        QStringLiteral("PAYMENTS"),
        {QStringLiteral("PAYMENT_PARENT"), QStringLiteral("PAYMENT_GIRL"), QStringLiteral("PAYMENT_SECTION"),
         QStringLiteral("PAYMENT_MONTH"), QStringLiteral("PAYMENT_MONTH_IND"), QStringLiteral("PAYMENT_YEAR"),
         QStringLiteral("PAYMENT_DATE"), QStringLiteral("PAYMENT_SUM"), QStringLiteral("PAYMENT_TOPAY"),
         QStringLiteral("PAYMENT_NOTE"), QStringLiteral("PAYMENT_BASE"), QStringLiteral("PAYMENT_GROUP"),
         QStringLiteral("PAYMENT_COACH")},
        {row.girlKey, row.girlName, row.section, PaymentMonth::name(row.monthIndex), row.monthIndex, row.year,
         row.date, Money::toStored(row.paid), Money::toStored(row.charged), row.note, row.base, row.group,
         row.coach});
    const QString key = QString::number(id);
    m_db.exec(QStringLiteral("UPDATE PAYMENTS SET PAYMENT_KEY = ? WHERE PAYMENT_ID = ?"), {key, id});
    transaction.commit();
    return key;
}

// The month is compared by its name, not by PAYMENT_MONTH_IND, so a row is found only if its
// stored name is spelled as in PaymentMonth.
std::optional<QString> PaymentRows::find(const QString& girlKey, int monthIndex, int year) const {
    const auto row = m_db.queryOne(QStringLiteral("SELECT PAYMENT_KEY FROM PAYMENTS WHERE PAYMENT_PARENT = ? "
                                                  "AND PAYMENT_MONTH = ? AND PAYMENT_YEAR = ? "
                                                  "ORDER BY PAYMENT_ID LIMIT 1"),
                                   {girlKey, PaymentMonth::name(monthIndex), year});
    if (!row)
        return std::nullopt;
    return row->at(0).toString();
}

std::optional<QString> PaymentRows::parentOf(const QString& paymentKey) const {
    const auto row =
        m_db.queryOne(QStringLiteral("SELECT PAYMENT_PARENT FROM PAYMENTS") + byKey(), {paymentKey});
    if (!row)
        return std::nullopt;
    return row->at(0).toString();
}

// IFNULL is needed because a NULL note compared with '' is not true, and the row would stay. TRIM
// makes a note of spaces count as empty.
int PaymentRows::ClearBase() const {
    return m_db.exec(QStringLiteral("DELETE FROM PAYMENTS WHERE %1 = 0 AND %2 = 0 "
                                    "AND TRIM(IFNULL(PAYMENT_NOTE, '')) = ''")
                         .arg(Money::sqlKopecks("PAYMENT_SUM"), Money::sqlKopecks("PAYMENT_TOPAY")));
}

bool PaymentRows::update(const QString& assignments, std::vector<db::Value> values,
                         const QString& paymentKey) const {
    // The key goes last because byKey() puts its placeholder after those of the assignments.
    values.push_back(paymentKey);
    return m_db.exec(QStringLiteral("UPDATE PAYMENTS SET ") + assignments + byKey(), values) > 0;
}

bool PaymentRows::store(const QString& paymentKey, const QString& date, qint64 paid, qint64 charged,
                        const QString& note) const {
    // The values follow the order of the placeholders, which has the note before the charged
    // amount, unlike the parameters.
    return update(QStringLiteral("PAYMENT_DATE = ?, PAYMENT_SUM = ?, PAYMENT_NOTE = ?, PAYMENT_TOPAY = ?"),
                  {date, Money::toStored(paid), note, Money::toStored(charged)}, paymentKey);
}

bool PaymentRows::setPaid(const QString& paymentKey, const std::optional<qint64>& paid) const {
    return update(QStringLiteral("PAYMENT_SUM = ?"), {Money::toStored(paid)}, paymentKey);
}

bool PaymentRows::setCharged(const QString& paymentKey, const std::optional<qint64>& charged) const {
    return update(QStringLiteral("PAYMENT_TOPAY = ?"), {Money::toStored(charged)}, paymentKey);
}

bool PaymentRows::setDate(const QString& paymentKey, const QString& date) const {
    return update(QStringLiteral("PAYMENT_DATE = ?"), {date}, paymentKey);
}

} // namespace payments
