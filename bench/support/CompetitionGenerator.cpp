#include "support/CompetitionGenerator.h"

#include "core/DataFile.h"
#include "core/DateText.h"

#include <QDate>
#include <QStringList>

#include <random>
#include <vector>

namespace bench {
namespace {

const char* const kNames[] = {"Первенство города",     "Кубок области",     "Открытый турнир",
                              "Весенние ласточки",     "Первенство России", "Кубок Федерации",
                              "Турнир памяти тренера", "Новогодний турнир"};
const char* const kCities[] = {"Москва", "Казань", "Пермь", "Орёл", "Санкт-Петербург", "Ёмва"};
const char* const kLevels[] = {"Городские", "Областные", "Всероссийские", "Международные"};
const char* const kKinds[] = {"Б/П", "Скакалка", "Обруч", "Мяч", "Булавы", "Лента"};
const char* const kRemarks[] = {"", "", "шаг", "потеря предмета", "равновесие", "выход за площадку"};

} // namespace

GeneratedCompetitions addCompetitions(const QString& path, const QString& sectionKey,
                                      const CompetitionOptions& options) {
    db::Database database = core::openDataFile(path);
    std::mt19937 random(options.seed);
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
    const QStringList athletes = database.column(
        QStringLiteral("SELECT GIRL_KEY FROM GIRLS WHERE GIRL_SECTION = ? ORDER BY ID"), {sectionKey});
    const QString type = database
                             .scalar(QStringLiteral("SELECT TYPE_NAME FROM TYPE_SET WHERE TYPE_SECTION = ? "
                                                    "ORDER BY TYPE_ID LIMIT 1"),
                                     {sectionKey})
                             .toString();

    GeneratedCompetitions out;
    db::Transaction tx(database);
    db::Statement header = database.prepare(QStringLiteral(
        "INSERT INTO EVENTS_HEADER (EVENTS_H_SECTION, EVENTS_H_DATE_FROM, EVENTS_H_DATE_TO, EVENTS_H_NAME, "
        "EVENTS_H_CITY, EVENTS_H_LEVEL) VALUES (?, ?, ?, ?, ?, ?)"));
    db::Statement headerKey =
        database.prepare(QStringLiteral("UPDATE EVENTS_HEADER SET EVENTS_H_KEY = ? WHERE EVENTS_H_ID = ?"));
    db::Statement row = database.prepare(QStringLiteral(
        "INSERT INTO EVENTS (EVENT_NAME, EVENT_CITY, EVENT_LEVEL, EVENT_DATE, EVENT_TO, EVENT_HEADER, "
        "EVENT_SECTION, EVENT_V1, EVENT_V2, EVENT_V3, EVENT_V4, EVENT_BALL, EVENT_RES, EVENT_GROUP, "
        "EVENT_AGE_GROUP, EVENT_BALL_V1, EVENT_BALL_V2, EVENT_BALL_V3, EVENT_BALL_V4, EVENT_NOTE_V1, "
        "EVENT_NOTE_V2, EVENT_NOTE_V3, EVENT_NOTE_V4, EVENT_PARENT, EVENT_SUB_GROUP, EVENT_PROG) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement rowKey =
        database.prepare(QStringLiteral("UPDATE EVENTS SET EVENT_KEY = ? WHERE EVENT_ID = ?"));

    const QDate start(options.firstYear, 1, 10);
    for (int c = 0; c < options.competitions; ++c) {
        const QDate from = start.addDays(c * 3 + pick(3));
        const QDate to = from.addDays(pick(3));
        const QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(kNames[pick(8)])).arg(from.year());
        const QString city = QString::fromUtf8(kCities[pick(6)]);
        const QString level = QString::fromUtf8(kLevels[pick(4)]);
        header.reset();
        header.bindAll(
            {sectionKey, core::DateText::toStored(from), core::DateText::toStored(to), name, city, level});
        header.exec();
        const qint64 id = database.lastInsertId();
        const QString key = QString::number(id);
        headerKey.reset();
        headerKey.bindAll({key, static_cast<long long>(id)});
        headerKey.exec();
        ++out.competitions;

        const int count = options.participations / options.competitions +
                          (c < options.participations % options.competitions ? 1 : 0);
        for (int p = 0; p < count && !athletes.isEmpty(); ++p) {
            std::vector<db::Value> v{
                name, city,      level, core::DateText::toStored(from), core::DateText::toStored(to),
                key,  sectionKey};
            int scores = 0;
            for (int k = 0; k < 4; ++k)
                v.emplace_back(k < 2 ? QString::fromUtf8(kKinds[pick(6)]) : QString());
            std::vector<QString> balls;
            for (int k = 0; k < 4; ++k) {
                const int hundredths = k < 2 ? 1500 + pick(1000) : 0;
                scores += hundredths;
                balls.push_back(k < 2 ? QString::number(hundredths / 100.0, 'f', 2) : QString());
            }
            v.emplace_back(QString::number(scores / 100.0, 'f', 2));
            v.emplace_back(QString::number(p + 1));
            v.emplace_back(type);
            v.emplace_back(QString::number(from.year() - 8 - pick(6)));
            for (const QString& b : balls)
                v.emplace_back(b);
            for (int k = 0; k < 4; ++k)
                v.emplace_back(k < 2 ? QString::fromUtf8(kRemarks[pick(6)]) : QString());
            v.emplace_back(athletes[pick(static_cast<int>(athletes.size()))]);
            v.emplace_back(QString());
            v.emplace_back(QString());
            row.reset();
            row.bindAll(v);
            row.exec();
            const qint64 rowId = database.lastInsertId();
            rowKey.reset();
            rowKey.bindAll({QString::number(rowId), static_cast<long long>(rowId)});
            rowKey.exec();
            ++out.participations;
        }
    }
    tx.commit();
    return out;
}

} // namespace bench
