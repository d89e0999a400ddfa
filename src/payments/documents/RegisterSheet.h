#pragma once

#include "payments/documents/RegisterValues.h"

#include <functional>

namespace office {
class Worksheet;
}

namespace payments {

// The sheet of the payment register: the header in row 6 ("№",
// "Спортсмен", one column per month, "Итого"), one row per athlete from row
// 7 with what was paid each month and the row's total, the totals row, the
// columns fitted, the title lines in A1 to A5, the filter on the header and
// the panes frozen at C7. Totals are formulas (written in R1C1) whose values
// are kept in the file.
class RegisterSheet {
public:
    static constexpr int kHeaderRow = 6;
    static constexpr char kAmountFormat[] = "0.00;[Red]0.00";

    // `progress` is told the number of athletes written, after each one.
    static void write(office::Worksheet& sheet, const RegisterValues& values,
                      const std::function<void(int done)>& progress = {});

    // Row 6 + k's total over n month columns: "=SUM(RC[-n]:RC[-1])".
    static QString rowTotal(int months);
    // The totals row's formula over m athletes: "=SUM(R[-m]C:R[-1]C)".
    static QString columnTotal(int athletes);
};

} // namespace payments
