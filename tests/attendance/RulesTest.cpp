// The journal's plain rules: the calendar of its lists, the click cycle of
// the marks, the name column's width, and how one change of a mark moves
// the totals.
#include "attendance/JournalCalendar.h"
#include "attendance/JournalLayout.h"
#include "attendance/JournalMonth.h"
#include "attendance/VisitMarks.h"
#include "attendance/VisitStore.h"

#include <gtest/gtest.h>

using attendance::JournalCalendar;
using attendance::JournalLayout;
using attendance::JournalMonth;
using attendance::VisitMarks;

// Month numbers run from 1 to 12, and 0 or 13 gives 0 days instead of an error. The February cases
// cover the whole leap rule: 2024 and 2028 divide by 4, 2100 is a century and gets 28, 2000
// divides by 400 and keeps 29.
TEST(JournalCalendar, DaysOfEveryMonthWithLeapYears) {
    struct Case {
        int month, year, days;
    };
    for (const Case& c :
         {Case{2, 2024, 29}, Case{2, 2028, 29}, Case{2, 2023, 28}, Case{2, 2000, 29}, Case{2, 2100, 28},
          Case{4, 2024, 30}, Case{6, 2024, 30}, Case{9, 2024, 30}, Case{11, 2024, 30}, Case{1, 2024, 31},
          Case{3, 2023, 31}, Case{7, 2024, 31}, Case{8, 2024, 31}, Case{10, 2024, 31}, Case{12, 2024, 31},
          Case{0, 2024, 0}, Case{13, 2024, 0}})
        EXPECT_EQ(JournalCalendar::days(c.month, c.year), c.days) << c.month << "." << c.year;
}

TEST(JournalCalendar, ListsHoldTwelveMonthsAndElevenYearsAroundToday) {
    EXPECT_EQ(JournalCalendar::monthNames(),
              (QStringList{"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь",
                           "Октябрь", "Ноябрь", "Декабрь"}));
    // The list starts nine years before the year passed in and ends one year after it, so the
    // current year sits at index 9: 2015 + 9 = 2024.
    const QStringList years = JournalCalendar::years(2024);
    ASSERT_EQ(years.size(), 11);
    EXPECT_EQ(years.front(), "2015");
    EXPECT_EQ(years.back(), "2025");
    EXPECT_EQ(years.at(JournalCalendar::currentYearIndex()), "2024");
}

// A position is a pair of list indexes counted from zero, not a month number and a year. Passing
// an end of the month list carries into the year index, so {0, 3} back gives {11, 2}. A step that
// would leave the year list gives nullopt, as does a month index of -1, where there is nothing to
// step from. The 11 passed to step is the length of the year list.
TEST(JournalCalendar, StepsWithinTheListsAndStopsAtTheirEnds) {
    using P = JournalCalendar::Position;
    struct Case {
        P at;
        int direction;
        std::optional<P> to;
    };
    for (const Case& c :
         {Case{{5, 3}, -1, P{4, 3}}, Case{{5, 3}, 1, P{6, 3}}, Case{{0, 3}, -1, P{11, 2}},
          Case{{11, 3}, 1, P{0, 4}}, Case{{0, 0}, -1, std::nullopt}, Case{{11, 10}, 1, std::nullopt},
          Case{{11, 0}, -1, P{10, 0}}, Case{{0, 10}, 1, P{1, 10}}, Case{{-1, 3}, 1, std::nullopt}})
        EXPECT_EQ(JournalCalendar::step(c.at, 11, c.direction), c.to)
            << c.at.monthIndex << "/" << c.at.yearIndex << " " << c.direction;
}

TEST(VisitMarks, ClickCycleLettersNamesAndPopupChoices) {
    // The cycle runs none (-1), 0, 1, 2, 3 and back to none.
    EXPECT_EQ(VisitMarks::next(-1), 0);
    EXPECT_EQ(VisitMarks::next(0), 1);
    EXPECT_EQ(VisitMarks::next(1), 2);
    EXPECT_EQ(VisitMarks::next(2), 3);
    EXPECT_EQ(VisitMarks::next(3), -1);
    EXPECT_EQ(VisitMarks::next(7), 0); // an unknown stored value counts as none

    // Index 4 is one past the last mark and has to give an empty text for both letter and name.
    const QStringList letters{"+", "Б", "У", "Н", ""};
    const QStringList names{"Посещение", "Болезнь", "Уважительная причина", "Без уважительной причины", ""};
    for (int m = 0; m <= 4; ++m) {
        EXPECT_EQ(VisitMarks::letter(m), letters[m]) << m;
        EXPECT_EQ(VisitMarks::name(m), names[m]) << m;
    }

    struct Case {
        int picIndex;
        bool chosen;
        int mark;
    };
    for (const Case& c :
         {Case{0, true, 0}, Case{3, true, 3}, Case{5, true, -1}, Case{-1, false, 42}, Case{4, false, 42}}) {
        // The mark starts at 42, a value no choice produces, so the check shows that a refused
        // index leaves the caller's variable untouched. Index 5 is a real choice that clears the
        // mark to -1, while 4 and -1 choose nothing.
        int mark = 42;
        EXPECT_EQ(VisitMarks::fromPopup(c.picIndex, mark), c.chosen) << c.picIndex;
        EXPECT_EQ(mark, c.mark) << c.picIndex;
    }
}

TEST(JournalLayout, CellsOfTheGridAndTheNameColumn) {
    // 39 columns are two leading ones, 31 days, four totals and two more; 5 rows are the header,
    // three athletes and the totals. Day d therefore lies in column d + 1, and the first total in
    // column 2 + 31 = 33.
    const JournalLayout l(31, 3); // three athletes
    EXPECT_EQ(l.cols, 39);
    EXPECT_EQ(l.rows, 5);
    EXPECT_EQ(l.dayColumn(1), 2);
    EXPECT_EQ(l.totalColumn(0), 33);
    EXPECT_EQ(l.totalColumn(3), 36);
    EXPECT_EQ(l.keyColumn(), 37);
    EXPECT_EQ(l.totalsRow(), 4);
    EXPECT_TRUE(l.isDayCell(1, 2));
    EXPECT_TRUE(l.isDayCell(3, 32));
    // These cells lie just outside the day area of rows 1 to 3 and columns 2 to 32. The first pair
    // is spelled out because the element type of the list is deduced from it.
    for (auto [row, column] : {std::pair{0, 2}, {4, 2}, {1, 1}, {1, 0}, {1, 33}, {1, 37}, {5, 2}})
        EXPECT_FALSE(l.isDayCell(row, column)) << row << "," << column;

    // What the days and totals leave; 300 twips more while the totals row is out of sight.
    EXPECT_EQ(JournalLayout::nameColumn(15000, 31, true), 15000 - 31 * 300 - 1500);
    EXPECT_EQ(JournalLayout::nameColumn(15000, 31, false), 15000 - 31 * 300 - 1800);
    // The subtraction would give 3000 - 8400 - 1500 = -6900, so the width is held at a minimum of
    // 1000.
    EXPECT_EQ(JournalLayout::nameColumn(3000, 28, true), 1000);    // a narrow window
    EXPECT_EQ(JournalLayout::nameColumn(11300.6, 28, true), 1401); // to the nearest twip
}

// Rows count from 0 and days from 1. Loading reports a bad or repeated entry by returning false,
// while setMark returns the mark it replaced and throws on a day outside the month.
TEST(JournalMonth, AChangeMovesOnlyTheTotalsItTouches) {
    JournalMonth month(3, 2024, 31);
    month.addRow("1", "Анна", std::vector<bool>(31, false));
    month.addRow("2", "Вера", std::vector<bool>(31, false));
    EXPECT_TRUE(month.loadMark(0, 5, 0));
    EXPECT_TRUE(month.loadMark(1, 5, 0));
    EXPECT_FALSE(month.loadMark(1, 5, 2));  // a second stored row of the day: the first one counts
    EXPECT_FALSE(month.loadMark(1, 32, 0)); // no such day
    EXPECT_FALSE(month.loadMark(1, 6, 4));  // no such mark
    EXPECT_EQ(month.dayVisits(5), 2);
    EXPECT_EQ(month.grandTotal(0), 2);

    // 0 -> 1: one visit less that day, the count moves from 0 to 1.
    EXPECT_EQ(month.setMark(0, 5, 1), 0);
    EXPECT_EQ(month.dayVisits(5), 1);
    EXPECT_EQ(month.rowTotal(0, 0), 0);
    EXPECT_EQ(month.rowTotal(0, 1), 1);
    EXPECT_EQ(month.grandTotal(0), 1);
    EXPECT_EQ(month.grandTotal(1), 1);
    // The same mark again changes nothing.
    EXPECT_EQ(month.setMark(0, 5, 1), 1);
    EXPECT_EQ(month.rowTotal(0, 1), 1);
    EXPECT_EQ(month.grandTotal(1), 1);
    // Cleared; and none to none moves nothing.
    EXPECT_EQ(month.setMark(0, 5, -1), 1);
    EXPECT_EQ(month.setMark(0, 6, -1), -1);
    EXPECT_EQ(month.rowTotal(0, 1), 0);
    EXPECT_EQ(month.grandTotal(1), 0);
    EXPECT_EQ(month.mark(0, 5), -1);
    // None to a visit.
    month.setMark(1, 31, 0);
    EXPECT_EQ(month.dayVisits(31), 1);
    // The mark loaded on day 5 and the new one on day 31 make two.
    EXPECT_EQ(month.rowTotal(1, 0), 2);
    EXPECT_THROW(month.setMark(0, 0, 0), std::out_of_range);
}

TEST(VisitStore, FailureTexts) {
    // For 3201 the description passed in is dropped and the advice to refresh the data takes its
    // place; for 3021 the description is shown as given.
    EXPECT_EQ(attendance::VisitStore::failureText(3201, "whatever"), "Ошибка 3201 . Обновите данные!");
    EXPECT_EQ(attendance::VisitStore::failureText(3021, "Нет текущей записи."),
              "Ошибка 3021 Нет текущей записи.");
}
