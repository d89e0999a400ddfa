/*
 * Prepares a data file with two sections for a test and stores rows directly through the database,
 * without the windows under test. Athletes, competitions and participations are inserted first and
 * then get their ID as text key, because the ID is known only after the insert. The helpers return
 * that key, which the next call needs: an athlete's and a competition's key go into a
 * participation. The readers at the end fetch stored values back for the checks.
 */
#include "CompetitionFixture.h"

namespace competitions_test {

CompetitionFixture::CompetitionFixture() {
    // The file path comes from env, which is declared before the database and therefore exists by
    // now.
    database = core::openDataFile(env.dataFile());
    database.exec("UPDATE SECTIONS SET SECTION_NAME = 'Гимнастика' WHERE SECTION_KEY = '1'");
    const auto id =
        database.insert("SECTIONS", {"SECTION_NAME", "SECTION_SKLON"}, {"Акробатика", "акробатике"});
    // The key follows the ID the database gave out, so tests should use this member and not a
    // fixed number.
    section2 = QString::number(id);
    database.exec("UPDATE SECTIONS SET SECTION_KEY = ? WHERE SECTION_ID = ?",
                  {section2, static_cast<long long>(id)});
    state.SectionKEY = "1";
    // Repeats the name written to the table above; the windows get their state from here, so the
    // two must agree.
    state.SectionNAME = "Гимнастика";
    state.ClubKey = database.scalar("SELECT CLUB_KEY FROM CLUB").toString();
}

competitions::Context CompetitionFixture::context() {
    competitions::Context ctx{database, state, hooks, documents};
    return ctx;
}

// Names and values are filled in the same pass, since a QHash has no fixed order and each value
// must stay beside its column. No key is set here.
void CompetitionFixture::insert(const QString& table, const QHash<QString, db::Value>& fields) {
    QStringList names;
    std::vector<db::Value> values;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        names << it.key();
        values.push_back(it.value());
    }
    database.insert(table, names, values);
}

QString CompetitionFixture::athlete(const QString& name, const QHash<QString, db::Value>& fields,
                                    const QString& section) {
    QStringList names = {"GIRL_NAME", "GIRL_SECTION"};
    std::vector<db::Value> values = {name, section};
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        names << it.key();
        values.push_back(it.value());
    }
    const auto id = database.insert("GIRLS", names, values);
    // A given key was stored with the other fields and is returned as it is, so "012" keeps its
    // leading zero.
    if (fields.contains("GIRL_KEY"))
        return fields.value("GIRL_KEY").toString();
    const QString key = QString::number(id);
    database.exec("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?", {key, static_cast<long long>(id)});
    return key;
}

QString CompetitionFixture::competition(const QString& name, const QString& from, const QString& to,
                                        const QString& section, const QString& level, const QString& city) {
    // An empty end date is stored as NULL, not as empty text.
    const auto id =
        database.insert("EVENTS_HEADER",
                        {"EVENTS_H_SECTION", "EVENTS_H_NAME", "EVENTS_H_DATE_FROM", "EVENTS_H_DATE_TO",
                         "EVENTS_H_LEVEL", "EVENTS_H_CITY"},
                        {section, name, from, to.isEmpty() ? db::Value() : db::Value(to), level, city});
    const QString key = QString::number(id);
    database.exec("UPDATE EVENTS_HEADER SET EVENTS_H_KEY = ? WHERE EVENTS_H_ID = ?",
                  {key, static_cast<long long>(id)});
    return key;
}

// Neither key is looked up, so a test can store the entry of an athlete who does not exist.
QString CompetitionFixture::participation(const QString& eventKey, const QString& athleteKey,
                                          const QHash<QString, db::Value>& fields, const QString& section) {
    QStringList names = {"EVENT_HEADER", "EVENT_PARENT", "EVENT_SECTION"};
    std::vector<db::Value> values = {eventKey, athleteKey, section};
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        names << it.key();
        values.push_back(it.value());
    }
    const auto id = database.insert("EVENTS", names, values);
    const QString key = QString::number(id);
    database.exec("UPDATE EVENTS SET EVENT_KEY = ? WHERE EVENT_ID = ?", {key, static_cast<long long>(id)});
    return key;
}

QString CompetitionFixture::value(const QString& sql, const std::vector<db::Value>& params) {
    return database.scalar(sql, params).toString();
}

long long CompetitionFixture::count(const QString& sql, const std::vector<db::Value>& params) {
    return database.scalar(sql, params).toInt();
}

QStringList CompetitionFixture::column(const QString& sql, const std::vector<db::Value>& params) {
    return database.column(sql, params);
}

// GCC 12 guesses that moving the answer's std::variant reads an uninitialised
// QString (the alternative that is not held); the guess is wrong.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
void CompetitionFixture::answer(ui::Answer a) {
    env.prompt.answer(a);
}
#pragma GCC diagnostic pop

} // namespace competitions_test
