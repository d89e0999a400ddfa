#include "RegisterFixture.h"

#include "app/DataFile.h"

namespace athletes::test {

RegisterFixture::RegisterFixture() {
    database = app::openDataFile(env.dataFile());
    // Stand-in tables until the data file creates its own.
    if (!database.tableExists(QStringLiteral("GIRLS"))) {
        database.execScript(QStringLiteral(
            "CREATE TABLE GIRLS (ID INTEGER PRIMARY KEY AUTOINCREMENT, GIRL_KEY TEXT, GIRL_SECTION TEXT, GIRL_EXIST INTEGER, GIRL_NAME TEXT, GIRL_DOB TEXT, GIRL_DELO_N TEXT, GIRL_DELO_P TEXT, GIRL_CONTRACT TEXT, GIRL_CONTRACT_P TEXT, GIRL_PHOTO BLOB, GIRL_GROUP TEXT, GIRL_COACH TEXT, GIRL_BASE TEXT, GIRL_GRADE TEXT, GIRL_GDADE_DATE TEXT, GIRL_ADDRESS TEXT, GIRL_TEL1 TEXT, GIRL_MAIL TEXT, GIRL_PARNAME TEXT, GIRL_MESTO TEXT, GIRL_SVID TEXT, GIRL_PASS TEXT, GIRL_SCHOOL TEXT, GIRL_PRED TEXT, GIRL_STAZH TEXT, GIRL_POLIS TEXT, GIRL_SPRAVKA_N TEXT, GIRL_SPRAVKA_DATE TEXT, GIRL_STRAH_N TEXT, GIRL_STRAH_DATE TEXT, GIRL_NOTE TEXT, GIRL_IN TEXT, GIRL_IN_ORD TEXT, GIRL_IN_GR TEXT, GIRL_IN_GR_ORD TEXT, GIRL_TRANS TEXT, GIRL_TRANS_ORD TEXT, GIRL_OUT TEXT, GIRL_OUT_ORD TEXT, GIRL_3UN TEXT, GIRL_3UN_ORD TEXT, GIRL_3UN_1 TEXT, GIRL_3UN_1_ORD TEXT, GIRL_2UN TEXT, GIRL_2UN_ORD TEXT, GIRL_2UN_1 TEXT, GIRL_2UN_1_ORD TEXT, GIRL_1UN TEXT, GIRL_1UN_ORD TEXT, GIRL_1UN_1 TEXT, GIRL_1UN_1_ORD TEXT, GIRL_3VZ TEXT, GIRL_3VZ_ORD TEXT, GIRL_3VZ_1 TEXT, GIRL_3VZ_1_ORD TEXT, GIRL_2VZ TEXT, GIRL_2VZ_ORD TEXT, GIRL_2VZ_1 TEXT, GIRL_2VZ_1_ORD TEXT, GIRL_1VZ TEXT, GIRL_1VZ_ORD TEXT, GIRL_1VZ_1 TEXT, GIRL_1VZ_1_ORD TEXT, GIRL_KMS TEXT, GIRL_KMS_ORD TEXT, GIRL_KMS_1 TEXT, GIRL_KMS_1_ORD TEXT, GIRL_MS TEXT, GIRL_MS_ORD TEXT, GIRL_MS_1 TEXT, GIRL_MS_1_ORD TEXT);"
            "CREATE TABLE GROUP_SET (GROUP_SET_ID INTEGER PRIMARY KEY AUTOINCREMENT, GROUP_SET_NAME TEXT, GROUP_SECTION TEXT, GROUP_SET_INDEX INTEGER);"
            "CREATE TABLE COACH_SET (COACH_SET_ID INTEGER PRIMARY KEY AUTOINCREMENT, COACH_SET_NAME TEXT, COACH_SECTION TEXT, COACH_SET_INDEX INTEGER);"
            "CREATE TABLE BASE_SET (BASE_SET_ID INTEGER PRIMARY KEY AUTOINCREMENT, BASE_SET_NAME TEXT, BASE_SET_INDEX INTEGER);"
            "CREATE TABLE GRADE_SET (ID INTEGER PRIMARY KEY AUTOINCREMENT, GRADE_SET_SHORTNAME TEXT, GRADE_SET_INDEX INTEGER);"
            "INSERT INTO GRADE_SET (GRADE_SET_SHORTNAME, GRADE_SET_INDEX) VALUES ('III юн',0),('II юн',1),('I юн',2),('III вз',3),('II вз',4),('I вз',5),('КМС',6),('МС',7);"));
    }
}

RegisterFixture::~RegisterFixture() { database.close(); }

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
    database.insert(QStringLiteral("GROUP_SET"), {QStringLiteral("GROUP_SET_NAME"), QStringLiteral("GROUP_SECTION")},
                    {name, section});
}

void RegisterFixture::addCoach(const QString& name, const QString& section) {
    database.insert(QStringLiteral("COACH_SET"), {QStringLiteral("COACH_SET_NAME"), QStringLiteral("COACH_SECTION")},
                    {name, section});
}

void RegisterFixture::addBase(const QString& name, int index) {
    database.insert(QStringLiteral("BASE_SET"), {QStringLiteral("BASE_SET_NAME"), QStringLiteral("BASE_SET_INDEX")},
                    {name, index});
}

QString RegisterFixture::field(std::int64_t id, const QString& f) const { return value(id, f).toString(); }

db::Value RegisterFixture::value(std::int64_t id, const QString& f) const {
    // Field names come from the tests themselves.
    return database.scalar(QStringLiteral("SELECT %1 FROM GIRLS WHERE ID = ?").arg(f), {static_cast<long long>(id)});
}

} // namespace athletes::test
