/*
 * Sets formatting on the caller's document without inserting text, so it has to run before the
 * first line is written.
 */
#include "core/CardHeading.h"

#include "platform/office/WordDocument.h"

#include <QString>

namespace core {

void CardHeading::begin(office::WordDocument& document) {
    office::ParagraphFormat& p = document.paragraph();
    p.leftIndent = office::cm(0.25);
    // Word ignores explicit spacing while the automatic flags are on.
    p.spaceBeforeAuto = false;
    p.spaceAfterAuto = false;
    p.spaceBefore = 0;
    p.spaceAfter = 0;
    document.pageSetup().leftMargin = office::cm(1.5);
    office::CharFormat& font = document.font();
    font.bold = true;
    font.name = QStringLiteral("Times New Roman");
    font.setSize(16);
    document.paragraph().alignment = office::Align::Center;
}

} // namespace core
