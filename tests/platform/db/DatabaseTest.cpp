/*
 * Exercises the database layer against a real SQLite file in a temporary folder. The fixture makes
 * one small table for each test, and the tests write to it and read it back through SQL. They
 * cover what the layer adds to the engine (Russian case folding, LIKE and sort order, nested
 * transactions, strict parameter and field checks) and what it must preserve, such as text keys
 * and the difference between NULL and empty text. The last test works without the fixture, because
 * it needs files that are missing or are no database.
 */
#include "platform/db/Database.h"
#include "platform/db/TextRules.h"

#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

using db::Database;
using db::Value;

namespace {

// GoogleTest builds a new fixture object for each test, so no test sees another's rows. The
// database is declared after env and is therefore destroyed first, while env still exists.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        database.open(env.path("t.db"), Database::Mode::ReadWriteCreate);
        // AUTOINCREMENT matters here: the test on reused numbers depends on it. GROUP_KEY is TEXT
        // so that keys keep their leading zeros.
        database.execScript(R"(
            CREATE TABLE GROUP_SET (ID INTEGER PRIMARY KEY AUTOINCREMENT, GROUP_NAME TEXT, GROUP_KEY TEXT);
        )");
    }
    // Returns the first field of each record as text, in the order the query gives them; an empty
    // list means that no row matched.
    QStringList column(const QString& sql, const std::vector<Value>& params = {}) {
        QStringList out;
        for (const db::Record& r : database.query(sql, params))
            out << r.at(0).toString();
        return out;
    }
    testenv::TestEnv env;
    Database database;
};

// SQLite's built-in UPPER, LOWER, NOCASE and LIKE fold only Latin letters. Cyrillic has to match
// through UPPER on both sides, through the CI collation and through LIKE alike, and each name is
// tried in both of the first two ways.
TEST_F(DatabaseTest, CyrillicComparesWithoutRegardToCase) {
    for (const char* name : {"группа", "Ёлка", "Старшая", "ABC"})
        database.insert("GROUP_SET", {"GROUP_NAME"}, {name});
    struct Case {
        const char* typed;
        const char* found;
    };
    for (const Case& c :
         {Case{"ГРУППА", "группа"}, Case{"ёлка", "Ёлка"}, Case{"СТАРШАЯ", "Старшая"}, Case{"abc", "ABC"}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(column("SELECT GROUP_NAME FROM GROUP_SET WHERE UPPER(GROUP_NAME) = UPPER(?)", {c.typed}),
                  QStringList{QString::fromUtf8(c.found)});
        EXPECT_EQ(column("SELECT GROUP_NAME FROM GROUP_SET WHERE GROUP_NAME = ? COLLATE CI", {c.typed}),
                  QStringList{QString::fromUtf8(c.found)});
    }
    // Ё is its own letter for equality: "Елка" is not "Ёлка".
    EXPECT_TRUE(
        column("SELECT GROUP_NAME FROM GROUP_SET WHERE GROUP_NAME = ? COLLATE CI", {"елка"}).isEmpty());
    EXPECT_EQ(column("SELECT GROUP_NAME FROM GROUP_SET WHERE GROUP_NAME LIKE ?", {"%РУПП%"}),
              QStringList{"группа"});
    EXPECT_EQ(database.scalar("SELECT LOWER('ЁЛКА И ELKA')").toString(), QString("ёлка и elka"));
}

TEST_F(DatabaseTest, LikeTreatsWildcardsAndEscapes) {
    for (const char* name : {"100% Спорт", "100 Спорт", "a_b", "axb"})
        database.insert("GROUP_SET", {"GROUP_NAME"}, {name});
    // The C++ literal holds one backslash, so the pattern is 100\% followed by a space and a free
    // wildcard. The escaped percent sign must be in the name itself, which leaves out "100 Спорт".
    EXPECT_EQ(column("SELECT GROUP_NAME FROM GROUP_SET WHERE GROUP_NAME LIKE ? ESCAPE '\\' ORDER BY 1",
                     {"100\\% %"}),
              QStringList{"100% Спорт"});
    // Without an escape the underscore stands for any one character, so "axb" matches too.
    EXPECT_EQ(column("SELECT GROUP_NAME FROM GROUP_SET WHERE GROUP_NAME LIKE ? ORDER BY 1", {"a_b"}),
              (QStringList{"a_b", "axb"}));
    // The escape character is the one the query names, not a fixed backslash.
    EXPECT_EQ(column("SELECT GROUP_NAME FROM GROUP_SET WHERE GROUP_NAME LIKE ? ESCAPE '!'", {"a!_b"}),
              QStringList{"a_b"});
}

TEST_F(DatabaseTest, RussianOrderOfNames) {
    // Mixed on purpose: digits come first, then Latin, then Cyrillic. "Ёжиков" precedes "ежов"
    // because Ё counts as Е and the next difference is и before о; case and Ё decide only between
    // names that are otherwise equal.
    const QStringList names = {"яков",    "Ёжиков", "Ежов",  "ежов",  "Елкин",      "Ёлкин", "Жуков",
                               "Абрамов", "Zimmer", "adams", "Юрьев", "2-я группа", "Эльза", "абрамов"};
    for (const QString& n : names)
        database.insert("GROUP_SET", {"GROUP_NAME"}, {n});
    // Ё files with Е; between otherwise equal names Е comes before Ё and lower case first.
    const QStringList want = {"2-я группа", "adams", "Zimmer", "абрамов", "Абрамов", "Ёжиков", "ежов",
                              "Ежов",       "Елкин", "Ёлкин",  "Жуков",   "Эльза",   "Юрьев",  "яков"};
    EXPECT_EQ(column("SELECT GROUP_NAME FROM GROUP_SET ORDER BY GROUP_NAME COLLATE RU"), want);

    // Lists sorted in memory must come out in the same order as those sorted by the query, so both
    // are held to one expected list.
    QStringList inMemory = names;
    std::sort(inMemory.begin(), inMemory.end(),
              [](const QString& a, const QString& b) { return db::text::compareRussian(a, b) < 0; });
    EXPECT_EQ(inMemory, want);

    // The sort key of long lists agrees with the rule wherever it tells two
    // names apart (a name that begins another, other letters, Latin, digits,
    // a character beyond the first plane), and tells apart all but case and Ё.
    const QStringList more = {"Ежов Иван", "Ежова",    "ежов",      "Ежов-Ёлкин", "Zeta",   "Ærø",
                              "𝒜лла",      "Ivanov 2", "Ivanov 10", "",           " пробел"};
    // Compares each of the 25 names with each, itself included and in both directions, which makes
    // 625 pairs.
    for (const QString& a : names + more)
        for (const QString& b : names + more) {
            const int byKey = db::text::russianKey(a).compare(db::text::russianKey(b));
            const int byRule = db::text::compareRussian(a, b);
            // The key may leave a tie but must never contradict the rule. Names with equal keys
            // can still differ in case or in Ё, so a sort by key alone does not settle their
            // order.
            if (byKey != 0) {
                EXPECT_EQ(byKey < 0, byRule < 0) << a.toStdString() << " / " << b.toStdString();
            } else {
                EXPECT_EQ(a.toUpper().replace(u'Ё', u'Е'), b.toUpper().replace(u'Ё', u'Е'))
                    << a.toStdString() << " / " << b.toStdString();
            }
        }
}

// Compared as numbers, "012" and "12" would be the same key and each query would find both rows.
TEST_F(DatabaseTest, KeysCompareAsText) {
    database.insert("GROUP_SET", {"GROUP_NAME", "GROUP_KEY"}, {"a", "012"});
    database.insert("GROUP_SET", {"GROUP_NAME", "GROUP_KEY"}, {"b", "12"});
    EXPECT_EQ(column("SELECT GROUP_NAME FROM GROUP_SET WHERE GROUP_KEY = ?", {"12"}), QStringList{"b"});
    EXPECT_EQ(column("SELECT GROUP_NAME FROM GROUP_SET WHERE GROUP_KEY = ?", {"012"}), QStringList{"a"});
}

TEST_F(DatabaseTest, NullAndEmptyTextStayDifferent) {
    // A default Value is stored as NULL, while an empty QString is stored as text of length zero.
    database.insert("GROUP_SET", {"GROUP_NAME"}, {Value()});
    database.insert("GROUP_SET", {"GROUP_NAME"}, {QString("")});
    const auto rows = database.query("SELECT GROUP_NAME FROM GROUP_SET ORDER BY ID");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0]["GROUP_NAME"].isNull());
    EXPECT_FALSE(rows[1]["GROUP_NAME"].isNull());
    // Field names are found without regard to case. A null QString equals an empty one in Qt, so
    // this line checks only the text; the isNull checks above tell the two rows apart.
    EXPECT_EQ(rows[1]["group_name"].toString(), QString());
    EXPECT_EQ(database.scalar("SELECT count(*) FROM GROUP_SET WHERE GROUP_NAME = ''").toInt(), 1);
    EXPECT_EQ(database.scalar("SELECT count(*) FROM GROUP_SET WHERE GROUP_NAME IS NULL").toInt(), 1);
    // An unknown field name throws, so a misspelt name cannot pass for a NULL value.
    EXPECT_THROW((void)rows[0]["NO_SUCH_FIELD"], db::Error);
}

// The commit of the inner transaction is not final: when the outer one ends without its own
// commit, the inner row goes as well.
TEST_F(DatabaseTest, FailedTransactionLeavesNothing) {
    database.insert("GROUP_SET", {"GROUP_NAME"}, {"kept"});
    try {
        db::Transaction tx(database);
        database.insert("GROUP_SET", {"GROUP_NAME"}, {"lost"});
        {
            db::Transaction inner(database);
            database.insert("GROUP_SET", {"GROUP_NAME"}, {"inner"});
            inner.commit();
        }
        // Throws before tx.commit() is reached, so the outer transaction is undone as the
        // exception leaves the block.
        database.exec("INSERT INTO NO_SUCH_TABLE VALUES (1)");
        tx.commit();
    } catch (const db::Error&) {
    }
    EXPECT_EQ(column("SELECT GROUP_NAME FROM GROUP_SET"), QStringList{"kept"});
    EXPECT_FALSE(database.inTransaction());
}

// The deleted row has the highest number, which is the case that matters: without AUTOINCREMENT
// SQLite would give that number to the next row. Here the numbers run 1, 2 and then 3.
TEST_F(DatabaseTest, IdIsNeverReused) {
    const auto a = database.insert("GROUP_SET", {"GROUP_NAME"}, {"a"});
    const auto b = database.insert("GROUP_SET", {"GROUP_NAME"}, {"b"});
    database.exec("DELETE FROM GROUP_SET WHERE ID = ?", {b});
    const auto c = database.insert("GROUP_SET", {"GROUP_NAME"}, {"c"});
    EXPECT_GT(c, b);
    EXPECT_GT(b, a);
}

TEST_F(DatabaseTest, ValuesAreBoundNotSpliced) {
    // The quote and the statement after it must be stored and found as plain text.
    const QString hostile = "x'); DROP TABLE GROUP_SET; --";
    database.insert("GROUP_SET", {"GROUP_NAME"}, {hostile});
    EXPECT_EQ(column("SELECT GROUP_NAME FROM GROUP_SET WHERE GROUP_NAME = ?", {hostile}),
              QStringList{hostile});
    // One placeholder and no value is an error here, whereas SQLite itself would quietly read the
    // missing value as NULL.
    EXPECT_THROW(database.exec("SELECT ?", {}), db::Error);
}

TEST(DatabaseOpen, FileThatIsNoDataFileIsRefusedAndKept) {
    testenv::TestEnv env;
    const QString path = env.path("Tolvark.mdb");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 8192 bytes without SQLite's file header: long enough to be read as pages, yet no database.
    const QByteArray junk(8192, 'x');
    f.write(junk);
    f.close();
    Database database;
    EXPECT_THROW(database.open(path), db::Error);
    EXPECT_FALSE(database.isOpen());
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // The refused file must keep its bytes, as it may be something the user still needs.
    EXPECT_EQ(again.readAll(), junk);
    // Opened without the creating mode, a missing file is an error and no empty one is left in its
    // place.
    EXPECT_THROW(database.open(env.path("missing.mdb")), db::Error);
    EXPECT_FALSE(QFile::exists(env.path("missing.mdb")));
}

} // namespace
