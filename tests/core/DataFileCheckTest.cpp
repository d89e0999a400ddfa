/*
 * Checks how a data file behaves when it is damaged, foreign, empty or cannot be opened. Tests
 * build a real file on disk through makeDataFile or by hand, alter it while no connection is open,
 * then open it through core::openDataFile and compare the error code and the file's hash with
 * those taken before. The fixture's path is shared by the helpers and the tests, so the order of
 * making, hashing and opening matters. The last two tests cover the run marker and the wording of
 * opening failures.
 */
#include "core/DataFile.h"
#include "core/OpenFailure.h"
#include "core/RunMarker.h"

#include "platform/db/ErrorText.h"

#include "support/DamagedFile.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <sqlite3.h>

using db::Database;

namespace {

// A data file with an athlete whose attendance fills many pages, closed.
void makeDataFile(const QString& path) {
    Database database = core::openDataFile(path);
    db::Transaction tx(database);
    database.insert("GIRLS", {"GIRL_SECTION", "GIRL_NAME", "GIRL_KEY"}, {"1", "Иванова Анна", "1"});
    // 28 days times 12 months gives 336 rows a year, so no date repeats and every day exists in
    // every month. For i = 2999 the row is year 2008, month 12, day 4.
    for (int i = 0; i < 3000; ++i)
        database.insert("VISITS", {"VISIT_GIRL", "VISIT_YEAR", "VISIT_MONTH", "VISIT_DAY"},
                        {"1", 2000 + i / 336, 1 + (i / 28) % 12, 1 + i % 28});
    tx.commit();
}

// Turns the outcome of an action into a comparable number. Only db::Error is caught; another
// exception passes through and fails the test.
int codeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const db::Error& e) {
        return e.code();
    }
    return SQLITE_OK;
}

class DataFileCheckTest : public ::testing::Test {
protected:
    testenv::TestEnv env;
    // Initialised from env, so it must stay declared after it.
    QString path = env.dataFile();
};

TEST_F(DataFileCheckTest, ADamagedPageThatOpeningDoesNotReadIsFoundWhenReachedAndNothingIsWritten) {
    makeDataFile(path);
    testenv::damagePage(path, testenv::middleLeafPage(path, "VISITS"));
    // Hashed after the damage, so the final comparison shows that the program itself changed
    // nothing.
    const QByteArray before = testenv::hashOf(path);

    // The full check finds it at once; the quick one does not read that page.
    EXPECT_EQ(codeOf([&] { core::openDataFile(path, core::FileCheck::Full); }), SQLITE_CORRUPT);
    Database database = core::openDataFile(path, core::FileCheck::Quick);
    EXPECT_EQ(database.scalar("SELECT GIRL_NAME FROM GIRLS").toString(), "Иванова Анна");

    // Reaching it: the engine's "damaged", in Russian; and from then on the
    // file is not written, not even by an action that all-or-nothing undoes.
    try {
        // Declared inside the try block so that unwinding destroys it, and ends the transaction,
        // before the checks that follow the handler.
        db::Transaction tx(database);
        database.exec("DELETE FROM GIRLS WHERE GIRL_KEY = '1'");
        database.exec("DELETE FROM VISITS WHERE VISIT_GIRL = '1'");
        tx.commit();
        FAIL() << "the damaged page was not found";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), SQLITE_CORRUPT);
        EXPECT_EQ(e.message(), db::errorSentence(SQLITE_CORRUPT));
    }
    EXPECT_TRUE(database.writesStopped());
    // GIRLS itself is readable, yet the write is refused with the code of the damage met earlier
    // in VISITS.
    EXPECT_EQ(codeOf([&] { database.exec("UPDATE GIRLS SET GIRL_NAME = 'Петрова'"); }), SQLITE_CORRUPT);
    // Reading still works, and the row deleted before the damage was reached is back.
    EXPECT_EQ(database.scalar("SELECT count(*) FROM GIRLS").toInt(), 1);
    // Closed before hashing, so that a write made on closing would show up too.
    database.close();
    EXPECT_EQ(testenv::hashOf(path), before);
}

TEST_F(DataFileCheckTest, FilesRefusedAtOpeningAreLeftAsTheyAre) {
    struct Case {
        const char* name;
        std::function<void()> make;
        int code;
    };
    const std::vector<Case> cases = {
        {"cut short",
         [&] {
             makeDataFile(path);
             QFile f(path);
             // ASSERT_TRUE returns from the enclosing function, here the lambda alone, which
             // therefore has to return void. After a failure the loop below still goes on with
             // this case.
             ASSERT_TRUE(f.resize(f.size() / 2));
         },
         SQLITE_CORRUPT},
        {"root page of a table damaged",
         [&] {
             makeDataFile(path);
             testenv::damagePage(path, testenv::rootPage(path, "VISITS"));
         },
         SQLITE_CORRUPT},
        {"the first rows of a table damaged",
         [&] {
             makeDataFile(path);
             Database database(path, Database::Mode::ReadOnly);
             // Ordering dbstat by path follows the tree from left to right, so the first leaf is
             // the one holding the lowest rows.
             const int first = static_cast<int>(
                 database
                     .scalar("SELECT pageno FROM dbstat WHERE name = 'VISITS' AND pagetype = 'leaf' "
                             "ORDER BY path LIMIT 1")
                     .toInt());
             database.close();
             testenv::damagePage(path, first);
         },
         SQLITE_CORRUPT},
        {"another program's database",
         [&] {
             // The temporary closes the file at the end of the statement. SQLite can read this
             // file, so SQLITE_NOTADB here means that the tables are not the program's own.
             Database(path, Database::Mode::ReadWriteCreate).execScript("CREATE TABLE NOTES (TEXT TEXT);");
         },
         SQLITE_NOTADB},
        {"no database at all",
         [&] {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // 28 bytes of UTF-8 repeated 500 times give 14000 bytes, well over the size of an
             // SQLite header but without its signature.
             f.write(QByteArray("Не база данных. ").repeated(500));
         },
         SQLITE_NOTADB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use one path. Without the removal, makeDataFile would open the file spoiled by
        // the previous case.
        QFile::remove(path);
        c.make();
        const QByteArray before = testenv::hashOf(path);
        EXPECT_EQ(codeOf([&] { core::openDataFile(path, core::FileCheck::Quick); }), c.code);
        EXPECT_EQ(testenv::hashOf(path), before);
        EXPECT_FALSE(QFile::exists(path + "-journal"));
    }
}

TEST_F(DataFileCheckTest, AnEmptyFileIsADataFileWhoseCreationStopped) {
    // Opening for writing creates the file with zero bytes, and the temporary closes it at once.
    QFile(path).open(QIODevice::WriteOnly);
    Database database = core::openDataFile(path);
    EXPECT_EQ(database.scalar("SELECT count(*) FROM CLUB").toInt(), 1);
    EXPECT_EQ(database.scalar("SELECT count(*) FROM SECTIONS").toInt(), 1);
}

TEST_F(DataFileCheckTest, RunMarkerSitsBesideTheDataFile) {
    core::RunMarker marker(path);
    EXPECT_EQ(marker.path(), path + ".run");
    EXPECT_FALSE(marker.isSet());
    EXPECT_TRUE(marker.set());
    // A second object on the same path sees the mark, so it is not held in the first object's
    // memory.
    EXPECT_TRUE(core::RunMarker(path).isSet());
    marker.clear();
    EXPECT_FALSE(marker.isSet());
    // A folder that does not exist makes set() return false rather than throw.
    EXPECT_FALSE(core::RunMarker(env.path("нет папки/Tolvark.mdb")).set());
}

TEST_F(DataFileCheckTest, OpeningFailuresSayWhatIsWrong) {
    makeDataFile(path);
    const QString missingFolder = env.path("нет папки/Tolvark.mdb");
    const QString file = QDir::toNativeSeparators(path);
    // SQLITE_CANTOPEN appears twice because its text depends on the path: one for the existing
    // file, another for a folder that is missing.
    struct Case {
        QString path;
        int code;
        QString text;
    };
    const std::vector<Case> cases = {
        {path, SQLITE_BUSY,
         "Файл данных " + file +
             " занят другой программой. Закройте её и запустите программу снова.\n\nОшибка 5"},
        {path, SQLITE_LOCKED,
         "Файл данных " + file +
             " занят другой программой. Закройте её и запустите программу снова.\n\nОшибка 6"},
        {path, SQLITE_FULL,
         "Файл данных " + file +
             " не записать: на диске нет места. Освободите место и запустите программу снова.\n\nОшибка 13"},
        {path, SQLITE_CORRUPT,
         "Файл данных " + file +
             " повреждён. Файл оставлен без изменений; восстановите его из резервной копии.\n\nОшибка 11"},
        {path, SQLITE_NOTADB,
         "Файл " + file + " — не файл данных программы. Файл оставлен без изменений.\n\nОшибка 26"},
        {path, SQLITE_NOMEM,
         "Недостаточно памяти, чтобы открыть файл данных " + file +
             ". Закройте другие программы и запустите программу снова.\n\nОшибка 7"},
        {path, SQLITE_IOERR,
         "Файл данных " + file + " не удалось прочитать с диска. Файл оставлен без изменений.\n\nОшибка 10"},
        {path, SQLITE_CANTOPEN,
         "Нет доступа к файлу данных " + file +
             ". Проверьте права на файл и на папку программы.\n\nОшибка 14"},
        {missingFolder, SQLITE_CANTOPEN,
         "В папке " + QDir::toNativeSeparators(env.path("нет папки")) +
             " нельзя создать файл данных: папки нет, или запись в неё запрещена. Установите программу в "
             "папку, в которую можно записывать.\n\nОшибка 14"},
        {path, SQLITE_ERROR,
         "Не удалось открыть файл данных " + file +
             ". Файл оставлен без изменений.\n\nОшибка 1 no such table: X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // SQLITE_ERROR is too general to explain anything, so its expected text ends with the
        // engine's own description; the other texts end with the number.
        const QString description =
            c.code == SQLITE_ERROR ? QStringLiteral("no such table: X") : db::errorSentence(c.code);
        EXPECT_EQ(core::openFailureText(c.path, c.code, description), c.text);
    }
}

} // namespace
