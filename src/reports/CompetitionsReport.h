#pragma once

#include "core/OfficeJob.h"
#include "reports/AthleteBlocks.h"
#include "reports/ReportInput.h"

namespace reports {

// ToExcelComp: the athletes' competition results, one folded block per
// athlete; failures show with the warning icon.
class CompetitionsReport {
public:
    static BlockLayout layout();
    // The athlete's results in the order of their first day.
    static std::vector<std::vector<SheetValue>> results(const db::Database& database, const QString& girlKey);
    static core::OfficeJob::Result run(const ReportInput& input);
};

} // namespace reports
