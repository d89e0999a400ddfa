/*
 * Decides which keys and texts count as an amount, leaving the number format itself to
 * AmountText::parse and adding the ban on a sign.
 */
#include "payments/AmountInput.h"

#include "payments/AmountText.h"

namespace payments {

QChar AmountInput::mapped(QChar key) {
    return key == u'/' || key == u',' || key == u'?' ? QChar(u'.') : key;
}

bool AmountInput::isAmount(const QString& text) {
    // Amounts are typed without a sign.
    return !text.startsWith(u'-') && AmountText::parse(text).has_value();
}

std::optional<QChar> AmountInput::typed(QChar key, const QString& text, int selectionStart,
                                        int selectionLength) {
    const QChar c = mapped(key);
    if (c != u'.' && (c < u'0' || c > u'9'))
        return std::nullopt;
    // The key is tried on a copy of the text: a 3 typed after 12.50 would give 12.503, which parse
    // refuses.
    QString result = text;
    result.replace(selectionStart, selectionLength, c);
    if (!isAmount(result))
        return std::nullopt;
    return c;
}

// An empty text passes, since parse reads it as 0.
std::optional<QString> AmountInput::accepted(const QString& text) {
    QString result = text.trimmed();
    for (QChar& c : result)
        c = mapped(c);
    if (!isAmount(result))
        return std::nullopt;
    return result;
}

QString AmountInput::refusal() {
    return QStringLiteral("Сумма вводится цифрами, копейки - после точки (например, 1500.50).");
}

} // namespace payments
