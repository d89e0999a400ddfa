/*
 * Checks the bulk edits of a month's payment table against a real database: copying charges into
 * payments, setting dates, charging group fees, clearing the month and deleting one payment. SetUp
 * fills the tables and load() reads March 2024 into `rows`; the operations then change both those
 * rows and the PAYMENTS table, so the tests compare cells() with stored() to see that the two
 * agree. Each operation asks a yes/no question first, so a test sets the prompt's answer before it
 * calls one. Expected lists follow the order Анна, Бэлла, Вера, Галина.
 */
#include "PaymentFixture.h"

#include "payments/BulkOperations.h"
#include "payments/MonthLoad.h"
#include "payments/PaymentMonth.h"
#include "platform/db/Error.h"

using payments::BulkOperations;
using payments::MonthLoad;
using payments::MonthRow;
using payments_test::PaymentFixture;

namespace {

// Four athletes of section "1" in March 2024, the payment date the 5th:
//   Анна   active, group "Старшая" (fee 1500), charged 1500, paid 1500, a debt of 1500 from February;
//   Бэлла  active, group "Младшая" (no fee), charged 1200, nothing paid;
//   Вера   not active (no enrolment), group "Старшая", charged 800, nothing paid;
//   Галина active, group "Старшая", nothing charged, nothing paid, a note.
class BulkOperationsTest : public PaymentFixture {
protected:
    void SetUp() override {
        // A null fee is a group without one, which differs from a fee of 0: FillToPay finds
        // nothing to charge for "Младшая".
        addGroup("1", "Старшая", 1500.0);
        addGroup("1", "Младшая", nullptr);
        addGroup("2", "Средняя", 900.0); // another section's group
        anna = addGirl("1", "Анна", {{"GIRL_GROUP", "Старшая"}});
        bella = addGirl("1", "Бэлла", {{"GIRL_GROUP", "Младшая"}});
        vera = addGirl("1", "Вера", {{"GIRL_GROUP", "Старшая"}});
        // Her own group is "Средняя", while her March payment below says "Старшая". The two differ
        // so that FillToPay's result shows which one sets the fee.
        galina = addGirl("1", "Галина", {{"GIRL_GROUP", "Средняя"}});
        // Вера is left out on purpose: without an enrolment order she counts as not active on the
        // payment date.
        for (const QString& k : {anna, bella, galina})
            addOrder(k, 0, "01.09.2023");
        // Months count from 0, so 1 is February and 2 is March. This charge of 1500 without a
        // payment is the debt that stays in Анна's row whatever happens to March.
        addPayment(anna, 2024, 1, 1500.0, nullptr);
        addPayment(anna, 2024, 2, 1500.0, 1500.0,
                   {{"PAYMENT_DATE", "01.03.2024"}, {"PAYMENT_GROUP", "Старшая"}});
        addPayment(bella, 2024, 2, 1200.0, nullptr,
                   {{"PAYMENT_DATE", "02.03.2024"}, {"PAYMENT_GROUP", "Младшая"}});
        addPayment(vera, 2024, 2, 800.0, nullptr,
                   {{"PAYMENT_DATE", "02.03.2024"}, {"PAYMENT_GROUP", "Старшая"}});
        addPayment(galina, 2024, 2, nullptr, nullptr,
                   {{"PAYMENT_DATE", "02.03.2024"}, {"PAYMENT_GROUP", "Старшая"}, {"PAYMENT_NOTE", "позже"}});
        load();
    }
    // Replaces `rows` with a fresh read, so keys or cells needed from the earlier read must be
    // copied first. The assertion of four rows guards the tests' fixed indexes, but a failure here
    // only leaves load(), not the test that called it.
    void load() {
        MonthLoad::Query q;
        q.section = "1";
        q.monthIndex = 2;
        q.year = 2024;
        q.payDate = "05.03.2024";
        rows = MonthLoad::LoadPayments(database, q);
        ASSERT_EQ(rows.size(), 4u);
    }
    BulkOperations ops() const { return BulkOperations(database, payments::PaymentMonth::period(2024, 2)); }
    QStringList cells(MonthRow::Column c) const {
        QStringList out;
        for (const MonthRow& r : rows)
            out << r[c];
        return out;
    }
    // What the data file holds for the athletes' March rows, in the rows' order.
    QStringList stored(const char* field) const {
        QStringList out;
        for (const MonthRow& r : rows)
            out << database
                       .scalar(QStringLiteral("SELECT IFNULL(%1, 'NULL') FROM PAYMENTS WHERE PAYMENT_KEY = ?")
                                   .arg(QLatin1String(field)),
                               {r[MonthRow::PayKey]})
                       .toString();
        return out;
    }

    QString anna, bella, vera, galina;
    std::vector<MonthRow> rows;
};

TEST_F(BulkOperationsTest, EachOperationAsksItsQuestionAndNoChangesNothing) {
    struct Case {
        const char* question;
        std::function<bool(BulkOperations&, std::vector<MonthRow>&)> run;
    };
    const std::vector<Case> cases = {
        {"Перенести начисления в незаполненные оплаты?",
         [](BulkOperations& o, std::vector<MonthRow>& r) { return o.MoveAndSavePays(r); }},
        {"Записать дату оплаты 05.03.2024 во все строки таблицы?",
         [](BulkOperations& o, std::vector<MonthRow>& r) { return o.ChangeDates(r, "05.03.2024"); }},
        {"Перенести начисления из настроек групп?",
         [](BulkOperations& o, std::vector<MonthRow>& r) { return o.FillToPay(r, "1"); }},
        {"Удалить все начисления и оплаты за Март 2024 г.?",
         [](BulkOperations& o, std::vector<MonthRow>& r) { return o.ClearAll(r, "Март", "2024"); }},
        {"Удалить оплату 1500.00 от 01.03.2024 от Анна?",
         [](BulkOperations& o, std::vector<MonthRow>& r) { return o.DelPayment(r.front()); }},
    };
    // Taken before the loop, to prove at the end that five refusals left the data file as it was.
    const QStringList paid = stored("PAYMENT_SUM");
    const QStringList charged = stored("PAYMENT_TOPAY");
    const QStringList dates = stored("PAYMENT_DATE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        env.prompt.asked.clear();
        answer(ui::Answer::No);
        // A named object, since the case's function takes a non-const reference and could not bind
        // to the temporary that ops() returns.
        BulkOperations o = ops();
        std::vector<MonthRow> copy = rows;
        EXPECT_FALSE(c.run(o, copy));
        ASSERT_EQ(env.prompt.asked.size(), 1);
        EXPECT_EQ(env.prompt.last().text, QString::fromUtf8(c.question));
        EXPECT_EQ(env.prompt.last().icon, ui::Icon::Question);
        EXPECT_EQ(env.prompt.last().buttons, ui::Buttons::YesNo);
        EXPECT_EQ(copy[0].cells, rows[0].cells);
    }
    EXPECT_EQ(stored("PAYMENT_SUM"), paid);
    EXPECT_EQ(stored("PAYMENT_TOPAY"), charged);
    EXPECT_EQ(stored("PAYMENT_DATE"), dates);

    // An empty table: nothing is asked.
    std::vector<MonthRow> none;
    env.prompt.asked.clear();
    EXPECT_FALSE(ops().MoveAndSavePays(none));
    EXPECT_TRUE(env.prompt.asked.isEmpty());
}

TEST_F(BulkOperationsTest, MoveAndSavePaysCopiesTheChargeIntoUnpaidRows) {
    answer(ui::Answer::Yes);
    EXPECT_TRUE(ops().MoveAndSavePays(rows));
    // Анна is already paid, Бэлла and Вера get their charges of 1200 and 800, and Галина has no
    // charge to copy, so hers stays blank on screen and NULL in the file.
    EXPECT_EQ(cells(MonthRow::Paid), (QStringList{"1500.00", "1200.00", "800.00", ""}));
    EXPECT_EQ(stored("PAYMENT_SUM"), (QStringList{"1500", "1200", "800", "NULL"}));
    // With March paid in full only Анна's 1500 from February is left; a row that owes nothing
    // shows "-".
    EXPECT_EQ(cells(MonthRow::Debt), (QStringList{"-1500.00", "-", "-", "-"}));
    EXPECT_EQ(stored("PAYMENT_DATE"), (QStringList{"01.03.2024", "02.03.2024", "02.03.2024", "02.03.2024"}));
}

TEST_F(BulkOperationsTest, ChangeDatesDatesEveryRow) {
    answer(ui::Answer::Yes);
    EXPECT_TRUE(ops().ChangeDates(rows, "07.03.2024"));
    EXPECT_EQ(cells(MonthRow::PayDate), QStringList(4, "07.03.2024"));
    EXPECT_EQ(stored("PAYMENT_DATE"), QStringList(4, "07.03.2024"));
}

TEST_F(BulkOperationsTest, FillToPayChargesActiveRowsTheirGroupsFeeAndStoresZeroOtherwise) {
    answer(ui::Answer::Yes);
    BulkOperations::FeeCount counted;
    EXPECT_TRUE(ops().FillToPay(rows, "1", &counted));
    // Only Галина had no charge, so one fee is counted; passedOver() has nothing to report while
    // no inactive row was skipped.
    EXPECT_EQ(counted.charged, 1);
    EXPECT_EQ(counted.inactive, 0); // Vera has a charge: not passed over
    EXPECT_EQ(BulkOperations::passedOver(counted, "05.03.2024"), "");
    // Anna and Bella keep their charges; Vera is not active; Galina's row holds "Старшая".
    EXPECT_EQ(cells(MonthRow::Charged), (QStringList{"1500.00", "1200.00", "800.00", "1500.00"}));
    EXPECT_EQ(stored("PAYMENT_TOPAY"), (QStringList{"1500", "1200", "800", "1500"}));
    EXPECT_EQ(cells(MonthRow::Debt), (QStringList{"-1500.00", "-1200.00", "-800.00", "-1500.00"}));

    // Charges cleared, then filled again: the inactive and the feeless rows store 0.
    answer(ui::Answer::Yes);
    ASSERT_TRUE(ops().ClearAll(rows, "Март", "2024"));
    answer(ui::Answer::Yes);
    ASSERT_TRUE(ops().FillToPay(rows, "1", &counted));
    // Анна and Галина get 1500. Бэлла's group has no fee and Вера is inactive, so both store 0,
    // which the table shows as blank; only Вера counts as inactive.
    EXPECT_EQ(cells(MonthRow::Charged), (QStringList{"1500.00", "", "", "1500.00"}));
    EXPECT_EQ(counted.charged, 2);
    EXPECT_EQ(counted.inactive, 1);
    EXPECT_EQ(BulkOperations::passedOver(counted, "05.03.2024"),
              "Начислено из справочника групп: 2. Не начислено спортсменам, не действующим на дату оплаты "
              "05.03.2024: 1.");
    EXPECT_EQ(stored("PAYMENT_TOPAY"), (QStringList{"1500", "0", "0", "1500"}));
}

TEST_F(BulkOperationsTest, ClearAllKeepsDatesAndNotesAndTheNotedRowSurvivesTheCleanUp) {
    answer(ui::Answer::Yes);
    EXPECT_TRUE(ops().ClearAll(rows, "Март", "2024"));
    EXPECT_EQ(cells(MonthRow::Paid), QStringList(4, ""));
    EXPECT_EQ(cells(MonthRow::Charged), QStringList(4, ""));
    EXPECT_EQ(stored("PAYMENT_SUM"), QStringList(4, "NULL"));
    // March's charges and payments are gone, but February's debt belongs to another month and
    // stays.
    EXPECT_EQ(cells(MonthRow::Debt), (QStringList{"-1500.00", "-", "-", "-"}));
    EXPECT_EQ(stored("PAYMENT_NOTE")[3], "позже");
    // The next load deletes the emptied rows, but not the one with a note.
    const QString notedKey = rows[3][MonthRow::PayKey];
    load();
    EXPECT_EQ(rows[3][MonthRow::PayKey], notedKey);
    EXPECT_EQ(rows[3][MonthRow::Note], "позже");
}

TEST_F(BulkOperationsTest, DelPaymentClearsThePaymentAndKeepsTheRow) {
    answer(ui::Answer::Yes);
    EXPECT_TRUE(ops().DelPayment(rows[0]));
    EXPECT_EQ(rows[0][MonthRow::Paid], "");
    EXPECT_EQ(rows[0][MonthRow::Charged], "1500.00");
    // 1500 from February plus March's charge of 1500, now unpaid again: -3000.
    EXPECT_EQ(rows[0][MonthRow::Debt], "-3000.00");
    EXPECT_EQ(stored("PAYMENT_SUM")[0], "NULL");
    EXPECT_EQ(stored("PAYMENT_DATE")[0], "01.03.2024");
    // An empty paid amount leaves two blanks in the question.
    answer(ui::Answer::No);
    ops().DelPayment(rows[1]);
    EXPECT_EQ(env.prompt.last().text, "Удалить оплату  от 02.03.2024 от Бэлла?");
}

TEST_F(BulkOperationsTest, AFailureInTheMiddleChangesNothing) {
    // The third row cannot be written.
    database.execScript(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON PAYMENTS WHEN OLD.PAYMENT_KEY = '") +
        rows[2][MonthRow::PayKey] + QStringLiteral("' BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    const auto before = rows;
    const QStringList paid = stored("PAYMENT_SUM");
    const QStringList dates = stored("PAYMENT_DATE");
    answer(ui::Answer::Yes);
    EXPECT_THROW(ops().MoveAndSavePays(rows), db::Error);
    answer(ui::Answer::Yes);
    EXPECT_THROW(ops().ChangeDates(rows, "09.03.2024"), db::Error);
    // The rows in memory must be unchanged too, or the table would show amounts and dates that the
    // file does not hold.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].cells, before[i].cells);
    EXPECT_EQ(stored("PAYMENT_SUM"), paid);
    EXPECT_EQ(stored("PAYMENT_DATE"), dates);
}

} // namespace
