#pragma once

#include <QLineEdit>

namespace payments {

// An amount box of the payment dialog: typed keys pass AmountInput, and a
// pasted or dropped text that is no amount is refused with a message, the
// box keeping what it held.
class AmountBox : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountBox(const QString& name, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void edited(const QString& text);
    QString m_accepted; // the last text the box held as an amount
};

} // namespace payments
