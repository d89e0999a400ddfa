/*
 * Writes the personal cards into one Word document. run describes the job in a Spec, with a check
 * that the list is not empty and a question about the scope, and then hands over the function that
 * writes the cards. The answer travels through the shared OnlySel: the question stores it and the
 * writer reads it. For each card AthleteRecord supplies the row, PersonalCard::load fills the
 * texts and PersonalCard::write lays them out.
 */
#include "reports/WordCard.h"

#include "core/MainState.h"
#include "reports/AthleteRecord.h"
#include "reports/PersonalCard.h"

#include "platform/db/Database.h"
#include "platform/office/WordDocument.h"

#include <algorithm>

namespace reports {

QString WordCard::question(const QString& name) {
    return QStringLiteral("Сформировать карточки для всех или только для ") + name +
           QStringLiteral(" ? (Да-Для всех, Нет-Для ") + name + QLatin1Char(')');
}

core::OfficeJob::Result WordCard::run(const ReportInput& input) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Word;
    spec.documentName = QStringLiteral("Личная карточка");
    spec.precondition = [&input] { return !input.list.empty(); };
    spec.askScope = [&input] {
        const ui::Answer answer = ui::prompt().msgBox(question(input.cardName), ui::Buttons::YesNoCancel,
                                                      ui::Icon::Question, {}, 0);
        // Yes and No both go on and differ only in OnlySel; any other answer returns false and
        // leaves OnlySel as it was.
        if (answer == ui::Answer::Yes)
            input.state.OnlySel = false;
        else if (answer == ui::Answer::No)
            input.state.OnlySel = true;
        else
            return false;
        return true;
    };
    return core::OfficeJob(std::move(spec))
        .runWord([&input](office::WordDocument& doc, core::OfficeJob& job) {
            const int count = static_cast<int>(input.list.size());
            const bool only = input.state.OnlySel;
            // A single card counts as one step, matching the p = 1 reported after it.
            job.setProgressMax(only ? 1 : count);
            job.setProgressValue(0);
            const CardHeader header{input.state.ClubFullName, input.state.SectionNAME};
            const auto selected = std::find_if(input.list.begin(), input.list.end(),
                                               [](const ListItem& item) { return item.selected; });
            // One reading of the data file for all the cards (see ExcelReport).
            db::Transaction reading(input.database);
            AthleteRecord athletes(input.database);
            for (int p = 1; p <= count; ++p) {
                const ListItem* item = &input.list[static_cast<size_t>(p - 1)];
                if (only) {
                    // Tested before the iterator is dereferenced below and before any card is
                    // written.
                    if (selected == input.list.end())
                        throw core::JobError(91, QStringLiteral("Не выбран спортсмен в списке."));
                    // Replaces the first list item taken above: with the athlete at position 5
                    // selected, the pass with p = 1 writes item 5, and the break below ends the
                    // loop.
                    item = &*selected;
                }
                const db::Record girl = athletes.read(ReportScope::athleteId(item->id));
                PersonalCard::write(doc, header, PersonalCard::load(input.database, girl));
                job.setProgressValue(p);
                if (only)
                    break;
                // Breaks stand between cards only, so three cards get two breaks and no empty page
                // follows the last.
                if (p < count) {
                    // The next card begins a paragraph of its own on the next page,
                    // so that its heading format leaves this card's last line alone.
                    doc.insertPageBreak();
                    doc.typeParagraph();
                }
            }
            // Reached only once the last card is written; an exception from any card leaves the
            // function before it.
            reading.commit();
        });
}

} // namespace reports
