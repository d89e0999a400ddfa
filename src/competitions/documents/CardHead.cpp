#include "competitions/documents/CardHead.h"

#include "platform/office/WordDocument.h"

namespace competitions {

QString CardHead::dateLine(const QString& from, const QString& to) {
    return QStringLiteral("Дата соревнования: \t\t") +
           (from == to ? from : QStringLiteral("с ") + from + QStringLiteral(" по ") + to);
}

void CardHead::write(office::WordDocument& document, const CardHeadValues& head) {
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
    document.typeText(head.clubFullName);
    document.typeParagraphs(2);
    document.typeText(head.eventName);
    document.typeParagraph();
    font.setSize(14);
    font.bold = false;
    document.typeText(head.sectionName);
    document.typeParagraphs(2);
    document.paragraph().alignment = office::Align::Left;
    document.typeText(dateLine(head.from, head.to));
    document.typeParagraph();
    document.typeText(QStringLiteral("Город: \t\t\t\t") + head.city);
    document.typeParagraph();
    document.typeText(QStringLiteral("Уровень: \t\t\t\t") + head.level);
    document.typeParagraphs(2);
}

} // namespace competitions
