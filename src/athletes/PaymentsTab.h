#pragma once

#include "athletes/CardContext.h"
#include "athletes/HistoryListView.h"

#include <QWidget>

class QMenu;

namespace athletes {

// The card's tab "Оплата": the selected athlete's monthly fee rows with the
// running balance and the enrolment and expulsion dates.
class PaymentsTab : public QWidget {
    Q_OBJECT
public:
    enum Column {
        Date = 0,
        Paid = 1,
        Month = 2,
        Year = 3,
        Note = 4,
        Key = 5,
        SortKey = 6,
        Charged = 7,
        Debt = 8,
        Enrolled = 9,
        Expelled = 10
    };

    explicit PaymentsTab(CardContext context, QWidget* parent = nullptr);

    void FillPayment();
    void DelPayment();
    void AddPayment();
    // "Добавить оплату" of the popup: the payment dialog adds a payment for
    // the selected athlete (CallPayFrom "frmMainTAB").
    void mnuAddPayment_Click();
    void mnuEditPayment_Click();
    void mnuDelPayment_Click() { DelPayment(); }
    void mnuPaymensAll_Click();

    HistoryListView* ListView4 = nullptr;
    QMenu* mnuPopup4 = nullptr;
    QAction* mnuPaymensAll = nullptr;
    QAction* mnuAddPayment = nullptr;
    QAction* mnuEditPayment = nullptr;
    QAction* mnuDelPayment = nullptr;
    QAction* mnuToExcelPayment = nullptr;

private:
    void showPopup(const QPoint& pos);
    CardContext m_ctx;
};

} // namespace athletes
