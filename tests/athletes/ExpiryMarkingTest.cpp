/*
 * Checks when a certificate, an insurance or a grade counts as expiring, and how long a newly
 * picked grade stays valid. The list rule reads a stored row and the card rule reads values passed
 * in a struct; both include the horizon day and pass over documents without a number and grades
 * that are absent or unlimited. Card marks and default dates go by the grade's position in the
 * list, so the number of items matters as much as the index.
 */
#include "RegisterFixture.h"

#include "athletes/ExpiryMarking.h"
#include "athletes/GradeValidity.h"
#include "core/DateText.h"

#include <gtest/gtest.h>

using athletes::ExpiryMarking;
using athletes::GradeValidity;

TEST(ExpiryMarking, DatesOnAndBeforeTheHorizonDayEnd) {
    const QDate horizon(2024, 3, 15);
    EXPECT_TRUE(ExpiryMarking::endsBy("2024-03-15", horizon));
    EXPECT_TRUE(ExpiryMarking::endsBy("2024-03-14", horizon));
    // Dates are accepted both in ISO form and as day.month.year.
    EXPECT_TRUE(ExpiryMarking::endsBy("15.03.2024", horizon));
    EXPECT_FALSE(ExpiryMarking::endsBy("2024-03-16", horizon));
    // A missing, empty or unreadable date does not count as expired.
    EXPECT_FALSE(ExpiryMarking::endsBy(db::Value(), horizon));
    EXPECT_FALSE(ExpiryMarking::endsBy("", horizon));
    EXPECT_FALSE(ExpiryMarking::endsBy("не дата", horizon));
    EXPECT_FALSE(ExpiryMarking::endsBy("2099-12-31", horizon));
}

TEST(ExpiryMarking, ListRuleOverStoredRows) {
    athletes::test::RegisterFixture f;
    const QDate horizon(2024, 3, 15);
    struct Case {
        const char* name;
        QHash<QString, db::Value> fields;
        bool expiring;
    };
    const Case cases[] = {
        {"certificate on the horizon", {{"GIRL_SPRAVKA_N", "12"}, {"GIRL_SPRAVKA_DATE", "2024-03-15"}}, true},
        {"certificate a day later", {{"GIRL_SPRAVKA_N", "12"}, {"GIRL_SPRAVKA_DATE", "2024-03-16"}}, false},
        {"certificate without number", {{"GIRL_SPRAVKA_N", ""}, {"GIRL_SPRAVKA_DATE", "2020-01-01"}}, false},
        {"insurance ended yesterday", {{"GIRL_STRAH_N", "С-1"}, {"GIRL_STRAH_DATE", "2024-03-14"}}, true},
        {"insurance without date", {{"GIRL_STRAH_N", "С-1"}}, false},
        {"grade ending", {{"GIRL_GRADE", "I вз"}, {"GIRL_GDADE_DATE", "2024-03-01"}}, true},
        {"grade without limit", {{"GIRL_GRADE", "КМС"}, {"GIRL_GDADE_DATE", "2099-12-31"}}, false},
        {"no grade with an old date", {{"GIRL_GRADE", "б/р"}, {"GIRL_GDADE_DATE", "2020-01-01"}}, false},
        {"empty grade with an old date", {{"GIRL_GRADE", ""}, {"GIRL_GDADE_DATE", "2020-01-01"}}, false},
        {"nothing stored", {}, false},
    };
    for (const Case& c : cases) {
        const auto id = f.addAthlete(QString::fromUtf8(c.name), c.fields);
        // The cases share one database, so each row is fetched by its own id. All columns are read
        // because isExpiring() picks its fields out of the row itself.
        const auto row = f.database.queryOne(QStringLiteral("SELECT * FROM GIRLS WHERE ID = ?"),
                                             {static_cast<long long>(id)});
        EXPECT_EQ(ExpiryMarking::isExpiring(*row, horizon), c.expiring) << c.name;
    }
}

TEST(ExpiryMarking, CardMarksByFilterAndHorizon) {
    ExpiryMarking::CardInput in;
    in.certificateNumber = "12";
    in.certificateDate = QDate(2024, 3, 15);
    in.insuranceNumber = "";
    in.insuranceDate = QDate(2020, 1, 1);
    // Index 7 of 9 is the last but one, a grade with a limited term; index 8 would be the top
    // grade, which has no limit.
    in.gradeCount = 9;
    in.gradeIndex = 7; // КМС
    in.gradeDate = QDate(2024, 3, 16);

    EXPECT_FALSE(ExpiryMarking::cardMarks(in).certificate) << "nothing on";
    in.horizon = QDate(2024, 3, 15);
    auto m = ExpiryMarking::cardMarks(in);
    EXPECT_TRUE(m.certificate);
    EXPECT_FALSE(m.insurance) << "an empty number is never red";
    EXPECT_FALSE(m.grade) << "valid a day longer than the horizon";

    // With the horizon off, the filter date alone decides. It equals the grade's date, 16.03.2024,
    // and the limit day is included.
    in.horizon.reset();
    in.filterGrade = QDate(2024, 3, 16);
    EXPECT_TRUE(ExpiryMarking::cardMarks(in).grade) << "filter limit on the grade's date";
    in.gradeIndex = 8; // МС, the last grade
    // Date and filter are unchanged; the position alone turns the mark off, here for the last item
    // and below for the first.
    EXPECT_FALSE(ExpiryMarking::cardMarks(in).grade);
    in.gradeIndex = 0; // б/р
    EXPECT_FALSE(ExpiryMarking::cardMarks(in).grade);
}

TEST(GradeValidity, DefaultsGoByPositionInTheGradeList) {
    const QDate today(2024, 3, 15);
    // "б/р", eight grades: 9 items.
    EXPECT_EQ(GradeValidity::byPosition(0, 9, today), QDate(2099, 12, 31));
    EXPECT_EQ(GradeValidity::byPosition(8, 9, today), QDate(2099, 12, 31));
    // The last but one item gets three years, 15.03.2024 to 15.03.2027; the lower grades below get
    // two.
    EXPECT_EQ(GradeValidity::byPosition(7, 9, today), QDate(2027, 3, 15));
    EXPECT_EQ(GradeValidity::byPosition(6, 9, today), QDate(2026, 3, 15));
    EXPECT_EQ(GradeValidity::byPosition(1, 9, today), QDate(2026, 3, 15));
    // A shorter grade book: its last item is the top grade.
    EXPECT_EQ(GradeValidity::byPosition(3, 4, today), QDate(2099, 12, 31));
    // Index 2 of 4 is the last but one, so it gets three years like index 7 of 9; in a list of
    // nine it would get two.
    EXPECT_EQ(GradeValidity::byPosition(2, 4, today), QDate(2027, 3, 15));
    // 2026 has no 29 February, so two years from that day end on the 28th.
    EXPECT_EQ(GradeValidity::byPosition(1, 9, QDate(2024, 2, 29)), QDate(2026, 2, 28));

    // Picking keeps a stored limited date and replaces a missing or unlimited one.
    EXPECT_EQ(GradeValidity::forPick("2025-06-01", 7, 9, today), QDate(2025, 6, 1));
    // 2099-12-31 is the date of an unlimited grade, so it cannot stay for a limited one and the
    // default of three years replaces it.
    EXPECT_EQ(GradeValidity::forPick("2099-12-31", 7, 9, today), QDate(2027, 3, 15));
    EXPECT_EQ(GradeValidity::forPick(db::Value(), 2, 9, today), QDate(2026, 3, 15));
}
