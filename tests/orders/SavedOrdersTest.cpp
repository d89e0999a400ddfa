/*
 * Saves orders into a data file and checks what comes back. A header and a list of rows go into
 * saveNew or saveOver, the stored header is returned, and its key is what orders.rows and
 * orders.header are then asked for. Direct SQL on ORDERS_SAVEDH, ORDERS_SAVEDS and ORDERS checks
 * what the store's own readers cannot show, such as NULLs and leftover rows. The clock is fixed by
 * the fixture, so the save stamps can be compared as exact texts.
 */
#include "orders/editor/SavedOrders.h"

#include "core/AppError.h"
#include "core/DataFile.h"

#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using core::SavedOrderRow;
using orders::SavedOrderHeader;
using orders::SavedOrders;

namespace {

class SavedOrdersTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the clock is set after the data file
    // is opened but before a test saves anything. The expected savedAt and sortKey texts are this
    // moment in two formats.
    SavedOrdersTest() { env.fixToday(QDate(2026, 12, 13), QTime(22, 45, 10)); }

    // Texts are padded with blanks so that a save has something to trim, and the number is blanks
    // only, which must end up as "б/н".
    static SavedOrderHeader editorHeader() {
        SavedOrderHeader h;
        h.number = "   ";
        h.date = QDate(2026, 9, 1);
        h.kind = 2;
        h.kindName = "Перевод";
        h.subject = "  О переводе  ";
        // Only the ends may be trimmed: the \r\n inside has to survive the save.
        h.basis = " Служебные записки\r\nтренеров ";
        h.signName = " Петрова А.А. ";
        h.signPosition = "Директор ";
        h.letterhead = true;
        h.documentKind = 1;
        // What a save makes or never writes itself.
        h.key = "999";
        h.section = "7";
        h.fullName = "чужое";
        h.path = "C:/x.doc";
        h.executed = true;
        return h;
    }
    // A paragraph row and athlete rows named a, b, ...; columns 13 to 18 stay empty.
    static std::vector<core::SavedOrderRow> list(const QStringList& athletes) {
        // The paragraph row is there even without athletes, so list({}) has one row and is not the
        // empty list that a save refuses.
        std::vector<core::SavedOrderRow> rows(1);
        rows[0].text = "Перевести с 01.09.2026 следующих спортсменов:";
        rows[0].column(1) = "T.1";
        rows[0].column(2) = "2";
        int n = 0;
        for (const QString& a : athletes) {
            core::SavedOrderRow r;
            r.text = a;
            // n is raised here and used again on the next line, so the second athlete gets "2" in
            // column 1 and "02" in column 2.
            r.column(1) = QString::number(++n);
            r.column(2) = "0" + QString::number(n);
            r.column(10) = "УТ-2";
            rows.push_back(r);
        }
        return rows;
    }
    QStringList stored(const QString& sql, const std::vector<db::Value>& params = {}) {
        return database.column(sql, params);
    }
    // Adds a minimal ORDERS row tied to a saved order only by ORDER_SAVED_KEY, which is what a
    // re-save has to find it by.
    void history(const QString& orderKey) {
        database.insert("ORDERS", {"ORDER_NUMBER", "ORDER_SAVED_KEY", "ORDER_PARENT"}, {"5", orderKey, "1"});
    }

    // Declaration order matters: env supplies the path that database opens, and orders works on
    // that database. Destruction runs the other way round.
    testenv::TestEnv env;
    db::Database database = core::openDataFile(env.dataFile());
    SavedOrders orders{database};
};

TEST_F(SavedOrdersTest, FirstSaveOfAnOrderWithoutNumber) {
    const SavedOrderHeader h = orders.saveNew(editorHeader(), list({"Иванову Анну", "Петрову Олгу"}), "1");
    // The key is the row id written as text; the "999" from the editor is ignored.
    EXPECT_EQ(h.key, QString::number(h.id));
    EXPECT_EQ(h.number, QString("б/н"));
    EXPECT_EQ(h.fullName, QString("б/н от 01.09.2026"));
    EXPECT_EQ(h.date, QDate(2026, 9, 1));
    // The section comes from the third argument of saveNew, not from the "7" in the header.
    EXPECT_EQ(h.section, QString("1"));
    EXPECT_EQ(h.kind, 2);
    EXPECT_EQ(h.kindName, QString("Перевод"));
    EXPECT_EQ(h.subject, QString("О переводе"));
    EXPECT_EQ(h.basis, QString("Служебные записки\r\nтренеров"));
    EXPECT_EQ(h.signName, QString("Петрова А.А."));
    EXPECT_EQ(h.signPosition, QString("Директор"));
    EXPECT_TRUE(h.letterhead);
    EXPECT_EQ(h.documentKind, 1);
    EXPECT_EQ(h.savedAt, QString("13.12.2026,22:45:10"));
    EXPECT_EQ(h.sortKey, QString("2026.12.13 22:45:10"));
    EXPECT_TRUE(h.path.isEmpty());
    EXPECT_FALSE(h.executed);
    EXPECT_EQ(database.scalar("SELECT ORDER_SAVEDH_DATE FROM ORDERS_SAVEDH").toString(),
              QString("2026-09-01"));
    // A path that was never written stays NULL in the table, although the header above reads it as
    // an empty text.
    EXPECT_TRUE(database.scalar("SELECT ORDER_SAVEDH_PATH FROM ORDERS_SAVEDH").isNull());
    EXPECT_EQ(database.scalar("SELECT count(*) FROM ORDERS_SAVEDH").toInt(), 1);

    const std::vector<core::SavedOrderRow> rows = orders.rows(h.key);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].isParagraph());
    EXPECT_EQ(rows[1].text, QString("Иванову Анну"));
    EXPECT_EQ(rows[2].column(2), QString("02"));
    for (const core::SavedOrderRow& r : rows) {
        EXPECT_EQ(r.parent, h.key);
        EXPECT_EQ(r.key, QString::number(r.id));
        EXPECT_EQ(r.section, QString("1"));
    }
    // Empty columns are stored as empty texts, never as NULL.
    EXPECT_EQ(database.scalar("SELECT count(*) FROM ORDERS_SAVEDS WHERE ORDER_SAVEDS_COL_H18 = ''").toInt(),
              3);

    // A typed number is trimmed.
    SavedOrderHeader numbered = editorHeader();
    numbered.number = "  15-к ";
    const SavedOrderHeader second = orders.saveNew(numbered, list({"Сидорову Анну"}), "1");
    EXPECT_EQ(second.number, QString("15-к"));
    EXPECT_EQ(second.fullName, QString("15-к от 01.09.2026"));
    // The clock has not moved between the two saves, so keys have to differ even within the same
    // second.
    EXPECT_NE(second.key, h.key);
}

TEST_F(SavedOrdersTest, ReSaveReplacesTheRowsAndDropsTheHistory) {
    const SavedOrderHeader first = orders.saveNew(editorHeader(), list({"a", "b", "c", "d"}), "1");
    ASSERT_EQ(orders.rows(first.key).size(), 5u);
    const qint64 lastOldId = orders.rows(first.key).back().id;
    // Set by SQL because a save does not take these two from the editor; saveOver must carry them
    // through. No WHERE is needed with a single header stored.
    database.exec("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_PATH = 'C:/приказ.docx', ORDER_SAVEDH_TRANSACT = 1");
    history(first.key);
    history(first.key);
    history("12345"); // another order's history stays

    // A later moment tells the new stamp from the first one, and 8:05:00 also checks the leading
    // zeros.
    env.fixToday(QDate(2026, 12, 14), QTime(8, 5, 0));
    SavedOrderHeader again = first;
    again.number = "7";
    again.subject = "Новый";
    // The section passed is "2" while the order was saved under "1": the header keeps "1" and the
    // new rows take "2".
    const SavedOrderHeader h = orders.saveOver(again, list({"d", "a"}), "2");
    EXPECT_EQ(h.id, first.id);
    EXPECT_EQ(h.key, first.key);
    EXPECT_EQ(h.section, QString("1"));
    EXPECT_EQ(h.path, QString("C:/приказ.docx"));
    EXPECT_TRUE(h.executed);
    EXPECT_EQ(h.number, QString("7"));
    EXPECT_EQ(h.fullName, QString("7 от 01.09.2026"));
    EXPECT_EQ(h.subject, QString("Новый"));
    EXPECT_EQ(h.savedAt, QString("14.12.2026,08:05:00"));
    EXPECT_EQ(h.sortKey, QString("2026.12.14 08:05:00"));

    const std::vector<core::SavedOrderRow> rows = orders.rows(first.key);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].text, QString("d"));
    EXPECT_EQ(rows[2].text, QString("a"));
    // The rows are inserted afresh, not updated in place: five old ones go, three new ones come
    // with higher ids, and the count below finds only those three.
    EXPECT_GT(rows[0].id, lastOldId);
    EXPECT_EQ(rows[0].section, QString("2"));
    EXPECT_EQ(database.scalar("SELECT count(*) FROM ORDERS_SAVEDS").toInt(), 3);
    EXPECT_EQ(stored("SELECT ORDER_SAVED_KEY FROM ORDERS"), QStringList{"12345"});
}

TEST_F(SavedOrdersTest, AFailureInTheMiddleLeavesWhatWasStored) {
    const SavedOrderHeader first = orders.saveNew(editorHeader(), list({"a", "b", "c", "d"}), "1");
    history(first.key);
    // RAISE(ABORT) undoes just the failing INSERT and leaves earlier changes of the transaction
    // standing, so the old state returns only if the save rolls back as a whole.
    database.execScript("CREATE TRIGGER fail BEFORE INSERT ON ORDERS_SAVEDS "
                        "WHEN NEW.ORDER_SAVEDS_GIRL_NAME = 'сбой' BEGIN SELECT RAISE(ABORT, 'сбой'); END");

    SavedOrderHeader again = first;
    again.number = "8";
    EXPECT_THROW(orders.saveOver(again, list({"x", "сбой", "y"}), "1"), db::Error);
    EXPECT_EQ(orders.header(first.key)->number, QString("б/н"));
    QStringList texts;
    for (const core::SavedOrderRow& r : orders.rows(first.key))
        texts << r.text;
    // mid(1) skips the paragraph row, leaving the athletes in their stored order.
    EXPECT_EQ(texts.mid(1), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(stored("SELECT ORDER_SAVED_KEY FROM ORDERS"), QStringList{first.key});

    // A new order that fails leaves no header behind.
    EXPECT_THROW(orders.saveNew(editorHeader(), list({"сбой"}), "1"), db::Error);
    EXPECT_EQ(database.scalar("SELECT count(*) FROM ORDERS_SAVEDH").toInt(), 1);
}

TEST_F(SavedOrdersTest, RefusalsAndMissingOrders) {
    EXPECT_EQ(SavedOrders::refusal({}), QString("Не заполнен список спортсменов для приказа!"));
    EXPECT_FALSE(SavedOrders::refusal(list({})));
    // Caught by hand because the text of the error is checked too; ADD_FAILURE covers the case
    // where nothing is thrown.
    try {
        orders.saveNew(editorHeader(), {}, "1");
        ADD_FAILURE() << "an empty order was saved";
    } catch (const core::AppError& e) {
        EXPECT_EQ(e.description(), QString("Не заполнен список спортсменов для приказа!"));
    }
    EXPECT_EQ(database.scalar("SELECT count(*) FROM ORDERS_SAVEDH").toInt(), 0);

    SavedOrderHeader gone = editorHeader();
    gone.key = "12";
    // No header has the key "12", so the save must fail before any row is left without an order.
    EXPECT_THROW(orders.saveOver(gone, list({"a"}), "1"), db::Error);
    EXPECT_EQ(database.scalar("SELECT count(*) FROM ORDERS_SAVEDS").toInt(), 0);

    // Keys are texts: "012" is not the order "12".
    const SavedOrderHeader h = orders.saveNew(editorHeader(), list({"a"}), "1");
    EXPECT_FALSE(orders.header("0" + h.key));
    EXPECT_TRUE(orders.rows("0" + h.key).empty());
    // A header whose flags were never written reads as not executed.
    database.exec("INSERT INTO ORDERS_SAVEDH (ORDER_SAVEDH_KEY) VALUES ('x')");
    EXPECT_FALSE(orders.header("x")->executed);
    EXPECT_FALSE(orders.header("x")->letterhead);
    // The loaders leave a control alone for a field that was never written.
    const SavedOrderHeader bare = *orders.header("x");
    for (const char* f : {"ORDER_SAVEDH_DATE", "ORDER_SAVEDH_NUMB", "ORDER_SAVEDH_IND", "ORDER_SAVEDH_VID",
                          "ORDER_SAVEDH_ABOUT"})
        EXPECT_TRUE(bare.isNull(f)) << f;
    EXPECT_FALSE(bare.isNull("ORDER_SAVEDH_KEY"));
    EXPECT_TRUE(orders.header(h.key)->nullFields.contains("ORDER_SAVEDH_PATH"));
    EXPECT_FALSE(orders.header(h.key)->isNull("ORDER_SAVEDH_ABOUT"));
}

TEST_F(SavedOrdersTest, TheEditorsTexts) {
    EXPECT_EQ(SavedOrders::failureText(19, "disk I/O error", "support@example.org"),
              "Ошибка 19, disk I/O error. Обратитесь к разработчику: support@example.org");
    EXPECT_EQ(SavedOrders::duplicatedNotice("б/н от 01.09.2026"),
              "Приказ \"б/н от 01.09.2026\" продублирован.");
}

TEST_F(SavedOrdersTest, NullColumnsReadAsEmptyTexts) {
    // There is no header for "5": rows are found by ORDER_SAVEDS_PARENT alone. Every column not
    // named here is NULL, or an id the table assigns.
    database.exec("INSERT INTO ORDERS_SAVEDS (ORDER_SAVEDS_PARENT, ORDER_SAVEDS_COL_H1) VALUES ('5', 'T')");
    const std::vector<core::SavedOrderRow> rows = orders.rows("5");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].isParagraph());
    EXPECT_TRUE(rows[0].text.isEmpty());
    EXPECT_TRUE(rows[0].column(18).isEmpty());
    // The Latin letter marks a paragraph in either case, and the bare "T" inserted above is
    // enough.
    EXPECT_TRUE(core::SavedOrderRow::isParagraphMark("t.2"));
    EXPECT_FALSE(core::SavedOrderRow::isParagraphMark("Т.1")); // Cyrillic "Т"
    EXPECT_FALSE(core::SavedOrderRow::isParagraphMark(""));
}

} // namespace
