// Which athletes get a row, which of their days are shaded by their
// enrolment and expulsion orders, and the marks the month loads; and the
// one writer of VISITS.
#include "AttendanceFixture.h"

#include "attendance/JournalLoader.h"
#include "attendance/VisitStore.h"

using attendance::JournalLoader;
using attendance::JournalMonth;

namespace attendance_test {
namespace {

// Runs the loader on the fixture's database and turns a row's shading into text, so that an
// expected month can be written as a short string.
class LoaderTest : public AttendanceFixture {
protected:
    // Leaves the group as Choice sets it by default; tests that need one fill it in on the
    // returned copy.
    static JournalLoader::Choice march(bool onlyActive = false) {
        JournalLoader::Choice c;
        c.sectionKey = QStringLiteral("1");
        c.onlyActive = onlyActive;
        c.month = 3;
        c.year = 2024;
        return c;
    }
    // The order matters: athletes makes the month with its rows, and marks then fills that same
    // object.
    JournalMonth load(const JournalLoader::Choice& c) const {
        JournalMonth m = JournalLoader::athletes(database, c);
        JournalLoader::marks(database, c, m);
        return m;
    }
    // The shaded days of a row as "1-9,20-31".
    static QString shaded(const JournalMonth& m, int r) {
        QStringList ranges;
        // With days 1-4 and 20-31 inactive, d = 1 runs e up to 4 and gives "1-4"; d then moves to
        // 4 and the loop goes on at 5. The second run stops at e = 31, because the bound is tested
        // before day 32 could be asked for. A run of one day is written alone, as "31".
        for (int d = 1; d <= m.days(); ++d) {
            if (!m.inactive(r, d))
                continue;
            int e = d;
            while (e < m.days() && m.inactive(r, e + 1))
                ++e;
            ranges << (e == d ? QString::number(d) : QStringLiteral("%1-%2").arg(d).arg(e));
            d = e;
        }
        return ranges.join(u',');
    }
};

// One row for addOrder. In the cases below kind 0 enrols and kind 3 expels.
struct Order {
    int kind;
    const char* from; // ORDER_FROM_DATE, nullptr for none
    const char* date; // ORDER_DATE
};

// The text in what is also the athlete's name, by which rows are matched to cases, so it must
// differ from case to case.
struct PeriodCase {
    const char* what;
    std::vector<Order> orders;
    const char* shaded;
    bool rowWhenOnlyActive;
};

TEST_F(LoaderTest, PeriodsOfActivityShadeTheDaysOutsideThem) {
    // The day of enrolment is active and the day of expulsion is not: enrolled on the 5th and
    // expelled on the 20th leaves 5-19 clear and shades "1-4,20-31". The effective date wins over
    // the order's date, so an order of 1 March effective from the 10th shades 1-9. In the last
    // case nothing enrols the athlete, so the whole month is shaded, whatever the expulsion says.
    const std::vector<PeriodCase> cases = {
        {"no enrolment", {}, "1-31", false},
        {"enrolled after the month", {{0, "2024-04-02", "2024-04-02"}}, "1-31", false},
        {"enrolled before, never expelled", {{0, "2023-09-01", "2023-09-01"}}, "", true},
        {"expelled after the month",
         {{0, "2023-09-01", "2023-09-01"}, {3, "2024-04-01", "2024-04-01"}},
         "",
         true},
        {"enrolled on the 10th", {{0, "2024-03-10", "2024-03-01"}}, "1-9", true},
        {"expelled on the 20th",
         {{0, "2023-09-01", "2023-09-01"}, {3, "2024-03-20", "2024-03-18"}},
         "20-31",
         true},
        {"expelled on the 1st",
         {{0, "2023-09-01", "2023-09-01"}, {3, "2024-03-01", "2024-03-01"}},
         "1-31",
         false},
        {"expelled before the month",
         {{0, "2023-09-01", "2023-09-01"}, {3, "2024-02-10", "2024-02-10"}},
         "1-31",
         false},
        {"enrolled and expelled on the 1st",
         {{0, "2024-03-01", "2024-03-01"}, {3, "2024-03-01", "2024-03-01"}},
         "1-31",
         false},
        {"enrolled on the 5th, expelled on the 20th",
         {{0, "2024-03-05", "2024-03-05"}, {3, "2024-03-20", "2024-03-20"}},
         "1-4,20-31",
         true},
        {"enrolled on the 5th, expelled on the last day",
         {{0, "2024-03-05", "2024-03-05"}, {3, "2024-03-31", "2024-03-31"}},
         "1-4,31",
         true},
        {"expulsion without an effective date counts from its date",
         {
             {0, "2023-09-01", "2023-09-01"},
             {3, nullptr, "2024-03-15"},
         },
         "15-31",
         true},
        {"expulsion with an empty effective date",
         {{0, "2023-09-01", "2023-09-01"}, {3, "", "2024-03-16"}},
         "16-31",
         true},
        {"enrolment without an effective date counts from its date",
         {{0, nullptr, "2024-03-03"}},
         "1-2",
         true},
        {"expelled before, enrolled again on the 10th",
         {{3, "2024-02-01", "2024-02-01"}, {0, "2024-03-10", "2024-03-10"}},
         "1-9",
         true},
        {"enrolled, expelled, enrolled again before the month",
         {{0, "2019-09-01", "2019-09-01"}, {3, "2021-05-31", "2021-05-31"}, {0, "2023-09-01", "2023-09-01"}},
         "",
         true},
        {"other kinds of order count for nothing",
         {{2, "2023-01-01", "2023-01-01"}, {3, "2024-03-10", nullptr}},
         "1-31",
         false},
    };
    QStringList keys;
    for (const PeriodCase& c : cases) {
        const QString key = addGirl(QString::fromUtf8(c.what));
        // A nullptr becomes a null string and is stored as NULL, while "" stays an empty string;
        // the two expulsion cases without a usable effective date depend on that difference.
        for (const Order& o : c.orders)
            addOrder(key, o.kind, o.from ? QString::fromUtf8(o.from) : QString(),
                     o.date ? QString::fromUtf8(o.date) : QString());
        keys << key;
    }
    const JournalMonth all = load(march());
    ASSERT_EQ(all.rowCount(), static_cast<int>(cases.size()));
    for (int r = 0; r < all.rowCount(); ++r) {
        // Rows come sorted by name, not in the order of cases, so the case is looked up by name.
        // Each athlete here was made from a case, so the search finds one.
        const auto& c = *std::find_if(cases.begin(), cases.end(), [&](const PeriodCase& p) {
            return QString::fromUtf8(p.what) == all.row(r).name;
        });
        EXPECT_EQ(shaded(all, r), QString::fromUtf8(c.shaded)) << c.what;
    }

    const JournalMonth active = load(march(true));
    QStringList shown;
    for (int r = 0; r < active.rowCount(); ++r)
        shown << active.row(r).name;
    // Walks the cases and not the rows, so a row that is missing and a row that should not be
    // there both fail, under the case's name.
    for (const PeriodCase& c : cases)
        EXPECT_EQ(shown.contains(QString::fromUtf8(c.what)), c.rowWhenOnlyActive) << c.what;
}

TEST_F(LoaderTest, RowsOfTheSectionOrGroupByNameWithTheirOwnKeysOnly) {
    // Keys "12" and "012" are equal as numbers but belong to two athletes; comparing them as
    // anything but text would mix up their marks.
    const QString twelve = addGirl("Ёлкина Дарья", {{"GIRL_GROUP", "Старшая"}, {"GIRL_KEY", "12"}});
    const QString zeroTwelve = addGirl("анисимова Ирина", {{"GIRL_GROUP", "Старшая"}, {"GIRL_KEY", "012"}});
    const QString young = addGirl("Борисова Алла", {{"GIRL_GROUP", "Младшая"}});
    // She has no enrolment, but without onlyActive that alone would not drop her row; her section
    // does.
    addGirl("Другая секция", {{"GIRL_SECTION", "2"}});
    for (const QString& k : {twelve, zeroTwelve, young})
        enrol(k);
    addVisit("12", 1, 3, 2024, 0);
    addVisit("12", 2, 3, 2024, 3);
    addVisit("012", 1, 3, 2024, 1);
    addVisit("12", 1, 4, 2024, 0); // another month
    addVisit("12", 1, 3, 2023, 0); // another year
    addVisit(young, 1, 3, 2024, 0);

    const JournalMonth all = load(march());
    ASSERT_EQ(all.rowCount(), 3);
    // By name as a Russian reader expects: lower case and Ё where they belong.
    EXPECT_EQ(all.row(0).name, "анисимова Ирина");
    EXPECT_EQ(all.row(1).name, "Борисова Алла");
    EXPECT_EQ(all.row(2).name, "Ёлкина Дарья");
    EXPECT_EQ(all.row(0).key, "012");
    EXPECT_EQ(all.mark(0, 1), 1);
    // Day 2 is marked for "12" alone, so a mark here would have come from the other key.
    EXPECT_EQ(all.mark(0, 2), -1);
    EXPECT_EQ(all.mark(2, 1), 0);
    EXPECT_EQ(all.mark(2, 2), 3);
    // Only mark 0 counts as a visit of the day: "12" and the younger athlete have it, while "012"
    // has mark 1.
    EXPECT_EQ(all.dayVisits(1), 2);
    EXPECT_EQ(all.grandTotal(0), 2);
    EXPECT_EQ(all.grandTotal(1), 1);
    EXPECT_EQ(all.grandTotal(3), 1);

    JournalLoader::Choice older = march();
    older.group = QStringLiteral("Старшая");
    const JournalMonth group = load(older);
    ASSERT_EQ(group.rowCount(), 2);
    // The younger athlete's visit on day 1 falls away with her row, which takes the count from 2
    // to 1.
    EXPECT_EQ(group.dayVisits(1), 1); // the totals count the rows shown
    EXPECT_EQ(group.grandTotal(0), 1);

    JournalLoader::Choice none = march();
    none.group = QStringLiteral("Нет такой");
    const JournalMonth empty = load(none);
    EXPECT_EQ(empty.rowCount(), 0);
    // A month without rows still knows its length.
    EXPECT_EQ(empty.days(), 31);
}

TEST_F(LoaderTest, OddStoredMarksArePassedOverAndAShadedDayKeepsItsMark) {
    const QString key = addGirl("Анна");
    // Enrolment on the 10th shades days 1-9, so the mark on day 3 lies outside her active period.
    enrol(key, "2024-03-10");
    addVisit(key, 3, 3, 2024, 2);  // on a shaded day
    addVisit(key, 40, 3, 2024, 0); // no such day
    addVisit(key, 4, 3, 2024, 9);  // no such mark
    database.exec("INSERT INTO VISITS (VISIT_GIRL, VISIT_DAY, VISIT_MONTH, VISIT_YEAR, VISIT_RES) "
                  "VALUES (?, '5', 3, 2024, NULL)",
                  {key});
    // A file from before the one-row-a-day key that was never settled (one
    // opened read-only) may hold a day twice: the first row counts.
    database.execScript("DROP INDEX UX_VISITS_VISIT_GIRL_VISIT_YEAR_VISIT_MONTH_VISIT_DAY");
    // Two rows for one day can be inserted only now that the index is gone. Their marks differ, so
    // the result shows which row was taken.
    addVisit(key, 6, 3, 2024, 0);
    addVisit(key, 6, 3, 2024, 3);
    const JournalMonth m = load(march());
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_TRUE(m.inactive(0, 3));
    EXPECT_EQ(m.mark(0, 3), 2);
    EXPECT_EQ(m.mark(0, 4), -1);
    EXPECT_EQ(m.mark(0, 5), -1);
    EXPECT_EQ(m.mark(0, 6), 0);
    // The mark on the shaded day is counted in the row's totals too.
    EXPECT_EQ(m.rowTotal(0, 2), 1);
    // Just day 6 counts: the 0 stored for day 40 adds nothing, and neither does the second row of
    // day 6 to the total of mark 3 below.
    EXPECT_EQ(m.rowTotal(0, 0), 1);
    EXPECT_EQ(m.rowTotal(0, 3), 0);
}

TEST_F(LoaderTest, VisitStoreAddsChangesAndDeletesTheDaysRow) {
    const attendance::VisitStore store(database);
    // Counts the rows of one key on 7 March 2024, the one day this test writes.
    const auto rows = [this](const QString& key) {
        return count("VISITS", "VISIT_GIRL = ? AND VISIT_DAY = 7 AND VISIT_MONTH = 3 AND VISIT_YEAR = 2024",
                     {key});
    };
    store.SaveVisit("12", 7, 3, 2024, -1); // nothing to clear: nothing written
    EXPECT_EQ(count("VISITS"), 0);
    store.SaveVisit("12", 7, 3, 2024, 0);
    store.SaveVisit("012", 7, 3, 2024, 2);
    EXPECT_EQ(rows("12"), 1);
    EXPECT_EQ(rows("012"), 1);
    // Changes the mark in place: the row count stays at 1, and the row of "012" keeps its 2.
    store.SaveVisit("12", 7, 3, 2024, 3);
    EXPECT_EQ(rows("12"), 1);
    EXPECT_EQ(field("SELECT VISIT_RES FROM VISITS WHERE VISIT_GIRL = '12'").toInt(), 3);
    EXPECT_EQ(field("SELECT VISIT_RES FROM VISITS WHERE VISIT_GIRL = '012'").toInt(), 2);
    store.SaveVisit("12", 7, 3, 2024, 3); // the same again: still one row
    EXPECT_EQ(rows("12"), 1);

    // A day doubled by an older file (one never settled) reads back as set,
    // and clears wholly.
    database.execScript("DROP INDEX UX_VISITS_VISIT_GIRL_VISIT_YEAR_VISIT_MONTH_VISIT_DAY");
    // Puts a second row beside the one SaveVisit left with mark 3, so the day holds marks 3 and 1.
    addVisit("12", 7, 3, 2024, 1);
    store.SaveVisit("12", 7, 3, 2024, 0);
    // Both rows now hold 0; had one been left alone, a reader could still meet the old mark.
    EXPECT_EQ(count("VISITS", "VISIT_GIRL = '12' AND VISIT_RES = 0"), 2);
    store.SaveVisit("12", 7, 3, 2024, -1);
    EXPECT_EQ(rows("12"), 0);
    EXPECT_EQ(rows("012"), 1);
    // Only the row of "012" is left, so the query needs no condition. The joined text shows that
    // day, month and year each went into their own column.
    EXPECT_EQ(field("SELECT VISIT_DAY || '.' || VISIT_MONTH || '.' || VISIT_YEAR FROM VISITS").toString(),
              "7.3.2024");
}

} // namespace
} // namespace attendance_test
