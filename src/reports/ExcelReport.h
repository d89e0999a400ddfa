#pragma once

#include "core/OfficeJob.h"
#include "reports/AthleteBlocks.h"
#include "reports/ReportInput.h"

#include <functional>

namespace reports {

// What the Excel reports share: the job frame around them and the walk of the
// athlete list that writes one block per athlete.
class ExcelReport {
public:
    using Build = std::function<void(office::Workbook&, core::OfficeJob&)>;
    // The detail rows of one athlete, found by its key (compared as text).
    using Details = std::function<std::vector<std::vector<SheetValue>>(const QString& girlKey)>;

    // Runs `build` in the Excel job frame; nothing happens with an empty list.
    static core::OfficeJob::Result run(const ReportInput& input, const QString& documentName,
                                       const Build& build, ui::Icon generalIcon = ui::Icon::Critical);

    // Title row, then one block per athlete of the scope, progress by list
    // position, the columns fitted at the end.
    static void writeBlocks(AthleteBlocks& blocks, const ReportInput& input, const Details& details,
                            core::OfficeJob& job);
};

} // namespace reports
