#pragma once

#include "core/OfficeJob.h"
#include "reports/AthleteBlocks.h"
#include "reports/ReportInput.h"

namespace reports {

// ToExcelPayment: the athletes' monthly charges and payments, one folded
// block per athlete. The amounts go out as stored; nothing is summed.
class PaymentsReport {
public:
    static BlockLayout layout();
    // The athlete's months in the order of their payment date, without the
    // rows where neither amount is present and different from 0.
    static std::vector<std::vector<SheetValue>> months(const db::Database& database, const QString& girlKey);
    static core::OfficeJob::Result run(const ReportInput& input);

    // Column B ("Год  ") keeps this width whatever the names in it.
    static constexpr double kYearWidth = 7.86;
};

} // namespace reports
