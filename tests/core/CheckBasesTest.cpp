#include "core/CheckBases.h"

#include "core/DataFile.h"
#include "core/Schema.h"

#include "platform/db/Database.h"

#include "support/TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using db::Database;

namespace {

// Three tables of an older version and the same tables of the new one, which
// appended fields to GIRLS and added VISITS; the new file ships a club row,
// two grades and a mark.
const QStringList kTables = {"CLUB", "GRADE_SET", "GIRLS", "PAYMENTS", "VISITS"};

const char* kOldLayout = R"(
    CREATE TABLE CLUB (ID INTEGER PRIMARY KEY AUTOINCREMENT, CLUB_NAME TEXT, CLUB_KEY TEXT, CLUB_LOGO BLOB);
    CREATE TABLE GRADE_SET (ID INTEGER PRIMARY KEY AUTOINCREMENT, GRADE_SET_NAME TEXT, GRADE_SET_INDEX INTEGER);
    CREATE TABLE GIRLS (ID INTEGER PRIMARY KEY AUTOINCREMENT, GIRL_NAME TEXT, GIRL_KEY TEXT, GIRL_EXIST INTEGER);
    CREATE TABLE PAYMENTS (ID INTEGER PRIMARY KEY AUTOINCREMENT, PAYMENT_SUM REAL, PAYMENT_GIRL_KEY TEXT);
)";

const char* kNewLayout = R"(
    CREATE TABLE CLUB (ID INTEGER PRIMARY KEY AUTOINCREMENT, CLUB_NAME TEXT, CLUB_KEY TEXT, CLUB_LOGO BLOB);
    CREATE TABLE GRADE_SET (ID INTEGER PRIMARY KEY AUTOINCREMENT, GRADE_SET_NAME TEXT, GRADE_SET_INDEX INTEGER);
    CREATE TABLE GIRLS (ID INTEGER PRIMARY KEY AUTOINCREMENT, GIRL_NAME TEXT, GIRL_KEY TEXT, GIRL_EXIST INTEGER,
                        GIRL_CONTRACT TEXT, GIRL_SHOWN INTEGER DEFAULT 1);
    CREATE INDEX GIRLS_KEY ON GIRLS (GIRL_KEY);
    CREATE TABLE PAYMENTS (ID INTEGER PRIMARY KEY AUTOINCREMENT, PAYMENT_SUM REAL, PAYMENT_GIRL_KEY TEXT);
    CREATE TABLE VISITS (ID INTEGER PRIMARY KEY AUTOINCREMENT, VISIT_GIRL_KEY TEXT, VISIT_MARK INTEGER);
    INSERT INTO CLUB (CLUB_NAME, CLUB_KEY) VALUES ('Новый клуб', '1');
    INSERT INTO GRADE_SET (GRADE_SET_NAME, GRADE_SET_INDEX) VALUES ('III юн', 0), ('II юн', 1);
    INSERT INTO VISITS (VISIT_GIRL_KEY, VISIT_MARK) VALUES ('1', 0);
)";

// The old file's rows: IDs with gaps (rows deleted), a key that differs from
// its ID, NULL beside empty text, a picture, and a last GIRLS ID (40) that
// was deleted, so the sequence stands above every row.
const char* kOldRows = R"(
    INSERT INTO CLUB (ID, CLUB_NAME, CLUB_KEY, CLUB_LOGO) VALUES (1, 'СШ «Олимп»', '1', x'00FF10');
    INSERT INTO GRADE_SET (ID, GRADE_SET_NAME, GRADE_SET_INDEX) VALUES
        (1, 'III юн', 0), (2, 'II юн', 1), (3, 'I юн', 2), (5, 'КМС', 6);
    INSERT INTO GIRLS (ID, GIRL_NAME, GIRL_KEY, GIRL_EXIST) VALUES
        (3, 'Иванова Анна', '7', 1), (7, 'Петрова Ёлка', '07', 0), (12, '', NULL, NULL), (40, 'x', '40', 1);
    DELETE FROM GIRLS WHERE ID = 40;
    INSERT INTO PAYMENTS (ID, PAYMENT_SUM, PAYMENT_GIRL_KEY) VALUES (2, 1500.5, '7'), (9, 0, '07');
)";

void makeFile(const QString& path, const QString& script) {
    Database database(path, Database::Mode::ReadWriteCreate);
    database.execScript(script);
}

QByteArray hashOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString show(const db::Value& v) {
    switch (v.type()) {
    case db::Value::Type::Null:
        return QStringLiteral("NULL");
    case db::Value::Type::Text:
        return u'\'' + v.toString() + u'\'';
    case db::Value::Type::Blob:
        return QStringLiteral("x") + QString::fromLatin1(v.toBlob().toHex());
    case db::Value::Type::Real:
        return v.toString() + u'r';
    default:
        return v.toString();
    }
}

// Every row of the listed tables, with each value's type visible.
QStringList rowsOf(const QString& path, const QStringList& tables) {
    Database database(path, Database::Mode::ReadOnly);
    QStringList out;
    for (const QString& t : tables) {
        if (!database.tableExists(t))
            continue;
        for (const db::Record& r : database.query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t))) {
            QStringList cells;
            for (const db::Value& v : r.values())
                cells << show(v);
            out << t + u':' + cells.join(u'|');
        }
    }
    return out;
}

class CheckBasesTest : public ::testing::Test {
public:
    testenv::TestEnv env;
    core::UpgradeFiles files{env.home()};
    void makeOld(const QString& extra = {}) {
        makeFile(files.data, QString::fromUtf8(kOldLayout) + QString::fromUtf8(kOldRows) + extra);
    }
    void makeNew(const QString& extra = {}) {
        makeFile(files.upgrade, QString::fromUtf8(kNewLayout) + extra);
    }
    bool leftovers() const {
        return QFileInfo::exists(files.work) || QFileInfo::exists(files.work + "-journal") ||
               QFileInfo::exists(files.backup);
    }

    // The rows every correct upgrade of makeOld() into makeNew() ends with.
    const QStringList expected = {
        "CLUB:1|'СШ «Олимп»'|'1'|x00ff10",
        "GRADE_SET:1|'III юн'|0",
        "GRADE_SET:2|'II юн'|1",
        "GRADE_SET:3|'I юн'|2",
        "GRADE_SET:5|'КМС'|6",
        "GIRLS:3|'Иванова Анна'|'7'|1|NULL|1",
        "GIRLS:7|'Петрова Ёлка'|'07'|0|NULL|1",
        "GIRLS:12|''|NULL|NULL|NULL|1",
        "PAYMENTS:2|1500.5r|'7'",
        "PAYMENTS:9|0r|'07'",
        "VISITS:1|'1'|0",
    };
};

TEST_F(CheckBasesTest, OldFileMovesIntoNewLayoutWithEveryRowAndId) {
    makeOld();
    makeNew();
    ASSERT_EQ(core::upgradeDataFile(env.home(), kTables), core::UpgradeOutcome::Upgraded);

    // Rows and IDs intact, appended fields empty (or their default), the
    // shipped grades and club replaced by the old ones, the new table's
    // shipped row kept.
    EXPECT_EQ(rowsOf(files.data, kTables), expected);
    EXPECT_FALSE(QFileInfo::exists(files.upgrade));
    EXPECT_FALSE(leftovers());

    Database database(files.data);
    EXPECT_EQ(database.fieldNames("GIRLS").size(), 6);
    // IDs given out in the old file are not given out again.
    EXPECT_EQ(database.insert("GIRLS", {"GIRL_NAME"}, {"Новая"}), 41);
    EXPECT_EQ(database.insert("GRADE_SET", {"GRADE_SET_NAME"}, {"МС"}), 6);
    // The new file's index came along.
    EXPECT_EQ(database.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'GIRLS_KEY'").toInt(), 1);
}

TEST_F(CheckBasesTest, RunningTwiceOrAfterAStopIsHarmless) {
    // Each case leaves the folder as an upgrade stopped at some point would.
    struct Case {
        const char* name;
        std::function<void(CheckBasesTest&)> stop;
    };
    const std::vector<Case> cases = {
        {"nothing stopped", [](CheckBasesTest&) {}},
        {"half-filled working file",
         [](CheckBasesTest& t) {
             makeFile(t.files.work, QString::fromUtf8(kNewLayout) +
                                        "INSERT INTO GIRLS (ID, GIRL_NAME) VALUES (3, 'Иванова Анна');");
             QFile(t.files.work + "-journal").open(QIODevice::WriteOnly);
         }},
        {"stopped between the renames",
         [](CheckBasesTest& t) {
             QFile::copy(t.files.upgrade, t.files.work);
             QFile::rename(t.files.data, t.files.backup);
         }},
        {"stopped before the upgrade file was deleted",
         [](CheckBasesTest& t) {
             ASSERT_EQ(core::upgradeDataFile(t.env.home(), kTables), core::UpgradeOutcome::Upgraded);
             makeFile(t.files.backup, QString::fromUtf8(kOldLayout) + QString::fromUtf8(kOldRows));
             t.makeNew();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& f : QDir(env.home()).entryList(QDir::Files))
            QFile::remove(env.path(f));
        makeOld();
        makeNew();
        c.stop(*this);
        EXPECT_TRUE(core::CheckBases(env.home(), kTables));
        EXPECT_EQ(rowsOf(files.data, kTables), expected);
        EXPECT_FALSE(QFileInfo::exists(files.upgrade));
        EXPECT_FALSE(leftovers());

        // The next version's upgrade file over the upgraded file: the same rows.
        makeNew();
        EXPECT_TRUE(core::CheckBases(env.home(), kTables));
        EXPECT_EQ(rowsOf(files.data, kTables), expected);
    }
    EXPECT_TRUE(env.prompt.asked.isEmpty());
}

TEST_F(CheckBasesTest, FailureLeavesTheDataFileAsItWas) {
    struct Case {
        const char* name;
        QString oldExtra;
        QString newExtra;
        QString message;
    };
    const std::vector<Case> cases = {
        {"old table with a field the new one lacks", "ALTER TABLE PAYMENTS ADD COLUMN PAYMENT_NOTE TEXT;", "",
         "Ошибка 3265, В таблице PAYMENTS нового файла данных нет поля номер 3 (PAYMENT_NOTE)"},
        // GIRLS has been copied by then: nothing of it may reach the data file.
        {"unreadable table",
         "PRAGMA writable_schema = ON;"
         "UPDATE sqlite_master SET sql = 'CREATE VIRTUAL TABLE PAYMENTS USING nosuchmodule(a, b)', rootpage "
         "= 0 "
         "WHERE name = 'PAYMENTS';"
         "PRAGMA writable_schema = OFF;",
         "", "Ошибка 1, no such module: nosuchmodule"},
        {"value the new field refuses", "",
         "CREATE TRIGGER refuse BEFORE INSERT ON PAYMENTS WHEN NEW.PAYMENT_SUM > 1000 "
         "BEGIN SELECT RAISE(ABORT, 'сумма не принята'); END;",
         "Ошибка 19, сумма не принята"},
        {"old table with rows that the new file lacks", "", "DROP TABLE PAYMENTS;",
         "Ошибка 3078, В новом файле данных нет таблицы PAYMENTS, её записи были бы потеряны"},
        {"old file that is no data file", "", "", "Ошибка 26, Это не файл данных программы."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& f : QDir(env.home()).entryList(QDir::Files))
            QFile::remove(env.path(f));
        if (c.message.contains("Ошибка 26")) {
            QFile f(files.data);
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(4096, 'x'));
        } else {
            makeOld(c.oldExtra);
        }
        makeNew(c.newExtra);
        const QByteArray dataBefore = hashOf(files.data);
        const QByteArray upgradeBefore = hashOf(files.upgrade);
        env.prompt.asked.clear();

        EXPECT_FALSE(core::CheckBases(env.home(), kTables));
        ASSERT_EQ(env.prompt.asked.size(), 1);
        EXPECT_TRUE(env.prompt.last().text.startsWith("Ошибка "));
        EXPECT_TRUE(env.prompt.last().text.endsWith(c.message)) << env.prompt.last().text.toStdString();
        EXPECT_EQ(env.prompt.last().icon, ui::Icon::Critical);
        EXPECT_EQ(hashOf(files.data), dataBefore);
        EXPECT_EQ(hashOf(files.upgrade), upgradeBefore);
        EXPECT_FALSE(leftovers());
    }
}

TEST_F(CheckBasesTest, TablesMissingOnOneSideAreSkipped) {
    // The old file lacks VISITS (new in this version); the new file lacks an
    // empty old table: both skipped, the upgrade completes.
    makeOld("CREATE TABLE OLD_ONLY (ID INTEGER PRIMARY KEY);");
    makeNew();
    EXPECT_TRUE(core::CheckBases(env.home(), QStringList(kTables) << "OLD_ONLY"));
    EXPECT_EQ(rowsOf(files.data, kTables), expected);
    EXPECT_TRUE(env.prompt.asked.isEmpty());
}

TEST_F(CheckBasesTest, FileCases) {
    // Only the upgrade file: it becomes the data file, shipped rows included.
    makeNew();
    const QByteArray shipped = hashOf(files.upgrade);
    EXPECT_EQ(core::upgradeDataFile(env.home(), kTables), core::UpgradeOutcome::Installed);
    EXPECT_EQ(hashOf(files.data), shipped);
    EXPECT_FALSE(QFileInfo::exists(files.upgrade));

    // Only the data file: nothing happens.
    EXPECT_EQ(core::upgradeDataFile(env.home(), kTables), core::UpgradeOutcome::Nothing);
    EXPECT_EQ(hashOf(files.data), shipped);

    // Neither: nothing happens, nothing is created.
    QFile::remove(files.data);
    EXPECT_TRUE(core::CheckBases(env.home(), kTables));
    EXPECT_TRUE(QDir(env.home()).entryList(QDir::Files).filter("mdb").isEmpty());
    EXPECT_TRUE(env.prompt.asked.isEmpty());
}

TEST_F(CheckBasesTest, WhatAStoppedProgramLeftDoesNotBlockTheUpgrade) {
    struct Case {
        const char* name;
        std::function<void(CheckBasesTest&)> leave;
    };
    const std::vector<Case> cases = {
        // Killed at the first flush of a write: the journal's header never
        // reached the disk, so the engine ignores it, but it is there.
        {"journal with an empty header",
         [](CheckBasesTest& t) {
             QFile journal(t.files.data + "-journal");
             ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
             journal.write(QByteArray(512, '\0') + QByteArray(4096, 'x'));
         }},
        {"the same beside the upgrade file",
         [](CheckBasesTest& t) {
             QFile journal(t.files.upgrade + "-journal");
             ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
             journal.write(QByteArray(512, '\0'));
         }},
        // Killed in the middle of a write that had already reached the file:
        // its live journal brings the file back to what was committed.
        {"live journal of a write cut off",
         [](CheckBasesTest& t) {
             const QString elsewhere = t.env.path("elsewhere.mdb");
             ASSERT_TRUE(QFile::copy(t.files.data, elsewhere));
             Database writer(elsewhere);
             writer.execScript("PRAGMA cache_size = 10; BEGIN");
             for (int i = 0; i < 3000; ++i)
                 writer.exec("INSERT INTO GIRLS (GIRL_NAME, GIRL_KEY) VALUES (?, ?)",
                             {QString(60, QChar(u'ж')), QString::number(1000 + i)});
             ASSERT_TRUE(QFileInfo::exists(elsewhere + "-journal"));
             QFile::remove(t.files.data);
             ASSERT_TRUE(QFile::copy(elsewhere, t.files.data));
             ASSERT_TRUE(QFile::copy(elsewhere + "-journal", t.files.data + "-journal"));
             writer.execScript("ROLLBACK");
             ASSERT_NE(hashOf(t.files.data), hashOf(elsewhere)) << "the write never reached the file";
         }},
        // A working file filled by an upgrade that could not put it in place.
        {"leftover working file",
         [](CheckBasesTest& t) {
             QFile part(t.files.work);
             ASSERT_TRUE(part.open(QIODevice::WriteOnly));
             part.write(QByteArray(1 << 20, 'x'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& f : QDir(env.home()).entryList(QDir::Files))
            QFile::remove(env.path(f));
        makeOld();
        makeNew();
        c.leave(*this);
        EXPECT_TRUE(core::CheckBases(env.home(), kTables));
        EXPECT_TRUE(env.prompt.asked.isEmpty()) << env.prompt.messages().join('\n').toStdString();
        EXPECT_EQ(rowsOf(files.data, kTables), expected);
        EXPECT_FALSE(QFileInfo::exists(files.upgrade));
        EXPECT_FALSE(QFileInfo::exists(files.data + "-journal"));
        EXPECT_FALSE(leftovers());
    }
}

TEST_F(CheckBasesTest, AWorkingFileThatCannotBePutInPlaceIsRemoved) {
    makeOld();
    makeNew();
    // Something in the backup's place that cannot be removed.
    ASSERT_TRUE(QDir().mkpath(files.backup + "/занято"));
    const QByteArray before = hashOf(files.data);
    EXPECT_FALSE(core::CheckBases(env.home(), kTables));
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_TRUE(env.prompt.last().text.startsWith("Ошибка 75, Не удалось удалить файл"))
        << env.prompt.last().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(files.work));
    EXPECT_EQ(hashOf(files.data), before);
    EXPECT_TRUE(QFileInfo::exists(files.upgrade));
}

TEST_F(CheckBasesTest, AFileAnotherProgramIsWritingIsLeftAlone) {
    makeOld();
    makeNew();
    Database other(files.data);
    other.execScript("BEGIN IMMEDIATE; UPDATE GIRLS SET GIRL_NAME = 'пишется' WHERE ID = 3;");
    ASSERT_TRUE(QFileInfo::exists(files.data + "-journal"));

    EXPECT_FALSE(core::CheckBases(env.home(), kTables)); // waits for it a while first
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_TRUE(env.prompt.last().text.startsWith("Ошибка 5, Файл данных занят другой программой."))
        << env.prompt.last().text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(files.data + "-journal")) << "another program's journal was removed";
    EXPECT_TRUE(QFileInfo::exists(files.upgrade));
    EXPECT_FALSE(leftovers());
    other.execScript("COMMIT");
    EXPECT_EQ(Database(files.data).scalar("SELECT GIRL_NAME FROM GIRLS WHERE ID = 3").toString(), "пишется");
}

// The program's own tables: an older data file whose GIRLS lacks the newest
// field and which has no VISITS yet, moved into a new program's shipped file.
TEST_F(CheckBasesTest, RealDataFileOfAnOlderVersion) {
    QStringList all;
    for (const core::TableDef& t : core::schemaTables())
        all << t.name;
    ASSERT_EQ(all.size(), 27);
    const auto schemaOf = [](const QString& path) {
        QStringList out;
        Database database(path, Database::Mode::ReadOnly);
        for (const db::Record& r :
             database.query("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"))
            out << r.at(0).toString() + ' ' + r.at(1).toString() + ' ' + r.at(2).toString();
        return out;
    };
    core::openDataFile(files.upgrade); // shipped: club, section, grades, order kinds
    const QStringList shippedSchema = schemaOf(files.upgrade);

    QString lastGirlsField;
    {
        Database old(files.data, Database::Mode::ReadWriteCreate);
        for (const core::TableDef& t : core::schemaTables()) {
            if (t.name == "VISITS")
                continue;
            auto fields = t.fields;
            if (t.name == "GIRLS") {
                lastGirlsField = fields.back().name;
                fields.pop_back();
            }
            QStringList cols;
            for (const core::FieldDef& f : fields)
                cols << f.name + ' ' + f.type;
            old.execScript(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, cols.join(", ")));
        }
        core::seedRows(old);
        // The user's rows in every table, IDs with gaps; one shipped grade
        // renamed and one deleted.
        for (const core::TableDef& t : core::schemaTables()) {
            if (t.name == "VISITS")
                continue;
            const QStringList names = old.fieldNames(t.name);
            for (int id : {101, 105, 109}) {
                std::vector<db::Value> values{id};
                for (qsizetype i = 1; i < names.size(); ++i) {
                    const QString type = t.fields.at(static_cast<size_t>(i)).type;
                    if (type.startsWith("TEXT"))
                        values.emplace_back(QStringLiteral("Текст %1 «%2»").arg(id).arg(i));
                    else if (type.startsWith("REAL"))
                        values.emplace_back(id + 0.25);
                    else if (type.startsWith("BLOB"))
                        values.emplace_back(QByteArray("\x00\x01\xFF", 3));
                    else if (i % 7 == 0)
                        values.emplace_back(nullptr);
                    else
                        values.emplace_back(id * 10 + i);
                }
                old.insert(t.name, names, values);
            }
            old.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = 105").arg(t.name));
        }
        old.exec("UPDATE GRADE_SET SET GRADE_SET_SHORTNAME = 'III юн.' WHERE GRADE_SET_INDEX = 0");
        old.exec("DELETE FROM GRADE_SET WHERE GRADE_SET_INDEX = 7");
    }
    QStringList before = rowsOf(files.data, all);
    const QString newField =
        core::findTable("GIRLS")->fields.back().type.contains("DEFAULT 0") ? "|0" : "|NULL";
    for (QString& row : before)
        if (row.startsWith("GIRLS:"))
            row += newField;

    EXPECT_TRUE(core::CheckBases(env.home()));
    EXPECT_TRUE(env.prompt.asked.isEmpty()) << env.prompt.messages().join('\n').toStdString();
    EXPECT_EQ(rowsOf(files.data, all), before);

    // The new layout exactly as shipped: tables and indexes.
    EXPECT_EQ(schemaOf(files.data), shippedSchema);
    Database upgraded = core::openDataFile(files.data);
    EXPECT_EQ(upgraded.fieldNames("GIRLS").back(), lastGirlsField);
    EXPECT_EQ(upgraded.scalar("SELECT count(*) FROM GRADE_SET").toInt(), 7 + 2);
    EXPECT_EQ(upgraded.scalar("SELECT count(*) FROM VISITS").toInt(), 0);
    EXPECT_EQ(upgraded.insert("GIRLS", {"GIRL_NAME"}, {"Новая"}), 110);
}

// The new layout keeps one attendance mark per athlete and day; an old file
// holding a day twice still moves into it, with the mark the journal showed.
TEST_F(CheckBasesTest, DoubledAttendanceDaysMoveIntoTheNewLayoutOnce) {
    core::openDataFile(files.upgrade);
    {
        Database old(files.data, Database::Mode::ReadWriteCreate);
        old.execScript(
            "CREATE TABLE VISITS (VISIT_ID INTEGER PRIMARY KEY AUTOINCREMENT, VISIT_GIRL TEXT, "
            "VISIT_DAY INTEGER, VISIT_MONTH INTEGER, VISIT_YEAR INTEGER, VISIT_RES INTEGER);"
            "INSERT INTO VISITS (VISIT_ID, VISIT_GIRL, VISIT_DAY, VISIT_MONTH, VISIT_YEAR, VISIT_RES) VALUES "
            "(4, '7', 1, 3, 2024, 7), (5, '7', 1, 3, 2024, 2), (9, '7', 1, 3, 2024, 1), (12, '7', 2, 3, "
            "2024, 0);");
    }
    EXPECT_TRUE(core::CheckBases(env.home()));
    EXPECT_TRUE(env.prompt.asked.isEmpty()) << env.prompt.messages().join('\n').toStdString();
    EXPECT_EQ(rowsOf(files.data, {"VISITS"}),
              (QStringList{"VISITS:5|'7'|1|3|2024|2", "VISITS:12|'7'|2|3|2024|0"}));
    Database upgraded = core::openDataFile(files.data);
    EXPECT_THROW(upgraded.insert("VISITS", {"VISIT_GIRL", "VISIT_DAY", "VISIT_MONTH", "VISIT_YEAR"},
                                 {"7", 2, 3, 2024}),
                 db::Error);
}

} // namespace
