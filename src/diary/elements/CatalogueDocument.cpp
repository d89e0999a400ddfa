/*
 * Writes the section's element catalogue into Word: the opening from the shared element layout,
 * title and section name, then the element tables one below the other. The run method hands write
 * to an office job that supplies the document.
 */
#include "diary/elements/CatalogueDocument.h"

#include "platform/office/WordDocument.h"

namespace elements {

QString CatalogueDocument::title() {
    return QStringLiteral("Справочник элементов");
}

void CatalogueDocument::write(office::WordDocument& document, const Values& values) {
    ElementWordLayout::openHead(document);
    document.typeText(title());
    document.font().setSize(14);
    document.typeParagraphs(2);
    // Bold is switched off here, after the title, so that the section's name is typed in normal
    // weight.
    document.font().bold = false;
    document.typeText(values.sectionName);
    document.typeParagraphs(3);
    document.paragraph().alignment = office::Align::Left;
    for (const ElementWordLayout::Table& table : values.tables) {
        ElementWordLayout::elementTable(document, table);
        // These paragraphs move the typing position on and keep consecutive tables apart.
        document.typeParagraphs(2);
    }
}

core::OfficeJob::Result CatalogueDocument::run(const Values& values) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Word;
    spec.documentName = title();
    spec.waitBox = false;
    spec.retrySteps = false;
    return core::OfficeJob(std::move(spec)).runWord([&values](office::WordDocument& doc, core::OfficeJob&) {
        write(doc, values);
    });
}

} // namespace elements
