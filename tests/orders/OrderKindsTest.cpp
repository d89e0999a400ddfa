/*
 * Checks how OrderKinds keeps the kinds of orders in the ORDER_SET table: what a new data file
 * brings, and what adding, renaming, deleting and saving change. GoogleTest builds a new fixture
 * for each test, so each one starts with its own data file holding the base kinds 0 to 7, and
 * added kinds count on from 8. The tests act through OrderKinds and read back through list() and
 * templateOf(), or by SQL where the stored rows themselves matter. A kind's number is separate
 * from its row id: deleting a kind moves the numbers above it, and stored orders must follow.
 */
#include "orders/documents/OrderKinds.h"

#include "core/ClubOrderHeads.h"
#include "core/DataFile.h"
#include "orders/editor/KeywordSubstitution.h"

#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using orders::OrderKinds;
using orders::OrderKindTemplate;

namespace {

class OrderKindsTest : public ::testing::Test {
protected:
    // What the template editor shows when a kind is added.
    static OrderKindTemplate onScreen() {
        OrderKindTemplate t;
        t.signPosition = "Директор";
        t.signName = "Петрова А.А.";
        // Each slot gets other values, so that fonts stored in the wrong slot show: slot 0 is
        // "Шрифт 1", bold, size 10; slot 3 is neither bold nor italic, size 13; slot 4 is "Шрифт
        // 5", bold and italic, size 14.
        for (int n = 0; n < 5; ++n)
            t.fonts[static_cast<size_t>(n)] = {QString("Шрифт %1").arg(n + 1), n % 2 == 0, n == 4, 10.0 + n};
        t.basisAlignment = 2;
        t.paragraphAlignment = 0;
        t.subjectAlignment = 2;
        t.header = QByteArray("BM-picture");
        // The three texts are filled in to show that add() drops them: AddingAKind expects NULL in
        // their columns.
        t.subject = "не пишется";
        t.basis = "не пишется";
        t.text = "не пишется";
        return t;
    }
    // The name goes on exactly as given, so that tests can pass blanks; the last two arguments
    // come back as the club and the caption of the new template.
    OrderKinds::Outcome add(const QString& name) {
        return kinds.add(name, onScreen(), "1", "Спортивная школа «Олимп»");
    }
    QStringList names() {
        QStringList out;
        for (const OrderKinds::Entry& e : kinds.list())
            out << QString("%1 %2").arg(e.kind).arg(e.name);
        return out;
    }
    long long count(const QString& sql) { return database.scalar(sql).toInt(); }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, so the environment is there before its data file is opened, and the database
    // outlives the kinds that work on it.
    testenv::TestEnv env;
    db::Database database = core::openDataFile(env.dataFile());
    OrderKinds kinds{database};
};

// What every reader relies on in the kinds a new data file brings.
TEST_F(OrderKindsTest, TheBaseKindsOfANewDataFile) {
    const std::vector<OrderKinds::Entry> list = kinds.list();
    // This has to stop the test, as the loop below indexes eight entries and would read past the
    // end of a shorter list.
    ASSERT_EQ(list.size(), 8u);
    QStringList upper;
    std::int64_t lastId = 0;
    const QStringList keywords{"ГРУППА_ИЗ", "ГРУППА_ИЗ_СОКР", "ГРУППА_ИЗ_ОТЧ", "ГРУППА_В", "ГРУППА_В_СОКР",
                               "ТРЕНЕР_ОТ", "ТРЕНЕР_К",       "РАЗРЯД",        "ДАТА",     "СЕКЦИЯ_ПО"};
    for (int kind = 0; kind < 8; ++kind) {
        SCOPED_TRACE(kind);
        const OrderKinds::Entry& e = list[static_cast<size_t>(kind)];
        EXPECT_EQ(e.kind, kind);
        // TheClubCardHeadsTheFirstSixKinds sorts by row id and expects the kinds in order, which
        // holds only while the ids rise with the kind numbers.
        EXPECT_GT(e.id, lastId); // stored in this order
        lastId = e.id;
        const OrderKindTemplate t = *kinds.templateOf(kind);
        EXPECT_FALSE(t.name.trimmed().isEmpty());
        EXPECT_FALSE(upper.contains(t.name.toUpper()));
        upper << t.name.toUpper();
        ASSERT_TRUE(t.documentKind);
        EXPECT_TRUE(*t.documentKind == 0 || *t.documentKind == 1);
        for (const OrderKindTemplate::Font& f : t.fonts) {
            EXPECT_FALSE(f.name.isEmpty());
            EXPECT_GT(f.size, 0);
        }
        // Asked of the table itself, because the bool flags of a font cannot show that a column
        // was NULL. The count of 1 also proves that a kind number has a single row.
        EXPECT_TRUE(database
                        .scalar("SELECT count(*) FROM ORDER_SET WHERE ORDER_SET_INDEX = ? AND "
                                "ORDER_SET_T1_FONTBOLD IS NOT NULL AND ORDER_SET_T5_FONTITALIC IS NOT NULL",
                                {kind})
                        .toInt() == 1);
        EXPECT_TRUE(t.basisAlignment && t.paragraphAlignment && t.subjectAlignment);
        EXPECT_FALSE(t.subject.trimmed().isEmpty());
        EXPECT_FALSE(t.basis.trimmed().isEmpty());
        EXPECT_EQ(t.key, QString::number(t.id));
        // Every word between slashes is a keyword the editor fills in.
        for (const QString& text : {t.text, t.basis}) {
            // Splitting at the slashes puts the words between them at the odd places: "Присвоить
            // /РАЗРЯД/:" gives "Присвоить ", "РАЗРЯД" and ":", and the loop looks at piece 1.
            const QStringList pieces = text.split('/');
            for (qsizetype i = 1; i < pieces.size(); i += 2)
                EXPECT_TRUE(keywords.contains(pieces[i])) << pieces[i].toStdString();
        }
        // Without this a paragraph text with no slash at all would pass the loop above unchecked.
        EXPECT_TRUE(t.text.contains('/'));
    }
    // The expulsion picks one of several reasons, one of them naming the coach.
    orders::SubstitutionValues v;
    v.coachFrom = "Петровой А.А.";
    // The keywords are filled in first and the result is then split into the single reasons, so
    // the coach's name set above must turn up in one of them.
    const QStringList reasons = orders::KeywordSubstitution::SplitBase(
        *orders::KeywordSubstitution::SplitTextT5(kinds.templateOf(3)->basis, v));
    EXPECT_GT(reasons.size(), 1);
    EXPECT_TRUE(reasons.join('|').contains("Петровой А.А."));
    EXPECT_FALSE(kinds.templateOf(8));
}

TEST_F(OrderKindsTest, AddingAKind) {
    EXPECT_EQ(OrderKinds::addPrompt(), QString("Название нового типа приказа:"));
    // The blanks around the name must be gone from the stored entry.
    const OrderKinds::Outcome added = add("  Поощрение  ");
    ASSERT_TRUE(added.done);
    EXPECT_TRUE(added.warning.isEmpty());
    // The base kinds take 0 to 7, so the next free number is 8.
    EXPECT_EQ(added.entry.kind, 8);
    EXPECT_EQ(added.entry.name, QString("Поощрение"));
    const OrderKindTemplate t = *kinds.templateOf(8);
    EXPECT_EQ(t.id, added.entry.id);
    EXPECT_EQ(t.key, QString::number(t.id));
    EXPECT_EQ(t.club, QString("1"));
    // onScreen() sets no document kind, yet a new kind must have one: 0.
    EXPECT_EQ(t.documentKind, 0);
    EXPECT_EQ(t.caption, QString("Спортивная школа «Олимп»"));
    EXPECT_EQ(t.signPosition, QString("Директор"));
    EXPECT_EQ(t.signName, QString("Петрова А.А."));
    EXPECT_EQ(t.font(OrderKindTemplate::T5).name, QString("Шрифт 5"));
    EXPECT_TRUE(t.font(OrderKindTemplate::T5).italic);
    EXPECT_TRUE(t.font(OrderKindTemplate::T3).bold);
    EXPECT_FALSE(t.font(OrderKindTemplate::T2).bold);
    EXPECT_DOUBLE_EQ(t.font(OrderKindTemplate::T4).size, 13.0);
    EXPECT_EQ(t.basisAlignment, 2);
    EXPECT_EQ(t.paragraphAlignment, 0);
    EXPECT_EQ(t.header, QByteArray("BM-picture"));
    // A new kind starts without subject, basis and paragraph text.
    EXPECT_EQ(count("SELECT count(*) FROM ORDER_SET WHERE ORDER_SET_INDEX = 8 AND ORDER_SET_ABOUTE IS NULL "
                    "AND ORDER_SET_BASED IS NULL AND ORDER_SET_TEXT IS NULL"),
              1);
    EXPECT_EQ(add("Благодарность").entry.kind, 9);

    // Names are unique without regard to case, Cyrillic included; an empty
    // answer (or a cancelled box) changes nothing and says nothing.
    for (const char* taken : {"поощрение", "ПООЩРЕНИЕ", " отчисление ", "ЗАЧИСЛЕНИЕ В ШКОЛУ"}) {
        SCOPED_TRACE(taken);
        // Two of the names differ from the kind just added by case alone, the others from base
        // kinds by case, one of them also by its blanks. SQLite's built-in NOCASE folds ASCII
        // letters only and would not find these equal.
        const OrderKinds::Outcome refused = add(QString::fromUtf8(taken));
        EXPECT_FALSE(refused.done);
        EXPECT_EQ(refused.warning, QString("Тип приказа с таким названием уже существует!"));
    }
    for (const char* empty : {"", "   "}) {
        const OrderKinds::Outcome nothing = add(QString::fromUtf8(empty));
        EXPECT_FALSE(nothing.done);
        EXPECT_TRUE(nothing.warning.isEmpty());
    }
    // Eight base kinds and two added ones: the refused and empty names left no row behind.
    EXPECT_EQ(kinds.list().size(), 10u);
}

// The limits for renaming and deleting differ: kinds 0 to 5 refuse a new name, 6 and 7 accept one,
// but none of the eight can be deleted.
TEST_F(OrderKindsTest, RenamingKeepsTheFirstSixNames) {
    add("Поощрение");
    add("Благодарность");
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(OrderKinds::renameRefusal(kind),
                  QString("Данный тип приказа является базовым, переименование не возможно!"));
        const OrderKinds::Outcome refused = kinds.rename(kind, "Новое");
        EXPECT_FALSE(refused.done);
        EXPECT_FALSE(refused.warning.isEmpty());
    }
    EXPECT_EQ(OrderKinds::renamePrompt("Поощрение"), QString("Новое название типа приказа ''Поощрение'':"));
    EXPECT_TRUE(kinds.rename(6, " Присвоение званий ").done);
    EXPECT_TRUE(kinds.rename(7, "Подтверждение званий").done);
    // A kind must not be compared with itself when names are checked, or a change of case alone
    // would be refused as a duplicate.
    EXPECT_TRUE(kinds.rename(8, "ПООЩРЕНИЕ").done); // its own name in capitals
    EXPECT_EQ(kinds.rename(8, "благодарность").warning,
              QString("Тип приказа с таким названием уже существует!"));
    EXPECT_EQ(kinds.rename(9, "перевод").warning, QString("Тип приказа с таким названием уже существует!"));
    const OrderKinds::Outcome empty = kinds.rename(9, "  ");
    EXPECT_FALSE(empty.done);
    EXPECT_TRUE(empty.warning.isEmpty());
    // Kinds 0 to 9 exist here; an unknown number is reported as not done.
    EXPECT_FALSE(kinds.rename(20, "Нет такого").done);
    EXPECT_EQ(names().mid(6), (QStringList{"6 Присвоение званий", "7 Подтверждение званий", "8 ПООЩРЕНИЕ",
                                           "9 Благодарность"}));
}

// Kind numbers have no gaps, so removing 9 turns 10 into 9. The same step must reach the saved
// orders, the history, the undo snapshots and the paragraph rows, or they would name a kind that
// is gone or a different one.
TEST_F(OrderKindsTest, DeletingRenumbersTheKindsAndTheOrdersThatNameThem) {
    for (const char* name : {"Поощрение", "Благодарность", "Замечание"})
        add(QString::fromUtf8(name));
    for (int kind = 0; kind < 8; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(kinds.deleteRefusal(kind),
                  QString("Данный тип приказа является базовым, удаление не возможно!"));
        EXPECT_FALSE(kinds.remove(kind).done);
    }
    EXPECT_EQ(count("SELECT count(*) FROM ORDER_SET"), 11);
    EXPECT_EQ(OrderKinds::deleteQuestion("Благодарность"), QString("Удалить тип приказа \"Благодарность\"?"));

    // Orders of the kinds around the one deleted, as saving and executing store them.
    OrderKindTemplate own = onScreen();
    // A text that no other kind has, so that the template can be followed from number 10 to number
    // 9.
    own.text = "Объявить замечание:";
    kinds.save(10, own, false);
    // Kind 8 lies below the deleted one and must keep its number; kind 10 lies above and must
    // move. Kind 9 gets no orders, since a used kind cannot be deleted.
    for (int kind : {8, 10}) {
        const QString k = QString::number(kind);
        database.insert("ORDERS_SAVEDH", {"ORDER_SAVEDH_KEY", "ORDER_SAVEDH_IND"}, {"h" + k, kind});
        database.insert("ORDERS", {"ORDER_KEY", "ORDER_TYPE_IND"}, {"o" + k, kind});
        database.insert("PREV", {"PREV_ORDER_KEY", "PREV_IND"}, {"p" + k, kind});
        // "T.1" in H1 marks a paragraph row, where H2 holds the kind. The athlete row below holds
        // the same digits in H2 as a key, so renumbering has to look at H1: s10 becomes 9, a10
        // stays 10.
        database.insert("ORDERS_SAVEDS", {"ORDER_SAVEDS_KEY", "ORDER_SAVEDS_COL_H1", "ORDER_SAVEDS_COL_H2"},
                        {"s" + k, "T.1", k});
        // An athlete row keeps an athlete's key in that column.
        database.insert("ORDERS_SAVEDS", {"ORDER_SAVEDS_KEY", "ORDER_SAVEDS_COL_H1", "ORDER_SAVEDS_COL_H2"},
                        {"a" + k, "1", k});
    }

    const OrderKinds::Outcome removed = kinds.remove(9);
    ASSERT_TRUE(removed.done);
    EXPECT_EQ(removed.entry.name, QString("Благодарность"));
    EXPECT_EQ(names().mid(8), (QStringList{"8 Поощрение", "9 Замечание"}));
    EXPECT_EQ(kinds.templateOf(9)->text, QString("Объявить замечание:"));
    EXPECT_FALSE(kinds.templateOf(10));
    for (const char* sql : {"SELECT ORDER_SAVEDH_KEY || '=' || ORDER_SAVEDH_IND FROM ORDERS_SAVEDH",
                            "SELECT ORDER_KEY || '=' || ORDER_TYPE_IND FROM ORDERS",
                            "SELECT PREV_ORDER_KEY || '=' || PREV_IND FROM PREV"}) {
        const QStringList rows = database.column(sql);
        EXPECT_EQ(rows.size(), 2);
        // The key ends in the kind number the row was inserted with, the value is the present one:
        // "h8=8" is unchanged, "h10=9" has moved.
        EXPECT_TRUE(rows[0].endsWith("8=8")) << sql;
        EXPECT_TRUE(rows[1].endsWith("10=9")) << sql;
    }
    EXPECT_EQ(database.column("SELECT ORDER_SAVEDS_KEY || '=' || ORDER_SAVEDS_COL_H2 FROM ORDERS_SAVEDS "
                              "ORDER BY ORDER_SAVEDS_ID"),
              (QStringList{"s8=8", "a8=8", "s10=9", "a10=10"}));

    // A kind that stored orders use stays.
    EXPECT_EQ(kinds.deleteRefusal(9),
              QString("Данный тип приказа используется в сохраненных приказах, удаление не возможно!"));
    // Number 9 now means the former kind 10, whose orders moved along with it. The deletes that
    // follow take away its uses one table at a time, and the refusal lasts until the third is
    // gone.
    EXPECT_FALSE(kinds.remove(9).done);
    database.exec("DELETE FROM ORDERS_SAVEDH");
    EXPECT_TRUE(kinds.deleteRefusal(9)); // still in the history
    database.exec("DELETE FROM ORDERS");
    EXPECT_TRUE(kinds.deleteRefusal(9)); // still in an undo snapshot
    database.exec("DELETE FROM PREV WHERE PREV_IND = 9");
    // The paragraph row s10 still holds 9 here, so such a row alone does not keep a kind from
    // being deleted.
    EXPECT_FALSE(kinds.deleteRefusal(9));
    EXPECT_FALSE(kinds.remove(42).done);
}

// Deleting touches several tables and has to be all or nothing. Kind 8 is unused, so its removal
// gets as far as lowering 9 to 8 and then fails on PREV.
TEST_F(OrderKindsTest, ADeleteThatFailsChangesNothing) {
    add("Поощрение");
    add("Благодарность");
    database.insert("ORDERS_SAVEDH", {"ORDER_SAVEDH_KEY", "ORDER_SAVEDH_IND"}, {"1", 9});
    database.execScript("CREATE TRIGGER fail BEFORE UPDATE ON PREV BEGIN SELECT RAISE(ABORT, 'сбой'); END");
    // SQLite fires the trigger once for each updated row, so PREV needs a row that the renumbering
    // changes.
    database.insert("PREV", {"PREV_ORDER_KEY", "PREV_IND"}, {"1", 9});
    EXPECT_THROW(kinds.remove(8), db::Error);
    EXPECT_EQ(names().mid(8), (QStringList{"8 Поощрение", "9 Благодарность"}));
    EXPECT_EQ(count("SELECT ORDER_SAVEDH_IND FROM ORDERS_SAVEDH"), 9);
}

TEST_F(OrderKindsTest, SavingATemplate) {
    OrderKindTemplate t = *kinds.templateOf(4);
    const std::int64_t id = t.id;
    // Name and number in the template are ignored by save(): the row is chosen by its first
    // argument, and the name is changed through rename() alone.
    t.name = "не пишется";
    t.kind = 77;
    t.documentKind = 1;
    t.caption = "Школа";
    // The blanks must survive, unlike those around a kind's name, which are cut off.
    t.subject = " О присвоении ";
    t.basis = "Протоколы\r\nсоревнований";
    t.text = "Присвоить /РАЗРЯД/:";
    t.signPosition = "И.о. директора";
    t.signName = "Сидорова Е.В.";
    t.font(OrderKindTemplate::T2) = {"Arial", false, true, 11};
    t.subjectAlignment = 0;
    t.header = QByteArray("new");
    kinds.save(4, t, false);
    OrderKindTemplate s = *kinds.templateOf(4);
    EXPECT_EQ(s.id, id);
    EXPECT_EQ(s.name, QString("Присвоение разрядов"));
    EXPECT_EQ(s.documentKind, 1);
    EXPECT_EQ(s.caption, QString("Школа"));
    EXPECT_EQ(s.subject, QString(" О присвоении ")); // exactly as typed
    EXPECT_EQ(s.basis, QString("Протоколы\r\nсоревнований"));
    EXPECT_EQ(s.text, QString("Присвоить /РАЗРЯД/:"));
    EXPECT_EQ(s.signPosition, QString("И.о. директора"));
    EXPECT_EQ(s.signName, QString("Сидорова Е.В."));
    EXPECT_EQ(s.font(OrderKindTemplate::T2).name, QString("Arial"));
    EXPECT_TRUE(s.font(OrderKindTemplate::T2).italic);
    EXPECT_EQ(s.subjectAlignment, 0);
    EXPECT_TRUE(s.header.isEmpty()); // the picture is stored only when it was changed
    // The same template again, now with the flag that says the picture was changed.
    kinds.save(4, t, true);
    EXPECT_EQ(kinds.templateOf(4)->header, QByteArray("new"));
    EXPECT_EQ(kinds.templateOf(5)->caption, QString("Спортивный клуб")); // no other kind changes
}

TEST_F(OrderKindsTest, TheClubCardHeadsTheFirstSixKinds) {
    add("Поощрение");
    core::ClubOrderHeads::write(database, "Школа «Олимп»", "Петров П.П.");
    // One line per kind in id order: 0 to 5 take the club's name and signature, 6 and 7 keep the
    // caption they came with, and the added kind 8 keeps what add() gave it. A NULL in either
    // column would make the whole joined text NULL.
    EXPECT_EQ(
        database.column("SELECT ORDER_SET_CAPTION || '|' || ORDER_SET_SIGNNAME FROM ORDER_SET "
                        "ORDER BY ORDER_SET_ID"),
        (QStringList{"Школа «Олимп»|Петров П.П.", "Школа «Олимп»|Петров П.П.", "Школа «Олимп»|Петров П.П.",
                     "Школа «Олимп»|Петров П.П.", "Школа «Олимп»|Петров П.П.", "Школа «Олимп»|Петров П.П.",
                     "Спортивный клуб|", "Спортивный клуб|", "Спортивная школа «Олимп»|Петрова А.А."}));
}

} // namespace
