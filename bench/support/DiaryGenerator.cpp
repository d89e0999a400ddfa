/*
 * Fills an open database with one athlete and the diary rows that belong to her, inside one
 * transaction that is committed after the last insert. The athlete's row goes in first, because
 * its ID, turned into text, becomes the key that ties the later rows to her. Row texts come from
 * numbered filler lines, so the same seasonYear gives the same wording. The counters in the result
 * grow with the inserts.
 */
#include "support/DiaryGenerator.h"

#include "diary/DatedTable.h"
#include "diary/DiaryTexts.h"
#include "diary/PhysicalForm.h"

#include <QDate>
#include <QStringList>

namespace bench {

namespace {

QString lines(const QString& what, int day, int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral("%1, день %2, пункт %3: упражнение с повторениями").arg(what).arg(day).arg(i);
    return out.join(QStringLiteral("\r\n"));
}

// The values follow the order of fields: key, date, then one text per entry of table.textFields. A
// season of 273 days is exactly 39 weeks, so it gives 234 rows; a leap February can add one more.
int addEntries(const db::Database& database, const diary::DatedTable& table, const QString& key,
               int seasonYear) {
    QStringList fields{table.girlField, table.dateField};
    fields << table.textFields;
    int added = 0;
    const QDate last(seasonYear + 1, 5, 31);
    int day = 0;
    // The day counter also advances on skipped days, so it stays the offset from 1 September. In
    // 2024 that date is a Sunday, and the first row is 2 September with day 1.
    for (QDate d(seasonYear, 9, 1); d <= last; d = d.addDays(1), ++day) {
        if (d.dayOfWeek() == 7)
            continue; // Sundays off
        std::vector<db::Value> values{key, d.toString(QStringLiteral("dd.MM.yyyy"))};
        for (const QString& f : table.textFields)
            values.emplace_back(lines(f.section(QLatin1Char('_'), 2, 2), day, 3));
        database.insert(table.table, fields, values);
        ++added;
    }
    return added;
}

} // namespace

GeneratedDiary generateDiary(const db::Database& database, int seasonYear) {
    GeneratedDiary g;
    db::Transaction transaction(database);
    g.athleteId = database.insert(
        QStringLiteral("GIRLS"),
        {QStringLiteral("GIRL_NAME"), QStringLiteral("GIRL_SECTION"), QStringLiteral("GIRL_EXIST")},
        {QStringLiteral("Иванова Анна Сергеевна"), QStringLiteral("1"), 1});
    g.girlKey = QString::number(g.athleteId);
    // The ID is known only after the insert, so the key needs this second statement.
    database.exec(QStringLiteral("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?"),
                  {g.girlKey, static_cast<long long>(g.athleteId)});
    g.trainings = addEntries(database, diary::DatedTable::trainings(), g.girlKey, seasonYear);
    g.apparatus = addEntries(database, diary::DatedTable::apparatus(), g.girlKey, seasonYear);
    for (int p = 0; p < diary::DiaryTexts::PageCount; ++p)
        diary::DiaryTexts::save(database, g.girlKey, static_cast<diary::DiaryTexts::Page>(p),
                                lines(QStringLiteral("Страница"), p, 40));
    // The season runs over New Year, so a form is saved for both calendar years.
    for (int year : {seasonYear, seasonYear + 1}) {
        diary::PhysicalForm::Year form;
        for (int m = 0; m < diary::PhysicalForm::kMonths; ++m) {
            auto& month = form[static_cast<size_t>(m)];
            month[diary::PhysicalForm::Height] = QStringLiteral("%1.5").arg(130 + m);
            // Integer division holds the weight for three months: m 0 to 2 give 28, m 3 gives 29.
            month[diary::PhysicalForm::Weight] = QStringLiteral("%1").arg(28 + m / 3);
            month[diary::PhysicalForm::Ofp] = QStringLiteral("норма");
            month[diary::PhysicalForm::Note] = QStringLiteral("без замечаний");
        }
        diary::PhysicalForm::save(database, g.girlKey, QString::number(year), form);
    }
    for (int m = 0; m < 9; ++m) {
        // Adding months carries into the next year: m = 4 gives 10 January, m = 8 gives 10 May.
        const QDate start = QDate(seasonYear, 9, 10).addMonths(m);
        const qint64 id = database.insert(
            QStringLiteral("EVENTS"),
            {QStringLiteral("EVENT_PARENT"), QStringLiteral("EVENT_NAME"), QStringLiteral("EVENT_DATE"),
             QStringLiteral("EVENT_TO"), QStringLiteral("EVENT_SECTION"), QStringLiteral("EVENT_RES"),
             QStringLiteral("EVENT_V1"), QStringLiteral("EVENT_BALL_V1"), QStringLiteral("EVENT_V2"),
             QStringLiteral("EVENT_BALL_V2"), QStringLiteral("EVENT_BALL")},
            {g.girlKey, QStringLiteral("Турнир %1").arg(m + 1), start.toString(Qt::ISODate),
             start.addDays(2).toString(Qt::ISODate), QStringLiteral("1"), QString::number(1 + m % 5),
             QStringLiteral("Мяч"), QStringLiteral("9.%1").arg(m), QStringLiteral("Лента"),
             QStringLiteral("8.%1").arg(m), QStringLiteral("17.%1").arg(m)});
        database.exec(QStringLiteral("UPDATE EVENTS SET EVENT_KEY = ? WHERE EVENT_ID = ?"),
                      {QString::number(id), static_cast<long long>(id)});
        ++g.competitions;
    }
    transaction.commit();
    return g;
}

} // namespace bench
