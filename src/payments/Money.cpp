/*
 * Converts amounts between stored roubles, whole kopecks, display text and an SQL expression, so
 * that callers can add and compare them as integers.
 */
#include "payments/Money.h"

#include <cmath>

namespace payments {

std::optional<qint64> Money::fromStored(const db::Value& amount) {
    switch (amount.type()) {
    case db::Value::Type::Null:
        return std::nullopt;
    case db::Value::Type::Integer:
        // Whole roubles need no floating point: 1500 gives 150000.
        return amount.toInt() * 100;
    case db::Value::Type::Text:
        if (amount.toString().trimmed().isEmpty())
            return std::nullopt;
        break;
    default:
        break;
    }
    // Rounding, not truncation, is needed here: 19.99 * 100.0 comes out just under 1999 and a
    // plain cast would lose a kopeck.
    return static_cast<qint64>(std::llround(amount.toDouble() * 100.0));
}

db::Value Money::toStored(qint64 kopecks) {
    if (kopecks % 100 == 0)
        return db::Value(static_cast<double>(kopecks / 100));
    return db::Value(static_cast<double>(kopecks) / 100.0);
}

db::Value Money::toStored(const std::optional<qint64>& kopecks) {
    return kopecks ? toStored(*kopecks) : db::Value();
}

QString Money::format(qint64 kopecks) {
    // The sign is written apart from the digits, since -5 / 100 is 0 and would drop it: -5 gives
    // "-0.05".
    const qint64 a = kopecks < 0 ? -kopecks : kopecks;
    return QStringLiteral("%1%2.%3")
        .arg(kopecks < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString Money::sqlKopecks(const char* field) {
    // SQLite's ROUND takes halves away from zero, as llround does.
    return QStringLiteral("CAST(ROUND(IFNULL(%1, 0) * 100) AS INTEGER)").arg(QLatin1String(field));
}

} // namespace payments
