/*
 * Writes an athlete's element set into a Word document. run wraps the work in a Word job, and
 * write, called as the single step of that job, types the heading, kind line and tables from top
 * to bottom. Formatting changes between the typing calls, so statement order decides which text
 * gets it.
 */
#include "diary/elements/ElementSetDocument.h"

#include "platform/office/WordDocument.h"

namespace elements {

void ElementSetDocument::write(office::WordDocument& document, const Values& values) {
    ElementWordLayout::openHead(document);
    document.typeText(values.athleteName);
    document.font().setSize(14);
    document.typeParagraph();
    document.font().bold = false;
    document.typeText(values.sectionName);
    document.typeParagraphs(2);
    document.typeText(values.kindText + QStringLiteral(" элементы"));
    document.typeParagraphs(2);
    document.paragraph().alignment = office::Align::Left;
    for (const ElementWordLayout::Table& table : values.tables) {
        // A table without elements of the kind gets neither its name nor a table.
        if (table.elements.empty())
            continue;
        ElementWordLayout::elementTable(document, table);
        document.typeParagraphs(2);
    }
}

core::OfficeJob::Result ElementSetDocument::run(const Values& values) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Word;
    spec.documentName = QStringLiteral("Набор элементов");
    spec.waitBox = false;
    spec.retrySteps = true;
    // The callback holds values by reference, so the caller's object must live until the job is
    // done with it.
    return core::OfficeJob(std::move(spec))
        .runWord([&values](office::WordDocument& doc, core::OfficeJob& job) {
            job.step([&] { write(doc, values); });
        });
}

} // namespace elements
