/*
 * Checks how a renamed or removed reference book entry affects the copies of its name kept as
 * plain text in athletes, saved order lines, order history, snapshots, payments and groups. A
 * rename has to find and rewrite that text table by table, and a delete has to search it first. A
 * typical test plants copies through the fixture's helpers, asks the book what holds the entry,
 * runs the rename or removal and reads the columns back with SQL. Books, helpers and checks share
 * the fixture's database, so copies must be planted before the question is asked. An entry carries
 * both row ID and name, and after a rename a new one is built with the new name.
 */
#include "RefBookFixture.h"

#include "refbooks/BaseBook.h"
#include "refbooks/CoachBook.h"
#include "refbooks/GradeBook.h"
#include "refbooks/GroupBook.h"

using namespace refbooks;

namespace {

class CascadeTest : public RefBookFixture {
protected:
    // Adds the group through a temporary book, so the row gets its ID and index by the book's own
    // rules. The entry pairs that ID with the name passed in, which is not read back from the
    // table.
    RefEntry group(const QString& section, const QString& name) {
        GroupBook book(database, section);
        const QString id = book.add(name);
        return {id, name};
    }
};

// Plants the same group name in two sections and in several letter cases, so one rename shows both
// how far the rewriting reaches within a section and that it stops at the section's border.
TEST_F(CascadeTest, GroupRenameRewritesTheSectionsCopiesAndLeavesTheOtherSectionAlone) {
    GroupBook book(database, "1");
    const RefEntry senior = group("1", "Старшая");
    group(section2, "Старшая");
    athlete("1", "Анна", "Старшая");
    athlete("1", "Вера", "СТАРШАЯ"); // other case: still a copy
    athlete("1", "Галя", "Младшая");
    const QString other = athlete(section2, "Дина", "Старшая");
    // Athlete line: exact copies rewritten, a copy in other case only found.
    orderLine("1", "1", {"H5=Старшая", "H9=Старшая", "H10=старшая"});
    // Paragraph line: H5 and H9 hold list indexes and H10 a date, never a name.
    orderLine("1", "T", {"H5=Старшая", "H9=Старшая", "H10=Старшая"});
    orderLine(section2, "1", {"H9=Старшая"});
    // One history row carries the name exactly in one column and in lower case in the other, to
    // show that history is matched by exact text, unlike the snapshot below.
    insertRow("ORDERS", {"ORDER_SECTION", "ORDER_GROUP_FROM", "ORDER_GROUP_TO"}, {"1", "Старшая", "старшая"});
    insertRow("ORDERS", {"ORDER_SECTION", "ORDER_GROUP_FROM"}, {section2, "Старшая"});
    insertRow("PREV", {"PREV_SECTION", "PREV_GIRL_GROUP"}, {"1", "старшая"});
    insertRow("PREV", {"PREV_SECTION", "PREV_GIRL_GROUP"}, {section2, "Старшая"});
    insertRow("PAYMENTS", {"PAYMENT_SECTION", "PAYMENT_GROUP"}, {"1", "Старшая"});
    insertRow("PAYMENTS", {"PAYMENT_SECTION", "PAYMENT_GROUP"}, {section2, "Старшая"});

    // The question is asked while the old name is still in place; it reports athletes and saved
    // orders separately, and renameQuestion builds its sentence from those two flags.
    const Uses uses = book.renameUses(senior);
    EXPECT_TRUE(uses.athletes);
    EXPECT_TRUE(uses.orders);
    EXPECT_EQ(uses.renameQuestion(),
              QString("Данное значение используется в сведениях о спортсменах и в "
                      "сохраненных приказах, все значения будут переименованы. Продолжить?"));

    book.rename(senior, "Старшая-1");

    // Sorted by athlete name, the rows are Анна, Вера, Галя. Вера's "СТАРШАЯ" must follow too:
    // SQLite's built-in case folding covers ASCII only, so this fails if the cascade relies on it
    // for Cyrillic.
    EXPECT_EQ(column("SELECT GIRL_GROUP FROM GIRLS WHERE GIRL_SECTION = '1' ORDER BY GIRL_NAME"),
              (QStringList{"Старшая-1", "Старшая-1", "Младшая"}));
    // The athlete line has H5 and H9 rewritten while H10 keeps its lower-case copy. The paragraph
    // line stays whole even though its three columns spell the name exactly, so the line's mark
    // decides before the text is compared.
    EXPECT_EQ(
        column("SELECT ORDER_SAVEDS_COL_H5 || '|' || ORDER_SAVEDS_COL_H9 || '|' || ORDER_SAVEDS_COL_H10 "
               "FROM ORDERS_SAVEDS WHERE ORDER_SAVEDS_SECTION = '1' ORDER BY ORDER_SAVEDS_ID"),
        (QStringList{"Старшая-1|Старшая-1|старшая", "Старшая|Старшая|Старшая"}));
    EXPECT_EQ(value("SELECT ORDER_GROUP_FROM || '|' || ORDER_GROUP_TO FROM ORDERS WHERE ORDER_SECTION = '1'"),
              QString("Старшая-1|старшая"));
    // The snapshot held "старшая" in lower case and is still rewritten: snapshots ignore case
    // where order lines and history do not.
    EXPECT_EQ(value("SELECT PREV_GIRL_GROUP FROM PREV WHERE PREV_SECTION = '1'"), QString("Старшая-1"));
    EXPECT_EQ(value("SELECT PAYMENT_GROUP FROM PAYMENTS WHERE PAYMENT_SECTION = '1'"), QString("Старшая-1"));
    EXPECT_EQ(value("SELECT GROUP_SET_NAME FROM GROUP_SET WHERE GROUP_SET_ID = ?", {senior.id}),
              QString("Старшая-1"));

    // The namesake in the other section keeps every copy.
    EXPECT_EQ(value("SELECT GIRL_GROUP FROM GIRLS WHERE GIRL_KEY = ?", {other}), QString("Старшая"));
    // Each query reads the second section's single row of one table; streaming the query text into
    // the check shows which table failed.
    for (const char* sql : {"SELECT ORDER_SAVEDS_COL_H9 FROM ORDERS_SAVEDS WHERE ORDER_SAVEDS_SECTION = ?",
                            "SELECT ORDER_GROUP_FROM FROM ORDERS WHERE ORDER_SECTION = ?",
                            "SELECT PREV_GIRL_GROUP FROM PREV WHERE PREV_SECTION = ?",
                            "SELECT PAYMENT_GROUP FROM PAYMENTS WHERE PAYMENT_SECTION = ?",
                            "SELECT GROUP_SET_NAME FROM GROUP_SET WHERE GROUP_SECTION = ?"})
        EXPECT_EQ(value(sql, {section2}), QString("Старшая")) << sql;
}

// In a LIKE pattern "_" stands for one character and "%" for any run, so an unescaped "Гр_%1"
// would also match "ГрX%1". The rename must treat both as ordinary characters while still ignoring
// case.
TEST_F(CascadeTest, NamesWithLikeWildcardsMatchOnlyThemselves) {
    GroupBook book(database, "1");
    const RefEntry odd = group("1", "Гр_%1");
    group("1", "ГрX%1");
    athlete("1", "Анна", "ГрX%1");
    athlete("1", "Вера", "гр_%1");
    EXPECT_TRUE(book.renameUses(odd).athletes);
    book.rename(odd, "Новая");
    // Анна's "ГrX%1" is the near miss that must stay; Вера's "гр_%1" differs from the entry only
    // in case and becomes "Новая". This check tells the two apart, which renameUses above cannot,
    // since one matching athlete is enough to make it true.
    EXPECT_EQ(column("SELECT GIRL_GROUP FROM GIRLS ORDER BY GIRL_NAME"), (QStringList{"ГрX%1", "Новая"}));
}

TEST_F(CascadeTest, DeleteRefusalsNameWhatHoldsTheEntry) {
    // The two spaces before "удаление" belong to the expected text, so the comparison fails if
    // they are merged into one.
    const QString both = "Данное значение используется в сведениях о спортсменах и в сохраненных приказах, "
                         " удаление не возможно!";
    const QString athletes = "Данное значение используется в сведениях о спортсменах,  удаление не возможно!";
    const QString orders = "Данное значение используется в сохраненных приказах,  удаление не возможно!";

    GroupBook groups(database, "1");
    // Each group gets its own kind of holder below: "А" an athlete, "Б" an athlete and an order
    // line, "В" an order line, "Г" a snapshot, while "Д" and "3" get only copies that must not
    // hold them.
    const RefEntry a = group("1", "А"), b = group("1", "Б"), c = group("1", "В"), d = group("1", "Г"),
                   free = group("1", "Д"), digits = group("1", "3");
    // The lower-case "а" checks that an athlete's copy holds group "А" whatever its letter case.
    athlete("1", "Анна", "а");
    athlete("1", "Вера", "Б");
    orderLine("1", "2", {"H10=Б"});
    orderLine("1", "3", {"H9=В"});
    insertRow("PREV", {"PREV_SECTION", "PREV_GIRL_GROUP"}, {"1", "г"});   // snapshots count as orders
    insertRow("ORDERS", {"ORDER_SECTION", "ORDER_GROUP_TO"}, {"1", "Д"}); // history does not hold a group
    insertRow("PAYMENTS", {"PAYMENT_SECTION", "PAYMENT_GROUP"}, {"1", "Д"});
    orderLine("1", "T", {"H9=3"});  // a list index, not group "3"
    athlete(section2, "Дина", "Д"); // another section's namesake

    struct Case {
        RefEntry entry;
        QString refusal;
    };
    // An empty refusal in a case means that deletion is allowed.
    for (const Case& k : {Case{a, athletes}, Case{b, both}, Case{c, orders}, Case{d, orders}, Case{free, {}},
                          Case{digits, {}}}) {
        // Adds the group's name to failure messages, since the cases share the same checks.
        SCOPED_TRACE(k.entry.name.toStdString());
        const auto refusal = groups.deleteRefusal(k.entry, 6);
        // No refusal is turned into an empty string, so allowed and refused cases go through one
        // comparison.
        EXPECT_EQ(refusal ? refusal->text : QString(), k.refusal);
        if (refusal) {
            EXPECT_EQ(refusal->icon, ui::Icon::Warning);
        }
    }
    EXPECT_EQ(groups.deleteQuestion(free).text, QString("Удалить группу \"Д\"?"));

    CoachBook coaches(database, "1");
    const RefEntry snapOnly{coaches.add("Иванов"), "Иванов"};
    const RefEntry historyOnly{coaches.add("Петров"), "Петров"};
    // The snapshot spells the coach in capitals and still holds him back, with the same wording as
    // a saved order.
    insertRow("PREV", {"PREV_SECTION", "PREV_GIRL_COACH"}, {"1", "ИВАНОВ"});
    insertRow("ORDERS", {"ORDER_SECTION", "ORDER_COACH_FROM"}, {"1", "Петров"});
    orderLine("1", "4", {"H6=Петров"}); // the athlete's coach column does not hold a coach back
    EXPECT_EQ(coaches.deleteRefusal(snapOnly, 2)->text, orders);
    // Neither the order history nor column H6 of an athlete line keeps "Петров" from being
    // deleted, although both contain his exact name.
    EXPECT_FALSE(coaches.deleteRefusal(historyOnly, 2));

    // Bases are built with the club key instead of a section, which is why copies in either
    // section count for them.
    BaseBook bases(database, state.ClubKey);
    const RefEntry hall{bases.add("Зал"), "Зал"};
    athlete(section2, "Ева", {}, {}, "ЗАЛ"); // any section holds a base
    EXPECT_EQ(bases.deleteRefusal(hall, 1)->text, athletes);
}

TEST_F(CascadeTest, BaseRenameCoversEverySectionAndDeleteEmptiesOnlyTheGroups) {
    BaseBook bases(database, state.ClubKey);
    // Straight quotes become «» when a base name is stored, so the name typed and the name kept
    // can differ.
    EXPECT_EQ(bases.storedName("Зал \"Север\""), QString("Зал «Север»"));
    const RefEntry hall{bases.add("Зал"), "Зал"};
    const RefEntry park{bases.add("Парк"), "Парк"};
    // The lower-case copy sits in the second section; a cascade limited to one section or to exact
    // text would miss it.
    insertRow("GROUP_SET", {"GROUP_SECTION", "GROUP_SET_NAME", "GROUP_SET_BASE"}, {section2, "Г1", "зал"});
    insertRow("PREV", {"PREV_SECTION", "PREV_GIRL_BASE"}, {section2, "Зал"});
    insertRow("PAYMENTS", {"PAYMENT_SECTION", "PAYMENT_BASE"}, {"1", "ЗАЛ"});
    EXPECT_FALSE(bases.renameUses(hall).any()); // groups, snapshots and payments never ask
    athlete("1", "Анна", {}, {}, "Зал");
    athlete(section2, "Вера", {}, {}, "зал");
    // The same question that was answered with no above turns to yes once athletes carry the base.
    EXPECT_TRUE(bases.renameUses(hall).athletes);

    bases.rename(hall, "Зал «Север»");
    // No sort order is needed here because both athletes, one from each section, must end with the
    // same text.
    EXPECT_EQ(column("SELECT GIRL_BASE FROM GIRLS"), (QStringList{"Зал «Север»", "Зал «Север»"}));
    EXPECT_EQ(value("SELECT GROUP_SET_BASE FROM GROUP_SET"), QString("Зал «Север»"));
    EXPECT_EQ(value("SELECT PREV_GIRL_BASE FROM PREV"), QString("Зал «Север»"));
    EXPECT_EQ(value("SELECT PAYMENT_BASE FROM PAYMENTS"), QString("Зал «Север»"));

    // Puts the group on the second base in lower case, so the removal below has to find it without
    // regard to case.
    database.exec("UPDATE GROUP_SET SET GROUP_SET_BASE = 'парк'");
    insertRow("PREV", {"PREV_GIRL_BASE"}, {"Парк"});
    // Removal empties the group's base but leaves the snapshot's copy, so a snapshot can go on
    // naming a base that is no longer listed.
    bases.remove(park);
    EXPECT_EQ(value("SELECT GROUP_SET_BASE FROM GROUP_SET"), QString(""));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PREV WHERE PREV_GIRL_BASE = 'Парк'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BASE_SET WHERE BASE_SET_NAME = 'Парк'"), 0);
}

// A new index has to come from the highest one present, not from the number of rows, because
// removing an entry leaves a gap.
TEST_F(CascadeTest, NewIndexesNeverRepeatOneInUse) {
    BaseBook bases(database, state.ClubKey);
    // "А" gets 0 and "Б" gets 1; after "А" is removed, "В" gets 2, which leaves 1 and 2.
    const RefEntry a{bases.add("А"), "А"};
    bases.add("Б");
    bases.remove(a);
    bases.add("В"); // the old rule (count of listed bases) would give 1 again
    EXPECT_EQ(column("SELECT BASE_SET_INDEX FROM BASE_SET ORDER BY BASE_SET_INDEX"), (QStringList{"1", "2"}));

    GroupBook groups(database, "1");
    // Groups follow the same steps: 0 and 1 are given out, 0 is removed, and the next group gets
    // 2.
    const RefEntry g0{groups.add("Г0"), "Г0"};
    groups.add("Г1");
    groups.remove(g0);
    groups.add("Г2");
    GroupBook(database, section2).add("Чужая"); // each section counts its own groups
    EXPECT_EQ(column("SELECT GROUP_SET_INDEX FROM GROUP_SET WHERE GROUP_SECTION = '1' ORDER BY 1"),
              (QStringList{"1", "2"}));
    // The second section's first group gets 0 although the first section has already reached 2.
    EXPECT_EQ(value("SELECT GROUP_SET_INDEX FROM GROUP_SET WHERE GROUP_SECTION = ?", {section2}),
              QString("0"));

    // Coaches keep their own numbering: the first of a section gets -1.
    CoachBook coaches(database, "1");
    const RefEntry first{coaches.add("Иванов"), "Иванов"};
    coaches.add("Петров");
    EXPECT_EQ(column("SELECT COACH_SET_INDEX FROM COACH_SET ORDER BY COACH_SET_ID"),
              (QStringList{"-1", "0"}));
    // A new coach's two declined forms start out as the plain name, until his card is saved with
    // real ones.
    EXPECT_EQ(value("SELECT COACH_SET_FROM || '|' || COACH_SET_TO FROM COACH_SET WHERE COACH_SET_ID = ?",
                    {first.id}),
              QString("Иванов|Иванов"));
}

TEST_F(CascadeTest, CoachRenameRewritesEveryCopyOfTheSection) {
    CoachBook coaches(database, "1");
    const RefEntry ivanov{coaches.add("Иванов"), "Иванов"};
    // The group names the coach in lower case and also carries a declined form that differs from
    // the name, so the two columns can be told apart after the rename.
    insertRow("GROUP_SET", {"GROUP_SECTION", "GROUP_SET_NAME", "GROUP_SET_COACH", "GROUP_SET_COACH_FROM"},
              {"1", "Г", "иванов", "Иванова"});
    athlete("1", "Анна", {}, "Иванов");
    athlete(section2, "Вера", {}, "Иванов");
    orderLine("1", "1", {"H6=Иванов", "H11=Иванов", "H12=ИВАНОВ"});
    insertRow("ORDERS", {"ORDER_SECTION", "ORDER_COACH_FROM", "ORDER_COACH_TO"}, {"1", "Иванов", "иванов"});
    insertRow("PREV", {"PREV_SECTION", "PREV_GIRL_COACH"}, {"1", "иванов"});
    insertRow("PAYMENTS", {"PAYMENT_SECTION", "PAYMENT_COACH"}, {"1", "Иванов"});

    coaches.rename(ivanov, "Иванов И.И.");
    const QString n = "Иванов И.И.";
    // Анна belongs to the book's section and follows the rename; Вера has the same coach name in
    // the other section and keeps it.
    EXPECT_EQ(column("SELECT GIRL_COACH FROM GIRLS ORDER BY GIRL_NAME"), (QStringList{n, "Иванов"}));
    // H6 and H11 held the exact name and change; H12 in capitals stays, by the same exact match as
    // for groups.
    EXPECT_EQ(
        value("SELECT ORDER_SAVEDS_COL_H6 || '|' || ORDER_SAVEDS_COL_H11 || '|' || ORDER_SAVEDS_COL_H12 "
              "FROM ORDERS_SAVEDS"),
        n + "|" + n + "|ИВАНОВ");
    EXPECT_EQ(value("SELECT ORDER_COACH_FROM || '|' || ORDER_COACH_TO FROM ORDERS"), n + "|иванов");
    EXPECT_EQ(value("SELECT PREV_GIRL_COACH FROM PREV"), n);
    EXPECT_EQ(value("SELECT PAYMENT_COACH FROM PAYMENTS"), n);
    // The group's declined coach forms wait for the coach's card to be saved.
    EXPECT_EQ(value("SELECT GROUP_SET_COACH || '|' || GROUP_SET_COACH_FROM FROM GROUP_SET"), n + "|Иванова");
    // The coach's own forms were still equal to the old name, and they end up as the new one.
    EXPECT_EQ(value("SELECT COACH_SET_NAME || '|' || COACH_SET_FROM || '|' || COACH_SET_TO FROM COACH_SET"),
              n + "|" + n + "|" + n);

    // The entry made at the start still holds the old name, so a new one with the same ID and the
    // current name is passed. The first two forms given reach the coach's group.
    coaches.saveCard({ivanov.id, n}, {"Иванова И.И.", "Иванову И.И.", {}, {}, {}, {}, {}});
    EXPECT_EQ(value("SELECT GROUP_SET_COACH_FROM || '|' || GROUP_SET_COACH_TO FROM GROUP_SET"),
              QString("Иванова И.И.|Иванову И.И."));
}

TEST_F(CascadeTest, GradeRenameLeavesSavedOrdersAsTheyAre) {
    GradeBook grades(database);
    const auto list = grades.entries();
    // Stops the test here if the list is not the expected eight grades, since the next line takes
    // the second one by position.
    ASSERT_EQ(list.size(), 8u);
    const RefEntry second = list[1]; // "II юн", index 1
    insertRow("PREV", {"PREV_GIRL_GRADE"}, {"ii юн"});
    EXPECT_FALSE(grades.renameUses(second).any()); // snapshots alone never ask
    // The line counts as a use although neither column equals "II юн": one holds the grade's full
    // title, the other the index 1.
    orderLine(section2, "1", {"H14=II юношеский спортивный разряд", "H15=1"});
    // No athlete has the grade yet, so the opening of the question names saved orders alone.
    EXPECT_EQ(grades.renameUses(second).beginning(),
              QString("Данное значение используется в сохраненных приказах, "));
    athlete(section2, "Анна", {}, {}, {}, "II юн");
    EXPECT_TRUE(grades.renameUses(second).athletes);

    grades.rename(second, "2 юн");
    EXPECT_EQ(value("SELECT GIRL_GRADE FROM GIRLS"), QString("2 юн"));
    EXPECT_EQ(value("SELECT PREV_GIRL_GRADE FROM PREV"), QString("2 юн"));
    // Unlike a group or coach, a renamed grade leaves both order columns as written, even though
    // the line counted as a use.
    EXPECT_EQ(value("SELECT ORDER_SAVEDS_COL_H14 || '|' || ORDER_SAVEDS_COL_H15 FROM ORDERS_SAVEDS"),
              QString("II юношеский спортивный разряд|1"));
    EXPECT_EQ(grades.entries()[1].name, QString("2 юн"));
}

// Numbered paragraph lines ("T.1", "t.2") keep the group and coach row IDs
// in columns 5 to 8 and the grade's index in 9: a group or coach named only
// with digits must neither be held back by them nor rewrite them.
TEST_F(CascadeTest, NamesOfDigitsLeaveNumberedParagraphLinesAlone) {
    GroupBook groups(database, "1");
    CoachBook coaches(database, "1");
    const RefEntry five = group("1", "5");
    const RefEntry six{coaches.add("6"), "6"};
    // The digits equal the names of the group and the coach in the very columns that an athlete
    // line uses for names, so text comparison alone would match them.
    const QString paragraph = "H5=5|H6=6|H7=6|H8=5|H9=5";
    // Covers the numbered mark in both letter cases and the plain "T".
    for (const QString& mark : {QString("T.1"), QString("t.2"), QString("T")})
        orderLine("1", mark, paragraph.split('|'));

    EXPECT_FALSE(groups.renameUses(five).orders);
    EXPECT_FALSE(groups.deleteRefusal(five, 6));
    EXPECT_FALSE(coaches.renameUses(six).orders);
    EXPECT_FALSE(coaches.deleteRefusal(six, 6));
    groups.rename(five, "Пятая");
    coaches.rename(six, "Шестов");
    // Three identical rows must come back, one per mark, after both renames.
    EXPECT_EQ(
        column("SELECT ORDER_SAVEDS_COL_H5 || '|' || ORDER_SAVEDS_COL_H6 || '|' || ORDER_SAVEDS_COL_H7 || "
               "'|' || ORDER_SAVEDS_COL_H8 || '|' || ORDER_SAVEDS_COL_H9 FROM ORDERS_SAVEDS"),
        (QStringList{"5|6|6|5|5", "5|6|6|5|5", "5|6|6|5|5"}));

    // An athlete line of the same order names them and follows the renames.
    orderLine("1", "1", {"H5=Пятая", "H6=Шестов", "H9=Пятая", "H12=Шестов"});
    // The entries are rebuilt with their new names, because five and six still carry the digits.
    EXPECT_TRUE(groups.renameUses({five.id, "Пятая"}).orders);
    EXPECT_TRUE(coaches.renameUses({six.id, "Шестов"}).orders);
    groups.rename({five.id, "Пятая"}, "5");
    coaches.rename({six.id, "Шестов"}, "6");
    EXPECT_EQ(
        value("SELECT ORDER_SAVEDS_COL_H5 || '|' || ORDER_SAVEDS_COL_H6 || '|' || ORDER_SAVEDS_COL_H9 || "
              "'|' || ORDER_SAVEDS_COL_H12 FROM ORDERS_SAVEDS WHERE ORDER_SAVEDS_COL_H1 = '1'"),
        QString("5|6|5|6"));
    // Three paragraph lines were left at 5 and the athlete line has just been renamed to it, which
    // makes four.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDERS_SAVEDS WHERE ORDER_SAVEDS_COL_H5 = '5'"), 4);
}

// A rename must run as one transaction: the athletes are already rewritten when the payments step
// fails, and that work has to be undone.
TEST_F(CascadeTest, AFailedCascadeLeavesEveryCopyAsItWas) {
    GroupBook book(database, "1");
    const RefEntry g = group("1", "Старшая");
    athlete("1", "Анна", "Старшая");
    insertRow("PAYMENTS", {"PAYMENT_SECTION", "PAYMENT_GROUP"}, {"1", "Старшая"});
    // Payments are rewritten after the athletes; make that step fail.
    database.execScript(
        "CREATE TRIGGER fail BEFORE UPDATE ON PAYMENTS BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(book.rename(g, "Новая"), db::Error);
    EXPECT_EQ(value("SELECT GIRL_GROUP FROM GIRLS"), QString("Старшая"));
    EXPECT_EQ(value("SELECT GROUP_SET_NAME FROM GROUP_SET"), QString("Старшая"));
    // SQLite does not nest BEGIN, so a transaction left open after the error would block the next
    // one.
    EXPECT_FALSE(database.inTransaction());
}

} // namespace
