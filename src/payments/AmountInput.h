#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace payments {

// What the payment dialog's amount boxes ("Начислено", "Оплачено") accept.
// Typed keys, and each character of a pasted or dropped text: "/", "," and
// "?" stand for "."; only digits and "." are taken; a key that would make no
// amount (a second ".", a third decimal, too many digits) is dropped. A text
// that is no amount is never turned into 0.
class AmountInput {
public:
    // The character a typed key puts into `text` in place of the selection
    // (`selectionStart`, `selectionLength`; an empty selection at the
    // cursor); nothing when the key is dropped.
    static std::optional<QChar> typed(QChar key, const QString& text, int selectionStart,
                                      int selectionLength);
    // The form a box's text takes (blanks at the ends dropped, "," and the
    // like read as "."); nothing when it is no amount.
    static std::optional<QString> accepted(const QString& text);
    // The message that refuses such a text.
    static QString refusal();

private:
    static QChar mapped(QChar key);
    static bool isAmount(const QString& text);
};

} // namespace payments
