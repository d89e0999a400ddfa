// What the diary stores: the text pages, the physical form, the dated
// entries, the competition calendar of a period and the analysis boxes
// written back into the result.
#include "DiaryFixture.h"

#include "diary/AnalysisCalendar.h"
#include "diary/AnalysisStore.h"
#include "diary/DatedEntries.h"
#include "diary/DiaryTexts.h"
#include "diary/PhysicalForm.h"

using namespace diary;
using namespace diary_test;

namespace {
// Runs the diary's stores against the database that DiaryFixture supplies. A typical test writes
// through a store's save or add, reads back through its load, and queries the table directly to
// see which columns were really written. Athlete keys are texts, so "5" and "05" are different
// athletes. For competitions, addResult creates the results, AnalysisCalendar::load turns them
// into rows of cells, and AnalysisStore::save takes such a row back, changing both the stored
// result and the row in memory.
class DiaryStoreTest : public DiaryFixture {
protected:
    // Counts all rows of a table, whichever athlete they belong to. The table name is pasted into
    // the statement because SQL can bind values but not names, so callers must pass a plain table
    // name.
    int count(const QString& table) const {
        return static_cast<int>(
            database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt());
    }
};
} // namespace

TEST_F(DiaryStoreTest, TextPagesOfAnAthleteShareOneRowAndKeysCompareAsText) {
    // An athlete with no row yet loads as empty texts rather than as a failure.
    EXPECT_EQ(DiaryTexts::load(database, "12")[DiaryTexts::Notes], "");
    DiaryTexts::save(database, "12", DiaryTexts::Notes, "Заметка\r\nвторая строка");
    DiaryTexts::save(database, "012", DiaryTexts::Kh, "Хореография");
    ASSERT_EQ(count("DIARY_TXT"), 2) << "\"012\" is another athlete than \"12\"";
    // The column holds NULL until its page is first saved, while load() gives an empty text for
    // such a page, so only a direct query can tell the two apart.
    EXPECT_TRUE(
        database.scalar("SELECT DIARY_TXT_IMPORTANT FROM DIARY_TXT WHERE DIARY_TXT_GIRL = '12'").isNull())
        << "the first save writes its own page alone";

    // This is the second save for "12": it updates the row the first one made, so the table keeps
    // one row for "12" and one for "012".
    DiaryTexts::save(database, "12", DiaryTexts::Important, "Важно");
    EXPECT_EQ(count("DIARY_TXT"), 2);
    const auto texts = DiaryTexts::load(database, "12");
    EXPECT_EQ(texts[DiaryTexts::Important], "Важно");
    EXPECT_EQ(texts[DiaryTexts::Notes], "Заметка\r\nвторая строка") << "a save leaves the other pages";
    EXPECT_EQ(texts[DiaryTexts::Kh], "");
    EXPECT_EQ(DiaryTexts::load(database, "012")[DiaryTexts::Kh], "Хореография");
}

TEST_F(DiaryStoreTest, PhysicalFormKeepsOneRowPerAthleteAndYearWithAll48Values) {
    // Unlike the text pages, a year without a row loads as no value, so a caller can tell it from
    // a year of blank boxes.
    EXPECT_FALSE(PhysicalForm::load(database, "7", "2024"));
    // Twelve entries of four values make the 48. Entries count from 0, so filling 0 and 11 checks
    // both ends.
    PhysicalForm::Year year;
    year[0][PhysicalForm::Height] = "120.5";
    year[11][PhysicalForm::Note] = "после болезни";
    PhysicalForm::save(database, "7", "2024", year);
    ASSERT_EQ(count("DIARY_FF"), 1);
    // Nothing was entered for this column, yet it must not be NULL, which is what an unsaved text
    // page holds. One row exists at this point, so the query needs no condition.
    EXPECT_EQ(database.scalar("SELECT DIARY_FF_WEIGHT_5 FROM DIARY_FF").type(), db::Value::Type::Text)
        << "an empty box is stored as an empty text";
    // The variable still holds the values saved before, so the second save carries them along with
    // the new weight and the load below finds both.
    year[0][PhysicalForm::Weight] = "22";
    PhysicalForm::save(database, "7", "2024", year);
    // Another year of the same athlete gets its own row, even with nothing filled in.
    PhysicalForm::save(database, "7", "2023", {});
    EXPECT_EQ(count("DIARY_FF"), 2);
    const auto back = PhysicalForm::load(database, "7", "2024");
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0][PhysicalForm::Height], "120.5");
    EXPECT_EQ((*back)[0][PhysicalForm::Weight], "22");
    EXPECT_EQ((*back)[11][PhysicalForm::Note], "после болезни");
    EXPECT_FALSE(PhysicalForm::load(database, "07", "2024"));
}

TEST_F(DiaryStoreTest, DatedEntriesListByDateAndChangeOneAtATime) {
    // The functions of DatedEntries work on the table description they are handed, so the same
    // calls serve trainings here and apparatus further down.
    const DatedTable& tr = DatedTable::trainings();
    // The returned id is what later calls use to find the entry; they are not given the athlete's
    // key.
    const qint64 march = DatedEntries::add(database, tr, "5", "10.03.2024");
    DatedEntries::add(database, tr, "5", "02.01.2024");
    // A second entry on the same day is allowed and gets its own id.
    const qint64 twin = DatedEntries::add(database, tr, "5", "10.03.2024");
    DatedEntries::add(database, tr, "5", "15.12.2023");
    DatedEntries::add(database, tr, "05", "01.01.2024");
    auto entries = DatedEntries::load(database, tr, "5");
    ASSERT_EQ(entries.size(), 4u);
    QStringList order;
    for (const auto& e : entries)
        order << e.date;
    // Sorted as texts, "02.01.2024" would come first and "15.12.2023" last.
    EXPECT_EQ(order, (QStringList{"15.12.2023", "02.01.2024", "10.03.2024", "10.03.2024"}))
        << "in the order of the dates, not of the texts";
    EXPECT_EQ(entries[2].id, march) << "one day's entries in the order they were made";
    EXPECT_EQ(entries[3].id, twin);
    // Two entries share 10.03.2024, so four entries give three dates.
    EXPECT_EQ(DatedEntries::dates(entries), (QStringList{"15.12.2023", "02.01.2024", "10.03.2024"}));
    // A new training entry has six texts, all empty, so the valid text indexes are 0 to 5.
    EXPECT_EQ(entries[0].texts, QStringList(6, QString()));

    EXPECT_TRUE(DatedEntries::saveText(database, tr, march, 1, "План\r\nтренировки"));
    // The new date is earlier than 15.12.2023, so the entry moves from third place to first in the
    // next load.
    EXPECT_TRUE(DatedEntries::redate(database, tr, march, "01.12.2023"));
    entries = DatedEntries::load(database, tr, "5");
    EXPECT_EQ(entries[0].id, march);
    EXPECT_EQ(entries[0].texts[1], "План\r\nтренировки");
    // Text index 1 belongs to the column DIARY_TR_PLAN. If saving and loading both used another
    // column, the check through load() would still pass; this query would not.
    EXPECT_EQ(database.scalar("SELECT DIARY_TR_PLAN FROM DIARY_TR WHERE DIARY_TR_ID = ?", {march}).toString(),
              "План\r\nтренировки");
    // The result tells whether an entry was taken away, so repeating the call with the same id
    // gives false.
    EXPECT_TRUE(DatedEntries::remove(database, tr, march));
    EXPECT_FALSE(DatedEntries::remove(database, tr, march));
    EXPECT_FALSE(DatedEntries::saveText(database, tr, march, 1, "x")) << "a gone entry is not written";
    // This entry still exists, so it is the index 6, one past the last text, that makes the call
    // fail.
    EXPECT_FALSE(DatedEntries::saveText(database, tr, twin, 6, "x")) << "no such text column";
    EXPECT_EQ(DatedEntries::load(database, tr, "5").size(), 3u);

    const DatedTable& pp = DatedTable::apparatus();
    const qint64 ball = DatedEntries::add(database, pp, "5", "11.03.2024");
    EXPECT_TRUE(DatedEntries::saveText(database, pp, ball, 4, "Заметки"));
    EXPECT_EQ(DatedEntries::load(database, pp, "5").front().texts.at(4), "Заметки");
}

TEST_F(DiaryStoreTest, CalendarListsThePeriodsResultsInDateOrder) {
    // The start date alone decides: this result begins on the period's last day and counts
    // although it ends later, while "Накануне" starts a day early and is left out although it runs
    // into the period. The results are added out of date order, so the list has to sort them.
    addResult("3", "Весенний кубок", "2024-05-31", {{"EVENT_TO", "2024-06-02"}, {"EVENT_RES", "2"}});
    addResult("3", "Осенний турнир", "2023-09-01", {{"EVENT_BALL", "9.5"}});
    addResult("3", "Накануне", "2023-08-31", {{"EVENT_TO", "2023-09-02"}});
    addResult("3", "Зимний кубок", "2023-12-10",
              {{"EVENT_V1", "Мяч"}, {"EVENT_BALL_V1", "9.5"}, {"EVENT_HEADER", "77"}});
    addResult("03", "Чужой", "2023-12-10");
    // With no start date a result belongs to no period.
    addResult("3", "Без даты", "");
    const auto rows = AnalysisCalendar::load(database, "3", QDate(2023, 9, 1), QDate(2024, 5, 31));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][AnalysisCalendar::Name], "Осенний турнир") << "the period's first day is in it";
    // Dates are stored year first, while the cells show them day first.
    EXPECT_EQ(rows[0][AnalysisCalendar::DateFrom], "01.09.2023");
    EXPECT_EQ(rows[0][AnalysisCalendar::DateTo], "01.09.2023") << "no end: the start";
    EXPECT_EQ(rows[0][AnalysisCalendar::Ball], "9.5");
    EXPECT_EQ(rows[0][AnalysisCalendar::SortKey], "45170");
    EXPECT_EQ(rows[1][AnalysisCalendar::Name], "Зимний кубок");
    EXPECT_EQ(rows[1][AnalysisCalendar::kindColumn(1)], "Мяч");
    EXPECT_EQ(rows[1][AnalysisCalendar::scoreColumn(1)], "9.5");
    EXPECT_EQ(rows[1][AnalysisCalendar::Header], "77");
    EXPECT_EQ(rows[1][AnalysisCalendar::GirlKey], "3");
    EXPECT_EQ(rows[2][AnalysisCalendar::Name], "Весенний кубок") << "and its last";
    EXPECT_EQ(rows[2][AnalysisCalendar::DateTo], "02.06.2024");
    EXPECT_EQ(rows[2][AnalysisCalendar::Place], "2");
    // Even a result with few fields filled gives a row of full width.
    for (const QStringList& r : rows)
        EXPECT_EQ(r.size(), AnalysisCalendar::ColumnCount);
}

// The boxes go into the kind they show, by its number: two kinds of one
// result may carry the same name.
TEST_F(DiaryStoreTest, AnalysisBoxesGoIntoTheKindShownOrTheTotal) {
    // Kinds 1 and 3 carry the same name and only kind 2 has a score, so a score written to the
    // wrong kind shows up.
    const qint64 withKinds =
        addResult("3", "Кубок", "2023-12-10",
                  {{"EVENT_V1", "Мяч"}, {"EVENT_V2", "Лента"}, {"EVENT_V3", "Мяч"}, {"EVENT_BALL_V2", "8"}});
    const qint64 plain = addResult("3", "Первенство", "2024-01-10", {{"EVENT_BALL", "15"}});
    auto rows = AnalysisCalendar::load(database, "3", QDate(2023, 9, 1), QDate(2024, 5, 31));
    ASSERT_EQ(rows.size(), 2u);

    // This is a copy that save() changes to match what it stored; rows[0] keeps the loaded texts.
    QStringList row = rows[0];
    // The first value is the kind's number and picks the _V2 columns. The second is the score, the
    // third goes to EVENT_NOTE_V2 and the row's errorsColumn(2), the fourth to EVENT_ERR_V2.
    ASSERT_TRUE(AnalysisStore::save(database, row, {2, "9.7", "Потеря", "Спешка"}));
    EXPECT_EQ(eventField(withKinds, "EVENT_BALL_V2").toString(), "9.7");
    EXPECT_EQ(eventField(withKinds, "EVENT_NOTE_V2").toString(), "Потеря");
    EXPECT_EQ(eventField(withKinds, "EVENT_ERR_V2").toString(), "Спешка");
    EXPECT_TRUE(eventField(withKinds, "EVENT_BALL_V1").isNull()) << "the other kind is left as it was";
    EXPECT_EQ(row[AnalysisCalendar::scoreColumn(2)], "9.7");
    EXPECT_EQ(row[AnalysisCalendar::errorsColumn(2)], "Потеря");

    // Looking the kind up by its name could find kind 1 and write there; the number 3 leads to the
    // _V3 columns.
    ASSERT_TRUE(AnalysisStore::save(database, row, {3, "7.5", "", ""}));
    EXPECT_EQ(eventField(withKinds, "EVENT_BALL_V3").toString(), "7.5");
    EXPECT_TRUE(eventField(withKinds, "EVENT_BALL_V1").isNull()) << "the first \"Мяч\" is another kind";
    EXPECT_EQ(row[AnalysisCalendar::scoreColumn(3)], "7.5");
    // The row shows an empty text where the table holds NULL.
    EXPECT_EQ(row[AnalysisCalendar::scoreColumn(1)], "");

    row = rows[1];
    // Kind number 0 means the result as a whole, so the score replaces the total of 15 in
    // EVENT_BALL.
    ASSERT_TRUE(AnalysisStore::save(database, row, {0, "16.5", "", ""}));
    EXPECT_EQ(eventField(plain, "EVENT_BALL").toString(), "16.5");
    EXPECT_EQ(row[AnalysisCalendar::Ball], "16.5");

    // The row stays in memory after its result is deleted, so save() has to report that nothing
    // was there to update.
    database.exec("DELETE FROM EVENTS WHERE EVENT_ID = ?", {plain});
    EXPECT_FALSE(AnalysisStore::save(database, row, {0, "1", "", ""})) << "a result that is gone";
}
