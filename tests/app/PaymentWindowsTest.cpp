/*
 * Stores one athlete with one January payment, starts the main window over them and checks which
 * payments window each menu command opens and what it shows. Every test hands an opening action to
 * shown(), which reads and closes the modal window from a timer and returns its class name for
 * comparison. The fixture's setup leaves the card's payments list filled and keeps the athlete's
 * key for the checks on the window's shared state.
 */
#include "MainWindowFixture.h"

#include "athletes/PaymentsTab.h"
#include "core/frmMenuPic.h"
#include "payments/AmountBox.h"
#include "payments/frmPayment.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace {

// The payments windows as the main window opens them: the menu's "Все оплаты"
// and the card's payments list, whose popup also adds a payment.
class PaymentWindowsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        const auto id =
            data().insert("GIRLS", {"GIRL_SECTION", "GIRL_NAME", "GIRL_GROUP"}, {"1", "Анна", "Старшая"});
        // The key is the row's own ID as text, known only after the insert; PAYMENT_PARENT below
        // repeats it to tie the payment to the athlete.
        data().exec("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?", {QString::number(id), id});
        key = QString::number(id);
        const auto pay = data().insert("PAYMENTS",
                                       {"PAYMENT_PARENT", "PAYMENT_MONTH", "PAYMENT_MONTH_IND",
                                        "PAYMENT_YEAR", "PAYMENT_DATE", "PAYMENT_TOPAY", "PAYMENT_SECTION"},
                                       {key, "Январь", 0, 2024, "10.01.2024", 1500.0, "1"});
        data().exec("UPDATE PAYMENTS SET PAYMENT_KEY = ? WHERE PAYMENT_ID = ?", {QString::number(pay), pay});
        start();
        window->setCalls(nullptr); // the program's own wiring
        tab = window->athletes().paymentsTab();
        // The list is filled when its tab first comes to the front.
        EXPECT_EQ(tab->ListView4->topLevelItemCount(), 0);
        window->SSTab1->setCurrentIndex(3);
    }
    // Runs `open`; the modal window it shows is looked at by `look` and closed.
    QString shown(const std::function<void()>& open, const std::function<void(QWidget*)>& look = {}) {
        QString name;
        // Queued before open() because open() returns only once the modal window is closed: the
        // timer has to fire inside that window's event loop. With no modal window, name stays
        // empty and the caller's comparison fails.
        QTimer::singleShot(0, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                name = QString::fromLatin1(w->metaObject()->className());
                if (look)
                    look(w);
                // Ends the modal loop; without it open() would not return and the test would hang.
                w->close();
            }
        });
        open();
        return name;
    }

    QString key;
    athletes::PaymentsTab* tab = nullptr;
};

TEST_F(PaymentWindowsTest, TheMenuAndTheCardsPopupOpenTheMonthTable) {
    EXPECT_EQ(shown([this] { action("mnuPaymentsAll")->trigger(); }), "payments::frmPaymentsAll");
    EXPECT_EQ(shown([this] { tab->mnuPaymensAll->trigger(); }), "payments::frmPaymentsAll");
}

TEST_F(PaymentWindowsTest, TheCardsListOpensThePaymentDialogOnItsRowAndItsPopupAddsAPayment) {
    ASSERT_EQ(tab->ListView4->topLevelItemCount(), 1);
    QString position, charged;
    EXPECT_EQ(shown([this] { tab->mnuEditPayment->trigger(); },
                    [&](QWidget* w) {
                        auto* dialog = static_cast<payments::frmPayment*>(w);
                        position = dialog->lblPosition->text();
                        charged = dialog->txtCharged->text();
                    }),
              "payments::frmPayment");
    // One stored payment gives row 1 of 1, and its PAYMENT_TOPAY of 1500.0 is shown with two
    // decimals.
    EXPECT_EQ(position, "1 из 1");
    EXPECT_EQ(charged, "1500.00");

    bool choosesMonth = false;
    QString name;
    EXPECT_EQ(shown([this] { tab->mnuAddPayment->trigger(); },
                    [&](QWidget* w) {
                        auto* dialog = static_cast<payments::frmPayment*>(w);
                        // Read while the dialog is still open, since a closed window's children
                        // report themselves as not visible.
                        choosesMonth = dialog->cboMonth->isVisible();
                        name = dialog->lblName->text();
                    }),
              "payments::frmPayment");
    EXPECT_EQ(window->state().CallPayFrom, "frmMainTAB");
    EXPECT_EQ(window->state().GirlKey, key);
    EXPECT_TRUE(choosesMonth);
    EXPECT_EQ(name, "Анна");
    EXPECT_EQ(tab->mnuAddPayment->text(), "Добавить оплату");

    // The popup host's copy of the list's popup reaches the same command.
    window->state().CallPayFrom.clear();
    // With CallPayFrom emptied first, the value checked next must come from this trigger, not from
    // the earlier one.
    EXPECT_EQ(shown([this] { window->menuPic().item("mnuAddPayment")->trigger(); }), "payments::frmPayment");
    EXPECT_EQ(window->state().CallPayFrom, "frmMainTAB");
}

} // namespace
