#pragma once

#include "core/OfficeJob.h"
#include "payments/documents/MonthStatement.h"

#include <functional>
#include <optional>

namespace office {
class Worksheet;
}

namespace payments {

// The month's statement in Excel ("Выгрузить в Excel"): the title lines in
// A1 to A5, the heading row 6 with the filter buttons, one row per row of
// the month table with the amounts and the balance as numbers, and a totals
// row summing what was charged, paid and owed; the panes frozen at C7.
class ExcelStatement {
public:
    static constexpr int kHeaderRow = 6;
    static constexpr int kColumns = 10;
    static constexpr char kAmountFormat[] = "0.00;[Red]0.00";

    // The five title lines, A1 to A5.
    static QStringList titles(const MonthStatement& statement);
    static QStringList headings();
    // The number of an amount or balance text: "1500.50" gives 1500.5,
    // "+12.50" 12.5, "-12.50" -12.5; nothing for a text that is no number
    // ("", "-").
    static std::optional<double> number(const QString& text);
    // The totals row t's formula: "=SUM(R[-(t-2)]C:R[-1]C)".
    static QString total(int totalsRow);

    static void write(office::Worksheet& sheet, const MonthStatement& statement,
                      const std::function<void(int done)>& progress = {});

    // The job: a statement without rows is refused with its warning.
    static core::OfficeJob::Result run(const MonthStatement& statement);
};

} // namespace payments
