/*
 * Types the shared head of the cards from ready texts, top to bottom at the cursor. Formatting is
 * changed between the lines and applies to what follows, so the order of the statements is the
 * layout.
 */
#include "competitions/documents/CardHead.h"

#include "core/CardHeading.h"
#include "platform/office/WordDocument.h"

namespace competitions {

QString CardHead::dateLine(const QString& from, const QString& to) {
    // The parentheses keep the label outside the choice; without them the label would become part
    // of the comparison with to.
    return QStringLiteral("Дата соревнования: \t\t") +
           (from == to ? from : QStringLiteral("с ") + from + QStringLiteral(" по ") + to);
}

void CardHead::write(office::WordDocument& document, const CardHeadValues& head) {
    core::CardHeading::begin(document);
    office::CharFormat& font = document.font();
    document.typeText(head.clubFullName);
    document.typeParagraphs(2);
    document.typeText(head.eventName);
    document.typeParagraph();
    font.setSize(14);
    font.bold = false;
    document.typeText(head.sectionName);
    document.typeParagraphs(2);
    // Set after the section's name and its paragraph breaks, so the change starts with the
    // labelled lines and leaves the lines above as they were.
    document.paragraph().alignment = office::Align::Left;
    document.typeText(dateLine(head.from, head.to));
    document.typeParagraph();
    document.typeText(QStringLiteral("Город: \t\t\t\t") + head.city);
    document.typeParagraph();
    document.typeText(QStringLiteral("Уровень: \t\t\t\t") + head.level);
    document.typeParagraphs(2);
}

} // namespace competitions
