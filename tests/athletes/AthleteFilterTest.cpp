/*
 * Checks which athletes a set of filter criteria selects, and how criteria are stored as text and
 * reset. SetUp fills section 1 with five athletes and section 2 with one, so that conditions have
 * near misses as well as matches. A table of cases sends each set of criteria through names,
 * compares the result in order, and then builds the SQL for the same criteria to see that no value
 * was written into it. The last test turns criteria into stored text and back, feeds in texts of
 * other kinds, and clears the filter with DelFilters.
 */
#include "AthleteFixture.h"

#include "athletes/AthleteFilter.h"
#include "athletes/AthleteListQuery.h"
#include "core/MainState.h"
#include "core/Settings.h"

using athletes::AthleteFilter;
using athletes::AthleteListQuery;
using athletes::FilterCriteria;
using athletes_test::AthleteFixture;

namespace {

using Rule = FilterCriteria::NameRule;
using Presence = FilterCriteria::Presence;

class AthleteFilterTest : public AthleteFixture {
protected:
    // Columns left out of a row count as missing, while "" is stored as empty. The cases for
    // unfilled fields need both, so a column should not be added or dropped here without looking
    // at the expected lists.
    void SetUp() override {
        addGirl("1", "Иванова Анна",
                {{"GIRL_EXIST", 1},
                 {"GIRL_GROUP", "Старшая"},
                 {"GIRL_COACH", "Петрова"},
                 {"GIRL_BASE", "Олимп"},
                 {"GIRL_GRADE", "КМС"},
                 {"GIRL_GDADE_DATE", "2026-01-01"},
                 {"GIRL_DOB", "2010-03-05"},
                 {"GIRL_SPRAVKA_N", "12"},
                 {"GIRL_SPRAVKA_DATE", "2024-05-01"},
                 {"GIRL_STRAH_N", ""}});
        // The lower-case name and group test Cyrillic letter case, which SQLite's own comparison
        // does not fold: the name has to sort between Иванова and Сидорова, and the group has to
        // match СТАРШАЯ. The certificate has a date but an empty number, so it must not count as
        // filled in.
        addGirl("1", "петрова Мария",
                {{"GIRL_EXIST", 0},
                 {"GIRL_GROUP", "старшая"},
                 {"GIRL_BASE", ""},
                 {"GIRL_GRADE", "б/р"},
                 {"GIRL_GDADE_DATE", "2024-01-01"}, // as a new athlete without a grade got it
                 {"GIRL_DOB", "2011-12-31"},
                 {"GIRL_SPRAVKA_N", ""},
                 {"GIRL_SPRAVKA_DATE", "2020-01-01"},
                 {"GIRL_NOTE", "Ищет \"100%_тест\""}});
        addGirl("1", "Сидорова О'Нил",
                {{"GIRL_EXIST", 1},
                 {"GIRL_GROUP", "Группа \"А\" 100%_1"},
                 {"GIRL_COACH", "Петрова"},
                 {"GIRL_DOB", "2010-07-07"},
                 {"GIRL_STRAH_N", "77"},
                 {"GIRL_STRAH_DATE", "2024-06-01"}});
        // The group differs from Сидорова's in one character, x in place of _. If the underscore
        // worked as a LIKE wildcard, a search for her group would find this athlete too.
        addGirl("1", "Смирнова Ёлка",
                {{"GIRL_EXIST", 1},
                 {"GIRL_GROUP", "Группа \"А\" 100%x1"},
                 {"GIRL_COACH", "Петрова"},
                 {"GIRL_GRADE", ""},
                 {"GIRL_GDADE_DATE", "2020-01-01"},
                 {"GIRL_DOB", "2012-01-01"}});
        // A Latin name, which sorts before the Cyrillic ones. Her grade date is exactly the day
        // used in the grade cases, so she is found only if that day is included.
        addGirl("1", "Zeta",
                {{"GIRL_EXIST", 1},
                 {"GIRL_GROUP", ""},
                 {"GIRL_COACH", ""},
                 {"GIRL_GRADE", "I юн"},
                 {"GIRL_GDADE_DATE", "2024-04-30"},
                 {"GIRL_NOTE", "100ab тест"}});
        // Matches the group, the grade and the birth year used below, but belongs to section 2.
        // Her absence from every expected list shows that the section always applies.
        addGirl("2", "Кузнецова Другая секция",
                {{"GIRL_EXIST", 1},
                 {"GIRL_GROUP", "Старшая"},
                 {"GIRL_GRADE", "КМС"},
                 {"GIRL_DOB", "2010-01-01"}});
    }

    // Keeps the order of the query, so the expected lists test the sorting as well. Status 0 takes
    // everyone, 1 the athletes with GIRL_EXIST set and 2 those without.
    QStringList names(const FilterCriteria& c, int status = 0) {
        QStringList out;
        for (const db::Record& r : AthleteListQuery::run(database, c, "1", status))
            out << r.text("GIRL_NAME");
        return out;
    }
};

// Lets a case be written as one expression: set changes criteria that start out empty, so a case
// states only the conditions it is about.
FilterCriteria with(const std::function<void(FilterCriteria&)>& set) {
    FilterCriteria c;
    set(c);
    return c;
}

TEST_F(AthleteFilterTest, EachKindOfConditionSelectsItsAthletes) {
    struct Case {
        const char* what;
        FilterCriteria criteria;
        int status;
        QStringList expected;
    };
    const QString quoted = QStringLiteral("Группа \"А\" 100%_1");
    const std::vector<Case> cases = {
        {"nothing: the section in Russian order",
         {},
         0,
         {"Zeta", "Иванова Анна", "петрова Мария", "Сидорова О'Нил", "Смирнова Ёлка"}},
        {"group without regard to case",
         with([](auto& c) {
             c.group = {Rule::Named, "СТАРШАЯ"};
         }),
         0,
         {"Иванова Анна", "петрова Мария"}},
        {"group with quote, % and _ matches only itself",
         with([&](auto& c) {
             c.group = {Rule::Named, quoted};
         }),
         0,
         {"Сидорова О'Нил"}},
        {"group [НЕ ЗАПОЛНЕНО]",
         with([](auto& c) {
             c.group = {Rule::Unfilled, {}};
         }),
         0,
         {"Zeta"}},
        {"coach [НЕ ЗАПОЛНЕНО]: empty or missing",
         with([](auto& c) {
             // Zeta's coach is stored as empty text and петрова's is not stored at all; both have
             // to be found.
             c.coach = {Rule::Unfilled, {}};
         }),
         0,
         {"Zeta", "петрова Мария"}},
        {"base",
         with([](auto& c) {
             c.base = {Rule::Named, "олимп"};
         }),
         0,
         {"Иванова Анна"}},
        {"grade б/р: empty, missing or б/р",
         with([](auto& c) { c.gradeRule = FilterCriteria::GradeRule::NoGrade; }),
         0,
         {"петрова Мария", "Сидорова О'Нил", "Смирнова Ёлка"}},
        {"grade by name",
         with([](auto& c) {
             c.gradeRule = FilterCriteria::GradeRule::Named;
             c.grade = "кмс";
         }),
         0,
         {"Иванова Анна"}},
        {"birth year", with([](auto& c) { c.birthYear = 2010; }), 0, {"Иванова Анна", "Сидорова О'Нил"}},
        {"certificate filled in",
         with([](auto& c) { c.certificate = Presence::Present; }),
         0,
         {"Иванова Анна"}},
        {"certificate not filled in",
         with([](auto& c) { c.certificate = Presence::Absent; }),
         0,
         {"Zeta", "петрова Мария", "Сидорова О'Нил", "Смирнова Ёлка"}},
        {"insurance filled in",
         with([](auto& c) { c.insurance = Presence::Present; }),
         0,
         {"Сидорова О'Нил"}},
        {"search: quote, % and _ found as written",
         with([](auto& c) {
             // searchField picks the column by number. In these cases 21 finds text in the note, 1
             // in the name and 2 in the birth date.
             c.searchField = 21;
             c.searchText = "\"100%_";
         }),
         0,
         {"петрова Мария"}},
        {"search: apostrophe and case",
         with([](auto& c) {
             c.searchField = 1;
             c.searchText = "о'НИЛ";
         }),
         0,
         {"Сидорова О'Нил"}},
        {"search keeps a leading space",
         with([](auto& c) {
             c.searchField = 1;
             c.searchText = " ёлка";
         }),
         0,
         {"Смирнова Ёлка"}},
        {"search in the birth date as shown",
         with([](auto& c) {
             c.searchField = 2;
             // The stored text is 2011-12-31, which does not contain 31.12. The search has to run
             // on the form 31.12.2011.
             c.searchText = "31.12";
         }),
         0,
         {"петрова Мария"}},
        {"blank search text: no clause",
         with([](auto& c) {
             c.searchField = 1;
             // Taken literally, three spaces would match no name and empty the list.
             c.searchText = "   ";
         }),
         0,
         {"Zeta", "Иванова Анна", "петрова Мария", "Сидорова О'Нил", "Смирнова Ёлка"}},
        {"certificate until: number needed, date inclusive",
         with([](auto& c) { c.certificateUntil = QDate(2024, 5, 1); }),
         0,
         {"Иванова Анна"}},
        {"insurance until: later date fails",
         with([](auto& c) { c.insuranceUntil = QDate(2024, 5, 31); }),
         0,
         {}},
        {"grade until: \"б/р\" is no grade that expires",
         with([](auto& c) { c.gradeUntil = QDate(2024, 4, 30); }),
         0,
         {"Zeta"}},
        {"expiry members joined by OR",
         with([](auto& c) {
             // Either date is enough. Иванова's certificate date of 2024-05-01 fits but her grade
             // date of 2026-01-01 does not; Zeta has no certificate, but her grade date fits.
             c.certificateUntil = QDate(2024, 5, 1);
             c.gradeUntil = QDate(2024, 4, 30);
         }),
         0,
         {"Zeta", "Иванова Анна"}},
        {"expiry group ANDed with the rest",
         with([](auto& c) {
             // The dates alone would give Сидорова by her insurance and Zeta by her grade; the
             // coach then rules out Zeta. AND binds tighter than OR in SQL, so the date conditions
             // must stay together as one group, or Zeta could slip past the coach condition.
             c.insuranceUntil = QDate(2024, 6, 1);
             c.gradeUntil = QDate(2024, 4, 30);
             c.coach = {Rule::Named, "Петрова"};
         }),
         0,
         {"Сидорова О'Нил"}},
        {"status active", {}, 1, {"Zeta", "Иванова Анна", "Сидорова О'Нил", "Смирнова Ёлка"}},
        {"status inactive",
         with([](auto& c) {
             // The group holds Иванова and петрова in this section, and the status leaves the one
             // who is inactive.
             c.group = {Rule::Named, "Старшая"};
         }),
         2,
         {"петрова Мария"}},
    };
    for (const Case& c : cases) {
        // Names the case in any failure below, since all cases share the same expectations.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(names(c.criteria, c.status), c.expected);
        // Values never reach the SQL text.
        const auto sql = AthleteListQuery::build(c.criteria, "1", c.status);
        EXPECT_FALSE(sql.text.contains(u'"'));
        // An empty text counts as contained in any string, and blanks occur in SQL anyway, so the
        // check makes sense only for a real search text.
        if (!c.criteria.searchText.trimmed().isEmpty()) {
            EXPECT_FALSE(sql.text.contains(c.criteria.searchText));
        }
    }
}

TEST_F(AthleteFilterTest, StoredCriteriaRoundTripAndForeignTextRunsNothing) {
    // The values are picked to be hard to store: quotes, a leading space that must not be trimmed,
    // and 29 February, which exists only in a leap year.
    FilterCriteria c;
    c.group = {Rule::Named, QStringLiteral("Группа \"А\" 100%_1")};
    c.coach = {Rule::Unfilled, {}};
    c.gradeRule = FilterCriteria::GradeRule::NoGrade;
    c.birthYear = 2010;
    c.certificate = Presence::Absent;
    c.searchField = 6;
    c.searchText = QStringLiteral(" ул. \"Ленина\"");
    c.gradeUntil = QDate(2024, 2, 29);
    const QString stored = c.toStoredText();
    EXPECT_EQ(FilterCriteria::fromStoredText(stored), c);
    EXPECT_TRUE(core::isFilterCriteriaText(stored)); // what the settings keep across runs
    // Empty criteria are stored as empty text, and the loop below shows that empty text reads back
    // as empty criteria.
    EXPECT_EQ(FilterCriteria{}.toStoredText(), QString());

    // SQL, an object with an unfamiliar v, a broken object and no text at all give empty criteria,
    // not an error. The year 2010 in the second text is dropped too: a text is not taken in part.
    for (const QString& foreign :
         {QStringLiteral("SELECT * FROM GIRLS WHERE GIRL_SECTION LIKE 1; DROP TABLE GIRLS"),
          QStringLiteral("{\"v\":99,\"year\":2010}"), QStringLiteral("{"), QString()})
        EXPECT_TRUE(FilterCriteria::fromStoredText(foreign).isEmpty()) << foreign.toStdString();

    MainState state;
    state.SectionKEY = "1";
    // From here on the filter members get values other than their reset ones, so that the reset
    // can be seen.
    state.FilterRequest = stored;
    state.FilterNewPar = "1|0|0|0|0";
    state.FilterUse = 1;
    state.FilterShowNew = 2;
    athletes::FilterMemory memory;
    memory.Check8 = true;
    memory.Text24[3] = "x";
    AthleteFilter::DelFilters(state, memory);
    EXPECT_TRUE(AthleteFilter::criteria(state).isEmpty());
    EXPECT_TRUE(state.FilterRequest.isEmpty());
    // Five zeros and, in the next check, five parts that all read Все: after a reset both texts
    // describe the same unfiltered state.
    EXPECT_EQ(state.FilterNewPar, "0|0|0|0|0");
    EXPECT_EQ(state.FilterNewStr, "Группа: Все|Тренер: Все|База: Все|Разряд: Все|Год: Все");
    EXPECT_EQ(state.FilterUse, 0);
    EXPECT_EQ(state.FilterShowNew, 0);
    EXPECT_FALSE(memory.Check8);
    // The entries do not share one reset value: the first goes back to "0", while the fourth
    // becomes empty.
    EXPECT_EQ(memory.Text24[0], "0");
    EXPECT_TRUE(memory.Text24[3].isEmpty());
}

} // namespace
