/*
 * Lets the payment dialog work on the month table through row numbers. Reads and selection go
 * straight to the list view, and a save goes back into the selected row, then into the status bar.
 */
#include "payments/MonthTableCaller.h"

#include "payments/AmountText.h"
#include "payments/MonthTableView.h"
#include "payments/frmPaymentsAll.h"

namespace payments {

int MonthTableCaller::count() const {
    return m_table.ListView1->topLevelItemCount();
}

int MonthTableCaller::current() const {
    return m_table.ListView1->selectedRow();
}

void MonthTableCaller::select(int index) {
    m_table.ListView1->selectRow(index);
}

PaymentCaller::Row MonthTableCaller::row(int index) const {
    // An index outside the list gives a row of empty cells, so the result is then empty texts, not
    // an error.
    const MonthRow r = m_table.ListView1->row(index);
    Row out;
    out.name = r[MonthRow::Name];
    out.group = r[MonthRow::Group];
    out.coach = r[MonthRow::Coach];
    out.base = r[MonthRow::Base];
    out.enrolled = r[MonthRow::Enrolled];
    out.expelled = r[MonthRow::Expelled];
    out.debt = r[MonthRow::Debt];
    out.date = r[MonthRow::PayDate];
    out.paid = r[MonthRow::Paid];
    out.charged = r[MonthRow::Charged];
    out.note = r[MonthRow::Note];
    out.month = r[MonthRow::Month];
    out.year = r[MonthRow::Year];
    out.payKey = r[MonthRow::PayKey];
    out.girlKey = r[MonthRow::GirlKey];
    return out;
}

void MonthTableCaller::saved(const Saved& s) {
    // The save is written to the row selected at this moment; with none selected, neither the list
    // nor the status bar changes.
    const int index = current();
    if (index < 0)
        return;
    // setRow writes every column, so the row is read first to carry over the cells a save does not
    // touch, such as name, month and keys.
    MonthRow r = m_table.ListView1->row(index);
    r[MonthRow::PayDate] = s.date;
    r[MonthRow::Paid] = AmountText::of(s.paid);
    r[MonthRow::Charged] = AmountText::of(s.charged);
    r[MonthRow::Note] = s.note;
    r[MonthRow::Debt] = s.debt;
    if (s.added)
        r[MonthRow::PayKey] = s.payKey;
    m_table.ListView1->setRow(index, r);
    if (s.added)
        m_table.ListView1->setRowColor(index, QColor(0, 0x80, 0));
    // Comes last, when the list already holds the new amounts.
    m_table.MakeSb();
}

QString MonthTableCaller::defaultDate() const {
    return m_table.pDate;
}

} // namespace payments
