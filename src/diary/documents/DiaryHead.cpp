/*
 * Types the athlete's name in the format that CardHeading::begin leaves, then switches the
 * document's font to plain 14 pt for the section.
 */
#include "diary/documents/DiaryHead.h"

#include "core/CardHeading.h"
#include "platform/office/WordDocument.h"

namespace diary {

void DiaryHead::write(office::WordDocument& document, const QString& athlete, const QString& section) {
    core::CardHeading::begin(document);
    office::CharFormat& font = document.font();
    document.typeText(athlete);
    font.setSize(14);
    document.typeParagraph();
    font.bold = false;
    document.typeText(section);
    document.typeParagraphs(2);
}

} // namespace diary
