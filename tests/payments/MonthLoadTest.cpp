/*
 * Checks what MonthLoad::LoadPayments returns for one section and month, and what it leaves in
 * PAYMENTS. Loading writes as well as reads: an athlete without a row for the month gets one
 * stored, and the next load replaces the rows that are still empty, so the tests look at keys and
 * row counts too. The query's payment date decides who is active, while its group, coach and base
 * narrow the rows returned but not the rows created. SetUp gives every test the same athletes and
 * orders.
 */
#include "PaymentFixture.h"

#include "payments/MonthLoad.h"

using payments::MonthLoad;
using payments::MonthRow;
using payments_test::PaymentFixture;

namespace {

class MonthLoadTest : public PaymentFixture {
protected:
    void SetUp() override {
        anna = addGirl("1", "Аннина Анна",
                       {{"GIRL_GROUP", "Старшая"}, {"GIRL_COACH", "Петрова"}, {"GIRL_BASE", "Зал 1"}});
        bella = addGirl("1", "Белова Бэлла", {{"GIRL_GROUP", "Младшая"}, {"GIRL_COACH", "Сидорова"}});
        vera = addGirl("1", "Вера без приказа", {{"GIRL_GROUP", "Старшая"}});
        // The same group but another section: she must not turn up in the rows of section 1.
        addGirl("2", "Другая секция", {{"GIRL_GROUP", "Старшая"}});
        // Kind 0 is what the Enrolled column reads and kind 3 the Expelled one. Vera gets no order
        // at all, so both her dates show "-" and she is not active on any date.
        addOrder(anna, 0, "01.09.2023");
        addOrder(bella, 0, "01.09.2023");
        addOrder(bella, 3, "10.03.2024");
    }
    // Month indexes count from 0, so 2 is March. Group, coach and base are left unset here, which
    // lists the whole section; a test sets them on its own copy of the query.
    MonthLoad::Query march(const QString& payDate = "01.03.2024") const {
        MonthLoad::Query q;
        q.section = "1";
        q.monthIndex = 2;
        q.year = 2024;
        q.payDate = payDate;
        return q;
    }
    // One column of all the rows from top to bottom, so that a single comparison checks the
    // values, the order of the athletes and the number of rows.
    static QStringList column(const std::vector<MonthRow>& rows, MonthRow::Column c) {
        QStringList out;
        for (const MonthRow& r : rows)
            out << r[c];
        return out;
    }
    QString anna, bella, vera;
};

TEST_F(MonthLoadTest, AnUntouchedMonthGivesEveryAthleteOfTheSectionAnEmptyRow) {
    addPayment(anna, 2024, 1, 1500.0, nullptr); // a debt from February
    const auto rows = MonthLoad::LoadPayments(database, march());
    EXPECT_EQ(column(rows, MonthRow::Name), (QStringList{"Аннина Анна", "Белова Бэлла", "Вера без приказа"}));
    EXPECT_EQ(column(rows, MonthRow::PayDate), (QStringList{"01.03.2024", "01.03.2024", "01.03.2024"}));
    EXPECT_EQ(column(rows, MonthRow::Paid), (QStringList{"", "", ""}));
    EXPECT_EQ(column(rows, MonthRow::Charged), (QStringList{"", "", ""}));
    // The debt takes in the earlier months: February's charge of 1500 with nothing paid gives
    // -1500.00 although Anna's March row is empty. A balance of zero shows as "-".
    EXPECT_EQ(column(rows, MonthRow::Debt), (QStringList{"-1500.00", "-", "-"}));
    EXPECT_EQ(column(rows, MonthRow::Group), (QStringList{"Старшая", "Младшая", "Старшая"}));
    EXPECT_EQ(column(rows, MonthRow::Base), (QStringList{"Зал 1", "", ""}));
    EXPECT_EQ(column(rows, MonthRow::Month), (QStringList{"Март", "Март", "Март"}));
    EXPECT_EQ(column(rows, MonthRow::Year), (QStringList{"2024", "2024", "2024"}));
    EXPECT_EQ(column(rows, MonthRow::GirlKey), (QStringList{anna, bella, vera}));
    EXPECT_EQ(column(rows, MonthRow::Enrolled), (QStringList{"01.09.2023", "01.09.2023", "-"}));
    EXPECT_EQ(column(rows, MonthRow::Expelled), (QStringList{"-", "10.03.2024", "-"}));
    EXPECT_EQ(column(rows, MonthRow::Exist), (QStringList{"", "", "NO"}));

    // Each row is a stored row of the month, with the athlete's present group, coach and base.
    for (const MonthRow& r : rows) {
        SCOPED_TRACE(r[MonthRow::Name].toStdString());
        EXPECT_TRUE(r.created);
        // The key shown in a row must lead to a stored payment of that very athlete, otherwise a
        // later edit would land on somebody else.
        EXPECT_EQ(field("SELECT PAYMENT_PARENT FROM PAYMENTS WHERE PAYMENT_KEY = ?", {r[MonthRow::PayKey]})
                      .toString(),
                  r[MonthRow::GirlKey]);
    }
    const auto stored = database.queryOne(
        "SELECT PAYMENT_GIRL, PAYMENT_SECTION, PAYMENT_MONTH, PAYMENT_MONTH_IND, PAYMENT_YEAR, PAYMENT_DATE, "
        "PAYMENT_SUM, PAYMENT_TOPAY, PAYMENT_NOTE, PAYMENT_GROUP, PAYMENT_COACH, PAYMENT_BASE FROM PAYMENTS "
        "WHERE PAYMENT_KEY = ?",
        {rows[1][MonthRow::PayKey]});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at(0).toString(), "Белова Бэлла");
    EXPECT_EQ(stored->at(1).toString(), "1");
    EXPECT_EQ(stored->at(2).toString(), "Март");
    EXPECT_EQ(stored->at(3).toInt(), 2);
    EXPECT_EQ(stored->at(4).toInt(), 2024);
    EXPECT_EQ(stored->at(5).toString(), "01.03.2024");
    EXPECT_TRUE(stored->at(6).isNull());
    EXPECT_TRUE(stored->at(7).isNull());
    // Compared as a value and not as text: the note is stored as an empty string, while the two
    // amounts above are NULL.
    EXPECT_EQ(stored->at(8), db::Value(""));
    EXPECT_EQ(stored->at(9).toString(), "Младшая");
    EXPECT_TRUE(stored->at(11).isNull()); // the athlete has no base

    // Loading again: the same athletes; the empty rows were replaced, so their keys are new.
    const auto again = MonthLoad::LoadPayments(database, march());
    EXPECT_EQ(column(again, MonthRow::GirlKey), (QStringList{anna, bella, vera}));
    EXPECT_NE(again[0][MonthRow::PayKey], rows[0][MonthRow::PayKey]);
    // Three rows and not six: the second load removed the empty rows of the first before it stored
    // its own. February's payment is outside the condition.
    EXPECT_EQ(count("PAYMENTS", "PAYMENT_MONTH_IND = 2"), 3);
}

TEST_F(MonthLoadTest, ExistingRowsShowTheirAmountsAndKeepTheGroupOfTheirTime) {
    const QString key = addPayment(anna, 2024, 2, 1500.0, 1000.0,
                                   {{"PAYMENT_DATE", "05.03.2024"},
                                    {"PAYMENT_NOTE", "наличные"},
                                    {"PAYMENT_GROUP", "Младшая"},
                                    {"PAYMENT_COACH", "Сидорова"}});
    addPayment(anna, 2024, 2, 1.0, 1.0); // a second row of the month: the first counts, both add up
    // The same number with a zero in front, such as "01" for "1": keys are compared as text, so
    // this payment is not Anna's.
    addPayment("0" + anna, 2024, 2, 500.0, nullptr); // another key
    const auto rows = MonthLoad::LoadPayments(database, march());
    ASSERT_EQ(rows.size(), 3u);
    const MonthRow& a = rows[0];
    EXPECT_FALSE(a.created);
    EXPECT_EQ(a[MonthRow::PayKey], key);
    EXPECT_EQ(a[MonthRow::PayDate], "05.03.2024");
    EXPECT_EQ(a[MonthRow::Paid], "1000.00");
    EXPECT_EQ(a[MonthRow::Charged], "1500.00");
    EXPECT_EQ(a[MonthRow::Note], "наличные");
    EXPECT_EQ(a[MonthRow::Group], "Младшая");
    // Both of her rows count: (1000 + 1) paid less (1500 + 1) charged is -500. The payment under
    // the other key would have made it -1000.
    EXPECT_EQ(a[MonthRow::Debt], "-500.00");

    // The filters read the month row's group: the athlete is listed under her group of that time.
    auto q = march();
    q.group = "Младшая";
    EXPECT_EQ(column(MonthLoad::LoadPayments(database, q), MonthRow::Name),
              (QStringList{"Аннина Анна", "Белова Бэлла"}));
    q.group = "Старшая";
    EXPECT_EQ(column(MonthLoad::LoadPayments(database, q), MonthRow::Name), QStringList{"Вера без приказа"});
    // An unset group filters nothing. The base is an empty text, and neither of the two rows
    // expected below has a PAYMENT_BASE, although Anna's own record says "Зал 1".
    q.group.reset();
    q.coach = "Сидорова";
    q.base = "";
    EXPECT_EQ(column(MonthLoad::LoadPayments(database, q), MonthRow::Name),
              (QStringList{"Аннина Анна", "Белова Бэлла"}));
    q.coach = "сидорова"; // compared exactly, letter case included
    EXPECT_TRUE(MonthLoad::LoadPayments(database, q).empty());
    // Rows of athletes the filter left out were created all the same.
    EXPECT_EQ(count("PAYMENTS", "PAYMENT_PARENT = ? AND PAYMENT_MONTH_IND = 2", {vera}), 1);
}

TEST_F(MonthLoadTest, ActivityOnThePaymentDateMarksOrHidesTheAthlete) {
    // Bella is expelled with effect from the 10th.
    EXPECT_EQ(column(MonthLoad::LoadPayments(database, march("09.03.2024")), MonthRow::Exist),
              (QStringList{"", "", "NO"}));
    // An expulsion counts from its own date: on the 9th Bella is still active, on the 10th no
    // longer. Vera, who has no order, is marked on both dates.
    EXPECT_EQ(column(MonthLoad::LoadPayments(database, march("10.03.2024")), MonthRow::Exist),
              (QStringList{"", "NO", "NO"}));
    auto q = march("10.03.2024");
    // Leaves out the rows that would otherwise be marked "NO".
    q.onlyActive = true;
    EXPECT_EQ(column(MonthLoad::LoadPayments(database, q), MonthRow::Name), QStringList{"Аннина Анна"});
    // Enrolled again: active again.
    addOrder(bella, 0, "20.03.2024");
    // An enrolment too counts on its own date, and it is later than the expulsion of the 10th, so
    // it decides.
    q.payDate = "20.03.2024";
    EXPECT_EQ(column(MonthLoad::LoadPayments(database, q), MonthRow::Name),
              (QStringList{"Аннина Анна", "Белова Бэлла"}));
}

TEST_F(MonthLoadTest, NoAthletesNoRowsAndAnAthleteWithoutKeyIsLeftOut) {
    auto q = march();
    q.section = "5";
    EXPECT_TRUE(MonthLoad::LoadPayments(database, q).empty());
    // addGirl leaves a given GIRL_KEY alone even when it is empty, which is how an athlete without
    // a key gets into the table.
    addGirl("5", "Без ключа", {{"GIRL_KEY", ""}});
    EXPECT_TRUE(MonthLoad::LoadPayments(database, q).empty());
    // Being left out of the result is not enough: no payment without an owner may be stored
    // either.
    EXPECT_EQ(count("PAYMENTS", "PAYMENT_PARENT = ''"), 0);
}

} // namespace
