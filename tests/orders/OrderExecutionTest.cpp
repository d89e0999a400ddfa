/*
 * Executes and cancels saved orders on a test database and checks the four places they touch: the
 * athlete's record, the snapshot in PREV, the history in ORDERS and the executed mark in
 * ORDERS_SAVEDH. An execution stores the athlete's old values with a list of changed fields, and
 * the cancel uses that list to write them back, unless a later snapshot of the same kind and grade
 * exists. The tests follow this field by field, then through overlapping orders, grade expiry,
 * refused rows and failing writes. Cases in one test share its database, so each uses an athlete
 * key of its own.
 */
#include "ExecutionFixture.h"

#include "core/AppError.h"
#include "orders/execution/ExecutionTexts.h"
#include "orders/execution/OrderExecution.h"
#include "orders/execution/SnapshotFields.h"

#include "support/QtPrinters.h"

using orders::ExecutionOrder;
using orders::ExecutionTexts;
using orders::OrderExecution;
using orders::SnapshotFields;
using orders_test::ExecutionFixture;
using orders_test::Fields;
using orders_test::Line;

namespace {

// Keeps NULL apart from empty text, which toString() alone could show alike. Several tests depend
// on that difference.
QString text(const db::Value& v) {
    return v.isNull() ? QStringLiteral("<NULL>") : v.toString();
}

// The fields whose values differ between two readings of an athlete.
QMap<QString, QString> changes(const QMap<QString, db::Value>& before,
                               const QMap<QString, db::Value>& after) {
    QMap<QString, QString> out;
    // Walks the fields of the later reading and reports their new values. A field present only in
    // the earlier reading would not be reported, so both maps should come from the same table.
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!(before.value(it.key()) == it.value()))
            out.insert(it.key(), text(it.value()));
    return out;
}

// An athlete with something in every field an order touches, and NULL in
// the order fields it has never had.
Fields athleteBefore(bool active) {
    // The active flag is a parameter so that a case can start from the opposite of what its kind
    // writes: enrolment sets it to 1 and expulsion to 0, and neither would show as a change from
    // an equal value.
    return {{"GIRL_GROUP", "Старт"},  {"GIRL_COACH", "Петрова"},
            {"GIRL_BASE", "Зал 1"},   {"GIRL_EXIST", active},
            {"GIRL_GRADE", "III юн"}, {"GIRL_3UN", "1 от 01.01.2020"},
            {"GIRL_3UN_ORD", "1"},    {"GIRL_GDADE_DATE", "2022-01-01"},
            {"GIRL_IN", ""},          {"GIRL_TRANS", "3 от 01.02.2021"}};
}

class OrderExecutionTest : public ExecutionFixture {
protected:
    // A row that moves the athlete from Старт and Петрова to УТ-2 and Иванова. A grade of -1 means
    // none. The row's own date, 15.03.2024, is not the date of the orders, so a computed expiry
    // shows which of the two it was counted from.
    Line line(const QString& key, int grade = -1) const {
        Line l;
        l.girlKey = key;
        l.groupTo = "УТ-2";
        l.coachTo = "Иванова";
        l.base = "Зал 2";
        l.grade = grade;
        l.effective = "15.03.2024";
        l.groupFrom = "Старт";
        l.coachFrom = "Петрова";
        return l;
    }
    // A snapshot of another order, as an earlier or later execution left it.
    void addSnapshot(const QString& girlKey, int kind, const QString& date, const db::Value& grade) const {
        // Fills just the athlete, kind, date and grade, which are what decides whether another
        // order came later. Key 999 belongs to no order saved here.
        database.insert("PREV", {"PREV_ORDER_KEY", "PREV_GIRL_KEY", "PREV_IND", "PREV_DATE", "PREV_GR_IND"},
                        {"999", girlKey, kind, date, grade});
    }
    // Each call makes a new OrderExecution, so the write numbers given to beforeWrite start again
    // from 1.
    int execute(const ExecutionOrder& order, orders::ExecutionOptions options = {}) {
        return OrderExecution(database, std::move(options)).execute(order);
    }
    // Takes the key alone: what to restore comes from what the execution stored, not from the
    // order's rows.
    int cancel(const QString& key, orders::ExecutionOptions options = {}) {
        return OrderExecution(database, std::move(options)).cancel(key);
    }
    bool executed(const QString& key) const {
        return field("SELECT ORDER_SAVEDH_TRANSACT FROM ORDERS_SAVEDH WHERE ORDER_SAVEDH_KEY = ?", {key})
            .toBool();
    }
};

// Each kind writes exactly its fields, keeps a snapshot of the athlete as it
// was with the kind's changed-field list, adds one history row and marks the
// order executed; the cancel brings the athlete back.
TEST_F(OrderExecutionTest, EachKindChangesItsFieldsAndCancelBringsTheAthleteBack) {
    // writes holds the fields expected to change, with their new values. changedList is the text
    // kept in PREV_STRING, made of positions in SnapshotFields::names().
    struct Case {
        int kind;
        int grade;
        bool activeBefore;
        const char* changedList;
        std::vector<std::pair<const char*, const char*>> writes; // "$REF" and "$KEY" stand for the order's
    };
    // In the lists 0 and 1 are the group and coach, 2 the grade, 43 the active flag and 44 the
    // base. A reference field and its order key are 20 apart, so GIRL_IN at 3 goes with
    // GIRL_IN_ORD at 23. A list may name a field that stays the same: kinds 5 and 7 list the grade
    // but leave it as it was. The expiry is in none of the lists and is kept separately.
    const std::vector<Case> cases = {
        {0,
         -1,
         false,
         "0|1|3|23|43|44",
         {{"GIRL_GROUP", "УТ-2"},
          {"GIRL_COACH", "Иванова"},
          {"GIRL_IN", "$REF"},
          {"GIRL_IN_ORD", "$KEY"},
          {"GIRL_EXIST", "1"},
          {"GIRL_BASE", "Зал 2"}}},
        {1,
         -1,
         false,
         "0|1|4|24|43|44",
         {{"GIRL_GROUP", "УТ-2"},
          {"GIRL_COACH", "Иванова"},
          {"GIRL_IN_GR", "$REF"},
          {"GIRL_IN_GR_ORD", "$KEY"},
          {"GIRL_EXIST", "1"},
          {"GIRL_BASE", "Зал 2"}}},
        {2,
         -1,
         false,
         "0|1|5|25|44",
         {{"GIRL_GROUP", "УТ-2"},
          {"GIRL_COACH", "Иванова"},
          {"GIRL_BASE", "Зал 2"},
          {"GIRL_TRANS", "$REF"},
          {"GIRL_TRANS_ORD", "$KEY"}}},
        {3, -1, true, "6|26|43|44", {{"GIRL_OUT", "$REF"}, {"GIRL_OUT_ORD", "$KEY"}, {"GIRL_EXIST", "0"}}},
        {4,
         2,
         true,
         "2|9|29",
         {{"GIRL_1UN", "$REF"},
          {"GIRL_1UN_ORD", "$KEY"},
          {"GIRL_GRADE", "I юн"},
          {"GIRL_GDADE_DATE", "2026-03-15"}}},
        {5, 1, true, "2|16|36", {{"GIRL_2UN_1", "$REF"}, {"GIRL_2UN_1_ORD", "$KEY"}}},
        {6,
         6,
         true,
         "2|13|33",
         {{"GIRL_KMS", "$REF"},
          {"GIRL_KMS_ORD", "$KEY"},
          {"GIRL_GRADE", "КМС"},
          {"GIRL_GDADE_DATE", "2027-03-15"}}},
        {7, 7, true, "2|22|42", {{"GIRL_MS_1", "$REF"}, {"GIRL_MS_1_ORD", "$KEY"}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Keys run from 01 to 08. Turned into a number on the way, such a key would lose its zero
        // and fail the comparisons with the snapshot and the history below.
        const QString key = QStringLiteral("0%1").arg(++n);
        addGirl(key, athleteBefore(c.activeBefore));
        const auto before = girl(key);
        const ExecutionOrder order = saveOrder(c.kind, "15", QDate(2024, 9, 1), {line(key, c.grade)});

        EXPECT_EQ(execute(order), 1);

        QMap<QString, QString> expected;
        // The reference is the order's number and date as one text, so number 15 of 1 September
        // 2024 gives "15 от 01.09.2024".
        for (const auto& [f, v] : c.writes)
            expected.insert(f, QString::fromUtf8(v)
                                   .replace("$REF", QStringLiteral("15 от 01.09.2024"))
                                   .replace("$KEY", order.key));
        // The whole maps are compared, so a field changed beyond the expected ones fails the case
        // just as a missing one does.
        EXPECT_EQ(changes(before, girl(key)), expected);

        const auto snap = database.queryOne("SELECT * FROM PREV WHERE PREV_ORDER_KEY = ?", {order.key});
        ASSERT_TRUE(snap);
        EXPECT_EQ((*snap)["PREV_STRING"].toString(), QString(c.changedList));
        EXPECT_EQ((*snap)["PREV_GIRL_KEY"].toString(), key);
        EXPECT_EQ((*snap)["PREV_SECTION"].toString(), QString("1"));
        EXPECT_EQ((*snap)["PREV_IND"].toInt(), c.kind);
        EXPECT_EQ((*snap)["PREV_DATE"].toString(), QString("2024-09-01"));
        // Kinds without a grade store NULL here, not -1.
        EXPECT_EQ(text((*snap)["PREV_GR_IND"]), c.grade < 0 ? QString("<NULL>") : QString::number(c.grade));
        // The snapshot keeps all the named fields, not just those in the list, and turns a NULL
        // into empty text. That is why a cancel cannot bring the NULL back.
        for (const QString& f : SnapshotFields::names()) {
            const db::Value& was = before.value(f);
            EXPECT_EQ(text((*snap)["PREV_" + f]), was.isNull() ? QString() : was.toString())
                << f.toStdString();
        }
        // The expiry has a column of its own beside the named fields.
        EXPECT_EQ(text((*snap)["PREV_GIRL_GDADE_DATE"]), QString("2022-01-01"));

        const auto history = database.queryOne("SELECT * FROM ORDERS WHERE ORDER_SAVED_KEY = ?", {order.key});
        ASSERT_TRUE(history);
        EXPECT_EQ((*history)["ORDER_NUMBER"].toString(), QString("15"));
        EXPECT_EQ((*history)["ORDER_DATE"].toString(), QString("2024-09-01"));
        EXPECT_EQ((*history)["ORDER_TYPE"].toString(), QStringLiteral("Вид %1").arg(c.kind));
        EXPECT_EQ((*history)["ORDER_TYPE_IND"].toInt(), c.kind);
        EXPECT_EQ((*history)["ORDER_GROUP_FROM"].toString(), QString("Старт"));
        EXPECT_EQ((*history)["ORDER_GROUP_TO"].toString(), QString("УТ-2"));
        EXPECT_EQ((*history)["ORDER_COACH_FROM"].toString(), QString("Петрова"));
        EXPECT_EQ((*history)["ORDER_COACH_TO"].toString(), QString("Иванова"));
        EXPECT_EQ((*history)["ORDER_GRADE"].toString(),
                  c.grade < 0 ? QString() : QStringLiteral("Разряд %1").arg(c.grade));
        EXPECT_EQ((*history)["ORDER_FROM_DATE"].toString(), QString("15.03.2024"));
        EXPECT_EQ((*history)["ORDER_BASE_TO"].toString(), QString("Зал 2"));
        EXPECT_EQ((*history)["ORDER_SECTION"].toString(), QString("1"));
        EXPECT_EQ((*history)["ORDER_PARENT"].toString(), key);
        // The history row repeats its own id as its key, while ORDER_PARENT above holds the
        // athlete's key.
        EXPECT_EQ((*history)["ORDER_KEY"].toString(), (*history)["ORDER_ID"].toString());
        EXPECT_TRUE(executed(order.key));

        // The cancel writes the listed fields back; a field that was NULL
        // comes back as the empty text its snapshot kept.
        EXPECT_EQ(cancel(order.key), 1);
        auto restored = before;
        for (int p : SnapshotFields::positions(c.changedList)) {
            const QString f = SnapshotFields::names()[p];
            if (restored.value(f).isNull())
                restored[f] = db::Value(QStringLiteral(""));
        }
        // An empty difference also covers the fields outside the list, among them the expiry that
        // kinds 4 and 6 had changed.
        EXPECT_EQ(changes(restored, girl(key)), (QMap<QString, QString>{}));
        // The cancel removes the snapshot and the history row and clears the mark, which leaves
        // the order ready to be executed again.
        EXPECT_EQ(count("PREV", "PREV_ORDER_KEY = ?", {order.key}), 0);
        EXPECT_EQ(count("ORDERS", "ORDER_SAVED_KEY = ?", {order.key}), 0);
        EXPECT_FALSE(executed(order.key));
    }
}

TEST_F(OrderExecutionTest, ALaterSnapshotOfTheSameKindAndGradeLeavesTheAthleteAlone) {
    struct Case {
        const char* what;
        int kind;
        int grade;
        int otherKind;
        const char* otherDate;
        int otherGrade;
        bool skipped;
    };
    // An athlete is skipped when a snapshot has the same kind, the same grade and a strictly later
    // date. The same day, 2024-09-01, does not count as later. In the last case the grade matches
    // but kind 6 is not kind 4, so the athlete is changed.
    const Case cases[] = {
        {"same kind, a day later", 0, -1, 0, "2024-09-02", -1, true},
        {"same kind, same day", 0, -1, 0, "2024-09-01", -1, false},
        {"same kind, earlier", 0, -1, 0, "2024-08-31", -1, false},
        {"another kind, later", 0, -1, 1, "2025-01-01", -1, false},
        {"same grade, later", 4, 3, 4, "2024-10-01", 3, true},
        {"another grade, later", 4, 3, 4, "2024-10-01", 5, false},
        {"same grade, another grade kind", 4, 3, 6, "2024-10-01", 3, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString key = QStringLiteral("A%1").arg(++n);
        addGirl(key, athleteBefore(true));
        // For kinds without a grade the other snapshot has NULL, as a real execution would leave
        // it, so two missing grades must count as equal.
        addSnapshot(key, c.otherKind, c.otherDate, c.otherGrade < 0 ? db::Value() : db::Value(c.otherGrade));
        const auto before = girl(key);
        const ExecutionOrder order = saveOrder(c.kind, "7", QDate(2024, 9, 1), {line(key, c.grade)});

        EXPECT_EQ(execute(order), c.skipped ? 0 : 1);
        EXPECT_EQ(changes(before, girl(key)).isEmpty(), c.skipped);
        EXPECT_EQ(count("PREV", "PREV_ORDER_KEY = ?", {order.key}), c.skipped ? 0 : 1);
        EXPECT_EQ(count("ORDERS", "ORDER_SAVED_KEY = ?", {order.key}), c.skipped ? 0 : 1);
        // The order is marked as executed even when its single athlete was skipped. The mark tells
        // that the order was run, not that it changed anybody.
        EXPECT_TRUE(executed(order.key));
    }
}

// The count tells the athletes changed: one left alone by a later order and
// one whose record is gone are not among them.
TEST_F(OrderExecutionTest, OnlyTheAthletesChangedAreCounted) {
    addGirl("1", athleteBefore(false));
    addGirl("2", athleteBefore(false));
    addGirl("3", athleteBefore(false));
    // Later than the order and of its kind, so athlete 2 is skipped.
    addSnapshot("2", 0, "2025-01-01", {});
    // Of the four rows, 1 and 3 are changed, 2 has a later order and 404 has no record. The
    // missing one is passed over without an error, and the count is 2.
    const ExecutionOrder order =
        saveOrder(0, "9", QDate(2024, 9, 1), {line("1"), line("2"), line("3"), line("404")});

    EXPECT_EQ(execute(order), 2);
    EXPECT_EQ(count("PREV", "PREV_ORDER_KEY = ?", {order.key}), 2);
    EXPECT_EQ(count("ORDERS", "ORDER_SAVED_KEY = ?", {order.key}), 2);
    EXPECT_EQ(girl("2").value("GIRL_GROUP").toString(), QString("Старт"));
    EXPECT_EQ(cancel(order.key), 2);
}

TEST_F(OrderExecutionTest, CancellingTheEarlierOfTwoOrdersKeepsTheLaterOnesValues) {
    addGirl("5", athleteBefore(false));
    Line first = line("5");
    first.groupTo = "Группа X";
    Line second = line("5");
    second.groupTo = "Группа Y";
    // X is dated a month before Y, and both are enrolments, so Y's snapshot counts as the later
    // one for X.
    const ExecutionOrder x = saveOrder(0, "1", QDate(2024, 3, 1), {first});
    const ExecutionOrder y = saveOrder(0, "2", QDate(2024, 4, 1), {second});
    ASSERT_EQ(execute(x), 1);
    ASSERT_EQ(execute(y), 1);

    // X is followed by Y's later snapshot: nothing of the athlete is written back.
    EXPECT_EQ(cancel(x.key), 0);
    EXPECT_EQ(girl("5").value("GIRL_GROUP").toString(), QString("Группа Y"));
    EXPECT_EQ(girl("5").value("GIRL_IN").toString(), QString("2 от 01.04.2024"));
    // Although nothing was written back, X's snapshot and history are removed all the same; Y's
    // history stays.
    EXPECT_EQ(count("PREV", "PREV_ORDER_KEY = ?", {x.key}), 0);
    EXPECT_EQ(count("ORDERS", "ORDER_SAVED_KEY = ?", {x.key}), 0);
    EXPECT_EQ(count("ORDERS", "ORDER_SAVED_KEY = ?", {y.key}), 1);

    // Cancelling Y brings back what the athlete was before Y: X's values.
    EXPECT_EQ(cancel(y.key), 1);
    // Y's snapshot was taken after X had run, so it holds Группа X and X's number and key, not the
    // Старт the athlete began with.
    EXPECT_EQ(girl("5").value("GIRL_GROUP").toString(), QString("Группа X"));
    EXPECT_EQ(girl("5").value("GIRL_IN").toString(), QString("1 от 01.03.2024"));
    EXPECT_EQ(girl("5").value("GIRL_IN_ORD").toString(), x.key);
    EXPECT_EQ(count("PREV"), 0);
}

TEST_F(OrderExecutionTest, AnEmptyTextComesBackEmptyNotNull) {
    // Mixes both kinds of nothing: group and base are empty texts, the coach is NULL. After the
    // cancel the three look the same.
    addGirl("8", {{"GIRL_GROUP", ""}, {"GIRL_COACH", db::Value()}, {"GIRL_BASE", ""}});
    const ExecutionOrder order = saveOrder(2, "4", QDate(2024, 9, 1), {line("8")});
    ASSERT_EQ(execute(order), 1);
    ASSERT_EQ(cancel(order.key), 1);
    const auto after = girl("8");
    // These are the five fields in the transfer's list, 0|1|5|25|44.
    for (const char* f : {"GIRL_GROUP", "GIRL_COACH", "GIRL_BASE", "GIRL_TRANS", "GIRL_TRANS_ORD"}) {
        EXPECT_FALSE(after.value(f).isNull()) << f;
        EXPECT_EQ(after.value(f).toString(), QString()) << f;
    }
    // The transfer's list does not name the active flag.
    EXPECT_EQ(after.value("GIRL_EXIST").toInt(), 0);
}

TEST_F(OrderExecutionTest, TheGradeAndItsExpiryFollowTheHighestGradeAndTheAthletesOwnDate) {
    struct Case {
        const char* what;
        int grade;
        const char* effective; // the athlete row's own date
        Fields held;
        const char* grade_;
        const char* expiry;
    };
    // Most grades last two years from the row's date, so 2024-03-15 gives 2026-03-15; КМС lasts
    // three, and МС gets 9999-12-31 for no limit. With no date in the row the order's own is used,
    // 2024-09-01 to 2026-09-01. 29 February 2024 plus two years falls on 28 February 2026. When I
    // вз is awarded to a holder of КМС, grade and expiry stay as they were.
    const Case cases[] = {
        {"КМС from the row's date", 6, "15.03.2024", {}, "КМС", "2027-03-15"},
        {"МС has no limit", 7, "15.03.2024", {}, "МС", "9999-12-31"},
        {"II вз two years", 4, "15.03.2024", {}, "II вз", "2026-03-15"},
        {"no own date: the order's", 1, "", {}, "II юн", "2026-09-01"},
        {"29 February", 0, "29.02.2024", {}, "III юн", "2026-02-28"},
        {"a higher grade is held", 5, "15.03.2024", {{"GIRL_KMS", "3 от 01.01.2023"}}, "КМС", "2025-01-01"},
        {"a blank higher grade does not count", 5, "15.03.2024", {{"GIRL_KMS", "   "}}, "I вз", "2026-03-15"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString key = QStringLiteral("G%1").arg(++n);
        // The record starts with КМС as its grade in both cases that fill GIRL_KMS, yet the blank
        // one still ends with I вз. So the highest grade is judged by the reference fields, not by
        // the GIRL_GRADE text.
        Fields fields{{"GIRL_GRADE", "КМС"}, {"GIRL_GDADE_DATE", "2025-01-01"}};
        fields.insert(fields.end(), c.held.begin(), c.held.end());
        // Without a held grade the athlete starts as б/р. This relies on GIRL_GRADE being the
        // first entry of the list.
        if (c.held.empty())
            fields[0].second = db::Value("б/р");
        addGirl(key, fields);
        Line l = line(key, c.grade);
        l.effective = c.effective;
        // Grades 0 to 4 are awarded by kind 4, the higher ones by kind 6.
        const ExecutionOrder order = saveOrder(c.grade <= 4 ? 4 : 6, "3", QDate(2024, 9, 1), {l});
        ASSERT_EQ(execute(order), 1);
        const auto after = girl(key);
        // The reference of the awarded grade is written in each case, also when a higher one keeps
        // the athlete's grade and expiry.
        EXPECT_EQ(after.value(SnapshotFields::gradeField(c.grade)).toString(), QString("3 от 01.09.2024"));
        EXPECT_EQ(after.value("GIRL_GRADE").toString(), QString::fromUtf8(c.grade_));
        EXPECT_EQ(after.value("GIRL_GDADE_DATE").toString(), QString(c.expiry));
    }
}

// Cancelling an award restores the grade and its expiry, also when a later
// award of another grade followed.
TEST_F(OrderExecutionTest, CancellingAnAwardRestoresTheGradeAndItsExpiry) {
    addGirl("K", {{"GIRL_GRADE", "I вз"}, {"GIRL_GDADE_DATE", "2025-05-31"}});
    const ExecutionOrder kms = saveOrder(6, "10", QDate(2024, 3, 1), {line("K", 6)});
    const ExecutionOrder ms = saveOrder(6, "11", QDate(2024, 6, 1), {line("K", 7)});
    ASSERT_EQ(execute(kms), 1);
    ASSERT_EQ(execute(ms), 1);
    EXPECT_EQ(girl("K").value("GIRL_GDADE_DATE").toString(), QString("9999-12-31"));

    // Both awards are of kind 6, but the later one is for grade 7 and this one for grade 6, so it
    // does not hold the cancel back and the athlete is counted.
    EXPECT_EQ(cancel(kms.key), 1);
    const auto after = girl("K");
    EXPECT_EQ(after.value("GIRL_KMS").toString(), QString());
    EXPECT_EQ(after.value("GIRL_GRADE").toString(), QString("I вз"));
    EXPECT_EQ(after.value("GIRL_GDADE_DATE").toString(), QString("2025-05-31"));
    // The cancelled order's list is 2|13|33, the grade, GIRL_KMS and its order key. The later
    // award's reference is outside it and survives.
    EXPECT_EQ(after.value("GIRL_MS").toString(), QString("11 от 01.06.2024"));
}

// A snapshot taken before the expiry was kept leaves the expiry alone; a
// missing expiry comes back as missing.
TEST_F(OrderExecutionTest, ExpiryOfOlderSnapshotsAndMissingExpiry) {
    // No expiry is given, so the field starts as NULL.
    addGirl("N", {{"GIRL_GRADE", "б/р"}});
    const ExecutionOrder order = saveOrder(4, "12", QDate(2024, 9, 1), {line("N", 0)});
    ASSERT_EQ(execute(order), 1);
    EXPECT_EQ(cancel(order.key), 1);
    // Unlike the listed fields, which come back as empty text, a missing expiry comes back as
    // NULL.
    EXPECT_TRUE(girl("N").value("GIRL_GDADE_DATE").isNull());

    ASSERT_EQ(execute(order), 1);
    // NULL in this column means that no expiry was kept, and the cancel then leaves the field
    // alone. An expiry that was missing must therefore be stored as something else, or the first
    // half of this test would end like the second.
    database.exec("UPDATE PREV SET PREV_GIRL_GDADE_DATE = NULL");
    EXPECT_EQ(cancel(order.key), 1);
    // Still the date the execution wrote, 15.03.2024 plus two years, while the grade below is
    // restored.
    EXPECT_EQ(girl("N").value("GIRL_GDADE_DATE").toString(), QString("2026-03-15"));
    EXPECT_EQ(girl("N").value("GIRL_GRADE").toString(), QString("б/р"));
}

TEST_F(OrderExecutionTest, RowsAnOrderCannotBeExecutedWith) {
    addGirl("R");
    // An award whose row has no grade. The refusal names the athlete, so the user can find the
    // row.
    ExecutionOrder order = saveOrder(4, "1", QDate(2024, 9, 1), {line("R", -1)});
    EXPECT_EQ(OrderExecution::refusal(order),
              std::optional<QString>(QStringLiteral(
                  "Не указан присваиваемый разряд спортсмена Иванову Анну. Данные спортсменов не "
                  "обновлены.")));
    // Calling execute() without asking refusal() first ends in an exception, before the order is
    // marked.
    EXPECT_THROW(execute(order), core::AppError);
    EXPECT_FALSE(executed(order.key));
    // Column 15 of the athlete's row holds the grade. The last valid one is 7, so 8 is refused and
    // 7 passes.
    order.rows[1].column(15) = "8";
    EXPECT_TRUE(OrderExecution::refusal(order));
    order.rows[1].column(15) = "7";
    EXPECT_FALSE(OrderExecution::refusal(order));
    // The row is valid by now, so the missing date alone causes this refusal.
    order.date = QDate();
    EXPECT_EQ(OrderExecution::refusal(order), std::optional<QString>(ExecutionTexts::noDate()));
    // Kinds of the user's own change nothing and are not marked.
    const ExecutionOrder own = saveOrder(8, "2", QDate(2024, 9, 1), {line("R")});
    EXPECT_EQ(execute(own), 0);
    EXPECT_FALSE(executed(own.key));
    // Counts the whole table, so it also shows that the refused award above left no snapshot
    // behind.
    EXPECT_EQ(count("PREV"), 0);
}

TEST_F(OrderExecutionTest, TheRegisterWritesNoBaseIntoTheHistory) {
    addGirl("B");
    const ExecutionOrder order = saveOrder(2, "1", QDate(2024, 9, 1), {line("B")});
    orders::ExecutionOptions options;
    // The option reaches the history alone: ORDER_BASE_TO stays NULL while the athlete still gets
    // the new base, Зал 2.
    options.writeBaseTo = false;
    ASSERT_EQ(execute(order, options), 1);
    EXPECT_TRUE(field("SELECT ORDER_BASE_TO FROM ORDERS").isNull());
    EXPECT_EQ(girl("B").value("GIRL_BASE").toString(), QString("Зал 2"));
}

// A failure at any write of an execution or a cancel leaves the data file
// exactly as it was.
TEST_F(OrderExecutionTest, AFailureAtAnyWriteLeavesTheDataFileAsItWas) {
    addGirl("1", athleteBefore(false));
    addGirl("2", athleteBefore(true));
    addGirl("3", athleteBefore(false));
    // Gives athlete 3 a later order of the same kind and grade, so this athlete adds no writes to
    // the counts below.
    addSnapshot("3", 4, "2025-01-01", 0);
    const ExecutionOrder order =
        saveOrder(4, "5", QDate(2024, 9, 1), {line("1", 0), line("2", 6), line("3", 0)});

    const auto failingAt = [](int n) {
        orders::ExecutionOptions options;
        // Called with the write's number just before it is made, so throwing at n lets n - 1
        // writes happen first. Those are the ones that must be undone.
        options.beforeWrite = [n](int write) {
            if (write == n)
                throw db::Error(5, "injected");
        };
        return options;
    };
    for (const bool cancelling : {false, true}) {
        SCOPED_TRACE(cancelling ? "cancel" : "execute");
        // Taken again for the second pass, whose starting point is the finished execution that
        // ended the first. The cancel needs that execution to have something to undo.
        const QStringList before = dump();
        int n = 1;
        // Moves the failure one write further each time. The loop ends when n is past the last
        // write and the run goes through, so n - 1 is the number of writes. An execution makes 2 x
        // 3 + 2 = 8, which means it finishes at n = 9.
        for (;; ++n) {
            bool failed = false;
            try {
                if (cancelling)
                    cancel(order.key, failingAt(n));
                else
                    execute(order, failingAt(n));
            } catch (const db::Error&) {
                failed = true;
            }
            if (!failed)
                break;
            // Stops at the first difference, because further rounds would start from a data file
            // that is already changed.
            ASSERT_EQ(dump(), before) << "write " << n;
        }
        // Every write was tried: two athletes x (snapshot, update, history)
        // + keys + mark; or delete history, two write-backs, delete, mark.
        EXPECT_EQ(n - 1, cancelling ? 5 : 8);
        // The last run must have changed the file; otherwise the equal dumps above would prove
        // nothing.
        EXPECT_NE(dump(), before);
    }
}

TEST(ExecutionTextsTest, CountMessagesFollowTheLastDigit) {
    // Both messages take the same form of the word: 1 and 21 go with "спортсмена", 0, 2 and 11
    // with "спортсменов".
    const std::pair<int, const char*> cases[] = {
        {0, "спортсменов"},  {1, "спортсмена"},   {2, "спортсменов"},  {11, "спортсменов"},
        {12, "спортсменов"}, {19, "спортсменов"}, {20, "спортсменов"}, {21, "спортсмена"},
        {25, "спортсменов"}, {101, "спортсмена"}, {111, "спортсмена"}, {1001, "спортсмена"}};
    for (const auto& [n, word] : cases) {
        EXPECT_EQ(ExecutionTexts::executed(n), QStringLiteral("Обновление завершено. Обновлены данные %1 %2.")
                                                   .arg(n)
                                                   .arg(QString::fromUtf8(word)));
        EXPECT_EQ(ExecutionTexts::cancelled(n),
                  QStringLiteral("Отмена приказа завершена. Восстановлены данные %1 %2.")
                      .arg(n)
                      .arg(QString::fromUtf8(word)));
    }
}

TEST(SnapshotFieldsTest, ListsAndPositions) {
    // Valid positions therefore run from 0 to 44. Stored lists refer to fields by position, so
    // moving a name would change the meaning of the snapshots already kept.
    ASSERT_EQ(SnapshotFields::names().size(), 45);
    EXPECT_EQ(SnapshotFields::names()[13], QString("GIRL_KMS"));
    EXPECT_EQ(SnapshotFields::names()[33], QString("GIRL_KMS_ORD"));
    EXPECT_EQ(SnapshotFields::names()[35], QString("GIRL_3UN_1_ORD"));
    // An award's field is at 7 plus the grade and a confirmation's at 15 plus the grade, with the
    // order key 20 further on. Award of grade 6: 13 and 33. Confirmation of grade 7: 22 and 42.
    EXPECT_EQ(SnapshotFields::changedFields(6, 6), QString("2|13|33"));
    EXPECT_EQ(SnapshotFields::changedFields(5, 0), QString("2|15|35"));
    EXPECT_EQ(SnapshotFields::changedFields(7, 7), QString("2|22|42"));
    // Kinds of the user's own change no fields, so their list is empty.
    EXPECT_EQ(SnapshotFields::changedFields(8, 0), QString());
    // Parts that are not numbers, are empty or lie outside 0 to 44 are dropped without an error.
    // The rest keep their order in the text and are not sorted.
    EXPECT_EQ(SnapshotFields::positions("2|x||45|44|-1|0"), (std::vector<int>{2, 44, 0}));
    EXPECT_TRUE(SnapshotFields::positions("").empty());
}

} // namespace
