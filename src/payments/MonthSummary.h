#pragma once

#include "payments/MonthRow.h"

#include <QString>

#include <array>
#include <vector>

namespace payments {

// The six panels of the month table's status bar: the period, the three
// filters, how many listed athletes paid, and the total paid.
class MonthSummary {
public:
    struct Shown {
        QString month; // the month list's text
        QString year;
        QString group; // the filter lists' texts ("Все" when not set)
        QString coach;
        QString base;
    };
    // `decimalPoint` is the separator of the user's regional settings.
    static std::array<QString, 6> panels(const std::vector<MonthRow>& rows, const Shown& shown,
                                         const QString& decimalPoint);
    // A plain number: no thousands separator, decimals only when it has
    // any (2500.50 roubles: "2500,5" with a comma).
    static QString total(qint64 kopecks, const QString& decimalPoint);
};

} // namespace payments
