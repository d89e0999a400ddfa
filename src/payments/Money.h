#pragma once

#include "platform/db/Value.h"

#include <QString>

#include <optional>

namespace payments {

// Amounts are counted in whole kopecks. The data file keeps roubles as a
// number; every reader turns it into kopecks the same way (rounded to the
// nearest kopeck, halves away from zero), so sums of many months stay exact.
class Money {
public:
    // Nothing for a field without value (or blank text).
    static std::optional<qint64> fromStored(const db::Value& amount);
    // Roubles as the data file keeps them; NULL for nothing.
    static db::Value toStored(qint64 kopecks);
    static db::Value toStored(const std::optional<qint64>& kopecks);
    // "0.00": "." before the kopecks, a minus sign when negative, no
    // thousands separator (1500 roubles give 1500.00, 0 gives 0.00).
    static QString format(qint64 kopecks);
    // An SQL expression of the field's amount in whole kopecks, 0 for NULL,
    // rounded as fromStored rounds. `field` is a fixed field name.
    static QString sqlKopecks(const char* field);
};

} // namespace payments
