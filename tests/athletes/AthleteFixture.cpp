/*
 * Opens the database on the test environment's data file and gives tests short ways to add rows
 * and read them back. addGirl builds on addRow and sees to it that an athlete has a key; the
 * remaining helpers only read.
 */
#include "AthleteFixture.h"

namespace athletes_test {

// The path comes from env, so env must be constructed first, which its place before database in
// the class ensures.
AthleteFixture::AthleteFixture() : database(core::openDataFile(env.dataFile())) {}

std::int64_t AthleteFixture::addRow(const QString& table, const Fields& fields) const {
    QStringList names;
    std::vector<db::Value> values;
    // Both lists grow in step, because a name and its value belong together by position.
    for (const auto& [n, v] : fields) {
        names << n;
        values.push_back(v);
    }
    return database.insert(table, names, values);
}

// more is taken by value, since the name and the section are added to it here.
std::int64_t AthleteFixture::addGirl(const QString& section, const QString& name, Fields more) const {
    bool keyGiven = false;
    for (const auto& f : more)
        keyGiven = keyGiven || f.first == QLatin1String("GIRL_KEY");
    more.insert(more.begin(), {QStringLiteral("GIRL_NAME"), name});
    more.insert(more.begin(), {QStringLiteral("GIRL_SECTION"), section});
    const std::int64_t id = addRow(QStringLiteral("GIRLS"), more);
    // The default key is the row's own ID, which is not known until the row is inserted, hence the
    // second statement. A key passed in is kept, even an empty one.
    if (!keyGiven)
        database.exec(QStringLiteral("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?"),
                      {QString::number(id), id});
    return id;
}

QString AthleteFixture::keyOf(std::int64_t id) const {
    return database.scalar(QStringLiteral("SELECT GIRL_KEY FROM GIRLS WHERE ID = ?"), {id}).toString();
}

// table and where become part of the SQL text; params are bound to the ? marks in where, in order.
int AthleteFixture::count(const QString& table, const QString& where,
                          const std::vector<db::Value>& params) const {
    return static_cast<int>(
        database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params)
            .toInt());
}

// Takes the first column of each row and drops any others the query selects.
QStringList AthleteFixture::column(const QString& sql, const std::vector<db::Value>& params) const {
    QStringList out;
    for (const db::Record& r : database.query(sql, params))
        out << r.at(0).toString();
    return out;
}

} // namespace athletes_test
