#include "diary/documents/DiaryHead.h"

#include "platform/office/WordDocument.h"

namespace diary {

void DiaryHead::write(office::WordDocument& document, const QString& athlete, const QString& section) {
    office::ParagraphFormat& p = document.paragraph();
    p.leftIndent = office::cm(0.25);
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
    document.typeText(athlete);
    font.setSize(14);
    document.typeParagraph();
    font.bold = false;
    document.typeText(section);
    document.typeParagraphs(2);
}

} // namespace diary
