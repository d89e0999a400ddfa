/*
 * Gives each attendance test its own data file, a known current day and short helpers that write
 * rows straight into the GIRLS, ORDERS and VISITS tables. A test usually calls addGirl first and
 * passes the key it returns to enrol, addOrder and addVisit, since those rows refer to an athlete
 * by key and not by ID. The helpers for reading back query the same database, or look at what the
 * environment's shell was asked to open.
 */
#include "AttendanceFixture.h"

namespace attendance_test {

// The initialisers rely on member order: env is declared before database, so the folder exists
// when the file is opened. The old TMPDIR is taken here because the body overwrites it.
AttendanceFixture::AttendanceFixture()
    : database(core::openDataFile(env.dataFile())), m_oldTmp(qgetenv("TMPDIR")) {
    env.fixToday(QDate(2024, 3, 15));
    // Documents go to the test's own folder.
    qputenv("TMPDIR", env.home().toLocal8Bit());
}

AttendanceFixture::~AttendanceFixture() {
    // qgetenv gives an empty array for an unset variable, so empty means there is nothing to put
    // back.
    if (m_oldTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_oldTmp);
}

QString AttendanceFixture::addGirl(const QString& name, Fields more) const {
    bool keyGiven = false;
    bool sectionGiven = false;
    // Looks at the caller's fields before the defaults go in, so a column is never named twice in
    // the INSERT.
    for (const auto& f : more) {
        keyGiven = keyGiven || f.first == QLatin1String("GIRL_KEY");
        sectionGiven = sectionGiven || f.first == QLatin1String("GIRL_SECTION");
    }
    more.insert(more.begin(), {QStringLiteral("GIRL_NAME"), name});
    if (!sectionGiven)
        more.insert(more.begin(), {QStringLiteral("GIRL_SECTION"), QStringLiteral("1")});
    QStringList names;
    std::vector<db::Value> values;
    for (const auto& [n, v] : more) {
        names << n;
        values.push_back(v);
    }
    const std::int64_t id = database.insert(QStringLiteral("GIRLS"), names, values);
    // The default key is the row's own ID, which is known only after the insert, hence the second
    // statement.
    if (!keyGiven)
        database.exec(QStringLiteral("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?"),
                      {QString::number(id), id});
    return database.scalar(QStringLiteral("SELECT GIRL_KEY FROM GIRLS WHERE ID = ?"), {id}).toString();
}

// Only a null string becomes NULL. An empty one is passed on as a value, which lets a test tell a
// missing date from a blank one.
void AttendanceFixture::addOrder(const QString& parent, int kind, const QString& fromDate,
                                 const QString& orderDate) const {
    database.insert(QStringLiteral("ORDERS"),
                    {QStringLiteral("ORDER_PARENT"), QStringLiteral("ORDER_TYPE_IND"),
                     QStringLiteral("ORDER_FROM_DATE"), QStringLiteral("ORDER_DATE")},
                    {parent, kind, fromDate.isNull() ? db::Value() : db::Value(fromDate),
                     orderDate.isNull() ? db::Value() : db::Value(orderDate)});
}

void AttendanceFixture::enrol(const QString& parent, const QString& from) const {
    addOrder(parent, 0, from, from);
}

void AttendanceFixture::addVisit(const QString& parent, int day, int month, int year, int mark) const {
    database.insert(QStringLiteral("VISITS"),
                    {QStringLiteral("VISIT_GIRL"), QStringLiteral("VISIT_DAY"), QStringLiteral("VISIT_MONTH"),
                     QStringLiteral("VISIT_YEAR"), QStringLiteral("VISIT_RES")},
                    {parent, day, month, year, mark});
}

// The table and condition become part of the SQL text, while params fill the question marks in
// order. The default condition "1" holds for every row.
int AttendanceFixture::count(const QString& table, const QString& where,
                             const std::vector<db::Value>& params) const {
    return static_cast<int>(
        database
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where,
                    params)
            .toInt());
}

db::Value AttendanceFixture::field(const QString& sql, const std::vector<db::Value>& params) const {
    return database.scalar(sql, params);
}

QString AttendanceFixture::document() const {
    return env.shell.opened.isEmpty() ? QString() : env.shell.opened.last();
}

} // namespace attendance_test
