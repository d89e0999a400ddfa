/*
 * Builds the payment register in three stages: it checks the period, reads the athletes from the
 * database, then writes the workbook inside an office job. RegisterValues carries the data from
 * the reading to the sheet, so the database is not read while the sheet is written. Each early
 * stop shows its own message before returning.
 */
#include "payments/documents/PaymentRegister.h"

#include "payments/documents/RegisterLoader.h"
#include "payments/documents/RegisterSheet.h"
#include "platform/db/Error.h"
#include "platform/office/Workbook.h"
#include "platform/ui/Prompt.h"

namespace payments {
namespace {

// The flag decides, not the text: without it the loader gets no value to filter by, although the
// shown text still goes into the register's values.
std::optional<QString> filterOf(const PaymentRegister::Choice& choice) {
    return choice.filters ? std::optional<QString>(choice.shown) : std::nullopt;
}

} // namespace

core::OfficeJob::Result PaymentRegister::run(const db::Database& database, const Request& request,
                                             const Progress& progress) {
    core::OfficeJob::Result skipped;
    if (!request.period.valid()) {
        ui::prompt().msgBox(PaymentPeriod::refusal(), ui::Buttons::Ok, ui::Icon::Warning);
        return skipped;
    }

    RegisterValues values;
    values.section = request.sectionName;
    values.group = request.group.shown;
    values.coach = request.coach.shown;
    values.base = request.base.shown;
    values.period = request.period.line();
    // The same plan gives the month labels and goes to the loader, so headings and loaded payments
    // follow one order of months.
    const std::vector<PlanMonth> plan = request.period.plan();
    for (const PlanMonth& month : plan)
        values.months << month.label();
    try {
        // One state of the file for the athletes and their payments.
        db::Transaction reading(database);
        values.athletes =
            RegisterLoader::athletes(database,
                                     {request.sectionKey, filterOf(request.group), filterOf(request.coach),
                                      filterOf(request.base), request.onlyActive},
                                     plan);
        // Ends the transaction before the workbook is built, so it is not held open during that
        // work.
        reading.commit();
    } catch (const db::Error& e) {
        ui::prompt().msgBox(core::OfficeJob::errorMessage(e.code(), e.message(), false), ui::Buttons::Ok,
                            ui::Icon::Critical);
        core::OfficeJob::Result failed;
        // A read error is returned as Failed, whereas a refused period or an empty list returns
        // the result as it was constructed.
        failed.outcome = core::OfficeJob::Outcome::Failed;
        return failed;
    }
    if (values.athletes.empty()) {
        ui::prompt().msgBox(noAthletes(), ui::Buttons::Ok, ui::Icon::Warning);
        return skipped;
    }

    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Excel;
    spec.documentName = QStringLiteral("Ведомость оплат за период");
    spec.waitBox = false;
    // The callback holds references to values and progress, so both must stay alive until
    // runExcel() returns.
    const auto result = core::OfficeJob(std::move(spec))
                            .runExcel([&values, &progress](office::Workbook& book, core::OfficeJob&) {
                                // The maximum is one step per athlete and is set before the
                                // writing starts to report values against it.
                                if (progress.setMax)
                                    progress.setMax(static_cast<int>(values.athletes.size()));
                                RegisterSheet::write(book.sheet(), values, progress.setValue);
                            });
    // A failed build leaves the bar where it stopped; a workbook built whole
    // puts it back, also when no program opened it (the message named its file).
    const bool built = result.outcome == core::OfficeJob::Outcome::HandedOver || !result.path.isEmpty();
    if (built && progress.setValue)
        progress.setValue(0);
    return result;
}

} // namespace payments
