/*
 * Checks the rows of an order while it is being edited, in memory and without a data file.
 * OrderRows builds single rows from the editor's settings and an athlete's data; OrderList keeps
 * them as one flat list in which each paragraph row is followed by its athletes. Both use
 * core::SavedOrderRow, whose numbered text columns mean different things in the two sorts of row:
 * column 2 is the kind in a paragraph and the key in an athlete's row. Column 1 tells them apart,
 * "T.2" for the second paragraph and "2" for its second athlete, and the list renumbers it after
 * every change.
 */
#include "orders/editor/OrderList.h"
#include "orders/editor/OrderRows.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using core::SavedOrderRow;
using orders::OrderList;
using orders::OrderRows;

namespace {

// The mark is a bare "T"; add() puts the number behind it, as in "T.1".
core::SavedOrderRow paragraph(const QString& text) {
    core::SavedOrderRow r;
    r.text = text;
    r.column(1) = "T";
    return r;
}

// Column 1 stays empty, since the place within the paragraph is given by the list.
OrderList::Rows athletes(const QStringList& keys) {
    OrderList::Rows rows;
    for (const QString& k : keys) {
        core::SavedOrderRow r;
        r.text = "name " + k;
        r.column(2) = k;
        rows.push_back(r);
    }
    return rows;
}

// "col1 text" of every row.
QStringList layout(const OrderList& list) {
    QStringList out;
    for (const core::SavedOrderRow& r : list.rows())
        out << r.column(1) + u' ' + (r.isParagraph() ? r.text : r.column(2));
    return out;
}

// Three paragraphs: A with a1..a4, B with b1, C with c1 c2.
OrderList threeParagraphs() {
    // The row numbers used by the tests below follow from this: A is row 0 with athletes in 1 to
    // 4, B is row 5 with b1 in 6, C is row 7 with c1 and c2 in 8 and 9.
    OrderList list;
    list.add(paragraph("A"), athletes({"a1", "a2", "a3", "a4"}));
    list.add(paragraph("B"), athletes({"b1"}));
    list.add(paragraph("C"), athletes({"c1", "c2"}));
    return list;
}

} // namespace

TEST(OrderList, AddingFindsTheParagraphByItsTextAndNumbersOnFromItsLastAthlete) {
    OrderList list = threeParagraphs();
    EXPECT_EQ(layout(list), (QStringList{"T.1 A", "1 a1", "2 a2", "3 a3", "4 a4", "T.2 B", "1 b1", "T.3 C",
                                         "1 c1", "2 c2"}));
    // The same text in another letter case goes to the earlier paragraph;
    // the later paragraphs keep their own rows and numbers.
    EXPECT_EQ(list.add(paragraph("b"), athletes({"b2", "b3"})), 5);
    // add() returned 5, the row of the paragraph it found. The new athletes follow b1 as 2 and 3
    // in rows 7 and 8, which pushes C from row 7 down to row 9.
    EXPECT_EQ(layout(list), (QStringList{"T.1 A", "1 a1", "2 a2", "3 a3", "4 a4", "T.2 B", "1 b1", "2 b2",
                                         "3 b3", "T.3 C", "1 c1", "2 c2"}));
    EXPECT_EQ(list.athleteCount(), 9);
    // Keys are found without regard to case, and the mark of a paragraph row does not count as a
    // key.
    EXPECT_TRUE(list.holds("B2"));
    EXPECT_FALSE(list.holds("T.2"));
}

TEST(OrderList, AParagraphIsMadeAlsoWithoutAthletesButOnlyOnce) {
    OrderList list;
    list.add(paragraph("A"), {});
    list.add(paragraph("A"), {});
    EXPECT_EQ(layout(list), QStringList{"T.1 A"});
    EXPECT_EQ(list.athleteCount(), 0);
    // A paragraph row's kind number is no athlete's key.
    core::SavedOrderRow transfer = paragraph("A");
    // Column 2 of a paragraph row holds the kind, here 2, so holds() must pass over such rows or
    // an athlete with key "2" would be taken for a duplicate.
    transfer.column(2) = "2";
    list.assign({transfer});
    EXPECT_FALSE(list.holds("2"));
}

TEST(OrderList, RemovingAthletesAndParagraphsRenumbers) {
    // removalOf() only says what may be removed at a row; the caller then picks the matching
    // method. For OnlyAthlete and None nothing is called, so the layout stays as it was.
    struct Case {
        const char* what;
        int row;
        OrderList::Removal removal;
        QStringList after;
    };
    const Case cases[] = {
        {"athlete 2 of 4",
         2,
         OrderList::Removal::Athlete,
         {"T.1 A", "1 a1", "2 a3", "3 a4", "T.2 B", "1 b1", "T.3 C", "1 c1", "2 c2"}},
        {"the second of three paragraphs",
         5,
         OrderList::Removal::Paragraph,
         {"T.1 A", "1 a1", "2 a2", "3 a3", "4 a4", "T.2 C", "1 c1", "2 c2"}},
        {"the only athlete of a paragraph",
         6,
         OrderList::Removal::OnlyAthlete,
         {"T.1 A", "1 a1", "2 a2", "3 a3", "4 a4", "T.2 B", "1 b1", "T.3 C", "1 c1", "2 c2"}},
        {"the last athlete of the list",
         9,
         OrderList::Removal::Athlete,
         {"T.1 A", "1 a1", "2 a2", "3 a3", "4 a4", "T.2 B", "1 b1", "T.3 C", "1 c1"}},
        {"no row",
         -1,
         OrderList::Removal::None,
         {"T.1 A", "1 a1", "2 a2", "3 a3", "4 a4", "T.2 B", "1 b1", "T.3 C", "1 c1", "2 c2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, because a removal shifts the rows that the next case counts
        // on.
        OrderList list = threeParagraphs();
        EXPECT_EQ(list.removalOf(c.row), c.removal);
        if (c.removal == OrderList::Removal::Athlete)
            list.removeAthlete(c.row);
        if (c.removal == OrderList::Removal::Paragraph)
            list.removeParagraph(c.row);
        EXPECT_EQ(layout(list), c.after);
    }
    OrderList empty;
    empty.add(paragraph("A"), {});
    empty.add(paragraph("B"), athletes({"b1"}));
    // Row 1 is already the next paragraph, so the removal must end there and not take B along.
    EXPECT_EQ(empty.removalOf(0), OrderList::Removal::Paragraph);
    empty.removeParagraph(0);
    EXPECT_EQ(layout(empty), (QStringList{"T.1 B", "1 b1"})) << "a paragraph without athletes is one row";
}

TEST(OrderList, DatesAndTheNumberReachTheRowsThatCarryThem) {
    OrderList list = threeParagraphs();
    // The number goes into paragraph rows only: in an athlete's row column 3 holds data of the
    // athlete.
    list.setNumber("  ");
    EXPECT_EQ(list.at(5).column(3), "  ") << "the number as typed, also blanks";
    EXPECT_EQ(list.at(6).column(3), "");

    // The effective date of one paragraph: its row and its athletes' rows.
    ASSERT_TRUE(list.setEffectiveDate(6, QDate(2024, 10, 1)));
    // Row 6 is the athlete b1, so the date was set through the paragraph above it, row 5. A
    // paragraph keeps it in column 10, an athlete in column 13.
    EXPECT_EQ(list.at(5).column(10), "01.10.2024");
    EXPECT_EQ(list.at(6).column(13), "01.10.2024");
    EXPECT_EQ(list.at(0).column(10), "");
    EXPECT_EQ(list.at(1).column(13), "");
    EXPECT_EQ(list.at(8).column(13), "") << "the next paragraph keeps its own date";

    // This reaches every paragraph and also replaces the 01.10.2024 that B was given above.
    list.setDates(QDate(2024, 9, 5), QDate(2024, 9, 5));
    for (const core::SavedOrderRow& r : list.rows()) {
        if (r.isParagraph()) {
            EXPECT_EQ(r.column(4), "05.09.2024");
            EXPECT_EQ(r.column(10), "05.09.2024");
        } else {
            EXPECT_EQ(r.column(13), "05.09.2024");
            EXPECT_EQ(r.column(4), "");
        }
    }
    OrderList headless;
    // An athlete's row with no paragraph above it: there is nothing the date could belong to, and
    // the call says so.
    headless.assign(athletes({"x"}));
    EXPECT_FALSE(headless.setEffectiveDate(0, QDate(2024, 1, 1)));
}

TEST(OrderList, Texts) {
    EXPECT_EQ(OrderList::duplicateMessage("Иванова Анна"), "Иванова Анна уже есть в приказе!");
    EXPECT_EQ(OrderList::removeParagraphQuestion("Зачислить"), "Удалить из приказа таблицу \"Зачислить\"?");
    EXPECT_EQ(OrderList::onlyAthleteMessage(), "В группе должен остаться хотя бы один спортсмен. При "
                                               "необходимости удалите всю группу (строка 'Т')");
    EXPECT_EQ(OrderList::clearQuestion(), "Удалить из приказа всех спортсменов?");
}

namespace {

// Everything is filled in whatever the kind, so that a column left empty in a row shows what the
// kind does not use.
OrderRows::Settings settings(int kind) {
    OrderRows::Settings s;
    s.kind = kind;
    s.number = "   ";
    s.orderDate = QDate(2024, 9, 2);
    s.effectiveDate = QDate(2024, 9, 3);
    s.paragraphText = "Зачислить";
    s.uses = orders::KindParameters::of(kind);
    s.lists[0] = {11, "Младшая"};
    s.lists[1] = {21, "Орловой О.И."};
    s.lists[2] = {22, "Петрова П.С."};
    s.lists[3] = {12, "Старшая"};
    s.lists[4] = {6, "КМС"};
    s.stage = "начальной подготовки";
    s.coachFromName = "Петров Павел";
    s.coachToName = "Орлова Ольга";
    s.base = "Зал А";
    s.signPosition = "Директор";
    s.signName = "Сидоров";
    return s;
}

// Columns count from 1, so entry 0 of the result is column 1.
QStringList columns(const core::SavedOrderRow& r) {
    QStringList out;
    for (int k = 1; k <= core::SavedOrderRow::kColumns; ++k)
        out << r.column(k);
    return out;
}

} // namespace

TEST(OrderRows, AParagraphRowKeepsTheIdentitiesOfWhatTheKindUses) {
    const core::SavedOrderRow enrol = OrderRows::paragraph(settings(0));
    EXPECT_EQ(enrol.text, "Зачислить");
    // A number of blanks is written as "б/н" here, while OrderList::setNumber keeps blanks as
    // typed. The ids of lists 0 and 1 land in columns 5 and 6.
    EXPECT_EQ(columns(enrol), (QStringList{"T", "0", "б/н", "02.09.2024", "11", "21", "", "", "",
                                           "03.09.2024", "", "", "", "", "", "", "", ""}));
    OrderRows::Settings typed = settings(2);
    typed.number = "15-к";
    // List 2 belongs to column 7, which stays empty without a choice; list 3 still goes to column
    // 8 and does not move up.
    typed.lists[2].id.reset(); // a used list with nothing chosen
    EXPECT_EQ(columns(OrderRows::paragraph(typed)),
              (QStringList{"T", "2", "15-к", "02.09.2024", "11", "21", "", "12", "", "03.09.2024", "", "", "",
                           "", "", "", "", ""}));
}

TEST(OrderRows, AnAthleteRowIsNamedInTheCaseOfTheKindAndCarriesItsParagraphsNames) {
    // The key is text and has to keep its leading zero.
    const OrderRows::Athlete anna{
        "Иванова Анна Петровна", "057", "2015", "04.03.2015", "Младшая", "", "I юн"};
    struct Case {
        int kind;
        const char* name;
    };
    // Kinds 0, 2 and 3 put the name in the accusative, 4, 5 and 7 in the dative, and the added
    // kind 9 leaves it as it is.
    for (const Case& c : {Case{0, "Иванову Анну Петровну"}, Case{2, "Иванову Анну Петровну"},
                          Case{3, "Иванову Анну Петровну"}, Case{4, "Ивановой Анне Петровне"},
                          Case{5, "Ивановой Анне Петровне"}, Case{7, "Ивановой Анне Петровне"},
                          Case{9, "Иванова Анна Петровна"}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(OrderRows::athlete(anna, settings(c.kind)).text, QString::fromUtf8(c.name));
    }
    EXPECT_EQ(columns(OrderRows::athlete(anna, settings(2))),
              (QStringList{"", "057", "2015", "04.03.2015", "Младшая", "", "I юн", "начальной подготовки",
                           "Старшая", "Младшая", "Петров Павел", "Орлова Ольга", "03.09.2024", "", "",
                           "Директор", "Сидоров", "Зал А"}));
    // Kind 5 leaves the groups, coaches and base empty but fills columns 14 and 15 with the name
    // and id of list 4, which kind 2 leaves out.
    EXPECT_EQ(columns(OrderRows::athlete(anna, settings(5))),
              (QStringList{"", "057", "2015", "04.03.2015", "Младшая", "", "I юн", "начальной подготовки", "",
                           "", "", "", "03.09.2024", "КМС", "6", "Директор", "Сидоров", ""}));
}
