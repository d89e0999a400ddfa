/*
 * Gives the execution tests a data file with athletes and saved orders, and ways to read the
 * outcome back. A test adds athletes with addGirl, stores an order naming their keys with
 * saveOrder, runs the code under test, and then compares girl, count, field or dump with what it
 * expects. Athletes and orders share section "1".
 */
#include "ExecutionFixture.h"

#include "core/Schema.h"
#include "orders/editor/SavedOrders.h"

namespace orders_test {

ExecutionFixture::ExecutionFixture() {
    // Pinned before the file is opened, so anything opening it takes from the date already sees
    // this day.
    env.fixToday(QDate(2024, 10, 1));
    database = core::openDataFile(env.dataFile());
}

void ExecutionFixture::addGirl(const QString& key, const Fields& fields) const {
    QStringList names{"GIRL_KEY", "GIRL_SECTION", "GIRL_NAME"};
    // The key ends the name, as in "Иванова Анна Сергеевна 7", which keeps athletes apart in
    // messages. Values follow the order of the three names above.
    std::vector<db::Value> values{key, "1", QStringLiteral("Иванова Анна Сергеевна ") + key};
    for (const auto& [name, value] : fields) {
        names << name;
        values.push_back(value);
    }
    database.insert("GIRLS", names, values);
}

orders::ExecutionOrder ExecutionFixture::saveOrder(int kind, const QString& number, const QDate& date,
                                                   const std::vector<Line>& lines) const {
    orders::SavedOrderHeader h;
    h.number = number;
    h.date = date;
    h.kind = kind;
    h.kindName = QStringLiteral("Вид %1").arg(kind);
    // The first row is the paragraph heading, with the kind in column 2. Athlete rows follow it
    // and are numbered from 1 in column 1.
    std::vector<core::SavedOrderRow> rows(1);
    rows[0].text = QStringLiteral("Параграф");
    rows[0].column(1) = "T.1";
    rows[0].column(2) = QString::number(kind);
    int n = 0;
    for (const Line& l : lines) {
        core::SavedOrderRow r;
        r.text = l.name;
        r.column(1) = QString::number(++n);
        r.column(2) = l.girlKey;
        r.column(9) = l.groupFrom;
        r.column(10) = l.groupTo;
        r.column(11) = l.coachFrom;
        r.column(12) = l.coachTo;
        r.column(13) = l.effective;
        // Grade 0 is a real grade, so the test is for a negative number and not for zero.
        if (l.grade >= 0) {
            r.column(14) = QStringLiteral("Разряд %1").arg(l.grade);
            r.column(15) = QString::number(l.grade);
        }
        r.column(18) = l.base;
        rows.push_back(r);
    }
    const orders::SavedOrders saved(database);
    const orders::SavedOrderHeader stored = saved.saveNew(h, rows, "1");
    orders::ExecutionOrder o;
    o.key = stored.key;
    o.kind = stored.kind;
    o.kindName = stored.kindName;
    o.number = stored.number;
    o.date = stored.date;
    o.section = "1";
    // The rows are read back from the data file and not reused from above, so an execution works
    // on what was really stored.
    o.rows = saved.rows(stored.key);
    return o;
}

QMap<QString, db::Value> ExecutionFixture::girl(const QString& key) const {
    QMap<QString, db::Value> out;
    const auto r = database.queryOne("SELECT * FROM GIRLS WHERE GIRL_KEY = ?", {key});
    // An unknown key gives an empty map, not a failure.
    if (!r)
        return out;
    for (int i = 0; i < r->size(); ++i)
        if (r->fieldName(i) != QLatin1String("ID"))
            out.insert(r->fieldName(i), r->at(i));
    return out;
}

QStringList ExecutionFixture::dump() const {
    QStringList out;
    QStringList tables;
    for (const core::TableDef& t : core::schemaTables())
        tables << t.name;
    // SQLite keeps its AUTOINCREMENT counters in this table. With it in the dump, a row inserted
    // and then deleted still shows as a change.
    tables << "sqlite_sequence";
    for (const QString& t : tables)
        for (const db::Record& r : database.query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t))) {
            QStringList cells;
            // Null gets its own mark, because toString() would make it look like an empty string.
            for (const db::Value& v : r.values())
                cells << (v.isNull() ? QStringLiteral("<NULL>") : v.toString());
            out << t + u':' + cells.join(u'|');
        }
    return out;
}

int ExecutionFixture::count(const QString& table, const QString& where,
                            const std::vector<db::Value>& params) const {
    return static_cast<int>(
        database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params)
            .toInt());
}

db::Value ExecutionFixture::field(const QString& sql, const std::vector<db::Value>& params) const {
    return database.scalar(sql, params);
}

} // namespace orders_test
