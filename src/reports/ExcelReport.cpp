/*
 * Holds the frame and the athlete walk for the Excel reports. run() wraps a report's build
 * function in an Excel job and a read transaction; writeBlocks() is what a block report calls from
 * inside that function. For each athlete it reads the name and key, asks `details` for the rows
 * and passes the block on.
 */
#include "reports/ExcelReport.h"

#include "reports/AthleteRecord.h"

#include "platform/db/Database.h"

namespace reports {

core::OfficeJob::Result ExcelReport::run(const ReportInput& input, const QString& documentName,
                                         const Build& build, ui::Icon generalIcon) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Excel;
    spec.documentName = documentName;
    spec.precondition = [&input] { return !input.list.empty(); };
    spec.generalIcon = generalIcon;
    // `input` and `build` are captured by reference, so both have to live until the job has ended.
    return core::OfficeJob(std::move(spec))
        .runExcel([&input, &build](office::Workbook& book, core::OfficeJob& job) {
            // One reading of the data file for the whole report: the athletes'
            // rows come from one state of the file, under one lock instead of
            // one per query.
            db::Transaction reading(input.database);
            build(book, job);
            // Reached only when build returns normally; an exception from it skips the commit.
            reading.commit();
        });
}

void ExcelReport::writeBlocks(AthleteBlocks& blocks, const ReportInput& input, const Details& details,
                              core::OfficeJob& job) {
    const ReportScope scope = input.scope();
    // The order of the two fields matters: the name is read below as field 0 and the key as field
    // 1.
    AthleteRecord athletes(input.database, QStringLiteral("GIRL_NAME, GIRL_KEY"));
    blocks.writeTitle();
    job.setProgressMax(scope.count());
    scope.walk(
        [&](int, int number, std::int32_t id) {
            const db::Record girl = athletes.read(id);
            AthleteBlock block;
            block.number = number;
            block.name = girl.at(0).toString();
            block.rows = details(girl.at(1).toString());
            blocks.add(block);
        },
        [&job](int position) { job.setProgressValue(position); });
    blocks.finish();
}

} // namespace reports
