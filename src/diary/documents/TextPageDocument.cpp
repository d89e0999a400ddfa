/*
 * Types one page of diary text into Word: the head, the title, then the text, left-aligned at size
 * 12. The run method passes write to an office job and names the job's document after the page's
 * title, so the title serves both as heading and as name.
 */
#include "diary/documents/TextPageDocument.h"

#include "diary/documents/DiaryHead.h"
#include "platform/office/WordDocument.h"

namespace diary {

void TextPageDocument::write(office::WordDocument& document, const TextPageValues& values) {
    DiaryHead::write(document, values.athlete, values.section);
    document.typeText(values.title);
    document.typeParagraphs(2);
    document.paragraph().alignment = office::Align::Left;
    document.font().setSize(12);
    document.typeText(values.text);
}

core::OfficeJob::Result TextPageDocument::run(const TextPageValues& values) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Word;
    spec.documentName = values.title;
    spec.waitBox = false;
    return core::OfficeJob(std::move(spec))
        .runWord([&values](office::WordDocument& document, core::OfficeJob&) { write(document, values); });
}

} // namespace diary
