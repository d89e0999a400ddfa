// The data file stays a file that any SQLite tool can check, read and
// change: the stock sqlite3 program, a school's backup or repair tool. Such a
// tool registers none of the program's text rules, so no index, view or
// trigger of the file may name them.

#include "core/CheckBases.h"
#include "core/DataFile.h"
#include "core/Schema.h"

#include "platform/db/Database.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <memory>

using db::Database;

namespace {

// One connection of plain SQLite: nothing registered, as another tool opens
// the file.
class PlainSqlite {
public:
    explicit PlainSqlite(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path.toStdString();
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~PlainSqlite() { sqlite3_close(m_db); }
    PlainSqlite(const PlainSqlite&) = delete;
    PlainSqlite& operator=(const PlainSqlite&) = delete;

    // Runs `sql`; empty when it ran, else the engine's message.
    QString run(const QString& sql) const {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
            return {};
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        return text;
    }
    // The first column of every row, or the engine's message as one row.
    QStringList column(const QString& sql) const {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db))};
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (rc != SQLITE_DONE)
            out << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(st);
        return out;
    }

    // Every table written, every view read, each in a transaction that is
    // rolled back: each statement carries the upkeep of the table's indexes
    // and triggers. What the engine refused, with the statement.
    QStringList refusedChanges() const {
        QStringList refused;
        const auto attempt = [&](const QString& sql) {
            if (const QString message = run(sql); !message.isEmpty())
                refused << sql.left(40) + QStringLiteral("…: ") + message;
        };
        for (const QString& table :
             column("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")) {
            QStringList same;
            for (const QString& field :
                 column(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)))
                same << QStringLiteral("\"%1\" = \"%1\"").arg(field);
            attempt(QStringLiteral("SAVEPOINT probe"));
            attempt(QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(table));
            attempt(QStringLiteral("UPDATE \"%1\" SET %2").arg(table, same.join(QStringLiteral(", "))));
            attempt(QStringLiteral("DELETE FROM \"%1\"").arg(table));
            attempt(QStringLiteral("ROLLBACK TO probe"));
            attempt(QStringLiteral("RELEASE probe"));
        }
        for (const QString& view : column("SELECT name FROM sqlite_master WHERE type = 'view'"))
            attempt(QStringLiteral("SELECT * FROM \"%1\"").arg(view));
        return refused;
    }

private:
    sqlite3* m_db = nullptr;
};

// The index an earlier version made, which ordered the names by the
// program's own collation.
const char* const kEarlierListIndex =
    "CREATE INDEX IX_GIRLS_LIST ON GIRLS (GIRL_SECTION, GIRL_NAME COLLATE RU, ID, GIRL_EXIST)";

void addAthletes(const Database& database) {
    for (const char* name : {"Ёлкина Ольга", "Иванова Анна", "алексеева Вера"})
        database.insert("GIRLS", {"GIRL_SECTION", "GIRL_NAME", "GIRL_EXIST"},
                        {"1", QString::fromUtf8(name), 1});
}

// A data file of that earlier version at `path`, with athletes.
void earlierFile(const QString& path) {
    Database database = core::openDataFile(path);
    addAthletes(database);
    database.execScript(QString::fromLatin1(kEarlierListIndex));
}

TEST(PlainDataFileTest, AnySqliteToolChecksTheFileAndChangesAnAthlete) {
    struct Case {
        const char* what;
        // Leaves the program's data file in `folder`, as the program left it.
        std::function<void(const QString& folder)> make;
    };
    const Case cases[] = {
        {"a new data file",
         [](const QString& folder) {
             Database database = core::openDataFile(folder + "/Tolvark.mdb");
             addAthletes(database);
         }},
        {"a file of the earlier version, opened again",
         [](const QString& folder) {
             earlierFile(folder + "/Tolvark.mdb");
             core::openDataFile(folder + "/Tolvark.mdb");
         }},
        {"a file of the earlier version upgraded with a new file of that version",
         [](const QString& folder) {
             earlierFile(folder + "/Tolvark.mdb");
             {
                 Database shipped = core::openDataFile(folder + "/tmpTolvark.mdb");
                 shipped.execScript(QString::fromLatin1(kEarlierListIndex));
             }
             QStringList tables;
             for (const core::TableDef& t : core::schemaTables())
                 tables << t.name;
             // As start-up has it: the upgrade, then the data file opened.
             ASSERT_EQ(core::upgradeDataFile(folder, tables), core::UpgradeOutcome::Upgraded);
             core::openDataFile(folder + "/Tolvark.mdb");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::TestEnv env;
        const QString folder = env.path("home");
        ASSERT_TRUE(QDir().mkpath(folder));
        c.make(folder);

        const PlainSqlite tool(folder + "/Tolvark.mdb");
        EXPECT_EQ(tool.column("PRAGMA integrity_check"), QStringList{"ok"});
        EXPECT_EQ(tool.refusedChanges(), QStringList{});
        EXPECT_EQ(
            tool.run("UPDATE GIRLS SET GIRL_NAME = 'Ёлкина-Смирнова Ольга' WHERE GIRL_NAME = 'Ёлкина Ольга'"),
            QString());
        EXPECT_EQ(tool.run("INSERT INTO GIRLS (GIRL_SECTION, GIRL_NAME) VALUES ('1', 'Яковлева Ия')"),
                  QString());
        EXPECT_EQ(tool.column("PRAGMA integrity_check"), QStringList{"ok"});
        EXPECT_EQ(tool.column("SELECT count(*) FROM GIRLS WHERE GIRL_NAME LIKE '%Смирнова%'"),
                  QStringList{"1"});
    }
}

} // namespace
