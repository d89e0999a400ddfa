/*
 * Checks the error texts a user gets to read when the data file fails. The first test feeds result
 * codes straight into the translation; the other two provoke real failures on temporary files: a
 * read-only connection, a lock held by a second connection, a trigger that refuses, and a damaged
 * page. The last also checks that a connection that has met damage stops writing, so that the file
 * stays as it was found.
 */
#include "platform/db/ErrorText.h"
#include "platform/db/Database.h"

#include "support/DamagedFile.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

using db::Database;

namespace {

// Runs the action and returns the error it throws, so that a test can look at code and message. If
// nothing is thrown, the test is marked as failed but goes on with an error of code 0, which the
// later code checks reject as well.
db::Error caught(const std::function<void()>& action) {
    try {
        action();
    } catch (const db::Error& e) {
        return e;
    }
    ADD_FAILURE() << "no db::Error";
    return db::Error(0, {});
}

TEST(ErrorText, CommonFailuresReadAsRussianSentencesUnderTheEnginesNumber) {
    struct Case {
        int code;
        const char* beginning; // empty: the engine's own text stays
    };
    const Case cases[] = {
        {SQLITE_PERM, "Нет доступа к файлу данных."},
        {SQLITE_BUSY, "Файл данных занят другой программой."},
        {SQLITE_LOCKED, "Файл данных занят другой операцией."},
        {SQLITE_NOMEM, "Недостаточно памяти."},
        {SQLITE_READONLY, "Файл данных открыт только для чтения"},
        {SQLITE_IOERR, "Не удалось прочитать или записать файл данных"},
        {SQLITE_IOERR_SHORT_READ, "Не удалось прочитать или записать файл данных"},
        {SQLITE_CORRUPT, "Файл данных повреждён."},
        {SQLITE_FULL, "На диске нет места для файла данных."},
        {SQLITE_CANTOPEN, "Не удалось открыть файл данных или его журнал."},
        {SQLITE_NOTADB, "Это не файл данных программы."},
        {SQLITE_ERROR, ""},
        {SQLITE_CONSTRAINT, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // There is no connection to ask for a message here, so the text can depend only on the
        // code.
        const db::Error e = db::engineError(nullptr, c.code);
        // Extended codes carry detail above the low byte: SQLITE_IOERR_SHORT_READ is 522, and 522
        // & 0xFF gives 10, plain SQLITE_IOERR. Both must lead to the same sentence.
        EXPECT_EQ(e.code(), c.code & 0xFF);
        if (*c.beginning)
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.beginning))) << e.message().toStdString();
        else
            EXPECT_EQ(e.message(), QString::fromUtf8(sqlite3_errstr(c.code)));
    }
}

// The failures follow one another on one file, so each step has to leave it usable for the next.
TEST(ErrorText, RealFailuresOfAFile) {
    testenv::TestEnv env;
    const QString path = env.path("t.db");
    {
        // The block closes this connection before the others open the file.
        Database database(path, Database::Mode::ReadWriteCreate);
        database.execScript(
            "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT);"
            "CREATE TRIGGER refuse BEFORE DELETE ON T BEGIN SELECT RAISE(ABORT, 'запись закрыта'); "
            "END;"
            "INSERT INTO T (NAME) VALUES ('а');");
    }

    // Written through a connection that may only read.
    Database reader(path, Database::Mode::ReadOnly);
    db::Error e = caught([&] { reader.exec("UPDATE T SET NAME = 'б'"); });
    EXPECT_EQ(e.code(), SQLITE_READONLY);
    EXPECT_TRUE(e.message().startsWith("Файл данных открыт только для чтения")) << e.message().toStdString();

    // Another program holds the file: the write waits, then is refused.
    Database writer(path);
    // A short wait of 50 ms keeps the test quick, since the lock is not released until the write
    // has been refused.
    sqlite3_busy_timeout(writer.handle(), 50);
    Database other(path);
    other.execScript("BEGIN EXCLUSIVE");
    e = caught([&] { writer.exec("UPDATE T SET NAME = 'б'"); });
    EXPECT_EQ(e.code(), SQLITE_BUSY);
    EXPECT_TRUE(e.message().startsWith("Файл данных занят другой программой.")) << e.message().toStdString();
    // Releases the lock; otherwise the DELETE below would fail as busy and never reach the
    // trigger.
    other.execScript("ROLLBACK");

    // A trigger's own words stay as they are.
    e = caught([&] { writer.exec("DELETE FROM T"); });
    EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
    EXPECT_EQ(e.message(), "запись закрыта");
}

TEST(ErrorText, AFileFoundDamagedIsNotWrittenAgain) {
    testenv::TestEnv env;
    const QString path = env.path("t.db");
    {
        Database database(path, Database::Mode::ReadWriteCreate);
        database.execScript(
            "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT); CREATE TABLE U (ID INTEGER);");
        db::Transaction tx(database);
        // 2000 rows of 40 two-byte letters are about 160,000 bytes of text, which spreads the
        // table over many pages, so there is a middle leaf to damage. A single transaction spares
        // a commit for each row.
        for (int i = 0; i < 2000; ++i)
            database.exec("INSERT INTO T (NAME) VALUES (?)", {QString(40, QChar(u'я'))});
        tx.commit();
    }
    testenv::damagePage(path, testenv::middleLeafPage(path, "T"));
    // Taken after the damage, so equality at the end means that nothing was written since.
    const QByteArray before = testenv::hashOf(path);

    Database database(path);
    // Opening alone does not notice the damage; it shows only when the page is read.
    EXPECT_FALSE(database.writesStopped());
    // Counting goes through the whole table and so is bound to reach the damaged leaf.
    db::Error e = caught([&] { database.scalar("SELECT count(*) FROM T"); });
    EXPECT_EQ(e.code(), SQLITE_CORRUPT);
    EXPECT_EQ(e.message(), db::errorSentence(SQLITE_CORRUPT));
    EXPECT_TRUE(database.writesStopped());

    // Even a change of an intact table, even inside a transaction, is refused
    // as damage, and the transaction still ends.
    e = caught([&] {
        db::Transaction tx(database);
        database.exec("INSERT INTO U (ID) VALUES (1)");
        tx.commit();
    });
    EXPECT_EQ(e.code(), SQLITE_CORRUPT);
    EXPECT_FALSE(database.inTransaction());
    // Reading stays possible where the pages are intact, and the refused row is not there.
    EXPECT_EQ(database.scalar("SELECT count(*) FROM U").toInt(), 0);
    // Closed before the file is hashed, so that nothing the connection still holds can reach the
    // file after the comparison.
    database.close();
    EXPECT_EQ(testenv::hashOf(path), before);
    EXPECT_FALSE(QFile::exists(path + "-journal"));
}

} // namespace
