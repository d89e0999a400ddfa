/*
 * Writes one entry as a Word card, a shared head and title followed by a two-column table whose
 * row count and labels come from the DatedTable, and runs this as an office job.
 */
#include "diary/documents/EntryCard.h"

#include "diary/documents/DiaryHead.h"
#include "platform/office/WordDocument.h"

namespace diary {

void EntryCard::write(office::WordDocument& document, const DatedTable& table,
                      const EntryCardValues& values) {
    DiaryHead::write(document, values.athlete, values.section);
    // Nothing is put between title and date, so cardTitle must bring its own space; run trims it
    // for the document name.
    document.typeText(table.cardTitle + values.date);
    document.typeParagraphs(2);
    document.paragraph().alignment = office::Align::Left;
    document.font().setSize(12);
    const int rows = table.textCount();
    office::WordTable& t = document.addTable(rows, 2);
    t.setKeepWithHeading(true);
    t.setBorders(true);
    t.setColumnWidth(1, 120);
    t.setColumnWidth(2, 400);
    t.range(1, 1, rows, 2).setVerticalAlignment(office::VerticalAlign::Top);
    t.row(1).allowBreakAcrossPages = false;
    for (int r = 1; r <= rows; ++r) {
        // Labels must exist for every row, while a missing text just leaves its cell empty.
        t.cell(r, 1).setText(table.cardLabels.at(r - 1));
        t.cell(r, 2).setText(values.texts.value(r - 1));
    }
}

core::OfficeJob::Result EntryCard::run(const DatedTable& table, const EntryCardValues& values) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Word;
    spec.documentName = table.cardTitle.trimmed();
    spec.waitBox = false;
    return core::OfficeJob(std::move(spec)).runWord([&](office::WordDocument& document, core::OfficeJob&) {
        write(document, table, values);
    });
}

} // namespace diary
