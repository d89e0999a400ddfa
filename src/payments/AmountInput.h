#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace payments {

// What the payment dialog's amount boxes ("Начислено", "Оплачено") accept.
// Typed keys: "/", "," and "?" stand for "."; only digits and "." are taken;
// a key that would make no amount (a second ".", a third decimal, too many
// digits) is dropped. Text that arrives otherwise (pasted, dropped) is taken
// only when it is an amount, never turned into 0.
class AmountInput {
public:
    // The character a typed key puts into `text` in place of the selection
    // (`selectionStart`, `selectionLength`; an empty selection at the
    // cursor); nothing when the key is dropped.
    static std::optional<QChar> typed(QChar key, const QString& text, int selectionStart,
                                      int selectionLength);
    // The form a pasted or dropped text takes in the box (blanks at the ends
    // dropped, "," and the like read as "."); nothing when it is no amount.
    static std::optional<QString> accepted(const QString& text);
    // The message that refuses such a text.
    static QString refusal();

private:
    static QChar mapped(QChar key);
    static bool isAmount(const QString& text);
};

} // namespace payments
