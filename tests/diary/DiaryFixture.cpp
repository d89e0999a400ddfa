/*
 * Gives a diary test a data file of its own and short ways to write and read athletes and results
 * in it. TMPDIR is turned to the test's home before the file is opened, and put back after it is
 * closed. A row is inserted first and its key set by an UPDATE, because the default key is the
 * row's ID as text and the ID exists only once the row does. Results hang on the athlete's key,
 * not on her ID, so a test passes keyOf(id) or the key it chose.
 */
#include "DiaryFixture.h"

#include "core/DataFile.h"

namespace diary_test {

DiaryFixture::DiaryFixture() : m_oldTmp(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", env.home().toLocal8Bit());
    database = core::openDataFile(env.dataFile());
}

DiaryFixture::~DiaryFixture() {
    database.close();
    // qgetenv gives the same empty value for a variable that is unset and one set to nothing; both
    // end up unset.
    if (m_oldTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_oldTmp);
}

qint64 DiaryFixture::addAthlete(const QString& name, const QString& key) {
    const qint64 id = database.insert(
        QStringLiteral("GIRLS"),
        {QStringLiteral("GIRL_NAME"), QStringLiteral("GIRL_SECTION"), QStringLiteral("GIRL_EXIST")},
        {name, QStringLiteral("1"), 1});
    database.exec(QStringLiteral("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?"),
                  {key.isEmpty() ? QString::number(id) : key, static_cast<long long>(id)});
    return id;
}

QString DiaryFixture::keyOf(qint64 id) const {
    return database
        .scalar(QStringLiteral("SELECT GIRL_KEY FROM GIRLS WHERE ID = ?"), {static_cast<long long>(id)})
        .toString();
}

qint64 DiaryFixture::addResult(const QString& girlKey, const QString& name, const QString& startIso,
                               const QHash<QString, db::Value>& fields) {
    QStringList names{QStringLiteral("EVENT_PARENT"), QStringLiteral("EVENT_NAME"),
                      QStringLiteral("EVENT_DATE"), QStringLiteral("EVENT_SECTION")};
    std::vector<db::Value> values{girlKey, name, startIso, QStringLiteral("1")};
    // A hash has no order of its own, so name and value are appended together to keep the two
    // lists in step.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        names << it.key();
        values.push_back(it.value());
    }
    const qint64 id = database.insert(QStringLiteral("EVENTS"), names, values);
    if (!fields.contains(QStringLiteral("EVENT_KEY")))
        database.exec(QStringLiteral("UPDATE EVENTS SET EVENT_KEY = ? WHERE EVENT_ID = ?"),
                      {QString::number(id), static_cast<long long>(id)});
    return id;
}

db::Value DiaryFixture::eventField(qint64 eventId, const QString& field) const {
    // Field names come from the tests themselves.
    return database.scalar(QStringLiteral("SELECT %1 FROM EVENTS WHERE EVENT_ID = ?").arg(field),
                           {static_cast<long long>(eventId)});
}

QString DiaryFixture::document() const {
    return env.shell.opened.isEmpty() ? QString() : env.shell.opened.last();
}

// GCC guesses that moving the answer's std::variant reads an uninitialised
// QString; the guess is wrong and is kept out of the build here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
void DiaryFixture::answer(ui::Answer a) {
    env.prompt.answer(a);
}
#pragma GCC diagnostic pop

} // namespace diary_test
