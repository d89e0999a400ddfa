#pragma once

#include <QLineEdit>

namespace payments {

// An amount box of the payment dialog: what is typed, pasted or dropped goes
// in character by character through AmountInput's key rule. An edit that
// still leaves no amount (a deletion) is refused with a message, the box
// keeping what it held.
class AmountBox : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountBox(const QString& name, QWidget* parent = nullptr);

private:
    void edited(const QString& text);
    QString m_accepted; // the last text the box held as an amount
};

} // namespace payments
