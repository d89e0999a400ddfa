/*
 * Checks what the order editor reads from its data file and how it lays out its lower half. The
 * books tests change the fixture's tables first and construct EditorBooks afterwards, so the
 * expected lists combine the fixture's rows with the ones added here. Names, forms, links, grades
 * and athlete rows are compared as whole lists, which pins their order as well as their content.
 * The layout test uses plain numbers and needs neither a window nor a data file.
 */
#include "EditorFixture.h"

#include "orders/editor/EditorAthletes.h"
#include "orders/editor/EditorBooks.h"
#include "orders/editor/EditorLayout.h"

#include <set>

using orders::EditorAthletes;
using orders::EditorBooks;
using orders::EditorLayout;
using orders_test::EditorFixture;

namespace {

class EditorBooksTest : public EditorFixture {};

} // namespace

TEST_F(EditorBooksTest, GroupsAndCoachesKeepOneEntryPerRowWithTheirForms) {
    addGroup("вторая \"Б\"", {{"GROUP_SET_INDEX", 0}}); // no forms written: the name stands in
    addGroup("", {});                                   // no name: not listed
    // Written through addRow because addGroup would put in the fixture's own section. A row of
    // section 99 must not reach the list.
    addRow("GROUP_SET", {{"GROUP_SECTION", "99"}, {"GROUP_SET_NAME", "Чужая"}});
    const EditorBooks books(database, state.SectionKEY);
    QStringList names, to, stage;
    for (const EditorBooks::Group& g : books.groups()) {
        names << g.name;
        to << g.toForm;
        stage << g.stage;
    }
    // The three groups share order index 0, so the name decides. The comparison ignores case: by
    // character code the lowercase "вторая" would come after "Старшая".
    EXPECT_EQ(names, (QStringList{"вторая \"Б\"", "Младшая", "Старшая"}));
    EXPECT_EQ(to, (QStringList{"вторая \"Б\"", "младшую группу", "старшую группу"}));
    // The stage comes from GROUP_SET_FULLNAME, which "Старшая" lacks, so its name stands in.
    EXPECT_EQ(stage, (QStringList{"вторая \"Б\"", "начальной подготовки", "Старшая"}));
    std::set<std::int64_t> ids;
    for (const EditorBooks::Group& g : books.groups())
        ids.insert(g.id);
    EXPECT_EQ(ids.size(), 3u) << "entries that share an order index keep their own identities";

    QStringList from, coachTo;
    for (const EditorBooks::Coach& c : books.coaches()) {
        from << c.fromForm;
        coachTo << c.toForm;
    }
    EXPECT_EQ(from, (QStringList{"Орловой О.И.", "Петров Павел Сергеевич"}));
    EXPECT_EQ(coachTo, (QStringList{"Орловой О.И.", "Петров Павел Сергеевич"}));
}

TEST_F(EditorBooksTest, GroupLinksFindTheGroupByAQuotedNameAsABoundValue) {
    addGroup("Группа \"A\"' OR '1'='1", {{"GROUP_SET_COACH_FROM", db::Value()}, {"GROUP_SET_BASE", "Зал Б"}});
    const EditorBooks books(database, state.SectionKEY);
    // The stored name has capitals and the lookup does not, yet they match. The quotes belong to
    // the name and must not end a string inside the statement.
    const auto links = books.groupLinks("группа \"a\"' or '1'='1");
    ASSERT_TRUE(links);
    EXPECT_FALSE(links->coachFrom) << "a field the group book never wrote";
    EXPECT_EQ(links->base, std::optional<QString>("Зал Б"));
    // Pasted into a quoted SQL string this text would close it and comment out the rest, finding
    // "Младшая". As a bound value it matches no group.
    EXPECT_FALSE(books.groupLinks("Младшая' --"));
    // SQLite's built-in case folding covers ASCII letters, so a Cyrillic match needs a comparison
    // that knows Unicode.
    EXPECT_EQ(books.groupLinks("МЛАДШАЯ")->coachTo, std::optional<QString>("Орловой О.И."));
}

TEST_F(EditorBooksTest, GradesAndBases) {
    database.exec("UPDATE GRADE_SET SET GRADE_SET_NAME = NULL WHERE GRADE_SET_INDEX = 1");
    database.exec("UPDATE GRADE_SET SET GRADE_SET_SHORTNAME = '' WHERE GRADE_SET_INDEX = 6");
    const EditorBooks books(database, state.SectionKEY);
    const std::vector<EditorBooks::Grade> grades = books.grades();
    ASSERT_EQ(grades.size(), 7u) << "a grade without a full name is not listed";
    // With grade 1 dropped, position 1 holds index 2: a position in this list is not a grade
    // index.
    EXPECT_EQ(grades[1].index, 2);
    // Here the slot number is the grade index, so a gap stays as an empty string and does not
    // shift later grades.
    const std::array<QString, 11> shortNames = books.gradeShortNames();
    EXPECT_EQ(shortNames[0], "МС");
    EXPECT_EQ(shortNames[1], "") << "КМС has no short name";
    EXPECT_EQ(shortNames[7], "III юн");
    EXPECT_EQ(shortNames[8], "");
    // Sorted by name: the fixture stores "Зал Б" first and with the lower index.
    EXPECT_EQ(books.bases(), (QStringList{"Зал А", "Зал Б"}));
    EXPECT_TRUE(books.hasBases());
}

TEST_F(EditorBooksTest, AthletesWithTheirHighestGrade) {
    addAthlete("Белова Ольга", "5",
               {{"GIRL_EXIST", 1}, {"GIRL_1VZ", "3 от 01.02.2024"}, {"GIRL_KMS", "7 от 01.03.2024"}});
    // A grade field of blanks counts as no grade, giving "б/р". The birth date is dotted here and
    // ISO in the fixture; both must come out dotted.
    addAthlete("Белкина Ия", "6", {{"GIRL_EXIST", 1}, {"GIRL_MS", "   "}, {"GIRL_DOB", "31.12.2014"}});
    const auto names = EditorBooks(database, state.SectionKEY).gradeShortNames();
    std::vector<EditorAthletes::Row> all = EditorAthletes::list(database, state.SectionKEY, false, names);
    QStringList listed;
    for (const auto& r : all)
        listed << r.name + u'|' + r.year + u'|' + r.birth + u'|' + r.dayNumber + u'|' + r.grade;
    // Ё sorts between Б and И, although its character code precedes А. The day number grows by one
    // a day: 42004 for 31.12.2014 and 42067 for 04.03.2015, 63 days later.
    EXPECT_EQ(listed, (QStringList{"Белкина Ия|2014|31.12.2014|42004|б/р", "Белова Ольга||||КМС",
                                   "Ёлкина Вера|2016|02.01.2016|42371|б/р",
                                   "Иванова Анна Петровна|2015|04.03.2015|42067|I юн",
                                   "Кузнецова Мария Ильинична||||б/р",
                                   "Смирнов Павел Олегович|2012|30.11.2012|41243|б/р"}));
    EXPECT_EQ(EditorAthletes::list(database, state.SectionKEY, true, names).size(), 5u)
        << "the athlete who is not active is left out";
}

TEST(EditorLayout, TheSplitterKeepsItsLimitsAndTheFramesTheirControls) {
    struct Case {
        double x, outer, leftLeast, rightLeast, expected;
    };
    // The left side keeps 1500 and the right 2000, so 13000 becomes 13800 - 2000 = 11800. At a
    // width of 3000 both cannot hold and the right one wins: 3000 - 2000 = 1000.
    for (const Case& c : {Case{8280, 13800, 0, 0, 8280}, Case{100, 13800, 0, 0, 1500},
                          Case{13000, 13800, 0, 0, 11800}, Case{2000, 3000, 0, 0, 1000},
                          // Frames whose controls need more than the limits keep it.
                          Case{100, 13800, 4500, 0, 4500}, Case{13000, 13800, 0, 6000, 13800 - 480 - 6000}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(EditorLayout::clampSplitter(c.x, c.outer, c.leftLeast, c.rightLeast), c.expected);
    }
    EXPECT_EQ(EditorLayout::leastOuterWidth(0, 0), 3500) << "1500 on the left and 2000 beyond";
    EXPECT_EQ(EditorLayout::leastOuterWidth(4500, 6000), 4500 + 480 + 6000);
    // The bar stops 500 from either edge: 8280 - 9000 rises to 500, and 8280 + 9000 falls to 13800
    // - 500. In between it lands 40 short of the sum, 8420 - 40 = 8380.
    EXPECT_EQ(EditorLayout::dragBarLeft(8280, -9000, 13800), 500);
    EXPECT_EQ(EditorLayout::dragBarLeft(8280, 9000, 13800), 13300);
    EXPECT_EQ(EditorLayout::dragBarLeft(8280, 140, 13800), 8380);
    const EditorLayout::Lower narrow = EditorLayout::lower(100, 4000);
    EXPECT_EQ(narrow.leftFrameWidth, 1500);
    // The frame starts 160 past the splitter and its width is 13800 - 480 - 8280 = 5040, the same
    // 480 that clampSplitter sets aside.
    const EditorLayout::Lower wide = EditorLayout::lower(8280, 13800);
    EXPECT_EQ(wide.rightFrameLeft, 8440);
    EXPECT_EQ(wide.rightFrameWidth, 5040);
    EXPECT_EQ(wide.list2Width, 4860);
}
