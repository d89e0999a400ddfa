/*
 * Checks the rules behind the payment screens: amounts and balances, calendar and default payment
 * dates, times of enrolment, clearing of empty rows, typed input and the status bar texts. Rules
 * that need no stored data are tested as plain functions over tables of cases. Those that read or
 * delete rows use a fixture, which first stores payments or orders and then asks the rule about
 * them. Amounts are whole kopecks throughout, and months count from 0 except in the month-length
 * test, where January is 1.
 */
#include "PaymentFixture.h"

#include "payments/ActivityPeriods.h"
#include "payments/AmountInput.h"
#include "payments/AmountText.h"
#include "payments/DebtText.h"
#include "payments/MaxDay.h"
#include "payments/Money.h"
#include "payments/MonthSummary.h"
#include "payments/PaymentMonth.h"
#include "payments/PaymentRows.h"
#include "payments/SetPayDate.h"

#include <optional>

using namespace payments;
using payments_test::PaymentFixture;

namespace {

TEST(PaymentMoney, StoredAmountsAreWholeKopecksAndTextsFollowTheRules) {
    // In floating point 0.1 + 0.2 is slightly more than 0.3, so the conversion has to round to the
    // nearest kopeck to give exactly 30.
    EXPECT_EQ(Money::fromStored(db::Value(0.1 + 0.2)), 30);
    EXPECT_EQ(Money::fromStored(db::Value(1500)), 150000);
    EXPECT_EQ(Money::fromStored(db::Value(-12.5)), -1250);
    EXPECT_EQ(Money::fromStored(db::Value(QStringLiteral("12.5"))), 1250);
    // Null and blank text mean that there is no amount, which is not the same as an amount of 0.
    EXPECT_FALSE(Money::fromStored(db::Value()).has_value());
    EXPECT_FALSE(Money::fromStored(db::Value(" ")).has_value());
    EXPECT_EQ(Money::toStored(30).toDouble(), 0.3);

    struct Amount {
        std::optional<qint64> kopecks;
        const char* card;  // the card's "0.00"
        const char* table; // AmountText: empty for 0
    };
    for (const Amount& a :
         {Amount{150000, "1500.00", "1500.00"}, Amount{1250, "12.50", "12.50"}, Amount{0, "0.00", ""},
          Amount{-500, "-5.00", "-5.00"}, Amount{-150, "-1.50", "-1.50"}, Amount{5, "0.05", "0.05"},
          Amount{std::nullopt, "", ""}}) {
        SCOPED_TRACE(a.table);
        // Money::format takes a plain number, so a missing amount can only be checked through
        // AmountText, which shows it as empty text just as it does 0.
        if (a.kopecks) {
            EXPECT_EQ(Money::format(*a.kopecks), a.card);
        }
        EXPECT_EQ(AmountText::of(a.kopecks), a.table);
    }

    struct Parse {
        const char* text;
        std::optional<qint64> kopecks;
    };
    // Empty text and a lone point read as 0, but a lone minus is refused. A third decimal is
    // refused rather than rounded, a comma is not accepted as the separator, and fourteen digits
    // are too many.
    for (const Parse& p :
         {Parse{"", 0}, Parse{".", 0}, Parse{"1500", 150000}, Parse{"12.5", 1250}, Parse{"12.", 1200},
          Parse{".5", 50}, Parse{"1500.00", 150000}, Parse{"-5.00", -500}, Parse{"12,5", std::nullopt},
          Parse{"1.2.3", std::nullopt}, Parse{"12.555", std::nullopt}, Parse{"abc", std::nullopt},
          Parse{"-", std::nullopt}, Parse{"12345678901234", std::nullopt}}) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(AmountText::parse(QString::fromUtf8(p.text)), p.kopecks);
    }
}

// The balance is paid minus charged: 150000 charged and 100000 paid give -50000 kopecks, shown as
// "-500.00". A surplus carries a plus sign and a settled balance is a dash. The sign must survive
// when the whole part is 0, as in "-0.05", and 12345678912 does not fit in 32 bits.
TEST(PaymentMoney, BalanceTexts) {
    struct Case {
        qint64 charged, paid;
        const char* text;
    };
    for (const Case& c : {Case{150000, 100000, "-500.00"}, Case{150000, 175000, "+250.00"},
                          Case{150000, 150000, "-"}, Case{0, 0, "-"}, Case{0, 25050, "+250.50"},
                          Case{12345678912, 0, "-123456789.12"}, Case{5, 0, "-0.05"}})
        EXPECT_EQ(DebtText::of(c.charged, c.paid), c.text);
}

class BalanceTest : public PaymentFixture {};

// Balances over several months: every row of the athlete up to the month, of
// whatever section; rows after the month and another athlete's rows do not count.
TEST_F(BalanceTest, UpToTheShownMonthWholeTextKeysAndKopecks) {
    addPayment("12", 2024, 0, 1000.0, nullptr);                          // January: charged 1000
    addPayment("12", 2024, 1, 1000.0, 1500.0);                           // February: paid 500 ahead
    // These two March rows cancel out only if kopecks are added as whole numbers: 10 + 20 charged
    // against 30 paid. Leaving out the row of section 2 would change the balance by 0.20.
    addPayment("12", 2024, 2, 0.1, 0.3);                                 // March: 0.1 + 0.2 charged, 0.3 paid
    addPayment("12", 2024, 2, 0.2, nullptr, {{"PAYMENT_SECTION", "2"}}); // in another section
    addPayment("12", 2024, 3, 1500.0, 1750.0);                           // April
    addPayment("12", 2024, 5, 99.0, nullptr);                            // June, after the months asked below
    addPayment("012", 2024, 0, 99999.0, nullptr);                        // another athlete
    addPayment("12", 2023, 11, nullptr, nullptr);                        // an empty row counts nothing

    struct Case {
        int year, month;
        const char* twelve;
        const char* zeroTwelve;
    };
    // Running sums for "12": -1000 in January, -2000 + 1500 = -500 in February, unchanged in
    // March, +250 in April gives -250, May has no rows, and June's 99 gives -349. December 2023
    // holds only the empty row, hence a dash.
    for (const Case& c : {Case{2023, 11, "-", "-"}, Case{2024, 0, "-1000.00", "-99999.00"},
                          Case{2024, 1, "-500.00", "-99999.00"}, Case{2024, 2, "-500.00", "-99999.00"},
                          Case{2024, 3, "-250.00", "-99999.00"}, Case{2024, 4, "-250.00", "-99999.00"},
                          Case{2024, 5, "-349.00", "-99999.00"}}) {
        SCOPED_TRACE(c.month);
        // Year and month form one number, year times 100 plus the month from 0, so periods compare
        // in time order across a year end: 202311 comes before 202400.
        const int period = PaymentMonth::period(c.year, c.month);
        EXPECT_EQ(DebtText::forAthlete(database, "12", period), c.twelve);
        EXPECT_EQ(DebtText::forAthlete(database, "012", period), c.zeroTwelve);
    }
    // An athlete without any rows gets the same dash as a settled one.
    EXPECT_EQ(DebtText::forAthlete(database, "1", PaymentMonth::period(2030, 0)), "-");
}

TEST(PaymentCalendar, MonthLengthsFollowTheGregorianCalendar) {
    struct Case {
        int month, year, days;
    };
    // Century years are leap years only when divisible by 400, so February has 29 days in 2000 but
    // 28 in 2100. Months outside 1 to 12 give 0 days.
    for (const Case& c :
         {Case{2, 2024, 29}, Case{2, 2023, 28}, Case{2, 2000, 29}, Case{2, 2100, 28}, Case{4, 2023, 30},
          Case{11, 2024, 30}, Case{12, 2024, 31}, Case{1, 2100, 31}, Case{0, 2024, 0}, Case{13, 2024, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1.%2").arg(c.month).arg(c.year).toStdString());
        EXPECT_EQ(MaxDay::of(c.month, c.year), c.days);
    }
    EXPECT_EQ(PaymentMonth::name(2), "Март");
    EXPECT_EQ(PaymentMonth::indexOf("Декабрь"), 11);
    // Names are matched exactly, so the trailing space is enough to find nothing, reported as -1.
    EXPECT_EQ(PaymentMonth::indexOf("Март "), -1);
    EXPECT_EQ(PaymentMonth::period(2024, 2), 202402);
}

// The mode picks the month before, at or after the given one, and the day is then cut to the
// length of that month. Day 31 with the next month after January 2024 becomes 29.02.2024. Stepping
// back from January or on from December changes the year as well.
TEST(PaymentCalendar, DefaultPaymentDateByModeAtMonthEndsAndLeapYears) {
    using M = SetPayDate::Mode;
    struct Case {
        int day, mode, month, year;
        const char* text;
    };
    const SetPayDate::Parts none;
    for (const Case& c : {
             Case{5, M::CurrentMonth, 2, 2024, "05.03.2024"},
             Case{31, M::CurrentMonth, 1, 2024, "29.02.2024"},
             Case{31, M::CurrentMonth, 1, 2023, "28.02.2023"},
             Case{31, M::CurrentMonth, 1, 2100, "28.02.2100"},
             Case{31, M::CurrentMonth, 3, 2023, "30.04.2023"},
             Case{31, M::PreviousMonth, 0, 2024, "31.12.2023"},
             Case{31, M::PreviousMonth, 2, 2024, "29.02.2024"},
             Case{31, M::NextMonth, 11, 2024, "31.01.2025"},
             Case{31, M::NextMonth, 0, 2024, "29.02.2024"},
             Case{30, M::NextMonth, 0, 2023, "28.02.2023"},
             Case{1, M::NextMonth, 10, 2024, "01.12.2024"},
         }) {
        SCOPED_TRACE(c.text);
        // The last argument carries the previously computed date and matters only when there is no
        // mode.
        const SetPayDate::Parts parts = SetPayDate::compute(c.day, c.mode, c.month, c.year, none);
        EXPECT_EQ(parts.text(), c.text);
        EXPECT_TRUE(parts.date().isValid());
    }
    // Without a mode, the date computed last stands.
    const SetPayDate::Parts last = SetPayDate::compute(5, M::CurrentMonth, 2, 2024, none);
    EXPECT_EQ(SetPayDate::compute(20, M::None, 7, 2030, last).text(), "05.03.2024");
    // With no mode and no earlier date there is nothing to keep, so the text is empty.
    EXPECT_EQ(SetPayDate::compute(20, M::None, 7, 2030, none).text(), "");
}

class ActivityTest : public PaymentFixture {};

TEST_F(ActivityTest, ActiveFromTheDayOfEnrolmentUntilTheDayOfExpulsionAndAgainAfterReenrolment) {
    // The first date is when the order takes effect, the second is the date of the order itself.
    // The effective date wins: activity starts on 1 September, not on 25 August.
    addOrder("12", 0, "01.09.2023", "2023-08-25");
    addOrder("12", 2, "01.01.2024", "2023-12-20"); // a transfer is no enrolment
    addOrder("12", 3, "15.03.2024", "2024-03-10");
    addOrder("12", 0, "2024-09-01", "2024-08-20"); // enrolled again; the date stored as ISO
    addOrder("012", 0, "01.01.2020");              // another athlete, "012" is not "12"

    const ActivityPeriods p = ActivityPeriods::load(database, "12");
    struct Case {
        QDate day;
        bool active;
        const char* enrolled;
        const char* expelled;
    };
    // A period includes its first day and excludes its last: 14.03.2024 is active, 15.03.2024 is
    // not. Before the first enrolment the texts already show that first period, and between two
    // periods they keep the ended one until the next begins. An open period shows a dash for the
    // expulsion.
    for (const Case& c : {Case{QDate(2023, 8, 31), false, "01.09.2023", "15.03.2024"},
                          Case{QDate(2023, 9, 1), true, "01.09.2023", "15.03.2024"},
                          Case{QDate(2024, 3, 14), true, "01.09.2023", "15.03.2024"},
                          Case{QDate(2024, 3, 15), false, "01.09.2023", "15.03.2024"},
                          Case{QDate(2024, 8, 31), false, "01.09.2023", "15.03.2024"},
                          Case{QDate(2024, 9, 1), true, "01.09.2024", "-"},
                          Case{QDate(2030, 1, 1), true, "01.09.2024", "-"}}) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(p.activeOn(c.day), c.active);
        EXPECT_EQ(p.enrolledText(c.day), c.enrolled);
        EXPECT_EQ(p.expelledText(c.day), c.expelled);
    }
    // Two enrolments give two periods; the transfer adds none and does not split the first.
    EXPECT_EQ(p.periods().size(), 2u);
    EXPECT_FALSE(ActivityPeriods::load(database, "012").activeOn(QDate(2019, 12, 31)));
    EXPECT_TRUE(ActivityPeriods::load(database, "012").activeOn(QDate(2020, 1, 1)));
}

TEST_F(ActivityTest, OrdersWithoutEnrolmentOrWithoutEffectiveDate) {
    // Expelled without an enrolment order: never active, the expulsion shown.
    addOrder("1", 3, "01.02.2024");
    const ActivityPeriods expelled = ActivityPeriods::load(database, "1");
    EXPECT_FALSE(expelled.activeOn(QDate(2024, 1, 1)));
    EXPECT_EQ(expelled.enrolledText(QDate(2024, 1, 1)), "-");
    EXPECT_EQ(expelled.expelledText(QDate(2024, 1, 1)), "01.02.2024");

    // An empty or unreadable effective date counts from the order's date.
    addOrder("2", 0, "", "2023-09-05");
    addOrder("3", 0, "сентябрь", "2023-09-06");
    // A null string, as distinct from the empty one above, falls back to the order's date in the
    // same way.
    addOrder("4", 0, QString(), "2023-09-07");
    addOrder("5", 0, "", ""); // no date at all: no enrolment
    // Testing the day before as well as the day itself pins the start exactly, instead of only
    // showing that the athlete is active at some point.
    for (const auto& [key, from] : std::vector<std::pair<QString, QDate>>{
             {"2", QDate(2023, 9, 5)}, {"3", QDate(2023, 9, 6)}, {"4", QDate(2023, 9, 7)}}) {
        SCOPED_TRACE(key.toStdString());
        const ActivityPeriods p = ActivityPeriods::load(database, key);
        EXPECT_FALSE(p.activeOn(from.addDays(-1)));
        EXPECT_TRUE(p.activeOn(from));
    }
    EXPECT_FALSE(ActivityPeriods::load(database, "5").activeOn(QDate(2024, 1, 1)));
    EXPECT_EQ(ActivityPeriods::load(database, "5").enrolledText(QDate(2024, 1, 1)), "-");

    // A second enrolment while enrolled changes nothing; a second expulsion neither.
    ActivityPeriods twice;
    // Orders can also be fed in directly, without a database. The empty last argument leaves out
    // the order's own date, so only the effective date counts.
    twice.addOrder(0, "01.09.2023", {});
    twice.addOrder(0, "01.10.2023", {});
    twice.addOrder(3, "01.11.2023", {});
    twice.addOrder(3, "01.12.2023", {});
    ASSERT_EQ(twice.periods().size(), 1u);
    EXPECT_EQ(twice.periods()[0].from, QDate(2023, 9, 1));
    EXPECT_EQ(twice.periods()[0].to, QDate(2023, 11, 1));
    // Lies between the two expulsions, so it would be active if the second one had moved the end
    // of the period.
    EXPECT_FALSE(twice.activeOn(QDate(2023, 11, 15)));
}

class ClearBaseTest : public PaymentFixture {};

// A row counts as empty when both amounts are missing or 0 and its note is blank. The clearing
// covers every section and returns the number of rows deleted.
TEST_F(ClearBaseTest, EmptyRowsOfEverySectionGoRowsWithANoteStay) {
    const QString kept = addPayment("1", 2024, 0, 1500.0, nullptr);
    // A single kopeck, paid or charged, is enough to keep a row.
    const QString paidOnly = addPayment("1", 2024, 1, nullptr, 0.01);
    addPayment("1", 2024, 2, nullptr, nullptr);
    addPayment("1", 2024, 3, 0.0, 0.0, {{"PAYMENT_SECTION", "7"}});
    // Neither a note of spaces nor a payment date saves a row that has no amounts.
    addPayment("1", 2024, 4, nullptr, 0.0, {{"PAYMENT_NOTE", "   "}, {"PAYMENT_DATE", "05.05.2024"}});
    const QString noted = addPayment("1", 2024, 5, 0.0, nullptr, {{"PAYMENT_NOTE", "В долг до лета"}});
    EXPECT_EQ(PaymentRows(database).ClearBase(), 3);
    EXPECT_EQ(database.column("SELECT PAYMENT_KEY FROM PAYMENTS ORDER BY PAYMENT_ID"),
              (QStringList{kept, paidOnly, noted}));
}

// Typing is judged key by key against the text and its selection, while pasted text is judged as a
// whole. Both turn a comma into a point, and both refuse a minus, although AmountText::parse reads
// negative amounts.
TEST(PaymentInput, TypedKeysAndPastedTexts) {
    struct Key {
        const char* text;
        int start, length;
        char key;
        std::optional<char> typed;
    };
    // The selected part is about to be replaced, so it does not count against the key. At the end
    // of "12.50" a third decimal is refused, but with "50" selected a 7 is fine, and a second
    // point is allowed once the whole of "12.5" is selected.
    for (const Key& k :
         {Key{"12", 2, 0, ',', '.'}, Key{"12", 2, 0, '/', '.'}, Key{"12", 2, 0, '?', '.'},
          Key{"12.5", 4, 0, '.', std::nullopt}, Key{"12.5", 4, 0, 'a', std::nullopt},
          Key{"12.50", 5, 0, '1', std::nullopt}, Key{"12.50", 3, 2, '7', '7'}, Key{"12.5", 0, 4, '.', '.'},
          Key{"", 0, 0, '-', std::nullopt}, Key{"", 0, 0, '0', '0'}}) {
        SCOPED_TRACE(std::string(k.text) + k.key);
        const auto c = AmountInput::typed(QChar(k.key), QString::fromLatin1(k.text), k.start, k.length);
        EXPECT_EQ(c.has_value(), k.typed.has_value());
        // A difference in presence was already reported above; this check only keeps an empty
        // optional from being dereferenced.
        if (c && k.typed) {
            EXPECT_EQ(*c, QChar(*k.typed));
        }
    }
    // Spaces around the text are trimmed, while a space inside, as in "1 500", causes a refusal.
    EXPECT_EQ(AmountInput::accepted(" 1500,50 "), QString("1500.50"));
    // Empty input is accepted and stays empty text, so callers must tell it from a refusal, which
    // is an empty optional.
    EXPECT_EQ(AmountInput::accepted(""), QString(""));
    for (const char* refused : {"abc", "1 500", "-5", "12.555", "1.2.3"})
        EXPECT_FALSE(AmountInput::accepted(QString::fromLatin1(refused)).has_value()) << refused;
}

TEST(PaymentSummary, StatusBarPanels) {
    // The third row has no paid text and so counts among the three but not among those who paid:
    // "2 из 3".
    std::vector<MonthRow> rows(3);
    rows[0][MonthRow::Paid] = "1500.50";
    rows[1][MonthRow::Paid] = "1000.00";
    // The choices come in the order month, year, group, coach, base, followed by the decimal
    // separator. The sum 1500.50 + 1000.00 appears as 2500,5, with the separator replaced and the
    // trailing zero dropped.
    const auto panels = MonthSummary::panels(rows, {"Март", "2024", "Все", "Иванова", "Все"}, ",");
    EXPECT_EQ(panels[0], "Период: Март 2024");
    EXPECT_EQ(panels[1], "Группа: Все");
    EXPECT_EQ(panels[2], "Тренер: Иванова");
    EXPECT_EQ(panels[3], "База: Все");
    EXPECT_EQ(panels[4], "Оплатили: 2 из 3");
    EXPECT_EQ(panels[5], "Всего оплачено за период: 2500,5 руб.");
    EXPECT_EQ(MonthSummary::total(150000, ","), "1500");
    EXPECT_EQ(MonthSummary::total(12345, "."), "123.45");
    // The minus has to be kept even though the whole part is 0.
    EXPECT_EQ(MonthSummary::total(-5, ","), "-0,05");
    // With no rows and no choices the panels are still built, with zero counts and a total of 0.
    EXPECT_EQ(MonthSummary::panels({}, {}, ",")[4], "Оплатили: 0 из 0");
    EXPECT_EQ(MonthSummary::panels({}, {}, ",")[5], "Всего оплачено за период: 0 руб.");
}

} // namespace
