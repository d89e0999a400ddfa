#include "reports/ExcelReport.h"

#include "reports/AthleteRecord.h"

namespace reports {

core::OfficeJob::Result ExcelReport::run(const ReportInput& input, const QString& documentName,
                                         const Build& build, ui::Icon generalIcon) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Excel;
    spec.documentName = documentName;
    spec.precondition = [&input] { return !input.list.empty(); };
    spec.generalIcon = generalIcon;
    return core::OfficeJob(std::move(spec)).runExcel(build);
}

void ExcelReport::writeBlocks(AthleteBlocks& blocks, const ReportInput& input, const Details& details,
                              core::OfficeJob& job) {
    const ReportScope scope = input.scope();
    AthleteRecord athletes(input.database);
    blocks.writeTitle();
    job.setProgressMax(scope.count());
    scope.walk(
        [&](int, int number, std::int32_t id) {
            const db::Record girl = athletes.read(id);
            AthleteBlock block;
            block.number = number;
            block.name = girl["GIRL_NAME"].toString();
            block.rows = details(girl["GIRL_KEY"].toString());
            blocks.add(block);
        },
        [&job](int position) { job.setProgressValue(position); });
    blocks.finish();
}

} // namespace reports
