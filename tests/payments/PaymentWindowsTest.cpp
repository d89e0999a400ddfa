/*
 * Works the month table, the payment dialog, the card's payments tab and the amount box as a user
 * would, and compares what they show with what PAYMENTS holds. The dialog reaches its list through
 * a caller, CardPaymentList over the card's tab or MonthTableCaller over the month table, and
 * MainState says which row it edits and whether it adds one, so tests that build the dialog
 * themselves set the state first. A save goes to the database, to the list and through the hooks
 * to the card. Answers to questions are queued before the step that asks.
 */
#include "PaymentFixture.h"

#include "athletes/CardWindows.h"
#include "athletes/HistoryListView.h"
#include "athletes/PaymentsTab.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/Settings.h"
#include "core/StoredDateEdit.h"
#include "payments/AmountBox.h"
#include "payments/AmountInput.h"
#include "payments/CardPaymentList.h"
#include "payments/MonthTableCaller.h"
#include "payments/MonthTableView.h"
#include "payments/PaymentDocuments.h"
#include "payments/UpDown.h"
#include "payments/frmPayment.h"
#include "payments/frmPaymentsAll.h"

#include "support/EnterOnMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using payments::CardPaymentList;
using payments::frmPayment;
using payments::frmPaymentsAll;
using payments::MonthRow;

namespace {

// The card's payments tab refreshed the way the main window refreshes it.
class CardHooks : public MainHooks {
public:
    // Not owned. It is null until SetUp has built the tab, and a refresh before that is only
    // counted.
    athletes::PaymentsTab* tab = nullptr;
    int fills = 0;
    void FillPayment() override {
        ++fills;
        if (tab)
            tab->FillPayment();
    }
};

class PaymentWindowsTest : public payments_test::PaymentFixture {
protected:
    void SetUp() override {
        state.SectionKEY = "1";
        state.SectionNAME = "Художественная гимнастика";
        anna = addGirl("1", "Анна",
                       {{"GIRL_GROUP", "Старшая"}, {"GIRL_COACH", "Петрова"}, {"GIRL_BASE", "Зал"}});
        bella = addGirl("1", "Бэлла", {{"GIRL_GROUP", "Младшая"}});
        addOrder(anna, 0, "01.09.2023");
        addOrder(bella, 0, "01.09.2023");
        // Only "Старшая" has a fee, so taking the charges from the groups has an amount for Anna
        // and none for Bella.
        addGroup("1", "Старшая", 1500.0);
        addGroup("1", "Младшая", nullptr);
        // The card picks its athlete by the numeric ID, while payments and orders refer to her by
        // the text in GIRL_KEY.
        selected = database.scalar("SELECT ID FROM GIRLS WHERE GIRL_KEY = ?", {anna}).toInt();
        // The lambda reads selected at each call, so the tab follows the member and not the value
        // it had here.
        tab = std::make_unique<athletes::PaymentsTab>(athletes::CardContext{
            database, state, hooks, windows, [this]() -> std::optional<std::int64_t> { return selected; }});
        hooks.tab = tab.get();
    }
    // The table works with the same state and hooks as the card, which is how a payment recorded
    // in the table reaches the card's list.
    frmPaymentsAll::Context tableContext() {
        return {database, state, hooks, payments::PaymentDocuments::none(), core::Look{}, true};
    }
    // The name differs from the stored "Анна" on purpose of the checks: a test can tell whether
    // the dialog took it from the card or from the database.
    CardPaymentList cardList() {
        return CardPaymentList(
            tab->ListView4,
            [] {
                return CardPaymentList::Card{"Анна с карточки", "Зал", "Старшая", "Петрова"};
            },
            hooks);
    }
    QStringList cardColumn(int column) const {
        QStringList out;
        for (int r = 0; r < tab->ListView4->topLevelItemCount(); ++r)
            out << tab->ListView4->cell(r, column);
        return out;
    }
    // Goes through key presses and not setText, so the box filters the text as it does for a user.
    // The old text has to go first: keys typed into a filled box would be added to it.
    static void retype(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    // The tab is given the state, the hooks, the windows and a lambda that reads selected. Members
    // are destroyed in reverse order, so tab stays declared after them and goes first.
    MainState state;
    CardHooks hooks;
    CardWindows windows;
    std::optional<std::int64_t> selected;
    std::unique_ptr<athletes::PaymentsTab> tab;
    QString anna, bella;
};

// The user opens "Все оплаты", double-clicks a row, records a payment in the
// dialog and sees it in the table, its status bar and the card's balance.
TEST_F(PaymentWindowsTest, APaymentRecordedInTheDialogShowsInTheTableAndInTheCard) {
    addPayment(anna, 2024, 1, 1500.0, nullptr, {{"PAYMENT_DATE", "01.02.2024"}}); // February unpaid
    tab->FillPayment();
    EXPECT_EQ(cardColumn(athletes::PaymentsTab::Debt), QStringList{"-1500.00"});

    frmPaymentsAll table(tableContext());
    table.show();
    EXPECT_EQ(table.windowTitle(), "Все оплаты (Художественная гимнастика)");
    EXPECT_EQ(table.pDate, "01.03.2024");
    ASSERT_EQ(table.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(table.StatusPanels[4]->text(), "Оплатили: 0 из 2");

    QString shownName;
    bool stillOpen = false;
    // Triggering the menu action below returns only once the dialog is closed, so the user's part
    // is queued beforehand. It runs inside the dialog's own event loop, where the dialog is the
    // active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmPayment*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownName = dialog->lblName->text();
        QTest::keyClicks(dialog->txtCharged, "1500");
        QTest::keyClicks(dialog->txtPaid, "3000");
        dialog->cmdSave->click();
        // Saving must not close the dialog, which is why its visibility is noted between the two
        // clicks and checked after it has gone.
        stillOpen = dialog->isVisible();
        dialog->cmdExit->click();
    });
    table.ListView1->selectRow(0);
    table.mnuAddPayment->trigger();
    EXPECT_EQ(shownName, "Анна");
    EXPECT_TRUE(stillOpen);
    // The save left nothing unsaved, so leaving by cmdExit had no reason to ask.
    EXPECT_TRUE(env.prompt.asked.isEmpty());

    const MonthRow row = table.ListView1->row(0);
    EXPECT_EQ(row[MonthRow::Paid], "3000.00");
    EXPECT_EQ(row[MonthRow::Charged], "1500.00");
    // March brings 3000 - 1500 = +1500, which makes up for February's -1500, and a balance of 0
    // shows as "-".
    EXPECT_EQ(row[MonthRow::Debt], "-");
    EXPECT_EQ(table.StatusPanels[4]->text(), "Оплатили: 1 из 2");
    EXPECT_EQ(table.StatusPanels[5]->text(), "Всего оплачено за период: 3000 руб.");
    EXPECT_EQ(
        field("SELECT PAYMENT_SUM FROM PAYMENTS WHERE PAYMENT_KEY = ?", {row[MonthRow::PayKey]}).toDouble(),
        3000.0);

    // Closing the table: Bella's empty row goes, and the card shows March.
    table.reject();
    EXPECT_EQ(count("PAYMENTS", "PAYMENT_PARENT = ?", {bella}), 0);
    EXPECT_EQ(cardColumn(athletes::PaymentsTab::Month), (QStringList{"Февраль", "Март"}));
    // The card shows a running balance: -1500 after February, and -1500 + 1500 = 0 after March.
    EXPECT_EQ(cardColumn(athletes::PaymentsTab::Debt), (QStringList{"-1500.00", "-"}));
}

TEST_F(PaymentWindowsTest, TheDialogOverTheCardListSavesWalksAndAsksBeforeLeavingChanges) {
    addPayment(anna, 2024, 0, 1000.0, 0.0, {{"PAYMENT_DATE", "05.01.2024"}});
    addPayment(anna, 2024, 1, 1000.0, 1500.0, {{"PAYMENT_DATE", "05.02.2024"}, {"PAYMENT_NOTE", "наличные"}});
    addPayment(anna, 2024, 2, 1000.0, nullptr, {{"PAYMENT_DATE", "01.03.2024"}});
    tab->FillPayment();
    tab->ListView4->selectRow(1);
    // toAdd off and the key of the second row make the dialog open February for editing. The state
    // is filled before the dialog is built, which shows the row it names.
    state.toAdd = false;
    state.PaymentKey = tab->ListView4->cell(1, athletes::PaymentsTab::Key);
    state.CallPayFrom = "frmMain";
    CardPaymentList list = cardList();
    frmPayment dialog(database, state, hooks, list);
    dialog.show();

    EXPECT_EQ(dialog.lblName->text(), "Анна с карточки");
    EXPECT_EQ(dialog.lblGroup->text(), "Старшая");
    EXPECT_EQ(dialog.lblPosition->text(), "2 из 3");
    EXPECT_EQ(dialog.lblEnrolled->text(), "01.09.2023");
    // The balance up to and including the row shown: January leaves -1000, February adds 1500 -
    // 1000, which makes -500. March's charge is not in it yet.
    EXPECT_EQ(dialog.lblDebt->text(), "-500.00");
    EXPECT_EQ(dialog.lblMonth->text(), "Февраль");
    EXPECT_EQ(dialog.txtPaid->text(), "1500.00");
    EXPECT_EQ(dialog.txtCharged->text(), "1000.00");
    EXPECT_EQ(dialog.txtNote->toPlainText(), "наличные");
    EXPECT_EQ(dialog.dtpDate->date(), QDate(2024, 2, 5));
    EXPECT_FALSE(dialog.changed());
    EXPECT_TRUE(dialog.cmdFirst->isEnabled());
    EXPECT_TRUE(dialog.cmdLast->isEnabled());

    // Cancel in the question stays on the row with its changes.
    retype(dialog.txtPaid, "2000");
    EXPECT_TRUE(dialog.changed());
    // The answer has to be waiting before the click, because the question is asked and answered
    // within it.
    answer(ui::Answer::Cancel);
    dialog.cmdNext->click();
    EXPECT_EQ(env.prompt.last().text, "Данные изменены. Сохранить изменения?");
    EXPECT_EQ(env.prompt.last().buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(dialog.lblPosition->text(), "2 из 3");
    // Still "2000" as typed, not "2000.00" as a stored amount is shown: the box was not filled
    // again from the row.
    EXPECT_EQ(dialog.txtPaid->text(), "2000");

    // Yes: saved, the card refilled, and on to the next row.
    answer(ui::Answer::Yes);
    dialog.cmdNext->click();
    EXPECT_EQ(field("SELECT PAYMENT_SUM FROM PAYMENTS WHERE PAYMENT_MONTH_IND = 1").toDouble(), 2000.0);
    // With 2000 paid, February covers January too: -1000 + (2000 - 1000) = 0. March, charged 1000
    // and unpaid, then stands at -1000 in place of the -1500 it had before.
    EXPECT_EQ(cardColumn(athletes::PaymentsTab::Debt), (QStringList{"-1000.00", "-", "-1000.00"}));
    EXPECT_EQ(dialog.lblPosition->text(), "3 из 3");
    EXPECT_FALSE(dialog.cmdNext->isEnabled());
    EXPECT_FALSE(dialog.cmdLast->isEnabled());
    // Walking moves the key in the state along with the row, so the next save goes to March and
    // not to February.
    EXPECT_EQ(state.PaymentKey, tab->ListView4->cell(2, athletes::PaymentsTab::Key));
    // March has no payment: the date of the row left carries over, without a change.
    EXPECT_EQ(dialog.dtpDate->date(), QDate(2024, 2, 5));
    EXPECT_FALSE(dialog.changed());
    EXPECT_EQ(tab->ListView4->selectedRow(), 2);

    // Closing with changes, Yes: saved and still open; closing again closes.
    QTest::keyClicks(dialog.txtPaid, "1000");
    answer(ui::Answer::Yes);
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.changed());
    // The date carried over from February is stored together with the amount and replaces the
    // 01.03.2024 the row had.
    EXPECT_EQ(field("SELECT PAYMENT_DATE FROM PAYMENTS WHERE PAYMENT_MONTH_IND = 2").toString(),
              "05.02.2024");
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(cardColumn(athletes::PaymentsTab::Debt), (QStringList{"-1000.00", "-", "-"}));
}

TEST_F(PaymentWindowsTest, AddModeFromTheTableAndAListOfOneRow) {
    frmPaymentsAll table(tableContext());
    table.Combo1[2]->setCurrentText("Старшая"); // one athlete listed
    ASSERT_EQ(table.ListView1->topLevelItemCount(), 1);
    // A row whose payment row does not exist yet.
    MonthRow row = table.ListView1->row(0);
    row[MonthRow::PayKey].clear();
    table.ListView1->setRow(0, row);
    table.ListView1->selectRow(0);
    state.toAdd = true;
    state.CallPayFrom = "frmPaymentsAll";
    payments::MonthTableCaller caller(table);
    frmPayment dialog(database, state, hooks, caller);
    EXPECT_EQ(dialog.lblPosition->text(), "1 из 1");
    for (QToolButton* b : {dialog.cmdFirst, dialog.cmdPrevious, dialog.cmdNext, dialog.cmdLast})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(dialog.txtPaid->text(), "");
    EXPECT_EQ(dialog.txtNote->toPlainText(), "");
    // The date comes from the table's row, the 1st, and not from today, which is the 15th.
    EXPECT_EQ(dialog.dtpDate->date(), QDate(2024, 3, 1));

    // Clearing the key in the list left the row that the table stored on loading in PAYMENTS, so
    // the new row is counted against the number found here.
    const int before = count("PAYMENTS");
    QTest::keyClicks(dialog.txtPaid, "700");
    ASSERT_TRUE(dialog.SavePayment());
    retype(dialog.txtPaid, "750");
    ASSERT_TRUE(dialog.SavePayment());
    EXPECT_EQ(count("PAYMENTS"), before + 1); // one new row, updated by the second save
    // The first save turns adding off and leaves the new key in the state; the second save relies
    // on both to update that row and not insert another.
    EXPECT_FALSE(state.toAdd);
    const MonthRow shown = table.ListView1->row(0);
    EXPECT_EQ(shown[MonthRow::PayKey], state.PaymentKey);
    EXPECT_EQ(shown[MonthRow::Paid], "750.00");
    // Nothing is charged and 750 is paid, so the balance is an advance: it gets a plus sign, and
    // the row is drawn in green.
    EXPECT_EQ(shown[MonthRow::Debt], "+750.00");
    EXPECT_EQ(table.ListView1->topLevelItem(0)->foreground(0).color(), QColor(0, 0x80, 0));
    const auto stored = database.queryOne(
        "SELECT PAYMENT_PARENT, PAYMENT_MONTH, PAYMENT_MONTH_IND, PAYMENT_YEAR, PAYMENT_GROUP, PAYMENT_SUM "
        "FROM PAYMENTS WHERE PAYMENT_KEY = ?",
        {state.PaymentKey});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at(0).toString(), anna);
    EXPECT_EQ(stored->at(1).toString(), "Март");
    EXPECT_EQ(stored->at(2).toInt(), 2);
    EXPECT_EQ(stored->at(3).toInt(), 2024);
    EXPECT_EQ(stored->at(4).toString(), "Старшая");
    EXPECT_EQ(stored->at(5).toDouble(), 750.0);
}

// A stored payment date is read as every stored date is read, shown as it
// is when it reads as no date, and stored back unchanged unless the user
// picks another date.
TEST_F(PaymentWindowsTest, TheDialogKeepsAStoredDateInAnyFormUntilTheUserChangesIt) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"2024-03-05", "05.03.2024"}, // an older file's form
        {"05.03.2024", "05.03.2024"},
        {"5 марта", "5 марта"}, // no date: shown as it is stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The rows of the case before must go ahead of the new table, so that the payment added
        // next is Anna's only one for March.
        database.exec("DELETE FROM PAYMENTS");
        // The group belongs to the payment here because the table's filter reads the month row and
        // not the athlete's record; without it the filter below would not list Anna.
        const QString key = addPayment(anna, 2024, 2, 1500.0, nullptr,
                                       {{"PAYMENT_DATE", c.stored}, {"PAYMENT_GROUP", "Старшая"}});
        frmPaymentsAll table(tableContext());
        table.Combo1[2]->setCurrentText("Старшая"); // Анна alone
        ASSERT_EQ(table.ListView1->topLevelItemCount(), 1);
        table.ListView1->selectRow(0);
        state.toAdd = false;
        state.PaymentKey = key;
        state.CallPayFrom = "frmPaymentsAll";
        payments::MonthTableCaller caller(table);
        frmPayment dialog(database, state, hooks, caller);
        // Compared as text, since the last case holds no date that could be compared. Showing a
        // date in another form than the stored one must not count as a change.
        EXPECT_EQ(dialog.dtpDate->text(), QString::fromUtf8(c.shown));
        EXPECT_FALSE(dialog.changed());

        QTest::keyClicks(dialog.txtPaid, "1500");
        ASSERT_TRUE(dialog.SavePayment());
        const auto storedDate = [&] {
            return field("SELECT PAYMENT_DATE FROM PAYMENTS WHERE PAYMENT_KEY = ?", {key}).toString();
        };
        // Saving an amount leaves the date as it was stored: in the first case the box shows
        // 05.03.2024, yet the table keeps 2024-03-05.
        EXPECT_EQ(storedDate(), QString::fromUtf8(c.stored));
        EXPECT_EQ(table.ListView1->row(0)[MonthRow::PayDate], QString::fromUtf8(c.stored));

        // A date the user picks is stored in the program's form.
        dialog.dtpDate->setDate(QDate(2024, 3, 7));
        EXPECT_TRUE(dialog.changed());
        ASSERT_TRUE(dialog.SavePayment());
        EXPECT_EQ(storedDate(), "07.03.2024");
        EXPECT_EQ(table.ListView1->row(0)[MonthRow::PayDate], "07.03.2024");
    }
}

// Pasted text goes in as its characters typed one by one: what a key would
// not put in, the paste does not either, and no text becomes 0.
TEST_F(PaymentWindowsTest, AmountBoxesTakePastedTextAsTypedKeys) {
    payments::AmountBox box("txtPaid");
    // A comma goes in as the decimal point.
    QTest::keyClicks(&box, "12,5");
    EXPECT_EQ(box.text(), "12.5");
    // Of these four keys only the 7 gets in: the text has a point already, a is no digit, and 9
    // would be a third decimal.
    QTest::keyClicks(&box, ".7a9");
    EXPECT_EQ(box.text(), "12.57");

    // "abc" has no character the box takes, so even the selected text stays. "1 500" loses its
    // space and "-5" its minus, the comma turns into a point, and "7.555" loses its third decimal
    // without being rounded to 7.56.
    const struct {
        const char* pasted;
        const char* shown;
    } cases[] = {{"abc", "12.57"}, {"1 500", "1500"}, {"-5", "5"}, {"99,90", "99.90"}, {"7.555", "7.55"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        // Set anew for each case, because what a paste leaves untouched shows up as this text.
        box.setText("12.57");
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text(), QString::fromUtf8(c.shown));
    }
    // Characters that are not taken are dropped silently, with no message to the user.
    EXPECT_TRUE(env.prompt.asked.isEmpty());
}

TEST_F(PaymentWindowsTest, AddingFromTheCardStartsEmptyOrOnTheMonthsRow) {
    addPayment(anna, 2024, 1, 1500.0, nullptr, {{"PAYMENT_DATE", "01.02.2024"}});
    tab->FillPayment();
    state.CallPayFrom = "frmMainTAB";
    state.GirlKey = anna;
    state.toAdd = true;
    CardPaymentList list = cardList();
    frmPayment dialog(database, state, hooks, list);
    // The dialog is never shown in this test, so isVisible() would be false for all its boxes;
    // isVisibleTo() tells whether the box would show along with the dialog. The month and the year
    // start at today's.
    EXPECT_TRUE(dialog.cboMonth->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.cboMonth->currentText(), "Март");
    EXPECT_EQ(dialog.cboYear->currentText(), "2024");
    EXPECT_EQ(dialog.lblName->text(), "Анна");
    EXPECT_EQ(dialog.lblBase->text(), "Зал");
    // March has no row yet, but the balance of the earlier months is shown all the same.
    EXPECT_EQ(dialog.lblDebt->text(), "-1500.00");
    EXPECT_EQ(dialog.txtPaid->text(), "");
    EXPECT_EQ(dialog.txtCharged->text(), "");
    // There is no row to take a date from, so it is today's, fixed at 15.03.2024.
    EXPECT_EQ(dialog.dtpDate->date(), QDate(2024, 3, 15));
    EXPECT_TRUE(state.toAdd);
    EXPECT_FALSE(dialog.cmdNext->isEnabled());

    QTest::keyClicks(dialog.txtPaid, "1500");
    ASSERT_TRUE(dialog.SavePayment());
    EXPECT_EQ(
        count("PAYMENTS", "PAYMENT_PARENT = ? AND PAYMENT_MONTH = 'Март' AND PAYMENT_YEAR = 2024", {anna}),
        1);
    EXPECT_EQ(field("SELECT PAYMENT_BASE FROM PAYMENTS WHERE PAYMENT_KEY = ?", {state.PaymentKey}).toString(),
              "Зал");
    // March has 1500 paid and nothing charged, which balances February's debt: -1500 + 1500 = 0.
    EXPECT_EQ(cardColumn(athletes::PaymentsTab::Debt), (QStringList{"-1500.00", "-"}));
    // The card's list was filled again by the save, and the selection has to end on the new row.
    EXPECT_EQ(tab->ListView4->selectedRow(), 1);

    // February has a row: the dialog shows it to be edited.
    dialog.cboMonth->setCurrentIndex(1);
    EXPECT_FALSE(state.toAdd);
    EXPECT_EQ(dialog.txtCharged->text(), "1500.00");
    EXPECT_EQ(dialog.dtpDate->date(), QDate(2024, 2, 1));
    QTest::keyClicks(dialog.txtPaid, "1500");
    ASSERT_TRUE(dialog.SavePayment());
    // February's row was updated, so there are still two payments: its own and the one added for
    // March.
    EXPECT_EQ(count("PAYMENTS", "PAYMENT_PARENT = ?", {anna}), 2);
    // February is now settled, 1500 - 1500 = 0, and March's 1500 without a charge turns into an
    // advance.
    EXPECT_EQ(cardColumn(athletes::PaymentsTab::Debt), (QStringList{"-", "+1500.00"}));
}

// Enter on the month table opens the payment dialog; the Enter that closed
// a message over it (a bulk operation's question) is released on the list
// and opens nothing. Esc is no key of the table: it stays open and unchanged.
TEST_F(PaymentWindowsTest, TheMonthTableOpensOnItsOwnEnterAndEscLeavesItOpen) {
    frmPaymentsAll table(tableContext());
    table.show();
    table.ListView1->setFocus();
    table.ListView1->selectRow(0);
    int opened = 0;
    // An opened dialog would hold up the key press that opened it, so this timer closes and counts
    // whichever appears. It repeats, because the first of the two steps must open none and a
    // single shot would be spent on it.
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (auto* dialog = qobject_cast<frmPayment*>(QApplication::activeModalWidget())) {
            ++opened;
            dialog->reject();
        }
    });
    closer.start();
    testenv::closeMessageBoxWithEnter(table.ListView1, "Перенести начисления в незаполненные оплаты?");
    EXPECT_EQ(opened, 0);
    QTest::keyClick(table.ListView1, Qt::Key_Return);
    EXPECT_EQ(opened, 1);
    closer.stop();

    const int rows = count("PAYMENTS");
    // With no rows to begin with, neither the unchanged count after Esc nor the 0 after closing
    // would prove anything.
    ASSERT_GT(rows, 0); // the month's empty rows, which closing deletes
    QTest::keyClick(table.ListView1, Qt::Key_Escape);
    EXPECT_TRUE(table.isVisible());
    EXPECT_EQ(count("PAYMENTS"), rows);
    // Leaving by the menu does what Esc must not: it closes the table, and the rows that stayed
    // empty are deleted.
    table.mnuExit->trigger();
    EXPECT_FALSE(table.isVisible());
    EXPECT_EQ(count("PAYMENTS"), 0);
}

// "Перенести начисления из справочника групп" keeps its rule (no charge for
// an athlete not active on the payment date) and says how many it passed over.
TEST_F(PaymentWindowsTest, ChargesFromTheGroupsNameTheAthletesNotActiveOnThePaymentDate) {
    const QString vera = addGirl("1", "Вера", {{"GIRL_GROUP", "Старшая"}});
    addOrder(vera, 0, "14.03.2024"); // enrolled after the default payment date, the 1st
    frmPaymentsAll table(tableContext());
    ASSERT_EQ(table.pDate, "01.03.2024");
    ASSERT_EQ(table.ListView1->topLevelItemCount(), 3);
    answer(ui::Answer::Yes);
    table.mnuSetToPay->trigger();
    // Anna is active and her group has a fee: the one charged. Vera's group has it too, but she is
    // enrolled from the 14th, after the payment date: the one passed over. Bella's group has no
    // fee, and she is in neither number.
    EXPECT_EQ(env.prompt.messages(),
              (QStringList{"Перенести начисления из настроек групп?",
                           "Начислено из справочника групп: 1. Не начислено спортсменам, не действующим на "
                           "дату оплаты 01.03.2024: 1."}));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Information);
    EXPECT_EQ(table.ListView1->row(2)[MonthRow::Name], "Вера");
    EXPECT_EQ(table.ListView1->row(2)[MonthRow::Charged], "");

    // With everybody active on the date nothing is said.
    env.prompt.asked.clear();
    table.Check1->setChecked(true); // only the active ones
    answer(ui::Answer::Yes);
    table.mnuSetToPay->trigger();
    EXPECT_EQ(env.prompt.messages(), QStringList{"Перенести начисления из настроек групп?"});
}

TEST_F(PaymentWindowsTest, TheTablesMonthFiltersDateAndSettings) {
    // Written before the table is built, because it takes its day, month and check box from the
    // settings as it opens. A pMonth of 2 puts the payment date in the month after the one shown.
    core::settings::writeInt("pDay", 31);
    core::settings::writeInt("pMonth", 2);
    core::settings::writeInt("CheckExist", 1);
    addGirl("1", "Вера без приказа");
    frmPaymentsAll table(tableContext());
    EXPECT_EQ(table.Combo1[0]->currentText(), "Март");
    EXPECT_EQ(table.Combo1[1]->currentText(), "2024");
    EXPECT_EQ(table.Combo1[1]->itemText(0), "2015");
    EXPECT_EQ(table.Combo1[1]->count(), 11);
    EXPECT_EQ(table.Combo1[2]->currentText(), "Все");
    EXPECT_EQ(table.Text2->text(), "31");
    EXPECT_EQ(table.Label3->text(), "30.04.2024"); // the 31st of the month after March
    EXPECT_TRUE(table.Check1->isChecked());
    EXPECT_EQ(table.ListView1->topLevelItemCount(), 2); // Vera is not active
    EXPECT_EQ(table.StatusPanels[0]->text(), "Период: Март 2024");

    // The day changes the date but not the rows, until "Применить ко всем строкам".
    table.UpDown1->stepDown();
    EXPECT_EQ(table.pDate, "30.04.2024");
    // Index 0 puts the payment date in the month shown, March. The rows keep the date they were
    // loaded with until Command1 writes the new one.
    table.Combo2->setCurrentIndex(0);
    EXPECT_EQ(table.pDate, "30.03.2024");
    EXPECT_EQ(table.ListView1->row(0)[MonthRow::PayDate], "30.04.2024");
    answer(ui::Answer::Yes);
    table.Command1->click();
    EXPECT_EQ(env.prompt.last().text, "Записать дату оплаты 30.03.2024 во все строки таблицы?");
    EXPECT_EQ(table.ListView1->row(0)[MonthRow::PayDate], "30.03.2024");

    // Month navigation over the year's end, and nothing before the first year.
    table.Combo1[0]->setCurrentIndex(0);
    // 0 goes a month back and 1 a month forward, so January 2024 goes to December 2023 and
    // returns. At January 2015, the first year of the list, a step back changes neither box.
    table.Command4_Click(0);
    EXPECT_EQ(table.Combo1[0]->currentText(), "Декабрь");
    EXPECT_EQ(table.Combo1[1]->currentText(), "2023");
    EXPECT_EQ(table.StatusPanels[0]->text(), "Период: Декабрь 2023");
    table.Command4_Click(1);
    EXPECT_EQ(table.Combo1[0]->currentText(), "Январь");
    EXPECT_EQ(table.Combo1[1]->currentText(), "2024");
    table.Combo1[1]->setCurrentIndex(0);
    table.Command4_Click(0);
    EXPECT_EQ(table.Combo1[0]->currentText(), "Январь");
    EXPECT_EQ(table.Combo1[1]->currentText(), "2015");

    // A filter and its reset; the header sorts one way, then the other.
    table.Combo1[1]->setCurrentText("2024");
    table.Combo1[2]->setCurrentText("Младшая");
    ASSERT_EQ(table.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(table.ListView1->row(0)[MonthRow::Name], "Бэлла");
    EXPECT_EQ(table.StatusPanels[1]->text(), "Группа: Младшая");
    table.Command2[2]->click();
    EXPECT_EQ(table.Combo1[2]->currentText(), "Все");
    EXPECT_EQ(table.ListView1->topLevelItemCount(), 2);
    // The rows come in order of name already, so the first sort shows as the reverse order, with
    // Бэлла on top, and the second brings Анна back.
    table.ListView1->sortByColumn(MonthRow::Name);
    EXPECT_EQ(table.ListView1->row(0)[MonthRow::Name], "Бэлла");
    table.ListView1->sortByColumn(MonthRow::Name);
    EXPECT_EQ(table.ListView1->row(0)[MonthRow::Name], "Анна");

    // Closing keeps the three settings and deletes the rows that stayed empty.
    table.Check1->setChecked(false);
    ASSERT_EQ(table.ListView1->topLevelItemCount(), 3);
    const QTreeWidgetItem* vera = table.ListView1->topLevelItem(2);
    EXPECT_EQ(vera->text(MonthRow::Exist), "NO");
    EXPECT_EQ(vera->foreground(MonthRow::Name).color(),
              QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    // Were the theme's disabled colour the same as the usual one, the check above would pass for
    // any row, so Vera's row is compared with Anna's as well.
    EXPECT_NE(vera->foreground(MonthRow::Name).color(),
              table.ListView1->topLevelItem(0)->foreground(0).color());
    table.reject();
    // 9 is none of the values expected, so a setting that was not written fails the check and does
    // not pass as a default.
    EXPECT_EQ(core::settings::readInt("CheckExist", 9), 0);
    EXPECT_EQ(core::settings::readInt("pDay", 9), 30);
    EXPECT_EQ(core::settings::readInt("pMonth", 9), 0);
    // The count has no condition on the month: the table went through several months, and the
    // empty rows of all of them must be gone.
    EXPECT_EQ(count("PAYMENTS"), 0);
    EXPECT_GE(hooks.fills, 2); // after the dates were written, and at the close
}

} // namespace
