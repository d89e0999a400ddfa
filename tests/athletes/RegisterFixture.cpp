#include "RegisterFixture.h"

#include "core/DataFile.h"

namespace athletes::test {

RegisterFixture::RegisterFixture() {
    database = core::openDataFile(env.dataFile());
}

RegisterFixture::~RegisterFixture() {
    database.close();
}

std::int64_t RegisterFixture::addAthlete(const QString& name, const QHash<QString, db::Value>& fields,
                                         const QString& section) {
    QStringList names = {QStringLiteral("GIRL_NAME"), QStringLiteral("GIRL_SECTION")};
    std::vector<db::Value> values = {name, section};
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        names << it.key();
        values.push_back(it.value());
    }
    const std::int64_t id = database.insert(QStringLiteral("GIRLS"), names, values);
    if (!fields.contains(QStringLiteral("GIRL_KEY")))
        database.exec(QStringLiteral("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?"),
                      {QString::number(id), static_cast<long long>(id)});
    return id;
}

void RegisterFixture::addGroup(const QString& name, const QString& section) {
    database.insert(QStringLiteral("GROUP_SET"),
                    {QStringLiteral("GROUP_SET_NAME"), QStringLiteral("GROUP_SECTION")}, {name, section});
}

void RegisterFixture::addCoach(const QString& name, const QString& section) {
    database.insert(QStringLiteral("COACH_SET"),
                    {QStringLiteral("COACH_SET_NAME"), QStringLiteral("COACH_SECTION")}, {name, section});
}

void RegisterFixture::addBase(const QString& name, int index) {
    database.insert(QStringLiteral("BASE_SET"),
                    {QStringLiteral("BASE_SET_NAME"), QStringLiteral("BASE_SET_INDEX")}, {name, index});
}

QString RegisterFixture::field(std::int64_t id, const QString& f) const {
    return value(id, f).toString();
}

db::Value RegisterFixture::value(std::int64_t id, const QString& f) const {
    // Field names come from the tests themselves.
    return database.scalar(QStringLiteral("SELECT %1 FROM GIRLS WHERE ID = ?").arg(f),
                           {static_cast<long long>(id)});
}

} // namespace athletes::test
