#pragma once

#include <QString>

#include <optional>

namespace payments {

// How an amount shows in the month table, the payment dialog and the
// statements: two decimals after a "." and no thousands separator, and an
// empty text for 0, so that an unpaid month reads as an empty cell.
class AmountText {
public:
    // 1500 roubles: "1500.00"; 12.5: "12.50"; 0: ""; -5: "-5.00".
    static QString of(qint64 kopecks);
    // A field without value stays an empty cell.
    static QString of(const std::optional<qint64>& kopecks);

    // The amount written in a cell or typed in a box: digits with at most
    // one "." and two decimals after it, a leading minus allowed (stored
    // amounts may be negative). An empty text, or a "." alone, is 0.
    // Nothing for any other text: it is no amount.
    static std::optional<qint64> parse(const QString& text);
};

} // namespace payments
