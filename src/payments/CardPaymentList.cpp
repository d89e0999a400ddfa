/*
 * Presents a tree widget's payments as indexed rows that can be read, selected and refilled after
 * a save. An index is a position among the top-level items, so it holds only until the next fill.
 */
#include "payments/CardPaymentList.h"

#include "core/MainHooks.h"

#include <QTreeWidget>

namespace payments {

int CardPaymentList::count() const {
    return m_list->topLevelItemCount();
}

// A selected row goes before the current one, as the two can differ in a tree widget; -1 means
// neither exists.
int CardPaymentList::current() const {
    const QList<QTreeWidgetItem*> items = m_list->selectedItems();
    if (!items.isEmpty())
        return m_list->indexOfTopLevelItem(items.first());
    return m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
}

void CardPaymentList::select(int index) {
    if (QTreeWidgetItem* item = m_list->topLevelItem(index)) {
        m_list->clearSelection();
        m_list->setCurrentItem(item);
        item->setSelected(true);
        m_list->scrollToItem(item);
    }
}

PaymentCaller::Row CardPaymentList::row(int index) const {
    Row out;
    const QTreeWidgetItem* item = m_list->topLevelItem(index);
    if (!item)
        return out;
    // Name, base, group and coach come from the card, not from the list's cells; without a card
    // source they take the defaults of Card.
    const Card card = m_card ? m_card() : Card{};
    out.name = card.name;
    out.base = card.base;
    out.group = card.group;
    out.coach = card.coach;
    out.date = item->text(Date);
    out.paid = item->text(Paid);
    out.month = item->text(Month);
    out.year = item->text(Year);
    out.note = item->text(Note);
    out.payKey = item->text(Key);
    out.charged = item->text(Charged);
    out.debt = item->text(Debt);
    out.enrolled = item->text(Enrolled);
    out.expelled = item->text(Expelled);
    return out;
}

void CardPaymentList::saved(const Saved& s) {
    // Read before the refill, which may move the selection.
    const int position = current();
    m_hooks.FillPayment();
    if (s.added) {
        // The place of a new payment among the refilled rows is not known beforehand, so it is
        // found by its key.
        for (int i = 0; i < count(); ++i)
            if (m_list->topLevelItem(i)->text(Key) == s.payKey) {
                select(i);
                return;
            }
        return;
    }
    // The same rows come back in the same order; a row whose amounts were
    // both cleared drops out, and the selection then stays where the fill put it.
    if (position >= 0 && position < count())
        select(position);
}

} // namespace payments
