/*
 * Checks the data file that core::openDataFile leaves on disk: its tables and field order, the
 * rows a new file starts with, and what becomes of a file made earlier. GoogleTest builds a new
 * fixture for each test, so a data file is already open when the test body starts. The expected
 * layouts are literals here instead of being derived from core::schemaTables(), so moving or
 * renaming a listed field fails a test. The tests of older files build one by hand through a plain
 * Database, let that connection end, and then pass the same path to openDataFile.
 */
#include "core/Schema.h"
#include "core/DataFile.h"

#include "support/TestEnv.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using db::Database;
using db::Value;

namespace {

// The order in which the upgrade copies the tables; a table missing from it
// would lose its rows at an upgrade.
const QStringList kUpgradeOrder = {
    "CLUB",          "SECTIONS",  "LEVEL_SET",     "BASE_SET",  "GRADE_SET", "ORDER_SET",     "GROUP_SET",
    "COACH_SET",     "VID_SET",   "TYPE_SET",      "SYMBOLES",  "GIRLS",     "EVENTS_HEADER", "PAYMENTS",
    "ORDERS_SAVEDH", "EVENTS",    "ORDERS_SAVEDS", "ORDERS",    "PREV",      "DIARY_EL",      "DIARY_FF",
    "DIARY_PP",      "DIARY_SYM", "DIARY_TR",      "DIARY_TXT", "SYM_SET",   "VISITS"};

class SchemaTest : public ::testing::Test {
protected:
    // Takes the first field of each row as text and keeps the query's row order, so one EXPECT_EQ
    // against a list checks both content and order.
    QStringList column(const QString& sql, const std::vector<Value>& params = {}) {
        QStringList out;
        for (const db::Record& r : database.query(sql, params))
            out << r.at(0).toString();
        return out;
    }
    // The table name is pasted into the SQL because SQLite cannot bind a name as a parameter. Pass
    // only fixed names from the schema.
    qint64 count(const char* table) {
        return database.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // Must stay declared before database: members are built in this order, and the path from env
    // is needed to open the file. Destruction runs the other way, so the connection goes before
    // the environment.
    testenv::TestEnv env;
    Database database = core::openDataFile(env.dataFile());
};

TEST_F(SchemaTest, NewFileHasEveryTableInUpgradeOrderAsDefined) {
    QStringList defined;
    for (const core::TableDef& t : core::schemaTables())
        defined << t.name;
    EXPECT_EQ(defined, kUpgradeOrder);
    // In a new file the rowid order of sqlite_master is the order of creation. The name filter
    // drops sqlite_sequence, the table SQLite itself adds once a key uses AUTOINCREMENT.
    EXPECT_EQ(
        column(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY rowid"),
        kUpgradeOrder);

    for (const core::TableDef& t : core::schemaTables()) {
        SCOPED_TRACE(t.name.toStdString());
        QStringList names, types;
        for (const db::Record& r :
             database.query("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid", {t.name})) {
            names << r.text("name");
            types << r.text("type");
            // The current name is already in the list, so a size of 1 means the first field: pk
            // must be 1 there and 0 for the rest, which rules out a key over several fields.
            EXPECT_EQ(r["pk"].toInt(), names.size() == 1 ? 1 : 0) << "only the first field is the key";
        }
        EXPECT_EQ(names, t.fieldNames());
        EXPECT_EQ(types.value(0), "INTEGER");
        EXPECT_TRUE(database.scalar("SELECT sql FROM sqlite_master WHERE name = ?", {t.name})
                        .toString()
                        .contains("AUTOINCREMENT"));
        // The lookup ignores case and must return the very element of schemaTables(), since
        // addresses are compared. A lookup that returned a pointer to a copy would fail.
        EXPECT_EQ(core::findTable(t.name.toLower()), &t);
    }
    EXPECT_EQ(core::findTable("NO_SUCH_TABLE"), nullptr);
}

TEST_F(SchemaTest, FieldsStandWhereTheirOwnersPutThem) {
    // The result of findTable is dereferenced unchecked, so a name that is not in the schema would
    // crash the test instead of failing it.
    auto fields = [](const char* table) { return core::findTable(table)->fieldNames(); };

    EXPECT_EQ(fields("VISITS"),
              (QStringList{"VISIT_ID", "VISIT_GIRL", "VISIT_DAY", "VISIT_MONTH", "VISIT_YEAR", "VISIT_RES"}));
    EXPECT_EQ(fields("SECTIONS"),
              (QStringList{"SECTION_ID", "SECTION_NAME", "SECTION_SKLON", "SECTION_CLUB", "SECTION_KEY"}));
    EXPECT_EQ(fields("GRADE_SET"), (QStringList{"GRADE_SET_ID", "GRADE_SET_SHORTNAME", "GRADE_SET_INDEX",
                                                "GRADE_SET_SHOW", "GRADE_CLUB", "GRADE_SET_NAME"}));

    const QStringList girls = fields("GIRLS");
    // Stops here on a wrong count, because the tail check below counts from the front: with 72
    // fields, mid(68) is exactly the last four.
    ASSERT_EQ(girls.size(), 72);
    EXPECT_EQ(girls.mid(0, 5), (QStringList{"ID", "GIRL_KEY", "GIRL_SECTION", "GIRL_EXIST", "GIRL_NAME"}));
    EXPECT_EQ(girls.mid(68), (QStringList{"GIRL_MS", "GIRL_MS_ORD", "GIRL_MS_1", "GIRL_MS_1_ORD"}));

    // The undo snapshot keeps the athlete's fields at fixed positions: the
    // changed-field lists stored in PREV_STRING count on them.
    const QStringList prev = fields("PREV");
    ASSERT_EQ(prev.size(), 54);
    // Positions in the table below are relative to this field. With base 7, position 2 is index 9
    // and position 44 is index 51, the last one before the two fields that mid(52) checks.
    const int base = prev.indexOf("PREV_GIRL_GROUP");
    ASSERT_EQ(base, 7);
    struct Pos {
        int position;
        const char* field;
    };
    for (const Pos& p : {Pos{2, "PREV_GIRL_GRADE"}, Pos{3, "PREV_GIRL_IN"}, Pos{7, "PREV_GIRL_3UN"},
                         Pos{13, "PREV_GIRL_KMS"}, Pos{15, "PREV_GIRL_3UN_1"}, Pos{23, "PREV_GIRL_IN_ORD"},
                         Pos{27, "PREV_GIRL_3UN_ORD"}, Pos{42, "PREV_GIRL_MS_1_ORD"},
                         Pos{43, "PREV_GIRL_EXIST"}, Pos{44, "PREV_GIRL_BASE"}})
        EXPECT_EQ(prev.value(base + p.position), QString(p.field)) << p.position;
    // The grade expiry was appended after the list of the changed fields.
    EXPECT_EQ(prev.mid(52), (QStringList{"PREV_STRING", "PREV_GIRL_GDADE_DATE"}));

    // COL_H1 stands at index 3 and COL_H18 at index 20, which leaves exactly 16 places for the
    // columns between them. A column added or dropped there shifts the tail and fails the second
    // check.
    const QStringList rows = fields("ORDERS_SAVEDS");
    EXPECT_EQ(rows.mid(0, 4), (QStringList{"ORDER_SAVEDS_ID", "ORDER_SAVEDS_PARENT", "ORDER_SAVEDS_GIRL_NAME",
                                           "ORDER_SAVEDS_COL_H1"}));
    EXPECT_EQ(rows.mid(20),
              (QStringList{"ORDER_SAVEDS_COL_H18", "ORDER_SAVEDS_SECTION", "ORDER_SAVEDS_KEY"}));
    EXPECT_EQ(fields("DIARY_FF").mid(1, 6),
              (QStringList{"DIARY_FF_GIRL", "DIARY_FF_YEAR", "DIARY_FF_HEIGHT_0", "DIARY_FF_WEIGHT_0",
                           "DIARY_FF_OFP_0", "DIARY_FF_NOTE_0"}));
    // Only the first group of four and the very last name are compared; the order of the fields
    // between them is not covered.
    EXPECT_EQ(fields("DIARY_FF").last(), "DIARY_FF_NOTE_11");

    // Types the readers depend on: money as numbers, pictures as bytes, and
    // a yes/no field that a new row leaves out reads as No.
    const auto typeOf = [](const char* table, const char* field) {
        for (const core::FieldDef& f : core::findTable(table)->fields)
            if (f.name == QLatin1String(field))
                return f.type;
        // An unknown field gives an empty type, which matches none of the expected ones, so a
        // renamed field fails the comparison.
        return QString();
    };
    EXPECT_EQ(typeOf("GROUP_SET", "GROUP_SET_PAY"), "REAL");
    EXPECT_EQ(typeOf("PAYMENTS", "PAYMENT_DATE"), "TEXT");
    EXPECT_EQ(typeOf("GIRLS", "GIRL_PHOTO"), "BLOB");
    database.insert("ORDERS_SAVEDH", {"ORDER_SAVEDH_NUMB"}, {"1"});
    // The type is checked before the value: it shows that the omitted field holds a stored number,
    // so the No below does not depend on how a null converts.
    EXPECT_EQ(database.scalar("SELECT ORDER_SAVEDH_TRANSACT FROM ORDERS_SAVEDH").type(),
              Value::Type::Integer);
    EXPECT_FALSE(database.scalar("SELECT ORDER_SAVEDH_TRANSACT FROM ORDERS_SAVEDH").toBool());
}

TEST_F(SchemaTest, NewFileBringsClubSectionGradesAndOrderKinds) {
    // Stops the test unless there is exactly one row, since the result of queryOne is dereferenced
    // on the next line. The same guard stands before the section's row.
    ASSERT_EQ(count("CLUB"), 1);
    const db::Record club = *database.queryOne("SELECT * FROM CLUB");
    // The key is the row's own id written as text. Other rows refer to the club by this key, as
    // SECTION_CLUB and ORDER_SET_CLUB do below.
    EXPECT_EQ(club.text("CLUB_KEY"), club["ID"].toString());
    EXPECT_FALSE(club.text("CLUB_FULLNAME").isEmpty());
    const QString clubKey = club.text("CLUB_KEY");

    ASSERT_EQ(count("SECTIONS"), 1);
    const db::Record section = *database.queryOne("SELECT * FROM SECTIONS");
    EXPECT_EQ(section.text("SECTION_KEY"), section["SECTION_ID"].toString());
    EXPECT_EQ(section["SECTION_KEY"].type(), Value::Type::Text);
    EXPECT_FALSE(section.text("SECTION_NAME").isEmpty());
    EXPECT_EQ(section.text("SECTION_CLUB"), clubKey);

    EXPECT_EQ(column("SELECT GRADE_SET_SHORTNAME FROM GRADE_SET ORDER BY GRADE_SET_INDEX"),
              (QStringList{"III юн", "II юн", "I юн", "III вз", "II вз", "I вз", "КМС", "МС"}));
    // Read apart from the names, so that a gap or two grades sharing an index shows up even if the
    // names happen to come out in the right order.
    EXPECT_EQ(column("SELECT GRADE_SET_INDEX FROM GRADE_SET ORDER BY GRADE_SET_INDEX"),
              (QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}));
    // coalesce makes a NULL name count as empty; a plain comparison with '' would pass over NULL
    // rows.
    EXPECT_EQ(
        database.scalar("SELECT count(*) FROM GRADE_SET WHERE coalesce(GRADE_SET_NAME, '') = ''").toInt(), 0);

    // Stored in kind order, so the first six rows in stored order are kinds 0
    // to 5 (the club card rewrites their header and signatory).
    const std::vector<db::Record> kinds = database.query("SELECT * FROM ORDER_SET");
    // The query has no ORDER BY since the stored order is what is being tested. The size must be
    // right before the loop and kinds[3] index into the result.
    ASSERT_EQ(kinds.size(), 8u);
    const QStringList keywords = {"ГРУППА_ИЗ", "ГРУППА_ИЗ_СОКР", "ГРУППА_ИЗ_ОТЧ", "ГРУППА_В", "ГРУППА_В_СОКР",
                                  "ТРЕНЕР_ОТ", "ТРЕНЕР_К",       "РАЗРЯД",        "ДАТА",     "СЕКЦИЯ_ПО"};
    QSet<QString> names;
    for (int i = 0; i < 8; ++i) {
        const db::Record& k = kinds[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(k["ORDER_SET_INDEX"].toInt(), i);
        EXPECT_EQ(k.text("ORDER_SET_KEY"), k["ORDER_SET_ID"].toString());
        EXPECT_EQ(k.text("ORDER_SET_CLUB"), clubKey);
        EXPECT_EQ(k.text("ORDER_SET_CAPTION"), club.text("CLUB_FULLNAME"));
        const int vid = static_cast<int>(k["ORDER_SET_VID"].toInt());
        EXPECT_TRUE(vid == 0 || vid == 1);
        // Names go into the set in upper case, so two kinds whose names differ only in case
        // collapse into one and the final size falls below 8.
        names.insert(k.text("ORDER_SET_NAME").toUpper());
        for (const char* f : {"ORDER_SET_NAME", "ORDER_SET_ABOUTE", "ORDER_SET_BASED", "ORDER_SET_TEXT"})
            EXPECT_FALSE(k.text(f).trimmed().isEmpty()) << f;
        // Every field a document reads without a default is filled.
        for (int n = 1; n <= 5; ++n)
            for (const char* part : {"FONTNAME", "FONTBOLD", "FONTITALIC", "FONTSIZE"})
                EXPECT_FALSE(k[QStringLiteral("ORDER_SET_T%1_%2").arg(n).arg(QLatin1String(part))].isNull())
                    << n << part;
        for (const char* f : {"ORDER_SET_T3_FONALG", "ORDER_SET_T4_FONALG", "ORDER_SET_T5_FONALG"})
            EXPECT_FALSE(k[f].isNull()) << f;
        // A misspelt word between slashes would reach the order as plain text.
        const QStringList paragraph = k.text("ORDER_SET_TEXT").split(u'/');
        // Splitting at slashes puts the keywords at odd positions: "от /ДАТА/ г." gives "от ",
        // "ДАТА", " г.". A single unpaired slash also fails, because plain text then lands at an
        // odd position.
        for (int p = 1; p < paragraph.size(); p += 2)
            EXPECT_TRUE(keywords.contains(paragraph[p])) << paragraph[p].toStdString();
        const QStringList basis = k.text("ORDER_SET_BASED").split(u'/');
        // The basis takes the same keywords except ГРУППА_ИЗ_ОТЧ, which is accepted only in the
        // order's text.
        for (int p = 1; p < basis.size(); p += 2)
            EXPECT_TRUE(keywords.contains(basis[p]) && basis[p] != "ГРУППА_ИЗ_ОТЧ") << basis[p].toStdString();
    }
    EXPECT_EQ(names.size(), 8);
    EXPECT_EQ(kinds[3].text("ORDER_SET_BASED").count(u'*'), 3) << "the expulsion basis is a list of reasons";
}

// Tries the first rows twice more, once by reopening the file and once by calling seedRows
// directly. Neither may add a row to tables that are already filled.
TEST_F(SchemaTest, ReopeningKeepsTheFirstRowsOnce) {
    database.close();
    database = core::openDataFile(env.dataFile());
    core::seedRows(database);
    EXPECT_EQ(count("CLUB"), 1);
    EXPECT_EQ(count("SECTIONS"), 1);
    EXPECT_EQ(count("GRADE_SET"), 8);
    EXPECT_EQ(count("ORDER_SET"), 8);
}

TEST_F(SchemaTest, AnIdIsNeverGivenTwice) {
    const qint64 first = database.insert("GIRLS", {"GIRL_NAME"}, {"Ёлкина Анна"});
    const qint64 second = database.insert("GIRLS", {"GIRL_NAME"}, {"Семёнова Ольга"});
    // The row with the highest id is deleted on purpose. Without AUTOINCREMENT SQLite would take
    // the highest remaining id plus one: after ids 1 and 2, deleting 2 would give 2 again instead
    // of 3.
    database.exec("DELETE FROM GIRLS WHERE ID = ?", {static_cast<long long>(second)});
    database.close();
    // Reopening shows that the highest id ever given is kept in the file and not just in the
    // connection.
    database = core::openDataFile(env.dataFile());
    const qint64 third = database.insert("GIRLS", {"GIRL_NAME"}, {"Петрова Мария"});
    EXPECT_GT(third, second);
    EXPECT_GT(second, first);
}

TEST_F(SchemaTest, OlderFileGainsMissingTablesAndStillOpens) {
    database.close();
    const QString path = env.path("old.mdb");
    {
        // The block ends this connection before openDataFile opens the same path.
        Database old(path, Database::Mode::ReadWriteCreate);
        // An athlete table from before the key field existed.
        old.execScript(
            "CREATE TABLE GIRLS (ID INTEGER PRIMARY KEY AUTOINCREMENT, GIRL_SECTION TEXT, GIRL_NAME TEXT);"
            "INSERT INTO GIRLS (GIRL_SECTION, GIRL_NAME) VALUES ('1', 'Иванова Анна');");
    }
    database = core::openDataFile(path);
    EXPECT_TRUE(database.tableExists("VISITS"));
    // Only whole tables are added. A table that already exists keeps its own fields, so GIRL_KEY
    // is still absent after opening.
    EXPECT_EQ(database.fieldNames("GIRLS"), (QStringList{"ID", "GIRL_SECTION", "GIRL_NAME"}));
    EXPECT_EQ(count("GIRLS"), 1);
    EXPECT_EQ(count("CLUB"), 0) << "rows are only brought by a new file";
}

// One attendance mark per athlete and day. A file that holds several rows of
// a day (from before the key) opens with the one the journal shows: the
// first row holding one of the four marks, else the first row.
TEST_F(SchemaTest, AnAttendanceDayHoldsOneRowAndAFileWithMoreStillOpens) {
    const QStringList fields{"VISIT_GIRL", "VISIT_DAY", "VISIT_MONTH", "VISIT_YEAR", "VISIT_RES"};
    database.insert("VISITS", fields, {"7", 1, 3, 2024, 0});
    // The key covers athlete, day, month and year but not the mark, so a different mark for the
    // same day is refused as well.
    EXPECT_THROW(database.insert("VISITS", fields, {"7", 1, 3, 2024, 2}), db::Error);
    database.insert("VISITS", fields, {"07", 1, 3, 2024, 2}); // keys are text
    database.close();

    const QString path = env.path("doubled.mdb");
    {
        Database old(path, Database::Mode::ReadWriteCreate);
        // Ids run from 1 to 9 in the order written. Day 1.3 keeps id 1, its first mark; day 2.3
        // skips the 9 and keeps id 4; day 3.3 has no valid mark and keeps id 6, the NULL. Athlete
        // '07' and day 1.4 have single rows, so ids 1, 4, 6, 8 and 9 remain.
        old.execScript(
            "CREATE TABLE VISITS (VISIT_ID INTEGER PRIMARY KEY AUTOINCREMENT, VISIT_GIRL TEXT, "
            "VISIT_DAY INTEGER, VISIT_MONTH INTEGER, VISIT_YEAR INTEGER, VISIT_RES INTEGER);"
            "INSERT INTO VISITS (VISIT_GIRL, VISIT_DAY, VISIT_MONTH, VISIT_YEAR, VISIT_RES) VALUES "
            "('7', 1, 3, 2024, 1), ('7', 1, 3, 2024, 3),"
            "('7', 2, 3, 2024, 9), ('7', 2, 3, 2024, 2), ('7', 2, 3, 2024, 0),"
            "('7', 3, 3, 2024, NULL), ('7', 3, 3, 2024, 8),"
            "('07', 1, 3, 2024, 0), ('7', 1, 4, 2024, 0);");
    }
    database = core::openDataFile(path);
    // IFNULL is needed because joining text with NULL gives NULL in SQL, which would hide the
    // whole row's label.
    EXPECT_EQ(column("SELECT VISIT_GIRL || ' ' || VISIT_DAY || '.' || VISIT_MONTH || ' ' || "
                     "IFNULL(VISIT_RES, '-') FROM VISITS ORDER BY VISIT_ID"),
              (QStringList{"7 1.3 1", "7 2.3 2", "7 3.3 -", "07 1.3 0", "7 1.4 0"}));
    // After the doubles are removed the older file enforces the same key as a new one.
    EXPECT_THROW(database.insert("VISITS", fields, {"7", 2, 3, 2024, 1}), db::Error);
    database.close();
    database = core::openDataFile(path);
    EXPECT_EQ(count("VISITS"), 5) << "opened again, nothing more goes";
}

} // namespace
