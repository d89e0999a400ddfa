/*
 * Opens the data file of the test environment, fixes today's date and puts athletes, payments,
 * orders and groups straight into its tables, so that a test starts from known rows. The inserts
 * go through addRow into the database that the tests also hand to the code they check. Athletes
 * and payments get their key in a second step, because it is made from the ID that the insert
 * returns. That key ties the rows together: addGirl returns it, and addPayment and addOrder take
 * it as the parent.
 */
#include "PaymentFixture.h"

#include "payments/PaymentMonth.h"

namespace payments_test {

// env is declared before database in the class and so is built first, which the call of
// env.dataFile() here relies on. In the opposite order on destruction, the database goes before
// the environment that holds its file.
PaymentFixture::PaymentFixture() : database(core::openDataFile(env.dataFile())) {
    env.fixToday(QDate(2024, 3, 15));
}

std::int64_t PaymentFixture::addRow(const QString& table, const Fields& fields) const {
    QStringList names;
    std::vector<db::Value> values;
    // names and values run in parallel: the value at an index belongs to the column at the same
    // index.
    for (const auto& [n, v] : fields) {
        names << n;
        values.push_back(v);
    }
    return database.insert(table, names, values);
}

QString PaymentFixture::addGirl(const QString& section, const QString& name, Fields more) const {
    // The name alone decides: a GIRL_KEY given as an empty text still counts as given and is not
    // replaced by the ID.
    bool keyGiven = false;
    for (const auto& f : more)
        keyGiven = keyGiven || f.first == QLatin1String("GIRL_KEY");
    // Put in front without looking for duplicates, unlike in addPayment, so the caller must not
    // pass GIRL_NAME or GIRL_SECTION again.
    more.insert(more.begin(), {QStringLiteral("GIRL_NAME"), name});
    more.insert(more.begin(), {QStringLiteral("GIRL_SECTION"), section});
    const std::int64_t id = addRow(QStringLiteral("GIRLS"), more);
    if (!keyGiven)
        database.exec(QStringLiteral("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?"),
                      {QString::number(id), id});
    // Read back from the table, so a key given by the caller and one made from the ID are returned
    // in the same way.
    return database.scalar(QStringLiteral("SELECT GIRL_KEY FROM GIRLS WHERE ID = ?"), {id}).toString();
}

QString PaymentFixture::addPayment(const QString& parent, int year, int monthIndex, const db::Value& charged,
                                   const db::Value& paid, Fields more) const {
    Fields fields = {{QStringLiteral("PAYMENT_PARENT"), parent},
                     {QStringLiteral("PAYMENT_YEAR"), year},
                     {QStringLiteral("PAYMENT_MONTH_IND"), monthIndex},
                     {QStringLiteral("PAYMENT_MONTH"), payments::PaymentMonth::name(monthIndex)},
                     {QStringLiteral("PAYMENT_TOPAY"), charged},
                     {QStringLiteral("PAYMENT_SUM"), paid},
                     {QStringLiteral("PAYMENT_SECTION"), QStringLiteral("1")}};
    // A field from the caller replaces the default of the same name, and others are added at the
    // end, so no column is named twice in the insert. {"PAYMENT_SECTION", "2"}, for example, takes
    // the place of the "1" above.
    for (auto& f : more) {
        bool replaced = false;
        for (auto& g : fields)
            if (g.first == f.first) {
                g.second = f.second;
                replaced = true;
            }
        if (!replaced)
            fields.push_back(f);
    }
    const std::int64_t id = addRow(QStringLiteral("PAYMENTS"), fields);
    // Runs in every case, so a PAYMENT_KEY passed in more does not last: a payment's key is the
    // text of its PAYMENT_ID.
    database.exec(QStringLiteral("UPDATE PAYMENTS SET PAYMENT_KEY = ? WHERE PAYMENT_ID = ?"),
                  {QString::number(id), id});
    return QString::number(id);
}

void PaymentFixture::addOrder(const QString& parent, int kind, const QString& fromDate,
                              const QString& orderDate) const {
    // A null QString is stored as NULL and an empty one as an empty text. orderDate is null by
    // default, so an order given only its starting date has no ORDER_DATE.
    addRow(QStringLiteral("ORDERS"),
           {{QStringLiteral("ORDER_PARENT"), parent},
            {QStringLiteral("ORDER_TYPE_IND"), kind},
            {QStringLiteral("ORDER_FROM_DATE"), fromDate.isNull() ? db::Value() : db::Value(fromDate)},
            {QStringLiteral("ORDER_DATE"), orderDate.isNull() ? db::Value() : db::Value(orderDate)}});
}

void PaymentFixture::addGroup(const QString& section, const QString& name, const db::Value& fee) const {
    addRow(QStringLiteral("GROUP_SET"), {{QStringLiteral("GROUP_SECTION"), section},
                                         {QStringLiteral("GROUP_SET_NAME"), name},
                                         {QStringLiteral("GROUP_SET_PAY"), fee}});
}

int PaymentFixture::count(const QString& table, const QString& where,
                          const std::vector<db::Value>& params) const {
    // Only params are bound; table and where become part of the statement as they are. The default
    // condition "1" is true for each row and counts the whole table.
    return static_cast<int>(
        database
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where,
                    params)
            .toInt());
}

db::Value PaymentFixture::field(const QString& sql, const std::vector<db::Value>& params) const {
    return database.scalar(sql, params);
}

// GCC 12 guesses that moving the answer's std::variant reads an uninitialised
// QString (the alternative that is not held); the guess is wrong and is kept
// out of the build here, in the one place that needs it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
void PaymentFixture::answer(ui::Answer a) {
    env.prompt.answer(a);
}
#pragma GCC diagnostic pop

} // namespace payments_test
