#pragma once

#include "payments/PaymentCaller.h"

#include <functional>

class MainHooks;
class QTreeWidget;

namespace payments {

// The athlete card's payments list (`frmMain.ListView4`) as the payment
// dialog's list. Its rows hold the payment date (the row's text), the paid
// amount, the month, the year, the note, the key, the charged amount, the
// balance and the enrolment and expulsion dates; the athlete's name, group,
// coach and base come from the card as it stands. After a save the card
// refills the list (FillPayment) and the same place is selected again, or
// the row of a payment just added.
class CardPaymentList : public PaymentCaller {
public:
    enum Column {
        Date = 0,
        Paid = 1,
        Month = 2,
        Year = 3,
        Note = 4,
        Key = 5,
        Charged = 7,
        Debt = 8,
        Enrolled = 9,
        Expelled = 10
    };
    struct Card {
        QString name;  // Text1(0)
        QString base;  // Combo1(0)
        QString group; // Combo1(1)
        QString coach; // Combo1(2)
    };

    CardPaymentList(QTreeWidget* list, std::function<Card()> card, MainHooks& hooks)
        : m_list(list), m_card(std::move(card)), m_hooks(hooks) {}

    QString callName() const override { return QStringLiteral("frmMain"); }
    int count() const override;
    int current() const override;
    void select(int index) override;
    Row row(int index) const override;
    void saved(const Saved& saved) override;

private:
    QTreeWidget* m_list;
    std::function<Card()> m_card;
    MainHooks& m_hooks;
};

} // namespace payments
