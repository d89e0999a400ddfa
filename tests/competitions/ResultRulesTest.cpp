/*
 * Pins down the small rules behind entering and showing results: adding scores, filtering typed
 * characters, status texts, choice lists, grades, column numbers and pane sizes. Most are plain
 * functions tested with literal input and output, without a window. The lists, grades and athletes
 * are read from the fixture's database, which tests change first to reach the empty or missing
 * cases. A grade ladder is read before the athletes, because their grade texts are worked out with
 * it.
 */
#include "CompetitionFixture.h"

#include "competitions/EventAthletes.h"
#include "competitions/GradeLadder.h"
#include "competitions/PaneLayout.h"
#include "competitions/ResultColumns.h"
#include "competitions/ResultLists.h"
#include "competitions/ScoreKeyFilter.h"
#include "competitions/ScoreSum.h"
#include "competitions/StatusLines.h"

#include <gtest/gtest.h>

using namespace competitions;

namespace {

// An empty total means the scores can't be added up, which differs from "0", the sum of four blank
// boxes.
struct SumCase {
    std::array<QString, 4> scores;
    std::optional<QString> total;
};

// The total is exact in decimal: the sums a single-precision float gets
// wrong ("24.6" came out as "24.599998") come out as written.
TEST(CalcSum, SumsTheFourScoresExactly) {
    // Blank boxes count as nothing, but a single unreadable one cancels the whole sum, even beside
    // a good 9.5. Trailing zeros are dropped: 123456.789 + 0.211 is 123457.000 and comes out as
    // "123457", in full and without an exponent.
    const std::vector<SumCase> cases = {
        {{"9.5", "", "8.75", "10"}, "28.25"},
        {{"12", "3", "", ""}, "15"},
        {{"", "", "", ""}, "0"},
        {{"  ", " ", "", ""}, "0"},
        {{"8.2", "8.2", "8.2", ""}, "24.6"},
        {{"0.1", "0.2", "", ""}, "0.3"},
        {{"9.35", "9.45", "9.4", "9.3"}, "37.5"},
        {{"9,5", "0.5", "", ""}, "10"}, // a stored comma reads as the separator too
        {{".5", "1.", "", ""}, "1.5"},
        {{"123456.789", "0.211", "", ""}, "123457"},
        {{"9.5", ".", "", ""}, std::nullopt}, // a lone point is no number: no sum
        {{"9.5", "abc", "", ""}, std::nullopt},
        {{"1.2.3", "", "", ""}, std::nullopt},
    };
    for (const SumCase& c : cases) {
        // Names the four scores in a failure message, since all cases share the one check below.
        SCOPED_TRACE((c.scores[0] + "|" + c.scores[1] + "|" + c.scores[2] + "|" + c.scores[3]).toStdString());
        EXPECT_EQ(ScoreSum::total(c.scores), c.total);
    }
}

TEST(ScoreKeyFilter, LetsDigitsAndOnePointIn) {
    // The box holds the text before the key is pressed. An empty result means the key is
    // swallowed; otherwise it is the character that goes in, which may differ from the one typed.
    struct Case {
        QChar typed;
        QString box;
        std::optional<QChar> result;
    };
    // Comma, question mark and slash all turn into a point, and a point is refused once the box
    // has one: "," into "9" gives ".", into "9.5" nothing. Backspace passes even then, so a full
    // box can still be corrected. The minus sign is refused, so no negative score can be typed.
    const std::vector<Case> cases = {
        {u'9', "", u'9'},  {u',', "9", u'.'},     {u'?', "9", u'.'}, {u'/', "9", u'.'},   {u'.', "9", u'.'},
        {u'.', "9.5", {}}, {u',', "9.5", {}},     {u'a', "", {}},    {u'б', "", {}},      {u' ', "", {}},
        {u'-', "", {}},    {u'\b', "9.5", u'\b'}, {u'\r', "", {}},   {QChar(22), "", {}}, {u'0', "9.", u'0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("'%1' into '%2'").arg(c.typed).arg(c.box).toStdString());
        EXPECT_EQ(ScoreKeyFilter::apply(c.typed, c.box), c.result);
    }
}

TEST(StatusLines, TheThreeForms) {
    // The editor's form takes dates and puts blanks around the dash; the list's form takes ready
    // text and has none.
    EXPECT_EQ(StatusLines::editor(QDate(2024, 3, 1), QDate(2024, 3, 3), "Кубок города", 12).text(),
              "01.03.2024 - 03.03.2024 Кубок города. Участников - 12");
    const StatusLines::Line list = StatusLines::list("01.03.2024", "03.03.2024", "Кубок города", 2);
    EXPECT_EQ(list.text(), "01.03.2024-03.03.2024 Кубок города. Участников - 2");
    // The count starts with its own full stop, so it can be split from the rest and still join up
    // in text().
    EXPECT_EQ(list.count, ". Участников - 2") << "the part a narrow bar keeps whole";
    // A competition without a last day shows nothing between "-" and the blank.
    EXPECT_EQ(StatusLines::list("01.03.2024", "", "Кубок", 1).text(), "01.03.2024- Кубок. Участников - 1");
    EXPECT_EQ(StatusLines::position(2, 7), "2 из 7");
}

// Newest first, both ends included: 2024 - 4 = 2020 down to 2024 - 20 = 2004 makes 17 years.
TEST(ResultLists, TheGroupYearsRunFromFourToTwentyYearsBack) {
    const QStringList years = ResultLists::groupYears(2024);
    ASSERT_EQ(years.size(), 17);
    EXPECT_EQ(years.first(), "2020");
    EXPECT_EQ(years.last(), "2004");
}

class ResultListsData : public competitions_test::CompetitionFixture {};

TEST_F(ResultListsData, GroupListHoldsEmptyItemGradeNamesThenYears) {
    database.exec("UPDATE GRADE_SET SET GRADE_SET_SHORTNAME = '' WHERE GRADE_SET_INDEX = 3");
    const QStringList groups = ResultLists::groups(database, 2024);
    // One empty item, seven of the eight grade names because one was just blanked, and 17 years:
    // 25 in all. The names therefore fill positions 1 to 7 and the first year lands on 8.
    ASSERT_EQ(groups.size(), 1 + 7 + 17);
    EXPECT_EQ(groups[0], "");
    EXPECT_EQ(groups[1], "III юн");
    EXPECT_FALSE(groups.contains("III вз")) << "an empty short name is skipped";
    EXPECT_EQ(groups[8], "2020");
    EXPECT_EQ(ResultLists::programmes(database).size(), 8);
    EXPECT_EQ(ResultLists::subgroups(), (QStringList{"", "A", "B", "C", "D", "E", "F"}));
}

TEST_F(ResultListsData, GradeLadderNamesTheHighestAwardedGrade) {
    const GradeLadder ladder = GradeLadder::read(database);
    EXPECT_EQ(ladder.names()[0], "МС");
    EXPECT_EQ(ladder.names()[7], "III юн");
    // Builds the eight award texts from slot and text pairs, leaving the other slots empty. Slots
    // follow ladder.names(), where 0 is the highest grade.
    const auto grades = [](std::initializer_list<std::pair<int, const char*>> set) {
        std::array<QString, 8> v;
        for (const auto& [slot, text] : set)
            v[static_cast<size_t>(slot)] = QString::fromUtf8(text);
        return v;
    };
    EXPECT_EQ(ladder.highest(grades({})), "б/р");
    // Two awards are present, in slots 0 and 5; the lower slot number wins whatever the texts say.
    EXPECT_EQ(ladder.highest(grades({{0, "Приказ 5"}, {5, "Приказ 1"}})), "МС");
    EXPECT_EQ(ladder.highest(grades({{5, "Приказ 1"}})), "I юн");
    EXPECT_EQ(ladder.highest(grades({{1, "   "}, {6, "Приказ 2"}})), "II юн") << "blanks are not an award";
    // A slot without a name reads "б/р".
    database.exec("UPDATE GRADE_SET SET GRADE_SET_SHORTNAME = '' WHERE GRADE_SET_INDEX = 6");
    // Index 6 in the table is slot 1 in the ladder, so the two numberings must not be mixed. The
    // ladder is read again to pick up the blanked name, and the award still counts though its
    // grade has no name to show.
    EXPECT_EQ(GradeLadder::read(database).highest(grades({{1, "Приказ"}})), "б/р");
}

TEST_F(ResultListsData, EditorAthletesListActiveOnlyOnRequestWithYearAndGrade) {
    athlete("Яковлева Ольга", {{"GIRL_EXIST", 1}, {"GIRL_DOB", "2012-05-04"}, {"GIRL_KMS", "Приказ 3"}});
    athlete("Ёлкина Вера", {{"GIRL_EXIST", 0}});
    athlete("Чужая", {{"GIRL_EXIST", 1}}, section2);
    const GradeLadder ladder = GradeLadder::read(database);
    // The flag false takes inactive athletes too, yet the one from section2 stays out.
    const auto all = EventAthletes::read(database, "1", false, ladder);
    ASSERT_EQ(all.size(), 2u);
    // Ё has to sort near Е and so before Я; by bare character code it would come after. With no
    // birth date and no award on record, the year is empty and the grade reads "б/р".
    EXPECT_EQ(all[0].name, "Ёлкина Вера");
    EXPECT_EQ(all[0].year, "");
    EXPECT_EQ(all[0].grade, "б/р");
    EXPECT_EQ(all[1].year, "2012");
    EXPECT_EQ(all[1].dob, "04.05.2012");
    EXPECT_EQ(all[1].grade, "КМС");
    EXPECT_EQ(all[1].day, "41033");
    const auto active = EventAthletes::read(database, "1", true, ladder);
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].name, "Яковлева Ольга");

    const QStringList names{"Белова Анна", "Ёлкина Вера", "Елкина Ева"};
    // Letter case is ignored, but ё and е stay different: "ёл" skips nothing before position 1,
    // while "ЕЛ" passes over Ёлкина to position 2. An empty start matches the first name, and no
    // match gives -1.
    EXPECT_EQ(EventAthletes::findByStart(names, "ёл"), 1);
    EXPECT_EQ(EventAthletes::findByStart(names, "ЕЛ"), 2);
    EXPECT_EQ(EventAthletes::findByStart(names, ""), 0);
    EXPECT_EQ(EventAthletes::findByStart(names, "Ж"), -1);
}

TEST(ResultColumns, EachCallerModeReadsItsOwnColumns) {
    const ResultColumns card = ResultColumns::forMode("frmMain");
    EXPECT_EQ(card.mode, ResultColumns::Mode::Card);
    EXPECT_EQ(card.competitionKey, 23);
    EXPECT_EQ(card.participationKey, 8);
    EXPECT_EQ(card.kinds, (std::array<int, 4>{2, 3, 4, 5}));
    // The value -1 marks a column this mode doesn't have, so it must be checked before being used
    // as an index.
    EXPECT_EQ(card.athleteKey, -1);
    const ResultColumns diary = ResultColumns::forMode("Diary");
    EXPECT_EQ(diary.type, 27);
    EXPECT_EQ(diary.competitionKey, 30);
    EXPECT_EQ(diary.kinds, (std::array<int, 4>{11, 12, 13, 14}));
    // Both callers show the same participants list, so their column numbers have to stay
    // identical.
    for (const char* mode : {"frmEventsAll", "frmEventEdit"}) {
        const ResultColumns p = ResultColumns::forMode(mode);
        EXPECT_EQ(p.mode, ResultColumns::Mode::Participants);
        EXPECT_EQ(p.athleteKey, 19);
        EXPECT_EQ(p.participationKey, 10);
        EXPECT_EQ(p.total, 3);
        EXPECT_EQ(p.notes, (std::array<int, 4>{15, 16, 17, 18}));
    }
}

TEST(PaneLayout, SplitterAndPanesStayWithinTheirBounds) {
    // A window 3000 wide: the drag position raised to 1500, then cut to 1000.
    EXPECT_EQ(PaneLayout::list(200, 3000, 6000, 300, 60).leftWidth, 1000);
    // Here 9000 lies within the limits and is kept, leaving a list 8820 wide and a frame 6380
    // high.
    const PaneLayout::List wide = PaneLayout::list(9000, 14610, 8000, 300, 60);
    EXPECT_EQ(wide.leftWidth, 9000);
    EXPECT_EQ(wide.list1Width, 9000 - 180);
    EXPECT_EQ(wide.frameHeight, 8000 - 1320 - 300);
    // Panes whose controls need more than the limits keep what they need.
    EXPECT_EQ(PaneLayout::clampSplitter(100, 15915, 5200, 0), 5200);
    // The right pane's need sets the upper limit: 15915 - 480 - 4400 = 11035, so 15000 is cut to
    // that.
    EXPECT_EQ(PaneLayout::clampSplitter(15000, 15915, 0, 4400), 15915 - 480 - 4400);
    EXPECT_EQ(PaneLayout::leastWidth(5200, 4400), 5200 + 480 + 4400);
    // Without any needs from the controls there is still a floor of 3500.
    EXPECT_EQ(PaneLayout::leastWidth(0, 0), 3500);
    // The move is added first and then limited: 1000 - 900 = 100 is raised to 500, and 14000 + 900
    // = 14900 is cut to 14110, which is 500 short of the width.
    EXPECT_EQ(PaneLayout::dragLeft(1000, -900, 14610), 500);
    EXPECT_EQ(PaneLayout::dragLeft(14000, 900, 14610), 14110);
    EXPECT_EQ(PaneLayout::dragWidth(150), 75);

    // The sizes hang together: the second frame starts at 7160 and is 8435 wide, the first list is
    // 5640 high and the second 5820, and the search box gets the 1000 left over.
    const PaneLayout::Editor e = PaneLayout::editor(7000, 15915, 9060, 60, 360, 8400);
    EXPECT_EQ(e.frame2Left, 60 + 7000 + 100);
    EXPECT_EQ(e.frame2Width, 15915 - 7000 - 480);
    EXPECT_EQ(e.list1Height, 9060 - 2400 - 1020);
    EXPECT_EQ(e.list2Height, e.list1Height + 180);
    EXPECT_EQ(e.searchWidth, 7000 - 180 - 5820);
    EXPECT_EQ(e.combo1Width, 15915 - 8400 - 400 - 250);
    // A splitter position beyond the window is cut to 2000 before the right edge, here 13915.
    EXPECT_EQ(PaneLayout::editor(20000, 15915, 9060, 60, 360, 8400).x, 15915 - 2000);
}

} // namespace
