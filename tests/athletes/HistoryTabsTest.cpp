/*
 * Runs the card's three history tabs, for orders, competition results and payments, with two
 * athletes whose keys differ by a leading zero. A tab gets the database, the shared state,
 * recording windows and a callback for the selected athlete in one context. Filling it lists the
 * rows whose parent column holds that athlete's key, and its commands act on the row selected in
 * the list. The tests therefore choose an athlete, fill, select a row and then call the command.
 * Deletions and unsaved edits go through scripted answers, which are queued beforehand.
 */
#include "AthleteFixture.h"
#include "RecordingWindows.h"

#include "athletes/EventsTab.h"
#include "athletes/OrdersTab.h"
#include "athletes/PaymentsTab.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

using athletes::EventsTab;
using athletes::OrdersTab;
using athletes::PaymentsTab;
using athletes_test::AthleteFixture;
using athletes_test::RecordingWindows;

namespace {

class HistoryTabsTest : public AthleteFixture {
protected:
    void SetUp() override {
        // Two athletes whose keys differ only by the leading "0".
        id12 = addGirl("1", "Двенадцатая", {{"GIRL_KEY", "12"}});
        // Keys have to be compared as text: taken as numbers, "012" and "12" would be equal and
        // the two histories would mix.
        id012 = addGirl("1", "Ноль двенадцать", {{"GIRL_KEY", "012"}});
        selected = id12;
    }
    // The lambda reads selected whenever a tab asks, so a test changes athlete by assigning it and
    // filling again. windows is passed twice because one recorder serves both parameters, which
    // keeps saves and window calls in one list.
    athletes::CardContext context() {
        return {database, state, windows, windows,
                [this]() -> std::optional<std::int64_t> { return selected; }};
    }
    static QStringList row(const athletes::HistoryListView* list, int r) {
        QStringList out;
        for (int c = 0; c < list->columnCount(); ++c)
            out << list->cell(r, c);
        return out;
    }
    // Reads one column from top to bottom, so a comparison checks the order of the rows along with
    // their values.
    static QStringList columnOf(const athletes::HistoryListView* list, int c) {
        QStringList out;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            out << list->cell(r, c);
        return out;
    }

    std::int64_t id12 = 0;
    std::int64_t id012 = 0;
    // Empty means that no athlete is selected.
    std::optional<std::int64_t> selected;
    MainState state;
    RecordingWindows windows{state};
};

TEST_F(HistoryTabsTest, OrdersListTheAthletesOwnRowsByDateAndKind) {
    // The number is stored as the key too, so a row can be found by either. kind is the index that
    // the combo box filters by; saved is the key of the saved order, or empty if there is none.
    const auto order = [&](const char* number, const char* date, int kind, const char* parent,
                           const char* saved) {
        addRow("ORDERS", {{"ORDER_NUMBER", number},
                          {"ORDER_DATE", date},
                          {"ORDER_TYPE", "Вид"},
                          {"ORDER_TYPE_IND", kind},
                          {"ORDER_GROUP_TO", "Старшая"},
                          {"ORDER_FROM_DATE", "2024-09-02"},
                          {"ORDER_SAVED_KEY", saved},
                          {"ORDER_PARENT", parent},
                          {"ORDER_KEY", number}});
    };
    order("7-к", "2024-12-01", 2, "12", "");
    order("1-к", "2024-09-01", 0, "12", "5");
    order("3-к", "1920-01-01", 0, "12", "6"); // a four-digit day number still sorts first
    order("чужой", "2024-01-01", 0, "012", "9");

    OrdersTab tab(context());
    tab.FillCombo8();
    EXPECT_EQ(tab.Combo8->count(), 9); // the eight order kinds of a new data file
    EXPECT_EQ(tab.Combo8->itemText(0), "Все приказы");
    tab.FillOrders();
    EXPECT_EQ(state.GirlKey, "12");
    // The rows were added as 7-к, 1-к, 3-к and come back by date. As text, the day number of
    // 1920-01-01, 7306, would sort after 45536, so the comparison has to be numeric.
    EXPECT_EQ(columnOf(tab.ListView3, OrdersTab::Number), (QStringList{"3-к", "1-к", "7-к"}));
    // 45536 is the sort value: the day number of 01.09.2024, counted from 30.12.1899.
    EXPECT_EQ(row(tab.ListView3, 1), (QStringList{"1-к", "01.09.2024", "Старшая", "1-к", "Вид", "45536", "",
                                                  "", "", "", "02.09.2024", "5", "0"}));
    EXPECT_EQ(tab.ListView3->selectedRow(), 0);

    // Item 0 is the entry for all orders, so item 1 stands for kind 0. Changing the index refills
    // the list without a call to FillOrders().
    tab.Combo8->setCurrentIndex(1); // kind 0: enrolment in school
    EXPECT_EQ(columnOf(tab.ListView3, OrdersTab::Number), (QStringList{"3-к", "1-к"}));
    selected = id012; // changing the athlete keeps the kind
    tab.FillOrders();
    EXPECT_EQ(columnOf(tab.ListView3, OrdersTab::Number), QStringList{"чужой"});

    // Opening the saved order hands it over and keeps LoadOrd only while shown.
    selected = id12;
    tab.Combo8->setCurrentIndex(0);
    bool loadOrdWhileShown = false;
    windows.onCall = [&](const QString&) { loadOrdWhileShown = state.LoadOrd; };
    tab.ListView3->selectRow(1);
    QTest::keyClick(tab.ListView3, Qt::Key_Return);
    EXPECT_EQ(windows.calls, QStringList{"frmPrintOrder"});
    EXPECT_TRUE(loadOrdWhileShown);
    EXPECT_FALSE(state.LoadOrd);
    EXPECT_EQ(state.SavedKey, "5");
    EXPECT_FALSE(state.NewOrder);
    EXPECT_EQ(state.OrderInd, 0);
    tab.ListView3->selectRow(2); // no saved order behind it
    tab.mnuEditOrder_Click();
    EXPECT_EQ(windows.calls.size(), 1);

    // Deleting: No keeps everything, Yes removes the row and only it.
    env.prompt.answer(ui::Answer::No).answer(ui::Answer::Yes);
    // Row 2 is 7-к. The second DelOrder() does not select again, so the selection has to survive
    // the answer No.
    tab.ListView3->selectRow(2);
    tab.DelOrder();
    EXPECT_EQ(count("ORDERS"), 4);
    tab.DelOrder();
    EXPECT_EQ(env.prompt.messages(), (QStringList{"Удалить 7-к?", "Удалить 7-к?"}));
    EXPECT_EQ(count("ORDERS", "ORDER_KEY = '7-к'"), 0);
    EXPECT_EQ(count("ORDERS"), 3);
    EXPECT_EQ(tab.ListView3->topLevelItemCount(), 2);
    // The key of the deleted order stays in the state after its row is gone.
    EXPECT_EQ(state.OrderKEY, "7-к");
}

TEST_F(HistoryTabsTest, CompetitionsSortByStartDateAndOpenTheirWindowsAfterThePopup) {
    // to is a db::Value so that nullptr can store a missing end date. The header gets the prefix
    // H-, which tells it from the name when EventNumber is checked.
    const auto result = [&](const char* name, const char* from, const db::Value& to, const char* parent) {
        addRow("EVENTS", {{"EVENT_NAME", name},
                          {"EVENT_DATE", from},
                          {"EVENT_TO", to},
                          {"EVENT_BALL", "12.5"},
                          {"EVENT_RES", "1"},
                          {"EVENT_HEADER", QString("H-") + name},
                          {"EVENT_PARENT", parent},
                          {"EVENT_NOTE_V4", "замечание"},
                          {"EVENT_PROG", "КМС"}});
    };
    // The later competition goes in first, so the order found below has to come from sorting and
    // not from storage.
    result("Кубок", "15.03.2024", "17.03.2024", "12");
    result("Первенство", "01.02.2024", nullptr, "12");
    result("Чужое", "01.01.2024", nullptr, "012");

    EventsTab tab(context());
    tab.FillEvent();
    ASSERT_EQ(columnOf(tab.ListView2, EventsTab::Name), (QStringList{"Первенство", "Кубок"}));
    const QStringList first = row(tab.ListView2, 0);
    EXPECT_EQ(first[EventsTab::DateFrom], "01.02.2024");
    EXPECT_EQ(first[EventsTab::DateTo], "01.02.2024"); // no end date: the start date
    // The day number of 01.02.2024, the start date.
    EXPECT_EQ(first[EventsTab::SortKey], "45323");
    EXPECT_EQ(first[22], "замечание");
    EXPECT_EQ(first[EventsTab::Parent], "12");
    EXPECT_EQ(first[EventsTab::Program], "КМС");
    EXPECT_EQ(row(tab.ListView2, 1)[EventsTab::DateTo], "17.03.2024");

    // "Открыть соревнование": the save question first, the editor one tick later.
    tab.ListView2->selectRow(1);
    state.CardChanged = true;
    env.prompt.answer(ui::Answer::Yes);
    tab.mnuAddEvent_Click();
    EXPECT_EQ(env.prompt.messages(), QStringList{"Данные изменены. Сохранить изменения?"});
    EXPECT_EQ(windows.calls, QStringList{"SaveCard"});
    EXPECT_EQ(state.EventNumber, "H-Кубок");
    EXPECT_EQ(state.EvCallFrom, "frmMainTable");
    // Right after the command just the save was recorded. QTRY_COMPARE keeps the event loop
    // running until the delayed editor call arrives.
    QTRY_COMPARE(windows.calls, (QStringList{"SaveCard", "frmEventEdit"}));
    tab.mnuEditEvent_Click();
    // This window is recorded as soon as the command returns, without a turn of the event loop,
    // and its caller goes into CallFrom instead of EvCallFrom.
    EXPECT_EQ(windows.calls.last(), "frmEvent");
    EXPECT_EQ(state.CallFrom, "frmMain");

    // An athlete without results: nothing opens from the list; the toolbar
    // commands warn only when the athlete list is empty.
    selected = addGirl("1", "Без результатов");
    tab.FillEvent();
    windows.calls.clear();
    tab.mnuEditEvent_Click();
    tab.mnuEdlEvent_Click();
    // Gives a delayed opening its chance to run; without this the empty list below would prove
    // nothing about the editor.
    QCoreApplication::processEvents();
    EXPECT_TRUE(windows.calls.isEmpty());
    selected.reset();
    tab.EditEvent();
    EXPECT_EQ(env.prompt.messages().last(), "Не заполнен список спортсменов!");
    EXPECT_TRUE(windows.calls.isEmpty());
}

TEST_F(HistoryTabsTest, PaymentsShowTheRunningBalanceInExactKopecks) {
    // The amounts are db::Value so that a payment can be stored with NULL in them.
    const auto pay = [&](const char* parent, int year, int month, const db::Value& charged,
                         const db::Value& paid, const char* section = "1") {
        const auto id = addRow("PAYMENTS", {{"PAYMENT_PARENT", parent},
                                            {"PAYMENT_YEAR", year},
                                            {"PAYMENT_MONTH_IND", month},
                                            {"PAYMENT_TOPAY", charged},
                                            {"PAYMENT_SUM", paid},
                                            {"PAYMENT_DATE", "05.01.2024"},
                                            {"PAYMENT_SECTION", section}});
        // The key is made from the row id, which is known after the insert, so it is written in a
        // second step and differs for each payment.
        database.exec("UPDATE PAYMENTS SET PAYMENT_KEY = ? WHERE PAYMENT_ID = ?", {QString::number(id), id});
    };
    pay("12", 2024, 3, 1000.0, 1500.0); // stored out of order
    pay("12", 2024, 0, 1000.0, 0.0);
    pay("12", 2024, 1, 1000.0, 1500.0);
    pay("12", 2024, 3, 0.0, -500.0); // not listed, but counted
    pay("12", 2024, 4, 1000.0, 1200.0);
    pay("12", 2023, 11, nullptr, nullptr); // empty amounts: not listed
    pay("012", 2024, 0, 99999.0, 0.0);     // another athlete
    pay("12", 2024, 5, 0.1, 0.0, "2");     // the athlete's row in another section counts
    pay("12", 2024, 6, 123456.78, 0.0);    // a six-digit debt keeps its kopecks

    // This order supplies the 01.09.2023 seen in the payment row below. The next one belongs to
    // the other athlete, so its date must not appear.
    addRow("ORDERS", {{"ORDER_PARENT", "12"}, {"ORDER_TYPE_IND", 0}, {"ORDER_FROM_DATE", "2023-09-01"}});
    addRow("ORDERS", {{"ORDER_PARENT", "012"}, {"ORDER_TYPE_IND", 3}, {"ORDER_FROM_DATE", "2024-01-01"}});

    PaymentsTab tab(context());
    tab.FillPayment();
    EXPECT_EQ(state.GirlKey, "12");
    // Each step adds paid minus charged: 0 - 1000 = -1000, then +500 gives -500. Month 3 adds 500
    // and the unlisted -500, so it stays at -500. Then +200 gives -300, -0.10 gives -300.10 and
    // -123456.78 gives -123756.88.
    EXPECT_EQ(columnOf(tab.ListView4, PaymentsTab::Debt),
              (QStringList{"-1000.00", "-500.00", "-500.00", "-300.00", "-300.10", "-123756.88"}));
    EXPECT_EQ(columnOf(tab.ListView4, PaymentsTab::SortKey), (QStringList{"0", "1", "3", "4", "5", "6"}));
    // Column 5 is compared with itself, which leaves its value open while the other columns are
    // checked exactly.
    EXPECT_EQ(row(tab.ListView4, 0),
              (QStringList{"05.01.2024", "0.00", "", "2024", "", row(tab.ListView4, 0)[5], "0", "1000.00",
                           "-1000.00", "01.09.2023", "-"}));

    // Four months of one girl, on their own: fees paid over and under.
    selected = addGirl("1", "Пример", {{"GIRL_KEY", "077"}});
    pay("077", 2024, 0, 1000.0, 0.0);
    pay("077", 2024, 1, 1000.0, 1500.0);
    pay("077", 2024, 2, 1000.0, 1500.0);
    pay("077", 2024, 3, 1000.0, 1200.0);
    tab.FillPayment();
    // The balance runs -1000, -500, 0, +200. Zero is shown as a dash and a credit carries a plus
    // sign.
    EXPECT_EQ(columnOf(tab.ListView4, PaymentsTab::Debt),
              (QStringList{"-1000.00", "-500.00", "-", "+200.00"}));

    // Delete: the question names the amount and the date; No keeps the row.
    env.prompt.answer(ui::Answer::No).answer(ui::Answer::Yes);
    // Row 1 is the payment of 1500.00 for month 1. It has to stay selected after No, because the
    // second key press acts on it again.
    tab.ListView4->selectRow(1);
    QTest::keyClick(tab.ListView4, Qt::Key_Delete);
    EXPECT_EQ(tab.ListView4->topLevelItemCount(), 4);
    QTest::keyClick(tab.ListView4, Qt::Key_Delete);
    EXPECT_EQ(env.prompt.messages(), (QStringList{"Удалить оплату 1500.00 от 05.01.2024?",
                                                  "Удалить оплату 1500.00 от 05.01.2024?"}));
    EXPECT_EQ(tab.ListView4->topLevelItemCount(), 3);
    EXPECT_EQ(count("PAYMENTS", "PAYMENT_PARENT = '077'"), 3);
    // Without the deleted payment the balance here would be -1000 + 500 = -500. Deleting takes the
    // row out of the list but does not recount the others.
    EXPECT_EQ(tab.ListView4->cell(1, PaymentsTab::Debt), "-"); // kept until the next fill
    EXPECT_FALSE(tab.mnuDelPayment->isVisible());

    tab.ListView4->selectRow(0);
    tab.mnuEditPayment_Click();
    EXPECT_EQ(windows.calls, QStringList{"frmPayment"});
    EXPECT_EQ(state.PaymentKey, tab.ListView4->cell(0, PaymentsTab::Key));
    EXPECT_EQ(state.CallPayFrom, "frmMain");
    EXPECT_FALSE(state.toAdd);
}

// Every athlete of one executed order has a history row with the order's
// key, and payment keys may repeat too: deleting a row deletes that row, not
// the first row stored with its key, whoever it belongs to.
TEST_F(HistoryTabsTest, DeletingAHistoryRowDeletesThatRowItself) {
    // The other athlete's row goes in first, so a delete that took the first row with this key
    // would remove the wrong one.
    for (const char* parent : {"012", "12"})
        addRow("ORDERS", {{"ORDER_NUMBER", "5-к"},
                          {"ORDER_DATE", "2024-09-01"},
                          {"ORDER_TYPE_IND", 0},
                          {"ORDER_PARENT", parent},
                          {"ORDER_KEY", "Пр-5"}});
    for (const char* parent : {"012", "12"})
        addRow("PAYMENTS", {{"PAYMENT_PARENT", parent},
                            {"PAYMENT_YEAR", 2024},
                            {"PAYMENT_MONTH_IND", 0},
                            {"PAYMENT_SUM", 500.0},
                            {"PAYMENT_KEY", "О-1"}});
    // One Yes for each of the two deletions below.
    env.prompt.answer(ui::Answer::Yes).answer(ui::Answer::Yes);

    OrdersTab orders(context());
    orders.FillOrders();
    // ASSERT ends the test here if the list is wrong, since the selection and the deletion below
    // rely on exactly one row.
    ASSERT_EQ(orders.ListView3->topLevelItemCount(), 1);
    orders.ListView3->selectRow(0);
    orders.DelOrder();
    EXPECT_EQ(count("ORDERS", "ORDER_PARENT = '12'"), 0);
    EXPECT_EQ(count("ORDERS", "ORDER_PARENT = '012'"), 1);
    // The shared key is still handed over in the state, although it did not decide which row went.
    EXPECT_EQ(state.OrderKEY, "Пр-5");

    // The same check for payments: both rows carry one key and differ by their parent.
    PaymentsTab payments(context());
    payments.FillPayment();
    ASSERT_EQ(payments.ListView4->topLevelItemCount(), 1);
    payments.ListView4->selectRow(0);
    payments.DelPayment();
    EXPECT_EQ(count("PAYMENTS", "PAYMENT_PARENT = '12'"), 0);
    EXPECT_EQ(count("PAYMENTS", "PAYMENT_PARENT = '012'"), 1);
    EXPECT_EQ(state.PaymentKey, "О-1");
}

} // namespace
