#include "support/CompetitionTeam.h"

#include "core/DataFile.h"

namespace bench {

void prepareApplication(const QString& path, const QString& eventKey) {
    db::Database database = core::openDataFile(path);
    db::Transaction tx(database);
    const QString section =
        database
            .scalar(QStringLiteral("SELECT EVENTS_H_SECTION FROM EVENTS_HEADER WHERE EVENTS_H_KEY = ?"),
                    {eventKey})
            .toString();
    const QStringList types = database.column(
        QStringLiteral("SELECT TYPE_NAME FROM TYPE_SET WHERE TYPE_SECTION = ? ORDER BY TYPE_ID"), {section});
    if (types.size() > 1)
        database.exec(
            QStringLiteral("UPDATE EVENTS SET EVENT_GROUP = ? WHERE EVENT_HEADER = ? AND EVENT_ID % 3 = 0"),
            {types[1], eventKey});
    database.exec(
        QStringLiteral("UPDATE EVENTS SET EVENT_PROG = 'КМС', EVENT_SUB_GROUP = 'A' WHERE EVENT_HEADER = ?"),
        {eventKey});
    database.exec(
        QStringLiteral(
            "UPDATE EVENTS_HEADER SET EVENTS_H_REP_1 = 'Петрова Полина Петровна', EVENTS_H_REP_TEL_1 = "
            "'+7 900 111-22-33', EVENTS_H_REP_2 = 'Иванова Ирина Ивановна', EVENTS_H_REP_3 = 'Сёмина "
            "Софья', EVENTS_H_REP_TEL_3 = '+7 900 444-55-66', EVENTS_H_REP_4 = 'Ёлкина Елена', "
            "EVENTS_H_REP_5 = 'Юдина Юлия', EVENTS_H_DOCTOR = 'Сидоров Семён Семёнович', "
            "EVENTS_H_DOCTOR_TEL = '+7 900 777-88-99' WHERE EVENTS_H_KEY = ?"),
        {eventKey});
    database.exec(
        QStringLiteral("UPDATE CLUB SET CLUB_DIR = 'Директорова Дарья Дмитриевна', CLUB_CITY = 'Казань'"));
    tx.commit();
}

} // namespace bench
